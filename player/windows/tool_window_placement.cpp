#include "player/windows/tool_window_placement.h"

#include <algorithm>
#include <optional>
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

// What no tool window is put over, on the screen; nothing once the set is
// gone or the frame says nothing.
wxRect keptClearOf(const ToolWindowSet& windows) {
  const auto& keptClear = windows.frameView().keptClear;
  return keptClear ? keptClear() : wxRect();
}

std::vector<wxRect> otherWindowsOf(const ToolWindowSet& windows) {
  const auto& others = windows.frameView().otherWindows;
  return others ? others() : std::vector<wxRect>();
}

// The other shown windows of the set, where they stand, and the frame's
// other windows.
std::vector<wxRect> takenBesides(const ToolWindowSet& windows, const wxTopLevelWindow* window) {
  std::vector<wxRect> taken = otherWindowsOf(windows);
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* other = windows.open(static_cast<ToolWindow>(i));
    if (other != nullptr && other != window && other->IsShown()) taken.push_back(outerRectOf(*other));
  }
  return taken;
}

// The first spot clear of what must stay clear, and not under the browser
// where the screen has room; none where the screen has no such room.
std::optional<wxPoint> clearSpotOf(const ToolWindowSet& windows, const wxTopLevelWindow* window) {
  return spotClearAndUncovered(ownerRectOf(window), outerRectOf(*window).GetSize(),
                               takenBesides(windows, window), otherWindowsOf(windows), screenOf(window),
                               keptClearOf(windows));
}

// Hidden until a pass finds it room (the frame's next change of size, or
// setup's end).
void putAside(ToolWindowSet& windows, ToolWindow kind, wxTopLevelWindow* window, bool forTheBoard) {
  windows.putAside(kind, forTheBoard);
  window->Hide();
}

// Shows the window at its first spot. Its size is only guessed until the
// window manager has framed it, and its contents may make it grow when it
// is first shown: then the spot is found again for the size it really has,
// and it is kept whole on the work area. With no spot clear of the board
// (or of setup's palette) it is put aside rather than shown over it.
void showAtFirstSpot(ToolWindowSet& windows, ToolWindow kind, wxTopLevelWindow* window) {
  const std::optional<wxPoint> spot = clearSpotOf(windows, window);
  if (!spot) {
    // Never shown, it has no place it stood to come back to; it waits where
    // it would stand, as a window the manager was never asked to place.
    window->Move(firstSpotOf(windows, window));
    windows.putAside(kind, true);
    return;
  }
  const wxSize guessed = outerRectOf(*window).GetSize();
  const ToolWindowSet::Handle set = windows.handle();
  showWindowAt(window, *spot, std::nullopt, [window, kind, guessed, set] {
    // Put aside by a pass before the manager had framed it (setup begun on a
    // slow machine), it stays as that pass left it: the pass that ends setup
    // brings it back, and a place found here would undo the reason it waits.
    if (*set != nullptr && (*set)->isPutAside(kind)) return;
    if (*set != nullptr && outerRectOf(*window).GetSize() != guessed) {
      if (const std::optional<wxPoint> again = clearSpotOf(**set, window)) {
        window->Move(*again);
      } else {
        putAside(**set, kind, window, true);
        return;
      }
    }
    keepWholeOnWorkAreaWhileSettling(*window);
  });
}

}  // namespace

wxPoint firstSpotOf(const ToolWindowSet& windows, const wxTopLevelWindow* window) {
  return freeSpotBeside(ownerRectOf(window), outerRectOf(*window).GetSize(), takenBesides(windows, window),
                        screenOf(window), keptClearOf(windows));
}

