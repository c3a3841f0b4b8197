// The clock windows and setup mode as a user meets them, on the program's own
// display under a window manager, driven with the pointer and the keys: the
// clock's face follows the board style chosen while it is open; "Set time"
// leaves each clock showing what its field holds, running or paused; setup's
// wider frame puts no tool window under it, and the game it starts shows no
// move of the game before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>


#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_clock_commands.h"
#include "cc_engine/game/game_clock_view.h"
#include "cc_engine/game/game_view.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/board/setup_buttons.h"
#include "player/dialogs/clock_setting.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/main_window.h"
#include "player/text/translated_text.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"
#include "player/windows/think_window.h"
#include "tests/player/board/board_points.h"
#include "tests/player/frame/clock_face_on_screen.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::clickAt;
using test::screenPointOf;
using test::waitFor;

TEST(ClockAndSetupRealInput, WhatTheUserSeesFollowsWhatTheUserDid) {
  test::runSessionUnderWindowManager("ClockAndSetupSession.OnTheManagersDisplay", 600);
}

wxPoint boardPoint(const BoardCanvas& canvas, const char* square) {
  const PixelPoint p = test::squareCentre(canvas.geometry(), square);
  return screenPointOf(&canvas, wxPoint(p.x, p.y));
}

// Whether the keys typed now reach `window`: the toolkit's own focus, which
// the program's record of it lags behind while a modal dialog runs.
bool hasKeyboardFocus(const wxWindow& window) {
  return window.GetHandle() != nullptr && gtk_widget_has_focus(window.GetHandle());
}

// What a side's clock shows less the tick count: constant while it runs.
std::int64_t runningOffset(int side) {
  return std::int64_t{cc::gameClockView().displayedTime(side)} - std::int64_t{cc::host().tickCount()};
}

// What Set time's steps use of the session.
struct SetTimeParts {
  cc::test::Steps& steps;
  test::DialogAnswer& dialogs;
  std::function<void(wxWindow*, std::vector<std::string>)> popupChoice;
  std::function<bool()> dialogActive;
  wxWindow* clock;
  wxWindow* mini;
};

// Black's clock runs, counting up. Set time left open for a few seconds and
// closed with OK, nothing typed, leaves it running as it ran, not back at
// the time it showed when the dialog opened. Then, paused, black's clock set
// below the time its turn has taken shows that time, and goes on from it,
// not from elsewhere, once resumed.
void addSetTimeLeftOpenAndBelowTheTurnSteps(const SetTimeParts& p) {
  struct Seen {
    std::int64_t blackOffset = 0;
    std::uint32_t openedTick = 0;
  };
  const auto seen = std::make_shared<Seen>();
  const std::string open = "the dialog left open: ";
  p.steps.add(open + "Set time from the mini clock's popup", [p, seen] {
    EXPECT_EQ(cc::gameClockView().mode, cc::THorloge::CountUp);
    EXPECT_EQ(cc::gameClockView().runningSide, 1);
    EXPECT_EQ(cc::gameClockView().paused, 0u);
    cc::refreshClockElapsed(cc::host().tickCount());
    seen->blackOffset = runningOffset(1);
    seen->openedTick = cc::host().tickCount();
    p.dialogs.clear();
    p.popupChoice(p.mini, {"Down", "Down", "Return"});
  }, p.dialogActive);
  // Longer than the bound below: a clock put back would show it.
  p.steps.add(open + "black's clock runs on under it", {},
              [seen] { return cc::host().tickCount() - seen->openedTick > 3500; });
  p.steps.add(open + "OK", [p] { clickAt(screenPointOf(p.dialogs.current()->FindWindow(wxID_OK))); }, [p, seen] {
    if (!test::xdotoolIdle() || p.dialogs.showing()) return false;
    cc::refreshClockElapsed(cc::host().tickCount());
    EXPECT_NEAR(runningOffset(1), seen->blackOffset, 1500) << "black's clock jumped";
    return true;
  });

  const std::string below = "paused, black's time typed below its turn's: ";
  p.steps.add(below + "Pause from the clock's popup", [p] { p.popupChoice(p.clock, {"Down", "Return"}); },
              [] { return test::xdotoolIdle() && cc::gameClockView().paused != 0; });
  p.steps.add(below + "Set time from the mini clock's popup", [p] {
    EXPECT_GT(cc::gameClockView().elapsedMs, 2000u) << "black's turn is too short to set its clock below it";
    p.dialogs.clear();
    p.popupChoice(p.mini, {"Down", "Down", "Return"});
  }, p.dialogActive);
  p.steps.add(below + "a time typed", [p] {
    const wxPoint field = screenPointOf(p.dialogs.current()->FindWindow(kSetTimeBlackControl));
    test::xdotool({"mousemove", std::to_string(field.x), std::to_string(field.y), "click", "1", "key", "ctrl+a",
                   "type", "--delay", "60", "0:0:01"});
  }, [p] {
    return test::xdotoolIdle() &&
           static_cast<wxTextCtrl*>(p.dialogs.current()->FindWindow(kSetTimeBlackControl))->GetValue() == "0:0:01";
  });
  p.steps.add(below + "OK", [p] { clickAt(screenPointOf(p.dialogs.current()->FindWindow(wxID_OK))); }, [p] {
    if (!test::xdotoolIdle() || p.dialogs.showing()) return false;
    EXPECT_EQ(cc::gameClockView().displayedTime(1), 1000u);
    return true;
  });
  p.steps.add(below + "Pause again resumes", [p] { p.popupChoice(p.clock, {"Down", "Return"}); }, [] {
    if (!test::xdotoolIdle() || cc::gameClockView().paused != 0) return false;
    cc::refreshClockElapsed(cc::host().tickCount());
    EXPECT_NEAR(cc::gameClockView().displayedTime(1), 1000, 1500) << "black's clock jumped on Resume";
    return true;
  });
}

