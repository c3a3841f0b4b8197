// The width a title bar needs for a caption: the window manager draws it in
// a bold and often larger font than the window's, beside its buttons.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace zm {

// The width for a window titled `caption`, measured in the font of
// `measurer` (the screen's default font when null).
int captionWidth(const wxString& caption, const wxWindow* measurer);

}  // namespace zm
