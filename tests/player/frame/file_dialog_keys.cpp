#include "tests/player/frame/file_dialog_keys.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dialog.h>

#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/support/steps.h"

namespace zm::test {

namespace {

// The widget that holds the dialog's focus, as GTK has it; null before GTK
// has mapped the dialog and given a widget of it the focus.
GtkWidget* focusWidget(const wxDialog& dialog) {
  GtkWidget* window = dialog.GetHandle();
  if (window == nullptr || !gtk_widget_get_mapped(window) || !gtk_window_is_active(GTK_WINDOW(window))) {
    return nullptr;
  }
  return gtk_window_get_focus(GTK_WINDOW(window));
}

// The dialog's title as the X server has it: the toolkit's own dialog keeps
// it in GTK alone.
std::string titleOf(const wxDialog& dialog) {
  GtkWidget* window = dialog.GetHandle();
  const char* text = window != nullptr ? gtk_window_get_title(GTK_WINDOW(window)) : nullptr;
  return text != nullptr ? text : "";
}

// The focused field's text as the log of a failure gives it, with the part
// that stands selected (a completion the field offers).
std::string fieldAsSeen(const wxDialog& dialog) {
  const std::optional<std::string> field = fileDialogField(dialog);
  if (!field) return "no text field in the focus";
  int start = 0, end = 0;
  std::string seen = "\"" + *field + "\"";
  if (gtk_editable_get_selection_bounds(GTK_EDITABLE(focusWidget(dialog)), &start, &end)) {
    seen += " (characters " + std::to_string(start) + " to " + std::to_string(end) + " selected)";
  }
  return seen;
}

bool takesKeys(const wxDialog* dialog) {
  return dialog != nullptr && dialog->IsShown() && focusWidget(*dialog) != nullptr &&
         fileDialogTakesKeys(titleOf(*dialog));
}

}  // namespace

bool fileDialogTakesKeys(const std::string& title) {
  const ServerWindow window = serverWindowTitled(title);
  return window.viewable && window.focused;
}

std::optional<std::string> fileDialogField(const wxDialog& dialog) {
  GtkWidget* widget = focusWidget(dialog);
  if (widget == nullptr || !GTK_IS_ENTRY(widget)) return std::nullopt;
  const char* typed = gtk_entry_get_text(GTK_ENTRY(widget));
  return std::string(typed != nullptr ? typed : "");
}

void addFileNameSteps(cc::test::Steps& steps, const std::string& what, std::function<wxDialog*()> dialog,
                      const std::string& path, std::function<bool()> done) {
  // The path as typed, again if the field settles on another text: the
  // field completes a name as it is typed, from a folder it reads in the
  // background, and a loaded machine can lose a key. What it went through
  // is kept for the failure.
  struct Typing {
    std::vector<std::string> held;  // each text the field held, once in turn
    std::chrono::steady_clock::time_point since;
    int again = 0;
  };
  auto typing = std::make_shared<Typing>();
  const auto typePath = [path](bool overText) {
    // A name field takes the path over the name it proposes; a file list
    // opens its location field on the path's first "/".
    std::vector<std::string> keys;
    if (overText) keys = {"key", "ctrl+a"};
    keys.insert(keys.end(), {"type", "--delay", "20", path});
    xdotool(keys);
  };
  steps.add(what + ": the file dialog takes keys", {}, [dialog] { return takesKeys(dialog()); });
  steps.add(
      what + ": the path typed", [dialog, typePath] { typePath(fileDialogField(*dialog()).has_value()); },
      [dialog, path, typing, typePath] {
        const wxDialog* shown = dialog();
        if (!xdotoolIdle() || !takesKeys(shown)) return false;
        const std::optional<std::string> field = fileDialogField(*shown);
        if (field == path) return true;
        // The keys typed can still be on their way to the field (a loaded
        // server takes them well after xdotool has ended): it is mended
        // only once it has held the same text for three seconds.
        const auto now = std::chrono::steady_clock::now();
        const std::string text = fieldAsSeen(*shown);
        if (typing->held.empty() || typing->held.back() != text) {
          typing->held.push_back(text);
          typing->since = now;
          return false;
        }
        if (now - typing->since < std::chrono::seconds(3) || typing->again >= 3) return false;
        ++typing->again;
        std::fprintf(stderr, "[   STEP   ] typed again: the field held %s\n", text.c_str());
        typing->since = now;
        typePath(field.has_value());
        return false;
      },
      [typing] {
        if (typing->held.empty()) return std::string("the dialog never held the keyboard once the keys were typed");
        std::string seen = "the field held";
        for (const std::string& text : typing->held) seen += (&text == &typing->held.front() ? " " : ", then ") + text;
        return seen + "; typed again " + std::to_string(typing->again) + " times";
      });
  steps.add(what + ": Return", [] { typeKeys({"Return"}); }, std::move(done));
}

}  // namespace zm::test
