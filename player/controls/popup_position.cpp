#include "player/controls/popup_position.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "platform/gtk_functions.h"

namespace zm {

#ifdef __WXGTK__

namespace {

// wx does not tell a menu's size before it shows.
using ShowWidget = void (*)(void* widget);

}  // namespace

wxSize popupMenuSize(wxMenu& menu) {
  static const auto get = gtkFunction<GtkGetPreferredSize>("gtk_widget_get_preferred_size");
  static const auto show = gtkFunction<ShowWidget>("gtk_widget_show");
  if (get == nullptr || show == nullptr || menu.m_menu == nullptr) return wxSize(0, 0);
  // The toolkit sizes visible widgets only. The menu's own window stays
  // hidden until it pops up, and popping up shows the menu anyway.
  show(static_cast<void*>(menu.m_menu));
  GtkRequisition natural{0, 0};
  get(static_cast<void*>(menu.m_menu), nullptr, &natural);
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
