#include "player/controls/menu_item_look.h"

#include <wx/menuitem.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace zm {

#ifdef __WXGTK__

namespace {

// GTK is already loaded by wx, which has no call for this: its functions are
// looked up in the process rather than linked, so that the build needs no
// GTK headers of its own. Null when the toolkit lacks them.
using SetDrawAsRadio = void (*)(void* checkMenuItem, int drawAsRadio);
using GetDrawAsRadio = int (*)(void* checkMenuItem);

template <typename F>
F gtkFunction(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
}

}  // namespace

void drawAsRadio(wxMenuItem& item) {
  static const auto set = gtkFunction<SetDrawAsRadio>("gtk_check_menu_item_set_draw_as_radio");
  if (set != nullptr && item.IsCheckable() && item.GetMenuItem() != nullptr) set(item.GetMenuItem(), 1);
}

bool drawnAsRadio(const wxMenuItem& item) {
  static const auto get = gtkFunction<GetDrawAsRadio>("gtk_check_menu_item_get_draw_as_radio");
  return get != nullptr && item.IsCheckable() && item.GetMenuItem() != nullptr && get(item.GetMenuItem()) != 0;
}

#else

void drawAsRadio(wxMenuItem&) {}
bool drawnAsRadio(const wxMenuItem&) { return false; }

#endif

}  // namespace zm
