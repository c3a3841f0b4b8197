#include "player/controls/popup_position.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace zm {

#ifdef __WXGTK__

// wx does not tell a menu's size before it shows.
wxSize popupMenuSize(wxMenu& menu) {
  if (menu.m_menu == nullptr) return wxSize(0, 0);
  // The toolkit sizes visible widgets only. The menu is hidden again at
  // once: the popup reads a visible menu as one that popped up, and one
  // whose pointer and keyboard grab was refused (another program held
  // them) would wait for its close for ever, with nothing shown.
  GtkWidget* widget = menu.m_menu;
  const bool wasVisible = gtk_widget_get_visible(widget) != FALSE;
  if (!wasVisible) gtk_widget_show(widget);
  GtkRequisition natural{0, 0};
  gtk_widget_get_preferred_size(widget, nullptr, &natural);
  if (!wasVisible) gtk_widget_hide(widget);
  return wxSize(std::max(natural.width, 0), std::max(natural.height, 0));
}

#else

wxSize popupMenuSize(wxMenu&) { return wxSize(0, 0); }

#endif

wxPoint centredPopupCorner(wxPoint centre, wxSize size) { return centre - wxPoint(size.x / 2, size.y / 2); }

void popupMenuCentredOnMouse(wxWindow& window, wxMenu& menu) {
  const wxPoint corner = centredPopupCorner(wxGetMousePosition(), popupMenuSize(menu));
  window.PopupMenu(&menu, window.ScreenToClient(corner));
}

}  // namespace zm