void moveToolWindowsOffGrownOwner(ToolWindowSet& windows, const wxTopLevelWindow* owner, const wxRect& before,
                                  const wxRect& clearBefore, bool needsWhole) {
  std::vector<ToolSpot> spots;
  std::vector<ToolWindow> kinds;
  for (int i = 0; i < kToolWindowCount; ++i) {
    const auto kind = static_cast<ToolWindow>(i);
    wxTopLevelWindow* window = windows.open(kind);
    if (window == nullptr || window->GetParent() != owner) continue;
    // One the user minimised stays so; one put aside is only hidden, whatever
    // the toolkit reports of its state while it is unmapped.
    if (window->IsIconized() && !windows.isPutAside(kind)) continue;
    kinds.push_back(kind);
    const bool aside = windows.isPutAside(kind);
    const bool forTheBoard = windows.isPutAsideForTheBoard(kind);
    spots.push_back({outerRectOf(*window), window->IsShown() && !aside, aside, forTheBoard});
  }
  const OwnerChange change{before, outerRectOf(*owner), clearBefore, keptClearOf(windows), needsWhole};
  placeOffChangedOwner(spots, change, otherWindowsOf(windows), workAreaOf(*owner));
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const ToolWindow kind = kinds[i];
    wxTopLevelWindow* window = windows.open(kind);
    const ToolSpot& spot = spots[i];
    if (spot.putAside) {
      // Also where it was put aside before: the pass may have changed why
      // it waits (setup over, no room clear of the board yet).
      putAside(windows, kind, window, spot.forTheBoard);
      continue;
    }
    const wxRect stood = outerRectOf(*window);
    if (windows.isPutAside(kind)) {
      windows.takeBack(kind);
      if (spot.rect.GetTopLeft() != stood.GetTopLeft())
        window->Move(window->GetPosition() + (spot.rect.GetTopLeft() - stood.GetTopLeft()));
      window->Show();
      continue;
    }
    if (spot.shown && spot.rect.GetTopLeft() != stood.GetTopLeft())
      showWindowAt(window, spot.rect.GetTopLeft());
  }
}

void restoreToolWindowPlacement(ToolWindowSet& windows, ToolWindow kind, wxTopLevelWindow* window,
                                const char* name) {
  // The toolkit takes the window's map, asked for just before a pass put it
  // aside, for the window shown again when it comes after the hiding: it
  // then holds it shown, though it stands off the screen and the window
  // manager no longer holds it, until it is hidden once more.
  window->Bind(wxEVT_SHOW, [window, kind, set = windows.handle()](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown() || *set == nullptr || !(*set)->isPutAside(kind)) return;
    window->CallAfter([window, kind, set] {
      if (*set != nullptr && (*set)->open(kind) == window && (*set)->isPutAside(kind)) window->Hide();
    });
  });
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
  // A place over the board's squares is no place to come back to where it
  // was stored beside another board (a smaller one, at an earlier start or
  // before the user made it larger): the window goes where a first showing
  // would, clear of the squares, or waits aside. One the user left over the
  // board as it is stays the user's.
  const wxRect keptClear = keptClearOf(windows);
  if (const auto stored = parsePlacement(store.getString(kPlacementSection, name, ""));
      stored && !keptClear.IsEmpty() && windows.keptClearWhenStored(kind) != keptClear) {
    const wxRect r =
        onScreen(wxRect(wxPoint(stored->left, stored->top), wxPoint(stored->right - 1, stored->bottom - 1)));
    if (r.Intersects(keptClear)) {
      if (!fixedSize) window->SetSize(r.GetSize());
      showAtFirstSpot(windows, kind, window);
      return;
    }
  }
  if (!loadWindowPlacement(store, name, window, onScreen, keptWhole)) showAtFirstSpot(windows, kind, window);
}

void storeToolWindowPlacement(ToolWindowSet& windows, ToolWindow kind, const wxTopLevelWindow* window,
                              const char* name) {
  storeToolWindowPlacement(window, name);
  windows.noteStored(kind, keptClearOf(windows));
}

void storeToolWindowPlacement(const wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  saveWindowPlacement(store, name, window);
  store.close();
}

}  // namespace zm
