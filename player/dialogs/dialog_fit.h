// What every dialog does once its controls are in: the toolkit's stock
// buttons take the interface's language (they are English whatever the
// language otherwise), and the dialog is as wide as its contents and its
// title, so that the window manager shows the title whole.
#pragma once

#include <wx/string.h>

#include "player/controls/caption_width.h"

class wxFont;
class wxTopLevelWindow;
class wxWindow;

namespace zm {

// OK, Cancel and Apply among `window`'s controls, labelled from the rows.
void labelStockButtons(wxWindow& window);

// The width the title bar needs for `window`'s title beside the window
// manager's buttons (captionWidth).
int titleWidth(const wxTopLevelWindow& window);

// Labels the stock buttons, fits the dialog to its sizer and widens it to
// its title; the passing tiny sizes a window manager's first show hands it
// never lay it out.
void fitDialog(wxTopLevelWindow& dialog);

// After its texts have changed language: the window grows to what its
// sizer now needs and is never made smaller than that, so that a longer
// caption pushes nothing beside it out of sight; it never shrinks. A window
// without a sizer of its own keeps its size.
void growToContents(wxTopLevelWindow& window);

// The one font of the thinking window's controls (and of the other dialog
// tool windows and the dialogs that look like them), made on first use.
const wxFont& dialogFont();

}  // namespace zm
