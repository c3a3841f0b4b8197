// The round mark of a choice among several for a menu item that stays a
// check item. wx's radio items cannot show a group with nothing chosen (a
// board size the menu does not list, a level set by hand) and check
// themselves before the command runs; a check item drawn with the round
// mark keeps the program's own exclusivity and looks like what it is.
#pragma once

class wxMenuItem;

namespace zm {

// Draws the item's mark round where the toolkit can; elsewhere it keeps its
// check mark.
void drawAsRadio(wxMenuItem& item);
// Whether the item's mark is drawn round.
bool drawnAsRadio(const wxMenuItem& item);

}  // namespace zm
