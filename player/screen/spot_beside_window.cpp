/*
 * Tries four spots around a window in a fixed order of preference and takes the first that fits.
 * The dialog's opening supplies outer rectangles and the parent's work area, and falls back to
 * centring.
 */
#include "player/screen/spot_beside_window.h"

#include <algorithm>

#include <wx/toplevel.h>

#include "player/screen/screen_area.h"
#include "player/screen/window_spots.h"

namespace zm {

std::optional<wxPoint> spotBesideWindow(const wxRect& window, wxSize size, const wxRect& screen) {
  // As near the window's own edge as the screen allows along the side it
  // stands on.
  const int level = std::clamp(window.y, screen.y, std::max(screen.y, screen.GetBottom() + 1 - size.y));
  // The inner max keeps the upper bound from dropping below the lower one when the dialog is wider
  // than the screen, which std::clamp does not allow.
  const int aligned = std::clamp(window.x, screen.x, std::max(screen.x, screen.GetRight() + 1 - size.x));
  // GetRight is the last pixel inside: for x 100 and width 200 it is 299, so the gap starts at
  // 300.
  const wxPoint spots[] = {
      {window.GetRight() + 1 + kToolWindowGap, level},
      {window.x - kToolWindowGap - size.x, level},
      {aligned, window.GetBottom() + 1 + kToolWindowGap},
      {aligned, window.y - kToolWindowGap - size.y},
  };
  for (const wxPoint spot : spots) {
    const wxRect wanted(spot, size);
    if (screen.Contains(wanted) && !wanted.Intersects(window)) return spot;
  }
  return std::nullopt;
}

void openBesideParent(wxTopLevelWindow& dialog) {
  const auto* parent = dynamic_cast<const wxTopLevelWindow*>(dialog.GetParent());
  const std::optional<wxPoint> spot =
      parent != nullptr
          ? spotBesideWindow(outerRectOf(*parent), outerRectOf(dialog).GetSize(), workAreaOf(*parent))
          : std::nullopt;
  if (spot) {
    dialog.Move(*spot);
  } else {
    dialog.CentreOnParent();
  }
}

}  // namespace zm
