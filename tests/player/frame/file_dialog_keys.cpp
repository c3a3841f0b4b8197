#include "tests/player/frame/file_dialog_keys.h"

#include <string>
#include <utility>
#include <vector>

#include <wx/dialog.h>

#include "platform/gtk_functions.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/support/steps.h"

namespace zm::test {

namespace {

// The widget that holds the dialog's focus, as GTK has it; null before GTK
// has mapped the dialog and given a widget of it the focus.
void* focusWidget(const wxDialog& dialog) {
  static const auto mapped = gtkFunction<int (*)(void*)>("gtk_widget_get_mapped");
  static const auto active = gtkFunction<int (*)(void*)>("gtk_window_is_active");
  static const auto focus = gtkFunction<void* (*)(void*)>("gtk_window_get_focus");
  void* window = dialog.GetHandle();
  if (window == nullptr || !mapped(window) || !active(window)) return nullptr;
  return focus(window);
}

// The dialog's title as the X server has it: the toolkit's own dialog keeps
// it in GTK alone.
std::string titleOf(const wxDialog& dialog) {
  static const auto title = gtkFunction<const char* (*)(void*)>("gtk_window_get_title");
  const char* text = dialog.GetHandle() != nullptr ? title(dialog.GetHandle()) : nullptr;
  return text != nullptr ? text : "";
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
  static const auto isA = gtkFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto entryType = gtkFunction<unsigned long (*)()>("gtk_entry_get_type");
  static const auto text = gtkFunction<const char* (*)(void*)>("gtk_entry_get_text");
  void* widget = focusWidget(dialog);
  if (widget == nullptr || !isA(widget, entryType())) return std::nullopt;
  const char* typed = text(widget);
  return std::string(typed != nullptr ? typed : "");
}

void addFileNameSteps(cc::test::Steps& steps, const std::string& what, std::function<wxDialog*()> dialog,
                      const std::string& path, std::function<bool()> done) {
  steps.add(what + ": the file dialog takes keys", {}, [dialog] { return takesKeys(dialog()); });
  steps.add(what + ": the path typed", [dialog, path] {
    // A name field takes the path over the name it proposes; a file list
    // opens its location field on the path's first "/".
    std::vector<std::string> keys;
    if (fileDialogField(*dialog())) keys = {"key", "ctrl+a"};
    keys.insert(keys.end(), {"type", "--delay", "20", path});
    xdotool(keys);
  }, [dialog, path] {
    const wxDialog* shown = dialog();
    return xdotoolIdle() && takesKeys(shown) && fileDialogField(*shown) == path;
  });
  steps.add(what + ": Return", [] { typeKeys({"Return"}); }, std::move(done));
}

}  // namespace zm::test
