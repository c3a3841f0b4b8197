// Walking the game: a click in the graph takes the game to a move and the
// board's keys work in it; Shift with the automatic replay's button asks for
// the delay; each move walked with the keys or replayed is shown as the
// engine's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/toolbar.h>

#include "cc_engine/game/game_view.h"
#include "cc_engine/position/game_record.h"
#include "player/board/board_canvas.h"
#include "player/frame/tool_windows.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/windows/evaluation_graph_layout.h"
#include "player/windows/evaluation_graph_window.h"
#include "tests/player/frame/session/session.h"

namespace zm::session {
namespace {

using test::clickAt;
using test::screenPointOf;
using test::typeKeys;

// The graph: a click takes the game to a move, and the board's keys work
// in it.
void addGraphSteps(Session& s) {
  const auto length = std::make_shared<int>(0);
  CMainWindow* frame = &s.frame;
  const BoardCanvas& canvas = s.canvas;
  s.script.add("a click in the graph", [frame, length] {
    *length = cc::gameLength;
    const wxSize size = frame->toolWindows().find<CBarGraph>()->GetClientSize();
    const int x = kGraphPanelWidth + (size.x - kGraphPanelWidth) * 2 / std::max(*length, 1) + 1;
    clickAt(screenPointOf(frame->toolWindows().find<CBarGraph>(), wxPoint(x, size.y / 2)));
  }, [] { return cc::gamePly == 2 && test::xdotoolIdle(); });
  const std::pair<const char*, int> keySteps[] = {{"Left", 1}, {"Right", 2}, {"Next", 0}, {"Prior", -1}, {"Left", -2}};
  for (const auto& [key, ply] : keySteps) {
    const int p = ply;
    s.script.add(std::string("the key ") + key + " in the graph", [k = std::string(key)] { typeKeys({k}); },
                 [length, &canvas, p] {
                   const int want = p >= 0 ? p : *length + 1 + p;
                   return cc::gamePly == want && canvas.scene().gamePly == want;
                 });
  }
}

// Shift with the automatic replay's toolbar button asks for the delay in a
// dialog whose title is the prompt's row.
void addReplayDelaySteps(Session& s) {
  s.script.add("Shift and the automatic replay's button", [&s] {
    s.dialogs.clear();
    std::optional<wxPoint> button;
    for (const ToolbarKind kind : {ToolbarKind::LargeGame, ToolbarKind::SmallGame}) {
      const wxToolBar* bar = s.frame.toolbars().bar(kind);
      if (bar != nullptr && bar->IsShownOnScreen() && !button) button = test::toolScreenCentre(*bar, toWxId(kCommandAutomaticReplay));
    }
    ASSERT_TRUE(button.has_value()) << "no automatic replay button on the screen";
    test::xdotool({"mousemove", "--sync", std::to_string(button->x), std::to_string(button->y), "keydown", "shift",
                   "click", "1", "keyup", "shift"});
  }, [&s] { return test::xdotoolIdle() && s.dialogs.shown().size() == 1 && !s.dialogs.showing(); });
  s.script.add("the delay asked under its own title", [&s] {
    EXPECT_EQ(s.dialogs.shown().front(), "zm::CInputDialog");
    EXPECT_EQ(s.dialogs.titles().front(), "seconds / move");
    // Cancelled, the replay runs all the same: it stops here.
    s.frame.autoReplay().stop();
  }, {});
}

// Take back one and replay one from the board's keys, and the automatic
// replay from its toolbar button, show their move as the engine's own: the
// piece slides to its end, then the move sound, before the command returns
// and the next event is handled.
void addWalkAnimationSteps(Session& s) {
  struct Slide {
    int from = 0, to = 0, piece = 0;
    bool operator==(const Slide&) const = default;
  };
  struct Shown {
    int ply = 0;
    int moves = 0;         // moves shown, each after its slide and its sound
    int stillSliding = 0;  // of them, shown before their slide ended
    std::vector<Slide> slides;
  };
  const auto st = std::make_shared<Shown>();
  BoardCanvas& canvas = *s.frame.boardCanvas();
  CMainWindow* f = &s.frame;
  const auto begin = [st, &canvas] {
    st->ply = cc::gamePly;
    st->moves = st->stillSliding = 0;
    st->slides.clear();
    engineMoveShown() = [st, &canvas](int from, int to, int piece) {
      ++st->moves;
      if (canvas.animating()) ++st->stillSliding;
      st->slides.push_back({from, to, piece});
    };
  };
  // Once the game has gone `plies` along: the command has returned.
  const auto shownLikeTheEngines = [st, &canvas](const std::string& what, int plies) {
    EXPECT_FALSE(canvas.animating()) << what << ": the piece still slides after the command";
    EXPECT_EQ(st->moves, std::abs(plies)) << what << ": not shown (slid and sounded) as the engine's move";
    EXPECT_EQ(st->stillSliding, 0) << what << ": the move sounded before its slide ended";
    // Each move walked, once, in the order walked: taken back, its piece
    // slides from the move's target to its start; replayed, from its start
    // to its target. After one move, the piece is the one standing at the
    // slide's end; a later move of several may have taken it on.
    std::vector<Slide> expected;
    for (int i = 0; i < std::abs(plies); ++i) {
      const int index = plies < 0 ? st->ply - 1 - i : st->ply + i;
      const cc::Move m = cc::gameView().record[index].move;
      const int from = plies < 0 ? cc::moveTo(m) : cc::moveFrom(m), to = plies < 0 ? cc::moveFrom(m) : cc::moveTo(m);
      const bool pieceKnown = std::abs(plies) == 1 || i >= static_cast<int>(st->slides.size());
      expected.push_back({from, to, pieceKnown ? cc::gameView().board[to] : st->slides[i].piece});
    }
    EXPECT_TRUE(st->slides == expected) << what << ": the slides shown are not the moves walked";
  };
  s.script.add("a click on the board before walking the game", [&canvas] {
    clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
  }, [f] { return test::xdotoolIdle() && f->IsActive(); });
  for (const auto& [key, plies] : {std::pair{"Left", -1}, std::pair{"Right", 1}, std::pair{"Left", -1}}) {
    const std::string name = key;
    const int d = plies;
    s.script.add("the key " + name + ": the piece slides to its end, then sounds", [begin, name] {
      begin();
      typeKeys({name});
    }, [st, shownLikeTheEngines, name, d] {
      if (cc::gamePly != st->ply + d) return false;
      shownLikeTheEngines(name, d);
      return true;
    });
  }
  s.script.add("the automatic replay's button", [&s, f, begin] {
    begin();
    f->settings().replayDelay = 1;
    std::optional<wxPoint> button;
    for (const ToolbarKind kind : {ToolbarKind::LargeGame, ToolbarKind::SmallGame}) {
      const wxToolBar* bar = s.frame.toolbars().bar(kind);
      if (bar != nullptr && bar->IsShownOnScreen() && !button) button = test::toolScreenCentre(*bar, toWxId(kCommandAutomaticReplay));
    }
    ASSERT_TRUE(button.has_value()) << "no automatic replay button on the screen";
    clickAt(*button);
  }, [st, f, shownLikeTheEngines] {
    // Replayed to the game's end, and switched off at the next second.
    if (f->autoReplay().running || cc::gamePly != cc::gameLength || cc::gamePly == st->ply) return false;
    shownLikeTheEngines("the automatic replay", cc::gamePly - st->ply);
    engineMoveShown() = nullptr;
    return true;
  }, 60);
}

}  // namespace

void addWalkSteps(Session& s) {
  addGraphSteps(s);
  addReplayDelaySteps(s);
  addWalkAnimationSteps(s);
}

}  // namespace zm::session