TEST(ClockAndSetupSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of ClockAndSetupRealInput";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({{"ClockWindow", 1},
                                        {"MiniClockWindow", 1},
                                        {"ThinkingWindow", 1},
                                        {"Ponder", 0},
                                        // Setup's palette makes the frame wider than its toolbars from this size on.
                                        {"Board size", 2}}));
  CMainWindow* frame = test::startProgramRefusingNewGame();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();
  CDigitalClock* clock = frame->toolWindows().find<CDigitalClock>();
  CMiniClockDialog* mini = frame->toolWindows().find<CMiniClockDialog>();
  CThinkWindow* thinking = frame->toolWindows().find<CThinkWindow>();
  ASSERT_TRUE(clock != nullptr && mini != nullptr && thinking != nullptr);
  ASSERT_TRUE(waitFor([&] {
    for (const wxTopLevelWindow* w : std::vector<const wxTopLevelWindow*>{frame, clock, mini, thinking}) {
      if (!w->IsShown() || awaitingWindowManager(w) || !test::serverWindowOf(w).viewable) return false;
    }
    return true;
  })) << "the windows did not all open";
  const auto frameActive = [&] { return test::xdotoolIdle() && frame->IsActive(); };
  // A click on the river makes the frame the active window. Right after the
  // start a loaded machine can lose it while the manager still settles the
  // windows: it is given again, at the point the board stands at then.
  const auto activateFrameByClick = [&] {
    for (int attempt = 0; attempt < 5; ++attempt) {
      clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
      if (waitFor(frameActive, 6)) return true;
    }
    return false;
  };

  // ---- the clock's face follows the board style, as the graph does
  for (int step = 0; step < 2; ++step) {
    const std::uint32_t next = frame->settings().boardType + 1;
    SCOPED_TRACE("board type " + std::to_string(next));
    ASSERT_TRUE(activateFrameByClick());
    // Preferences: Vertical symmetry, Horizontal symmetry, Toolbar, Board style.
    test::chooseFromMenuBar("alt+p", {"Down", "Down", "Down", "Return"});
    ASSERT_TRUE(waitFor([&] { return test::xdotoolIdle() && frame->settings().boardType == next; }));
    EXPECT_TRUE(waitFor([&] { return test::clockShowsBoardType(*clock, next); }))
        << "the clock window still shows another board's picture";
  }

  // ---- Set time: each clock shows what its field holds and goes on from
  // there; the user's move first, and black's clock runs
  test::DialogAnswer dialogs;
  dialogs.leaveOpen({"zm::CSetTimeDialog", "zm::CEndSetupDlg"});
  test::PopupAnswer popups;
  cc::test::Steps steps;
  const auto popupChoice = [&](wxWindow* window, std::vector<std::string> keys, wxPoint client = wxDefaultPosition) {
    popups.answerWith(std::move(keys));
    clickAt(screenPointOf(window, client), 3);
  };
  const auto dialogActive = [&] { return test::xdotoolIdle() && dialogs.current() != nullptr && dialogs.current()->IsActive(); };
  // A time typed into a field of the open dialog as a user types it: a click
  // into the field, all of it selected, the text typed. Each waits for what
  // the one before brought about: the keys go once the field has the focus.
  // A loaded machine can lose a click or a key, or take a click before the
  // dialog has settled where it stands: once the input has ended without its
  // effect, the field is clicked again, or the text typed over again, a few
  // times at most.
  const auto typeIntoField = [&](const std::string& name, int control, const char* text) {
    const auto field = [&dialogs, control] { return static_cast<wxTextCtrl*>(dialogs.current()->FindWindow(control)); };
    const auto tries = std::make_shared<int>(0);
    const auto clickField = [field, tries] {
      ++*tries;
      clickAt(screenPointOf(field()));
    };
    const auto typeText = [text, tries] {
      ++*tries;
      test::xdotool({"key", "ctrl+a", "type", "--delay", "60", text});
    };
    steps.add(name + ": the field clicked", clickField, [field, clickField, tries] {
      if (!test::xdotoolIdle()) return false;
      if (hasKeyboardFocus(*field())) {
        *tries = 0;
        return true;
      }
      if (*tries < 5) clickField();
      return false;
    });
    steps.add(name + ": a time typed", typeText, [field, clickField, typeText, text, tries] {
      if (!test::xdotoolIdle()) return false;
      if (field()->GetValue() == text) return true;
      if (*tries >= 5) return false;
      if (hasKeyboardFocus(*field())) {
        typeText();
      } else {
        clickField();
      }
      return false;
    });
  };
  steps.add(
      "the user's move",
      [&] {
        const wxPoint from = boardPoint(canvas, "h2"), to = boardPoint(canvas, "e2");
        test::dragInProgram(from, to);
      },
      [] {
        return test::xdotoolIdle() && cc::gameView().length == 1 && cc::gameClockView().runningSide == 1;
      });
  struct Case {
    const char* name;
    bool paused;
    const char* red;    // typed into red's field, or null: left as it was
    const char* black;  // the same for black's
  };
  static constexpr Case kCases[] = {
      {"running, nothing typed", false, nullptr, nullptr},
      {"running, black's time typed", false, nullptr, "0:0:40"},
      {"paused, red's time typed", true, "0:1:11", nullptr},
  };
  struct Seen {
    std::int64_t red = 0, blackOffset = 0, black = 0;
  };
  auto seen = std::make_shared<Seen>();
  for (const Case& c : kCases) {
    const std::string name = c.name;
    // The running turn has lasted a while: counted twice, it would show.
    steps.add(name + ": the turn runs", {}, [] { return cc::gameClockView().paused != 0 || cc::gameClockView().elapsedMs > 4000; });
    if (c.paused) {
      steps.add(name + ": Pause from the clock's popup", [&] { popupChoice(clock, {"Down", "Return"}); },
                [] { return test::xdotoolIdle() && cc::gameClockView().paused != 0; });
    }
    steps.add(name + ": Set time from the mini clock's popup", [&, seen] {
      cc::refreshClockElapsed(cc::host().tickCount());
      seen->red = cc::gameClockView().displayedTime(0);
      seen->black = cc::gameClockView().displayedTime(1);
      seen->blackOffset = runningOffset(1);
      dialogs.clear();
      popupChoice(mini, {"Down", "Down", "Return"});
    }, dialogActive);
    for (const auto& [control, text] : {std::pair{kSetTimeRedControl, c.red}, std::pair{kSetTimeBlackControl, c.black}}) {
      if (text == nullptr) continue;
      typeIntoField(name, control, text);
    }
    steps.add(name + ": OK", [&] { clickAt(screenPointOf(dialogs.current()->FindWindow(wxID_OK))); }, [&, c, seen] {
      if (!test::xdotoolIdle() || dialogs.showing()) return false;
      cc::refreshClockElapsed(cc::host().tickCount());
      const cc::THorloge& now = cc::gameClockView();
      // Red waits: what it shows stands, or is what was typed.
      EXPECT_EQ(now.displayedTime(0), c.red ? clockTextMs(c.red) : seen->red) << c.name;
      // Black runs: what was typed, give or take the time since OK, else as
      // if no dialog had been open; paused, it stands.
      if (c.paused) {
        EXPECT_EQ(now.displayedTime(1), c.black ? clockTextMs(c.black) : seen->black) << c.name;
      } else if (c.black) {
        EXPECT_NEAR(now.displayedTime(1), clockTextMs(c.black), 1500) << c.name;
      } else {
        EXPECT_NEAR(runningOffset(1), seen->blackOffset, 1500) << c.name << ": black's clock jumped";
      }
      return true;
    });
  }
  steps.add("Pause again resumes", [&] { popupChoice(clock, {"Down", "Return"}); },
            [] { return test::xdotoolIdle() && cc::gameClockView().paused == 0; });
  addSetTimeLeftOpenAndBelowTheTurnSteps({steps, dialogs, [&](wxWindow* w, std::vector<std::string> keys) {
    popupChoice(w, std::move(keys));
  }, dialogActive, clock, mini});

  // ---- setup: the wider frame puts no tool window under it; its end at ply
  // 0 shows no move of the game before
  steps.add("Setup position from the board's popup", [&] {
    EXPECT_FALSE(thinking->GetRect().Intersects(frame->GetRect()));
    popupChoice(&canvas, {"Down", "Return"}, wxPoint(canvas.geometry().cell * 5, canvas.geometry().cell * 6));
  }, [&] { return test::xdotoolIdle() && frame->setupMode(); });
  steps.add("the tool windows beside setup's frame", {}, [&] {
    for (const wxTopLevelWindow* w : std::vector<const wxTopLevelWindow*>{clock, mini, thinking}) {
      if (awaitingWindowManager(w) || w->GetRect().Intersects(frame->GetRect())) return false;
    }
    return true;
  });
  steps.add("the palette's End setup button", [&] {
    dialogs.clear();
    const PixelRect end = setupButtonBox(canvas.geometry(), SetupButton::EndSetup);
    clickAt(screenPointOf(&canvas, wxPoint(end.x + end.width / 2, end.y + end.height / 2)));
  }, dialogActive);
  steps.add("OK, red to move", [&] { clickAt(screenPointOf(dialogs.current()->FindWindow(wxID_OK))); }, [&] {
    if (!test::xdotoolIdle() || frame->setupMode()) return false;
    EXPECT_EQ(cc::gameView().ply, 0);
    EXPECT_EQ(canvas.scene().lastMove, 0u) << "the board marks a move of the game before";
    return true;
  });
  // Each step's bound counts from when the input it gave has ended.
  steps.waitWhile([] { return !test::xdotoolIdle(); });
  // A failed step leaves the dialog it was in open: it is ended, so that the
  // session closes at once instead of waiting in it.
  steps.onFailure([&] {
    if (wxDialog* open = dialogs.current(); open != nullptr && open->IsModal()) open->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(test::runStepsOnTimer(steps));

  frame->Close(true);
  ASSERT_TRUE(waitFor([] { return mainFrame() == nullptr; }));
}

}  // namespace
}  // namespace zm
