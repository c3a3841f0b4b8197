// Both clocks while the engine is idle: both items of their popup offered,
// each doing what it says, and the popup standing centred on the point the
// user right-clicked, wherever in the window that is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "cc_engine/search/game_clock.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/windows/clock_commands.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"
#include "tests/player/frame/session/session.h"

namespace zm::session {
namespace {

// Right-clicks each clock away from its middle, so that a popup centred on the window rather than
// on the mouse fails: in a 90x60 client area the click is at (30, 40), while the middle is (45,
// 30). The window pointers are taken when the steps are added, so both clocks must already be open
// and stay open until the steps have run.
void addClockPopupsCentredSteps(Session& s) {
  std::vector<wxWindow*> clocks = {s.frame.toolWindows().find<CDigitalClock>(), s.frame.toolWindows().find<CMiniClockDialog>()};
  for (wxWindow* clock : clocks) {
    // Shared because the action writes it and the check reads it, both after this function has
    // returned.
    auto clicked = std::make_shared<wxPoint>();
    s.script.add("a clock's popup centred on the mouse", [&s, clock, clicked] {
      const wxSize size = clock->GetClientSize();
      const wxPoint client(size.x / 3, size.y * 2 / 3);
      *clicked = clock->ClientToScreen(client);
      // Escape closes the popup with nothing chosen, so the clocks' state is left alone.
      s.rightClick(clock, {"Escape"}, client);
    }, [&s, clicked] {
      if (!s.popupSeen()) return false;
      const wxRect r = s.seen.rect;
      EXPECT_FALSE(r.IsEmpty()) << "the popup's place is not known";
      const wxPoint centre(r.x + r.width / 2, r.y + r.height / 2);
      // Two pixels of slack cover the halving: a width of 81 from x = 100 gives 140, not 140.5.
      EXPECT_LE(std::abs(centre.x - clicked->x), 2) << "popup at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                                    << ", clicked at " << clicked->x << "," << clicked->y;
      EXPECT_LE(std::abs(centre.y - clicked->y), 2) << "popup at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                                    << ", clicked at " << clicked->x << "," << clicked->y;
      return true;
    });
  }
}

}  // namespace

void addIdleClockSteps(Session& s) {
  // The casts give the braced list a single element type, which the loop needs.
  for (wxWindow* clock : {static_cast<wxWindow*>(s.frame.toolWindows().find<CDigitalClock>()),
                          static_cast<wxWindow*>(s.frame.toolWindows().find<CMiniClockDialog>())}) {
    s.script.add("Set time from a clock's popup", [&s, clock] { s.rightClick(clock, {"Down", "Down", "Return"}); },
                 [&s] { return s.popupSeen() && s.setTimeShown(); });
    // Reads the popup and dialog recorded by the step before, so no other right click may come
    // between them.
    s.script.add("the idle clock's popup", [&s] {
      EXPECT_EQ(s.item(kClockPauseCommand).label, "Pause");
      EXPECT_TRUE(s.item(kClockPauseCommand).enabled);
      EXPECT_EQ(s.item(kClockSetTimeCommand).label, "Set time");
      EXPECT_TRUE(s.item(kClockSetTimeCommand).enabled);
      EXPECT_EQ(s.dialogState, "0");
    }, {});
    s.script.add("Pause from a clock's popup", [&s, clock] { s.rightClick(clock, {"Down", "Return"}); },
                 [&s] { return s.popupSeen() && cc::gameClock.paused != 0; });
    // The tick was recorded while the clock was still paused; the zero is the state after the item
    // was chosen. The next clock thus starts unpaused.
    s.script.add("Pause again resumes", [&s, clock] { s.rightClick(clock, {"Down", "Return"}); }, [&s] {
      return s.popupSeen() && s.item(kClockPauseCommand).checked && cc::gameClock.paused == 0;
    });
  }

  addClockPopupsCentredSteps(s);
}

}  // namespace zm::session
