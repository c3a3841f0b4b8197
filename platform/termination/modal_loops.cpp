#include "platform/termination/modal_loops.h"

#include <algorithm>
#include <iterator>

#include <wx/dialog.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace zm {

namespace {

#ifdef __WXGTK__

// wx has no call to end a native dialog or a shown menu. A menu shown on
// the screen stands in a popup window of its own, which is hidden when the
// menu goes. A visible menu whose window is hidden is a popup whose grab
// was refused: its loop waits for the menu to hide.
struct ShownMenu {
  GtkWidget* menu = nullptr;
  bool onScreen = false;
};

ShownMenu firstShownMenu() {
  ShownMenu found;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* at = toplevels; at != nullptr && found.menu == nullptr; at = at->next) {
    GtkWidget* window = GTK_WIDGET(at->data);
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
    if (child == nullptr || !GTK_IS_MENU(child)) continue;
    const bool onScreen = gtk_widget_get_visible(window) != FALSE;
    if (onScreen || gtk_widget_get_visible(child) != FALSE) found = {child, onScreen};
  }
  g_list_free(toplevels);
  return found;
}

// Cancels every shown menu as Escape does; true when one was shown. A menu
// shown above everything else is the innermost loop: it holds the pointer
// and the keyboard while it is shown.
bool cancelShownMenus() {
  bool cancelled = false;
  // A cancelled menu hides at once, with the submenus it opened: the next
  // one found is another. The bound only guards a menu that will not hide.
  for (int guard = 0; guard < 32; ++guard) {
    const ShownMenu shown = firstShownMenu();
    if (shown.menu == nullptr) break;
    if (shown.onScreen)
      gtk_menu_shell_cancel(GTK_MENU_SHELL(shown.menu));
    else
      gtk_widget_hide(shown.menu);
    cancelled = true;
  }
  return cancelled;
}

#endif

}  // namespace

ModalLoops::ModalLoops() { Register(); }

ModalLoops::~ModalLoops() { Unregister(); }

int ModalLoops::Enter(wxDialog* dialog) {
  dialogs_.push_back(dialog);
  return wxID_NONE;  // shown as usual
}

void ModalLoops::Exit(wxDialog* dialog) {
  const auto at = std::find(dialogs_.rbegin(), dialogs_.rend(), dialog);
  if (at != dialogs_.rend()) dialogs_.erase(std::next(at).base());
}

bool ModalLoops::ownLoopOf(const void* widget) const {
  return std::any_of(dialogs_.begin(), dialogs_.end(),
                     [widget](const wxDialog* d) { return d->IsModal() && d->GetHandle() == widget; });
}

bool ModalLoops::endInnermost(const wxWindow* mainWindow) {
#ifdef __WXGTK__
  if (cancelShownMenus()) return true;
  // A native dialog runs the toolkit's loop, which wx cannot end: the
  // message boxes, the print dialog, a toolkit dialog's own question. The
  // innermost holds the toolkit's grab while it is shown. Its Cancel is
  // what wx reads as wxID_CANCEL.
  if (GtkWidget* grab = gtk_grab_get_current()) {
    GtkWidget* window = gtk_widget_get_toplevel(grab);
    const GtkWidget* mainWidget = mainWindow != nullptr ? mainWindow->GetHandle() : nullptr;
    if (window != mainWidget && GTK_IS_DIALOG(window) && !ownLoopOf(window)) {
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
      return true;
    }
  }
#endif
  for (auto at = dialogs_.rbegin(); at != dialogs_.rend(); ++at) {
    wxDialog* dialog = *at;
    if (dialog == mainWindow) continue;
    // One whose native window has not shown yet, or has just gone, is
    // answered at the next call.
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    return true;
  }
  return false;
}

}  // namespace zm
