// GTK is already loaded by wx, which has no call for some of what the
// programs need: its functions are looked up in the process rather than
// linked, so that the build needs no GTK headers of its own.
#pragma once

#ifdef __WXGTK__

#include <dlfcn.h>

namespace zm {

// Null when the toolkit lacks it.
template <typename F>
F gtkFunction(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
}

// GtkRequisition, and gtk_widget_get_preferred_size that fills it.
struct GtkRequisition {
  int width;
  int height;
};
using GtkGetPreferredSize = void (*)(void* widget, GtkRequisition* minimum, GtkRequisition* natural);

}  // namespace zm

#endif
