// Where the program puts a window it owns (a tool window beside the main
// window): beside the owner, else below or above it, on the owner only where
// the screen has no room elsewhere, and never on another placed window while
// there is room; and where a stored placement comes back on a smaller screen.
#pragma once

#include <optional>
#include <vector>

#include <wx/gdicmn.h>

namespace zm {

// Gap left between two windows.
inline constexpr int kToolWindowGap = 4;
// Step between the windows of a cascade, where every free spot is taken.
inline constexpr int kToolWindowCascadeStep = 24;

// Rectangles are outer ones; `screen` is the work area of the owner's
// display; `taken` are the windows already placed. Each step gives a spot
// whole on the screen, or none.

// Beside: the highest free spot, top down from the owner's top, of the
// column right of `owner`, else of the next column out beside a taken
// window; else the same leftwards, the nearest column first.
std::optional<wxPoint> spotBeside(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                  const wxRect& screen);
// Below or above: the row nearest below the owner, else above it; in a row
// the place nearest the owner's left edge, rightwards first.
std::optional<wxPoint> spotBelowOrAbove(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                        const wxRect& screen);
// Where every free spot is taken: the first of the column right of the owner
// (else left of it), the row below it and the row above it that holds the
// window, a cascade down it: its first step where no taken window stands, so
// that windows placed one after the other never share a spot; when every
// step is held, one step on for each window taken, round to its top (the row
// above holds one spot).
std::optional<wxPoint> cascadeSpot(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                   const wxRect& screen);
// No room clear of the owner: the corner of the screen where the window
// covers least of the owner; in a tie the right before the left and the
// bottom before the top, so that over an owner that fills the screen (a
// maximised main window) it keeps off the title and menu bars.
wxPoint leastCoveringCorner(const wxRect& owner, wxSize size, const wxRect& screen);

// The spot nearest `from` on the grid of cascade steps through it, whole on
// the screen, where no taken window stands: ring by ring out from `from`,
// the diagonal step first, then the one covering least of `owner`; never
// one over `keepClear` (where it is not empty); none where every step is
// held.
std::optional<wxPoint> unheldSpotNear(wxPoint from, wxSize size, const std::vector<wxRect>& taken,
                                      const wxRect& screen, const wxRect& owner,
                                      const wxRect& keepClear = wxRect());

// Where the steps above find no spot over no taken window: one whole on the
// screen that covers none of `others` (the database browser, which would
// hide the window) and stands at the spot of none of `taken`, clear of
// `keepClear` (of the whole owner where that is empty): covering least of
// the owner, then nearest it; none where the screen has no such spot.
std::optional<wxPoint> spotClearOfOthers(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                         const std::vector<wxRect>& others, const wxRect& screen,
                                         const wxRect& keepClear);

// The top-left corner for a window of `size`: the first of the steps above
// that gives one where no taken window stands, else the nearest free step of
// a cascade from the corner clear of `keepClear` (the board's squares, which
// the user must see and click), so that no two windows placed one after the
// other share a spot. It always lies on the screen where the window fits on
// it; it lies over `keepClear` only where the screen has no spot clear of it.
wxPoint freeSpotBeside(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                       const wxRect& screen, const wxRect& keepClear = wxRect());
// The same, none where that spot would lie over `keepClear`: the window is
// then better hidden until there is room.
std::optional<wxPoint> spotClearOf(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                   const wxRect& screen, const wxRect& keepClear);

// The same, where that spot lies under one of `others` (windows of the
// owner's that are not tool windows, among `taken` too: the database
// browser, which would hide the window), one clear of them where the screen
// has it (spotClearOfOthers).
std::optional<wxPoint> spotClearAndUncovered(const wxRect& owner, wxSize size,
                                             const std::vector<wxRect>& taken,
                                             const std::vector<wxRect>& others, const wxRect& screen,
                                             const wxRect& keepClear);

// A tool window as a placement pass sees it.
struct ToolSpot {
  wxRect rect;  // its outer rectangle: where it stands, or stood when hidden
  bool shown = true;
  bool putAside = false;     // hidden by a pass while it had no room, to come back when there is
  bool forTheBoard = false;  // put aside for want of room clear of the board's squares, not for setup
};

// What changed of the owner: its outer rectangle and what of it must stay
// clear (the board's squares; in setup, where its palette and buttons must
// stay clear too, the whole owner), before and now.
struct OwnerChange {
  wxRect before, now;
  wxRect clearBefore, clear;
  bool needsWhole = false;  // setup: no window on the owner at all
};

// One pass after the owner changed, the windows in their turn, each moved
// one counting as taken for the next, with `others` (windows of the owner's
// that are not in the pass: the database browser) taken throughout. A shown
// window the owner now covers, and did not cover before, or that now covers
// what must stay clear and did not before, goes to the first free spot
// beside it, and where that lies under one of `others`, to a spot clear of
// them where the screen has one; one with no such spot clear of what must
// stay clear is put aside. A window put aside for setup comes back where it stood once setup
// has ended (or, during it, where that is clear of the owner), unless the
// board's squares lie there now: then, as one put aside for want of room
// clear of the board, at the first spot clear of it, or it waits on for
// room. A window the user put over the owner, clear of the board, stays
// there.
void placeOffChangedOwner(std::vector<ToolSpot>& windows, const OwnerChange& change,
                          const std::vector<wxRect>& others, const wxRect& screen);

// A window placed at `placed` (a stored placement brought onto the screen)
// moved off the spot of a `taken` window, which would hide it: a cascade
// step down and right at a time, made narrower or lower where the screen's
// edge comes nearer but never below `least` (nor below its own size, where
// that is smaller), else up and left; where the screen has no such room,
// left where it is.
wxRect offOtherSpots(wxRect placed, wxSize least, const std::vector<wxRect>& taken, const wxRect& screen);

// A window's stored outer rectangle as it is shown on `screen`: at least
// `least` (the size the window cannot go below), no larger than the screen
// where it can be smaller, and moved, when it runs off the screen, just as
// far as it takes to lie whole on it.
wxRect keptOnScreen(wxRect stored, wxSize least, const wxRect& screen);

// The least outer size of a window the toolkit holds to `least`, whose size
// the toolkit reports as `size` and whose outer rectangle (outerRectOf) is
// `outer` in size: before the window manager has framed it (the two differ
// then by the allowance) the frame it will add (the title bar above all) is
// not in the toolkit's sizes yet and is counted with the allowance, so that
// a window placed by it is whole once framed.
wxSize leastOuterSize(wxSize least, wxSize size, wxSize outer);
// Where a window that was closed at the outer rectangle `stored` comes back
// on `screen` (the work area), off the spots `taken` of the windows already
// open: placed as if at least `leastOuter`, the size the toolkit and the
// manager's frame will give it, but at its stored size where the screen
// holds that.
wxRect restoredRect(const wxRect& stored, wxSize leastOuter, const std::vector<wxRect>& taken,
                    const wxRect& screen);
// Where a window put aside (hidden) while it had no room comes back, off the
// spots `taken` of the windows shown meanwhile: where it `stood`, else the
// nearest free spot, whole on `screen`.
wxPoint spotComingBack(const wxRect& stood, const std::vector<wxRect>& taken, const wxRect& screen);

}  // namespace zm
