#include "player/controls/toolkit_size.h"

#include <algorithm>

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace zm {

#ifdef __WXGTK__

wxSize toolkitMinimumSize(const wxWindow& control) {
  GtkWidget* widget = control.GetHandle();
  if (widget == nullptr) return wxSize(0, 0);
  // The size wx asked for would read as the least: it is set aside meanwhile.
  int width = -1, height = -1;
  gtk_widget_get_size_request(widget, &width, &height);
  gtk_widget_set_size_request(widget, -1, -1);
  GtkRequisition minimum{0, 0};
  gtk_widget_get_preferred_size(widget, &minimum, nullptr);
  gtk_widget_set_size_request(widget, width, height);
  return wxSize(std::max(minimum.width, 0), std::max(minimum.height, 0));
}

#else

wxSize toolkitMinimumSize(const wxWindow&) { return wxSize(0, 0); }

#endif

void keepToolkitMinimum(wxWindow& control) {
  const wxSize toolkit = toolkitMinimumSize(control);
  // A side with no least size of its own is laid out at its best size.
  const wxSize own = control.GetEffectiveMinSize();
  control.SetMinSize(wxSize(std::max(own.x, toolkit.x), std::max(own.y, toolkit.y)));
}

}  // namespace zm
