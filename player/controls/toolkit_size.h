// The least room the toolkit lays a control out in. wx lays controls out in
// the sizes it is given; GTK then squeezes the parts a control is made of
// (a scroll bar's arrows and slider, a frame) into less than they need, draws
// them cut and prints a critical on the terminal.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace zm {

// The toolkit's least size of the control, its scroll bars included; 0 x 0
// where the toolkit cannot tell.
wxSize toolkitMinimumSize(const wxWindow& control);

// Raises the control's least size in its sizer to at least the toolkit's,
// keeping the larger of the two on each side (its best size on a side with
// no least size of its own).
void keepToolkitMinimum(wxWindow& control);

}  // namespace zm
