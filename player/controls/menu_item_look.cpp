#include "player/controls/menu_item_look.h"

#include <wx/menuitem.h>

#include "platform/gtk_functions.h"

namespace zm {

#ifdef __WXGTK__

namespace {

// wx has no call for this.
using SetDrawAsRadio = void (*)(void* checkMenuItem, int drawAsRadio);
using GetDrawAsRadio = int (*)(void* checkMenuItem);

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
