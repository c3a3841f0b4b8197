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
using WidgetVisible = int (*)(void* widget);

}  // namespace

wxSize popupMenuSize(wxMenu& menu) {
  static const auto get = gtkFunction<GtkGetPreferredSize>("gtk_widget_get_preferred_size");
  static const auto show = gtkFunction<ShowWidget>("gtk_widget_show");
  static const auto hide = gtkFunction<ShowWidget>("gtk_widget_hide");
  static const auto visible = gtkFunction<WidgetVisible>("gtk_widget_get_visible");
  if (get == nullptr || show == nullptr || hide == nullptr || visible == nullptr || menu.m_menu == nullptr)
    return wxSize(0, 0);
  // The toolkit sizes visible widgets only. The menu is hidden again at
  // once: the popup reads a visible menu as one that popped up, and one
  // whose pointer and keyboard grab was refused (another program held
  // them) would wait for its close for ever, with nothing shown.
  void* widget = static_cast<void*>(menu.m_menu);
  const bool wasVisible = visible(widget) != 0;
  if (!wasVisible) show(widget);
  GtkRequisition natural{0, 0};
  get(widget, nullptr, &natural);
  if (!wasVisible) hide(widget);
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
