#include "player/windows/tool_window_placement.h"

#include <algorithm>
#include <vector>

#include <wx/toplevel.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/screen/screen_area.h"
#include "player/screen/window_spots.h"

namespace zm {

namespace {

// The work area of the display the window's owner is on.
wxRect screenOf(const wxTopLevelWindow* window) {
  const wxWindow* owner = window->GetParent();
  return workAreaOf(owner != nullptr ? *owner : *window);
}

}  // namespace

wxPoint firstSpotOf(const ToolWindowSet& windows, const wxTopLevelWindow* window) {
  const wxWindow* owner = window->GetParent();
  const auto* ownerFrame = dynamic_cast<const wxTopLevelWindow*>(owner);
  const wxRect ownerRect = ownerFrame != nullptr ? outerRectOf(*ownerFrame) : owner != nullptr ? owner->GetRect() : wxRect();
  const wxRect screen = screenOf(window);
  std::vector<wxRect> taken;
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* other = windows.open(static_cast<ToolWindow>(i));
    if (other != nullptr && other != window && other->IsShown()) taken.push_back(outerRectOf(*other));
  }
  return freeSpotBeside(ownerRect, outerRectOf(*window).GetSize(), taken, screen);
}

void moveToolWindowsOffGrownOwner(const ToolWindowSet& windows, const wxTopLevelWindow* owner, const wxRect& before) {
  const wxRect now = owner->GetRect();
  if (now == before) return;
  for (int i = 0; i < kToolWindowCount; ++i) {
    wxTopLevelWindow* window = windows.open(static_cast<ToolWindow>(i));
    if (window == nullptr || window->GetParent() != owner || !window->IsShown() || window->IsIconized()) continue;
    const wxRect r = outerRectOf(*window);
    if (now.Intersects(r) && !before.Intersects(r)) showWindowAt(window, firstSpotOf(windows, window));
  }
}

void restoreToolWindowPlacement(const ToolWindowSet& windows, wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  // Stored on a larger screen, or when the window was smaller than it is
  // now, the placement would leave part of it off this one.
  wxSize least = window->GetMinSize();
  if (outerRectOf(*window).GetSize() != window->GetSize()) least += wxSize(kFrameAllowance.width, kFrameAllowance.height);
  // It is placed as if at least that size, which the toolkit holds it to,
  // but keeps its stored size where the screen holds it: before the window
  // manager has framed it, its least outer size is only a guess.
  const auto onScreen = [&](const wxRect& stored) {
    const wxRect placed = keptOnScreen(stored, least, screenOf(window));
    return wxRect(placed.GetTopLeft(),
                  wxSize(std::min(placed.width, stored.width), std::min(placed.height, stored.height)));
  };
  if (!loadWindowPlacement(store, name, window, onScreen)) showWindowAt(window, firstSpotOf(windows, window));
}

void storeToolWindowPlacement(const wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  saveWindowPlacement(store, name, window);
  store.close();
}

}  // namespace zm
