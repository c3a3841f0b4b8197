/*
 * Replaces a frame's menu bar at once, or after its open menu has closed. What waits is the build
 * function, not a finished bar, so the bar is made only when it can be installed. A swap tried
 * again while another menu is shown goes back to waiting. The shared list has no lock, so calls
 * belong on the GUI thread.
 */
#include "player/controls/menu_bar_swap.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "platform/message_pump/message_pump.h"

namespace zm {

namespace {

// A frame whose swap waits, with the bar to build once it may; `build` is
// empty while none waits. Its menu close is watched from its first wait on.
struct WaitingSwap {
  wxWeakRef<wxFrame> frame;
  std::function<wxMenuBar*()> build;
};

std::vector<WaitingSwap>& waitingSwaps() {
  static std::vector<WaitingSwap> swaps;
  return swaps;
}

WaitingSwap* waitingSwapOf(const wxFrame& frame) {
  std::vector<WaitingSwap>& swaps = waitingSwaps();
  // Entries of destroyed frames are dropped here. The returned pointer points into the vector and
  // holds only until the next insertion or erasure.
  std::erase_if(swaps, [](const WaitingSwap& s) { return s.frame.get() == nullptr; });
  const auto at =
      std::find_if(swaps.begin(), swaps.end(), [&](const WaitingSwap& s) { return s.frame.get() == &frame; });
  return at != swaps.end() ? &*at : nullptr;
}

void swapWaiting(wxFrame& frame) {
  WaitingSwap* waiting = waitingSwapOf(frame);
  // Emptying build first lets swapMenuBar store it again in the same entry.
  if (waiting != nullptr && waiting->build) swapMenuBar(frame, std::exchange(waiting->build, {}));
}

}  // namespace

#ifdef __WXGTK__

bool menuOfBarShown(const wxMenuBar& bar) {
  for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) {
    const wxMenu* menu = bar.GetMenu(i);
    if (menu != nullptr && menu->m_menu != nullptr && gtk_widget_get_visible(menu->m_menu)) return true;
  }
  return false;
}

#else

bool menuOfBarShown(const wxMenuBar&) { return false; }

#endif

void swapMenuBar(wxFrame& frame, std::function<wxMenuBar*()> build) {
  wxMenuBar* old = frame.GetMenuBar();
  if (old == nullptr || !menuOfBarShown(*old)) {
    frame.SetMenuBar(build());
    // SetMenuBar only detaches the old bar.
    delete old;
    return;
  }
  // An existing entry means the close handler is already bound, so it is not bound twice.
  if (WaitingSwap* waiting = waitingSwapOf(frame)) {
    waiting->build = std::move(build);
    return;
  }
  waitingSwaps().push_back({wxWeakRef<wxFrame>(&frame), std::move(build)});
  frame.Bind(wxEVT_MENU_CLOSE, [&frame](wxMenuEvent& event) {
    event.Skip();
    afterCurrentEvent(frame, [&frame] { swapWaiting(frame); });
  });
}

}  // namespace zm
