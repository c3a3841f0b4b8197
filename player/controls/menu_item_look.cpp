#include "player/controls/menu_item_look.h"

#include <wx/menuitem.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace zm {

#ifdef __WXGTK__

// wx has no call for this. A checkable item's widget is the toolkit's
// check menu item.
void drawAsRadio(wxMenuItem& item) {
  if (item.IsCheckable() && item.GetMenuItem() != nullptr)
    gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(item.GetMenuItem()), TRUE);
}

bool drawnAsRadio(const wxMenuItem& item) {
  return item.IsCheckable() && item.GetMenuItem() != nullptr &&
         gtk_check_menu_item_get_draw_as_radio(GTK_CHECK_MENU_ITEM(item.GetMenuItem())) != FALSE;
}

#else

void drawAsRadio(wxMenuItem&) {}
bool drawnAsRadio(const wxMenuItem&) { return false; }

#endif

}  // namespace zm
