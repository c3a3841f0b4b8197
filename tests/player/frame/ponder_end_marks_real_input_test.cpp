// The last-move marks when the computer's ponder search ends without a move
// being taken back or replayed: pondering switched off from the Thinking
// menu, the game saved or a game loaded from the toolbar while it ponders.
// The predicted move leaves the game as the search unwinds, and the marks
// stand on the last move of the position shown (the computer's answer, or
// the loaded game's last move), never on the user's move before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/search/engine_state.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/game_file_dialogs.h"
#include "player/commands/option_commands.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/services/window_refresh.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "tests/player/board/board_points.h"
#include "tests/player/config_home.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/forwarding_host.h"
#include "tests/support/positions.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::clickAt;
using test::waitFor;

TEST(PonderEndMarks, StandOnTheLastMoveShownWhenThePonderSearchEndsWithoutAWalk) {
  test::runSessionUnderWindowManager("PonderEndMarksSession.OnTheManagersDisplay", 240);
}

bool pondering() { return cc::searchView().state == cc::StatePonder && cc::gameView().ply > cc::gameView().length; }
bool idle() { return cc::searchView().state == cc::StateIdle; }

std::string moveName(cc::Move m) {
  if (m == 0) return "none";
  const auto name = [](cc::Square s) {
    return std::string(1, static_cast<char>('a' + cc::fileOf(s))) + std::to_string(cc::rankOf(s));
  };
  return name(cc::moveFrom(m)) + name(cc::moveTo(m));
}

// How the ponder search is ended.
enum class Ending { PonderOff, Save, Load };
struct EndingCase {
  Ending ending;
  const char* name;
  // The user's move: the first of these the position allows.
  std::vector<std::pair<const char*, const char*>> moves;
};

// The keys of an item of the Thinking menu: alt+t opens it on its first
// item, Down goes to the next that can be chosen.
std::vector<std::string> thinkingMenuKeys(const CMainWindow& frame, int command) {
  wxMenu* menu = nullptr;
  frame.GetMenuBar()->FindItem(toWxId(command), &menu);
  std::vector<std::string> keys = {"alt+t"};
  if (menu == nullptr) return keys;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->GetId() == toWxId(command)) break;
    if (!item->IsSeparator() && item->IsEnabled()) keys.push_back("Down");
  }
  keys.push_back("Return");
  return keys;
}

// What the marks show after each time the engine has the board drawn: the
// last move of the position shown, which a predicted move on top of the game
// is not part of. The first time they stand elsewhere is kept.
class MarksWatch : public cc::test::ForwardingHost {
 public:
  MarksWatch(cc::EngineHost& program, const BoardCanvas& canvas) : ForwardingHost(program), canvas_(canvas) {}

  const std::string& wrong() const { return wrong_; }

  void refresh(cc::Refresh what) override {
    program().refresh(what);
    if (what == cc::Refresh::Board || what == cc::Refresh::Everything) look();
  }
  void runStoppedCommand(cc::StopReason reason) override {
    program().runStoppedCommand(reason);
    look();
  }

 private:
  void look() {
    if (!wrong_.empty() || canvas_.scene().held) return;
    const int shown = std::min(cc::gameView().ply, cc::gameView().length);
    const cc::Move last = shown > 0 ? cc::gameView().record[shown - 1].move : 0;
    if (canvas_.scene().lastMove == last) return;
    wrong_ = "marked " + moveName(canvas_.scene().lastMove) + " where the last move shown is " + moveName(last) +
             " (state " + std::to_string(static_cast<int>(cc::searchView().state)) + ", ply " +
             std::to_string(cc::gameView().ply) + " of " + std::to_string(cc::gameView().length) + ")";
  }

  const BoardCanvas& canvas_;
  std::string wrong_;
};

