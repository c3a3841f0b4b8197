// A yes-or-no question from the program, shown with the question icon: the
// toolkit's own message boxes on GTK show none, whatever style they are
// given.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace zm {

// True when the user answers Yes.
bool askYesNo(wxWindow* parent, const wxString& message, const wxString& caption);

}  // namespace zm
