// The program's message boxes: the toolkit's own box, as wide as its caption.
// The toolkit sizes the box to its text alone, and the window manager then
// cuts a caption longer than that ("Zor Van" over "Red loses !" showed as
// "Z…n").
#pragma once

#include <wx/string.h>

class wxWindow;

namespace zm {

// Shows the box modally; answers as wxMessageBox does (wxOK, wxYES, wxNO,
// wxCANCEL).
int messageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent);

}  // namespace zm