TEST(PonderEndMarksSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of PonderEndMarks";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(
      opening.open({{"Board size", 2}, {"TC", cc::TimePerMove}, {"thinkingTime", 500}, {"Ponder", 1}}));
  test::TemporaryFolder folder;
  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();
  MarksWatch watch(cc::host(), canvas);
  // A form without a header, which asks nothing more when it is saved.
  const std::filesystem::path saved = folder.path() / "saved-while-pondering.zbf";
  // A dialog the session did not ask for is closed, so that it fails on what
  // it checks instead of waiting in the dialog.
  test::DialogAnswer dialogs;
  setFileQuestion([&saved](CMainWindow&, bool) { return std::optional<ChosenFile>(ChosenFile{saved, 0}); });

  const EndingCase cases[] = {
      {Ending::PonderOff, "pondering switched off from the Thinking menu", {{"h2", "e2"}, {"b2", "e2"}}},
      {Ending::Save, "the Save game button", {{"h0", "g2"}, {"b0", "c2"}, {"i0", "i1"}}},
      {Ending::Load, "the Load game button", {{"b0", "c2"}, {"a0", "a1"}, {"i3", "i4"}, {"a3", "a4"}}},
  };

  struct State {
    cc::Move user = 0;    // the user's last move
    cc::Move answer = 0;  // the computer's answer to it
    cc::Move savedLast = 0;  // the saved game's last move
    int savedLength = 0;
  };
  const auto st = std::make_shared<State>();
  cc::test::Steps steps(cc::test::Steps::Lines::Timed);
  const auto keysDone = [] { return test::xdotoolIdle(); };
  const auto riverPoint = [&canvas] {
    const PixelPoint p = test::squareCentre(canvas.geometry(), "e5");
    return test::screenPointOf(&canvas, wxPoint(p.x, p.y + canvas.geometry().cell / 2));
  };
  steps.describeWith([&] {
    const int ply = cc::gameView().ply;
    return "state " + std::to_string(static_cast<int>(cc::searchView().state)) + ", ply " + std::to_string(ply) + " of " +
           std::to_string(cc::gameView().length) + ", marked " + moveName(canvas.scene().lastMove) + ", user " +
           moveName(st->user) + ", answer " + moveName(st->answer);
  });

  for (const EndingCase& c : cases) {
    const std::string name = c.name;
    steps.add(name + ": pondering on, a click on the river", [&] {
      setPondering(true);
      clickAt(riverPoint());
    }, [&] { return keysDone() && frame->IsActive(); });
    steps.add(name + ": the user's move; the computer answers, then ponders", [&, moves = c.moves] {
      for (const auto& [from, to] : moves) {
        const cc::Move move = static_cast<cc::Move>(cc::test::sq(from)) << 16 | static_cast<cc::Move>(cc::test::sq(to));
        if (!cc::userMoveAllowed(move)) continue;
        st->user = move;
        const PixelPoint a = test::squareCentre(canvas.geometry(), from);
        const PixelPoint b = test::squareCentre(canvas.geometry(), to);
        const wxPoint p = test::screenPointOf(&canvas, wxPoint(a.x, a.y));
        const wxPoint q = test::screenPointOf(&canvas, wxPoint(b.x, b.y));
        test::dragInProgram(p, q);
        return;
      }
      ADD_FAILURE() << "none of the user's moves is allowed";
    }, [st] {
      if (!test::xdotoolIdle() || !pondering()) return false;
      const int length = cc::gameView().length;
      if (length < 2 || cc::gameView().record[length - 2].move != st->user) return false;
      st->answer = cc::gameView().record[length - 1].move;
      return true;
    }, 60);
    steps.add(name + ": the marks on the computer's answer while it ponders", {}, [&canvas, st] {
      return pondering() && canvas.scene().lastMove == st->answer;
    });
    switch (c.ending) {
      case Ending::PonderOff:
        steps.add(
            name,
            [&] {
              // The item is chosen once the menu is open: a busy program opens it late.
              std::vector<std::string> keys = thinkingMenuKeys(*frame, kCommandPonder);
              test::chooseFromMenuBar(keys.front(), std::vector<std::string>(keys.begin() + 1, keys.end()));
            },
            [] { return test::xdotoolIdle() && !test::keyboardGrabbed() && idle(); });
        break;
      case Ending::Save:
        steps.add(name, [&] {
          std::error_code gone;
          std::filesystem::remove(saved, gone);
          const std::optional<wxPoint> button = session::gameToolCentre(*frame, kCommandSaveGame);
          ASSERT_TRUE(button.has_value());
          clickAt(*button);
        }, [&, st] {
          if (!keysDone() || !idle() || !std::filesystem::exists(saved)) return false;
          st->savedLast = st->answer;
          st->savedLength = cc::gameView().length;
          return true;
        });
        break;
      case Ending::Load:
        steps.add(name, [&] {
          const std::optional<wxPoint> button = session::gameToolCentre(*frame, kCommandLoadGame);
          ASSERT_TRUE(button.has_value());
          clickAt(*button);
        }, [&, st] {
          const int length = cc::gameView().length;
          if (!keysDone() || !idle() || length != st->savedLength) return false;
          EXPECT_EQ(cc::gameView().record[length - 1].move, st->savedLast) << "not the saved game";
          st->answer = st->savedLast;
          return true;
        });
        break;
    }
    steps.add(name + ": the marks stand on the last move shown", {}, [&canvas, &watch, st] {
      EXPECT_EQ(watch.wrong(), "") << "the board was drawn with marks elsewhere";
      // Whatever was drawn since: the board as it stays.
      if (!idle() || canvas.animating()) return false;
      const int ply = cc::gameView().ply;
      EXPECT_EQ(ply, cc::gameView().length);
      const cc::Move last = ply > 0 ? cc::gameView().record[ply - 1].move : 0;
      EXPECT_EQ(last, st->answer) << moveName(last) << " " << moveName(st->answer);
      EXPECT_EQ(canvas.scene().lastMove, last)
          << "marked " << moveName(canvas.scene().lastMove) << ", the last move shown " << moveName(last)
          << ", the user's move before it " << moveName(st->user);
      // And as the next refresh of the board draws them.
      refreshBoard();
      EXPECT_EQ(canvas.scene().lastMove, last)
          << "drawn again: marked " << moveName(canvas.scene().lastMove) << ", the last move shown " << moveName(last)
          << ", the user's move before it " << moveName(st->user);
      return true;
    });
  }

  steps.waitWhile([] { return !test::xdotoolIdle(); });
  steps.onFailure([] {
    setPondering(false);
    cc::stopSearch(cc::StopNone);
  });
  EXPECT_TRUE(test::runStepsOnTimer(steps));

  setFileQuestion(nullptr);
  setPondering(false);
  test::closeProgramOfSession(frame);
}

}  // namespace
}  // namespace zm
