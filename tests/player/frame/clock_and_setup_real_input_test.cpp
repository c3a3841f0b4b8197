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

// The session's program with the clock, the mini clock and the thinking
// window open, each shown and framed by the window manager.
struct OpenWindows {
  CMainWindow* frame = nullptr;
  CDigitalClock* clock = nullptr;
  CMiniClockDialog* mini = nullptr;
  CThinkWindow* thinking = nullptr;
};

void startWithTheToolWindows(OpenWindows& w) {
  w.frame = test::startProgramOnScreen();
  ASSERT_NE(w.frame, nullptr);
  w.clock = w.frame->toolWindows().find<CDigitalClock>();
  w.mini = w.frame->toolWindows().find<CMiniClockDialog>();
  w.thinking = w.frame->toolWindows().find<CThinkWindow>();
  ASSERT_TRUE(w.clock != nullptr && w.mini != nullptr && w.thinking != nullptr);
  ASSERT_TRUE(waitFor([&] {
    for (const wxTopLevelWindow* window :
         std::vector<const wxTopLevelWindow*>{w.frame, w.clock, w.mini, w.thinking}) {
      if (!window->IsShown() || awaitingWindowManager(window) || !test::serverWindowOf(window).viewable)
        return false;
    }
    return true;
  })) << "the windows did not all open";
}

// ---- the clock's face follows the board style, as the graph does
void clockFaceFollowsTheBoardStyle(CMainWindow& frame, const CDigitalClock& clock) {
  BoardCanvas& canvas = *frame.boardCanvas();
  const auto frameActive = [&] { return test::xdotoolIdle() && frame.IsActive(); };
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
  for (int step = 0; step < 2; ++step) {
    const std::uint32_t next = frame.settings().boardType + 1;
    SCOPED_TRACE("board type " + std::to_string(next));
    ASSERT_TRUE(activateFrameByClick());
    // Preferences: Vertical symmetry, Horizontal symmetry, Toolbar, Board style.
    test::chooseFromMenuBar("alt+p", {"Down", "Down", "Down", "Return"});
    ASSERT_TRUE(waitFor([&] { return test::xdotoolIdle() && frame.settings().boardType == next; }));
    EXPECT_TRUE(waitFor([&] { return test::clockShowsBoardType(clock, next); }))
        << "the clock window still shows another board's picture";
  }
}

// What the steps after the clock's face share: the program's windows, the
// steps they join, the dialogs and popups the user answers.
struct StepsOfTheSession {
  explicit StepsOfTheSession(const OpenWindows& open)
      : frame(*open.frame),
        canvas(*open.frame->boardCanvas()),
        clock(open.clock),
        mini(open.mini),
        thinking(open.thinking) {
    dialogs.leaveOpen({"zm::CSetTimeDialog", "zm::CEndSetupDlg"});
  }

  // A popup of `window` opened with a right click at `client`, answered with
  // the keys.
  void popupChoice(wxWindow* window, std::vector<std::string> keys, wxPoint client = wxDefaultPosition) {
    popups.answerWith(std::move(keys));
    clickAt(screenPointOf(window, client), 3);
  }
  bool dialogActive() const {
    return test::xdotoolIdle() && dialogs.current() != nullptr && dialogs.current()->IsActive();
  }
  SetTimeParts setTimeParts() {
    return {steps,
            dialogs,
            [this](wxWindow* w, std::vector<std::string> keys) { popupChoice(w, std::move(keys)); },
            [this] { return dialogActive(); },
            clock,
            mini};
  }

  CMainWindow& frame;
  BoardCanvas& canvas;
  CDigitalClock* clock;
  CMiniClockDialog* mini;
  CThinkWindow* thinking;
  test::DialogAnswer dialogs;
  test::PopupAnswer popups;
  cc::test::Steps steps;
};

