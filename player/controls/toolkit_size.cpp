#include "player/controls/toolkit_size.h"

#include <algorithm>

#include <wx/window.h>

#include "platform/gtk_functions.h"

namespace zm {

#ifdef __WXGTK__

namespace {

using GetSizeRequest = void (*)(void* widget, int* width, int* height);
using SetSizeRequest = void (*)(void* widget, int width, int height);


}  // namespace

wxSize toolkitMinimumSize(const wxWindow& control) {
  static const auto get = gtkFunction<GtkGetPreferredSize>("gtk_widget_get_preferred_size");
  static const auto getRequest = gtkFunction<GetSizeRequest>("gtk_widget_get_size_request");
  static const auto setRequest = gtkFunction<SetSizeRequest>("gtk_widget_set_size_request");
  void* widget = static_cast<void*>(control.GetHandle());
  if (get == nullptr || getRequest == nullptr || setRequest == nullptr || widget == nullptr) return wxSize(0, 0);
  // The size wx asked for would read as the least: it is set aside meanwhile.
  int width = -1, height = -1;
  getRequest(widget, &width, &height);
  setRequest(widget, -1, -1);
  GtkRequisition minimum{0, 0};
  get(widget, &minimum, nullptr);
  setRequest(widget, width, height);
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
