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

wxRect ownerRectOf(const wxTopLevelWindow* window) {
  const wxWindow* owner = window->GetParent();
  const auto* ownerFrame = dynamic_cast<const wxTopLevelWindow*>(owner);
  return ownerFrame != nullptr ? outerRectOf(*ownerFrame) : owner != nullptr ? owner->GetRect() : wxRect();
}

// The other shown windows of the set, where they stand.
std::vector<wxRect> takenBesides(const ToolWindowSet& windows, const wxTopLevelWindow* window) {
  std::vector<wxRect> taken;
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* other = windows.open(static_cast<ToolWindow>(i));
    if (other != nullptr && other != window && other->IsShown()) taken.push_back(outerRectOf(*other));
  }
  return taken;
}

// Shows the window at its first spot. Its size is only guessed until the
// window manager has framed it, and its contents may make it grow when it
// is first shown: then the spot is found again for the size it really has,
// and it is kept whole on the work area.
void showAtFirstSpot(const ToolWindowSet& windows, wxTopLevelWindow* window) {
  const wxSize guessed = outerRectOf(*window).GetSize();
  const ToolWindowSet::Handle set = windows.handle();
  showWindowAt(window, firstSpotOf(windows, window), std::nullopt, [window, guessed, set] {
    if (*set != nullptr && outerRectOf(*window).GetSize() != guessed)
      window->Move(firstSpotOf(**set, window));
    keepWholeOnWorkAreaWhileSettling(*window);
  });
}

}  // namespace

wxPoint firstSpotOf(const ToolWindowSet& windows, const wxTopLevelWindow* window) {
  return freeSpotBeside(ownerRectOf(window), outerRectOf(*window).GetSize(), takenBesides(windows, window),
                        screenOf(window));
}

void moveToolWindowsOffGrownOwner(ToolWindowSet& windows, const wxTopLevelWindow* owner, const wxRect& before,
                                  bool needsWhole) {
  const wxRect now = owner->GetRect();
  for (int i = 0; i < kToolWindowCount; ++i) {
    const auto kind = static_cast<ToolWindow>(i);
    wxTopLevelWindow* window = windows.open(kind);
    if (window == nullptr || window->GetParent() != owner || window->IsIconized()) continue;
    if (!needsWhole && windows.isPutAside(kind)) {
      windows.takeBack(kind);
      if (!window->IsShown()) {
        // Where it stood, unless a window moved off the owner meanwhile
        // stands there now.
        const wxRect stood = outerRectOf(*window);
        const wxPoint spot = spotComingBack(stood, takenBesides(windows, window), screenOf(window));
        if (spot != stood.GetTopLeft()) window->Move(window->GetPosition() + (spot - stood.GetTopLeft()));
        window->Show();
      }
      continue;
    }
    if (!window->IsShown()) continue;
    const wxRect r = outerRectOf(*window);
    // Setup's palette and buttons must stay clear of every window; other
    // than that, a window over the owner before was put there.
    if (!now.Intersects(r) || (before.Intersects(r) && !needsWhole)) continue;
    // Each window moved counts as taken for the next: the set reads where
    // it stands now.
    const wxPoint spot = firstSpotOf(windows, window);
    if (needsWhole && wxRect(spot, r.GetSize()).Intersects(outerRectOf(*owner))) {
      windows.putAside(kind);
      window->Hide();
      continue;
    }
    showWindowAt(window, spot);
  }
}

void restoreToolWindowPlacement(const ToolWindowSet& windows, wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  // A window the user cannot resize keeps its own size whatever was stored.
  const bool fixedSize = !window->HasFlag(wxRESIZE_BORDER);
  const wxSize outer = outerRectOf(*window).GetSize();
  const wxSize least = fixedSize ? outer : leastOuterSize(window->GetMinSize(), window->GetSize(), outer);
  const auto onScreen = [&](const wxRect& stored) {
    const wxRect kept = restoredRect(stored, least, takenBesides(windows, window), screenOf(window));
    return fixedSize ? wxRect(kept.GetTopLeft(), window->GetSize()) : kept;
  };
  const auto keptWhole = [window] { keepWholeOnWorkAreaWhileSettling(*window); };
  if (!loadWindowPlacement(store, name, window, onScreen, keptWhole)) showAtFirstSpot(windows, window);
}

void storeToolWindowPlacement(const wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  saveWindowPlacement(store, name, window);
  store.close();
}

}  // namespace zm