// A time typed into a field of the open dialog as a user types it: a click
// into the field, all of it selected, the text typed. Each waits for what
// the one before brought about: the keys go once the field has the focus.
// A loaded machine can lose a click or a key, or take a click before the
// dialog has settled where it stands: once the input has ended without its
// effect, the field is clicked again, or the text typed over again, a few
// times at most.
void addTypeIntoFieldSteps(StepsOfTheSession& s, const std::string& name, int control, const char* text) {
  const auto field = [&dialogs = s.dialogs, control] {
    return static_cast<wxTextCtrl*>(dialogs.current()->FindWindow(control));
  };
  const auto tries = std::make_shared<int>(0);
  const auto clickField = [field, tries] {
    ++*tries;
    clickAt(screenPointOf(field()));
  };
  const auto typeText = [text, tries] {
    ++*tries;
    test::xdotool({"key", "ctrl+a", "type", "--delay", "60", text});
  };
  s.steps.add(name + ": the field clicked", clickField, [field, clickField, tries] {
    if (!test::xdotoolIdle()) return false;
    if (hasKeyboardFocus(*field())) {
      *tries = 0;
      return true;
    }
    if (*tries < 5) clickField();
    return false;
  });
  s.steps.add(name + ": a time typed", typeText, [field, clickField, typeText, text, tries] {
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
}

// ---- Set time: each clock shows what its field holds and goes on from
// there; the user's move first, and black's clock runs
void addSetTimeSteps(StepsOfTheSession& s) {
  s.steps.add(
      "the user's move",
      [&s] {
        const wxPoint from = boardPoint(s.canvas, "h2"), to = boardPoint(s.canvas, "e2");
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
    s.steps.add(name + ": the turn runs", {},
                [] { return cc::gameClockView().paused != 0 || cc::gameClockView().elapsedMs > 4000; });
    if (c.paused) {
      s.steps.add(
          name + ": Pause from the clock's popup",
          [&s] {
            s.popupChoice(s.clock, {"Down", "Return"});
          },
          [] { return test::xdotoolIdle() && cc::gameClockView().paused != 0; });
    }
    s.steps.add(
        name + ": Set time from the mini clock's popup",
        [&s, seen] {
          cc::refreshClockElapsed(cc::host().tickCount());
          seen->red = cc::gameClockView().displayedTime(0);
          seen->black = cc::gameClockView().displayedTime(1);
          seen->blackOffset = runningOffset(1);
          s.dialogs.clear();
          s.popupChoice(s.mini, {"Down", "Down", "Return"});
        },
        [&s] { return s.dialogActive(); });
    for (const auto& [control, text] : {std::pair{kSetTimeRedControl, c.red}, std::pair{kSetTimeBlackControl, c.black}}) {
      if (text == nullptr) continue;
      addTypeIntoFieldSteps(s, name, control, text);
    }
    s.steps.add(
        name + ": OK", [&s] { clickAt(screenPointOf(s.dialogs.current()->FindWindow(wxID_OK))); },
        [&s, c, seen] {
          if (!test::xdotoolIdle() || s.dialogs.showing()) return false;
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
  s.steps.add(
      "Pause again resumes",
      [&s] {
        s.popupChoice(s.clock, {"Down", "Return"});
      },
      [] { return test::xdotoolIdle() && cc::gameClockView().paused == 0; });
}

// ---- setup: the wider frame puts no tool window under it; its end at ply
// 0 shows no move of the game before
void addSetupSteps(StepsOfTheSession& s) {
  s.steps.add(
      "Setup position from the board's popup",
      [&s] {
        EXPECT_FALSE(s.thinking->GetRect().Intersects(s.frame.GetRect()));
        s.popupChoice(&s.canvas, {"Down", "Return"},
                      wxPoint(s.canvas.geometry().cell * 5, s.canvas.geometry().cell * 6));
      },
      [&s] { return test::xdotoolIdle() && s.frame.setupMode(); });
  s.steps.add("the tool windows beside setup's frame", {}, [&s] {
    for (const wxTopLevelWindow* w : std::vector<const wxTopLevelWindow*>{s.clock, s.mini, s.thinking}) {
      if (awaitingWindowManager(w) || w->GetRect().Intersects(s.frame.GetRect())) return false;
    }
    return true;
  });
  s.steps.add(
      "the palette's End setup button",
      [&s] {
        s.dialogs.clear();
        const PixelRect end = setupButtonBox(s.canvas.geometry(), SetupButton::EndSetup);
        clickAt(screenPointOf(&s.canvas, wxPoint(end.x + end.width / 2, end.y + end.height / 2)));
      },
      [&s] { return s.dialogActive(); });
  s.steps.add(
      "OK, red to move", [&s] { clickAt(screenPointOf(s.dialogs.current()->FindWindow(wxID_OK))); },
      [&s] {
        if (!test::xdotoolIdle() || s.frame.setupMode()) return false;
        EXPECT_EQ(cc::gameView().ply, 0);
        EXPECT_EQ(s.canvas.scene().lastMove, 0u) << "the board marks a move of the game before";
        return true;
      });
}

// Runs the steps; each step's bound counts from when the input it gave has
// ended. A failed step leaves the dialog it was in open: it is ended, so
// that the session closes at once instead of waiting in it.
bool runTheSteps(StepsOfTheSession& s) {
  s.steps.waitWhile([] { return !test::xdotoolIdle(); });
  s.steps.onFailure([&s] {
    if (wxDialog* open = s.dialogs.current(); open != nullptr && open->IsModal()) open->EndModal(wxID_CANCEL);
  });
  return test::runStepsOnTimer(s.steps);
}

TEST(ClockAndSetupSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of ClockAndSetupRealInput";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(
      opening.open({{"ClockWindow", 1},
                    {"MiniClockWindow", 1},
                    {"ThinkingWindow", 1},
                    {"Ponder", 0},
                    // Setup's palette makes the frame wider than its toolbars from this size on.
                    {"Board size", 2}}));
  OpenWindows open;
  ASSERT_NO_FATAL_FAILURE(startWithTheToolWindows(open));
  ASSERT_NO_FATAL_FAILURE(clockFaceFollowsTheBoardStyle(*open.frame, *open.clock));
  StepsOfTheSession s(open);
  addSetTimeSteps(s);
  addSetTimeLeftOpenAndBelowTheTurnSteps(s.setTimeParts());
  addSetupSteps(s);
  EXPECT_TRUE(runTheSteps(s));
  test::closeProgramOfSession(open.frame);
}

}  // namespace
}  // namespace zm
