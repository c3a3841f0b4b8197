// Popup menus placed around a point rather than hanging from it.
#pragma once

#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

namespace zm {

// The size the toolkit gives the menu when it pops up; 0 x 0 when it cannot
// tell, and the menu then hangs from the point instead. Call it right before
// the menu pops up.
wxSize popupMenuSize(wxMenu& menu);

// The top-left corner that puts a popup of `size` centred on `centre`.
wxPoint centredPopupCorner(wxPoint centre, wxSize size);

// Shows `menu` over `window` centred on the mouse, as the clocks do; returns
// once it has closed (its command has gone to the window by then).
void popupMenuCentredOnMouse(wxWindow& window, wxMenu& menu);

}  // namespace zm
