// A yes-or-no question from either program, shown with the question icon:
// the toolkit's own message boxes on GTK show none, whatever style they are
// given. Every such question guards an action the user cannot take back (a
// new game, a file or a database replaced), so leaving it unanswered, with
// Escape or the window's close box, answers No.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace zm {

// True when the user answers Yes.
bool askYesNo(wxWindow* parent, const wxString& message, const wxString& caption);

}  // namespace zm
