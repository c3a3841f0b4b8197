#include "platform/termination/modal_loops.h"

#include <algorithm>
#include <iterator>

#include <wx/dialog.h>

#include "platform/gtk_functions.h"

namespace zm {

namespace {

#ifdef __WXGTK__

// wx has no call to end a native dialog or a shown menu.
struct ListNode {
  void* data;
  ListNode* next;
  ListNode* prev;
};
using TypeId = unsigned long;

struct Toolkit {
  ListNode* (*listToplevels)() = nullptr;
  void (*freeList)(ListNode*) = nullptr;
  int (*isA)(void* instance, TypeId type) = nullptr;
  TypeId (*binType)() = nullptr;
  TypeId (*menuType)() = nullptr;
  TypeId (*dialogType)() = nullptr;
  void* (*childOf)(void* bin) = nullptr;
  int (*visible)(void* widget) = nullptr;
  void (*cancelMenu)(void* menuShell) = nullptr;
  void (*hide)(void* widget) = nullptr;
  void* (*grabbed)() = nullptr;
  void* (*toplevelOf)(void* widget) = nullptr;
  void (*respond)(void* dialog, int response) = nullptr;

  bool complete() const {
    return listToplevels && freeList && isA && binType && menuType && dialogType && childOf && visible &&
           cancelMenu && hide && grabbed && toplevelOf && respond;
  }
  bool is(void* widget, TypeId (*type)()) const { return widget != nullptr && isA(widget, type()) != 0; }
};

template <typename F>
void look(F& function, const char* name) {
  function = gtkFunction<F>(name);
}

// Null when the toolkit lacks one of them: then only our own dialogs end.
const Toolkit* toolkit() {
  static const Toolkit calls = [] {
    Toolkit t;
    look(t.listToplevels, "gtk_window_list_toplevels");
    look(t.freeList, "g_list_free");
    look(t.isA, "g_type_check_instance_is_a");
    look(t.binType, "gtk_bin_get_type");
    look(t.menuType, "gtk_menu_get_type");
    look(t.dialogType, "gtk_dialog_get_type");
    look(t.childOf, "gtk_bin_get_child");
    look(t.visible, "gtk_widget_get_visible");
    look(t.cancelMenu, "gtk_menu_shell_cancel");
    look(t.hide, "gtk_widget_hide");
    look(t.grabbed, "gtk_grab_get_current");
    look(t.toplevelOf, "gtk_widget_get_toplevel");
    look(t.respond, "gtk_dialog_response");
    return t;
  }();
  return calls.complete() ? &calls : nullptr;
}

// GTK_RESPONSE_CANCEL: what the Cancel button of a native dialog answers,
// and what wx reads as wxID_CANCEL.
constexpr int kResponseCancel = -6;

// A menu shown on the screen: each stands in a popup window of its own,
// which is hidden when the menu goes. A visible menu whose window is hidden
// is a popup whose grab was refused: its loop waits for the menu to hide.
struct ShownMenu {
  void* menu = nullptr;
  bool onScreen = false;
};

ShownMenu firstShownMenu(const Toolkit& gtk) {
  ShownMenu found;
  ListNode* toplevels = gtk.listToplevels();
  for (ListNode* at = toplevels; at != nullptr && found.menu == nullptr; at = at->next) {
    if (!gtk.is(at->data, gtk.binType)) continue;
    void* child = gtk.childOf(at->data);
    if (!gtk.is(child, gtk.menuType)) continue;
    const bool onScreen = gtk.visible(at->data) != 0;
    if (onScreen || gtk.visible(child) != 0) found = {child, onScreen};
  }
  gtk.freeList(toplevels);
  return found;
}

// Cancels every shown menu as Escape does; true when one was shown. A menu
// shown above everything else is the innermost loop: it holds the pointer
// and the keyboard while it is shown.
bool cancelShownMenus(const Toolkit& gtk) {
  bool cancelled = false;
  // A cancelled menu hides at once, with the submenus it opened: the next
  // one found is another. The bound only guards a menu that will not hide.
  for (int guard = 0; guard < 32; ++guard) {
    const ShownMenu shown = firstShownMenu(gtk);
    if (shown.menu == nullptr) break;
    if (shown.onScreen)
      gtk.cancelMenu(shown.menu);
    else
      gtk.hide(shown.menu);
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
  if (const Toolkit* gtk = toolkit()) {
    if (cancelShownMenus(*gtk)) return true;
    // A native dialog runs the toolkit's loop, which wx cannot end: the
    // message boxes, the print dialog, a toolkit dialog's own question. The
    // innermost holds the toolkit's grab while it is shown.
    if (void* grab = gtk->grabbed()) {
      void* window = gtk->toplevelOf(grab);
      const void* mainWidget = mainWindow != nullptr ? mainWindow->GetHandle() : nullptr;
      if (window != mainWidget && gtk->is(window, gtk->dialogType) && !ownLoopOf(window)) {
        gtk->respond(window, kResponseCancel);
        return true;
      }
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
