// A frame's menu bar put in place of the one it holds (another language's
// labels, the commands of another state). The toolkit keeps a bar active
// while a menu of it is shown; taken out of its window then, the bar still
// closes that menu later, with no window left to tell (a critical on the
// terminal), and the menu goes from under the user's hand. Such a swap waits
// for the menu to close.
#pragma once

#include <functional>

class wxFrame;
class wxMenuBar;

namespace zm {

// Whether a menu of `bar` is shown on the screen (or is being shown).
bool menuOfBarShown(const wxMenuBar& bar);

// Puts the bar `build` makes in place of the frame's and deletes the one
// that goes: at once, or once no menu of the frame's bar is shown any more,
// after the event that closed it (an item chosen in the menu still runs
// from its own bar). A later call while the swap waits replaces `build`.
void swapMenuBar(wxFrame& frame, std::function<wxMenuBar*()> build);

}  // namespace zm
