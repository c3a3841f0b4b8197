#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/textctrl.h>

#include "cc_engine/game/game_view.h"
#include "player/board/board_canvas.h"
#include "player/main_window.h"
#include "tests/player/frame/session/session.h"

namespace zm::session {

using test::clickAt;
using test::screenPointOf;

// Go to move, asked from the Game menu with the game at its end and then at
// its start, walks the game to the move typed without sliding any piece:
// 0 goes to the start, a number past the end to the end.
void addGoToMoveSteps(Session& s) {
  BoardCanvas& canvas = *s.frame.boardCanvas();
  CMainWindow* f = &s.frame;
  const auto slides = std::make_shared<int>(0);
  const auto timer = std::make_shared<std::shared_ptr<ScriptTimer>>();
  const auto dialogActive = [&s] {
    return test::xdotoolIdle() && s.dialogs.current() != nullptr && s.dialogs.current()->IsActive();
  };
  struct Case {
    const char* at;     // where the game stands when asked
    const char* typed;  // the move number typed
    bool toEnd;         // where it goes: the end, else the start
  };
  static constexpr Case kCases[] = {{"the game's end", "0", false}, {"the game's start", "99", true}};
  for (const Case& c : kCases) {
    const std::string name = std::string("Go to move at ") + c.at;
    s.script.add(name + ": a click on the board", [&canvas] {
      clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
    }, [f] { return test::xdotoolIdle() && f->IsActive(); });
    s.script.add(name + " from the Game menu", [&s, slides, timer, c] {
      EXPECT_GT(cc::gameView().length, 2);
      EXPECT_EQ(cc::gameView().ply, c.toEnd ? 0 : cc::gameView().length) << "the game is not at " << c.at;
      *slides = 0;
      engineMoveShown() = [slides](int, int, int) { ++*slides; };
      s.dialogs.clear();
      s.dialogs.leaveOpen({"zm::CInputDialog"});
      // The dialog's modal loop holds the session's own loop below it.
      if (!*timer) *timer = std::make_shared<ScriptTimer>(s.script, s.dialogs);
      if (!(*timer)->IsRunning()) (*timer)->Start(100);
      test::chooseFromMenuBar("alt+g", {"Return"});
    }, dialogActive);
    s.script.add(name + ": " + c.typed + " typed", [c] {
      test::xdotool({"key", "ctrl+a", "type", "--delay", "60", c.typed});
    }, [c] {
      const auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
      return test::xdotoolIdle() && edit != nullptr && edit->GetValue() == c.typed;
    });
    s.script.add(name + ": OK, and no piece slides", [&s] {
      clickAt(screenPointOf(s.dialogs.current()->FindWindow(wxID_OK)));
    }, [&s, slides, c] {
      if (!test::xdotoolIdle() || s.dialogs.showing()) return false;
      EXPECT_EQ(cc::gameView().ply, c.toEnd ? cc::gameView().length : 0) << c.typed << " typed at " << c.at;
      EXPECT_EQ(*slides, 0) << "a piece slid on the way to the move typed";
      return true;
    });
  }
  s.script.add("the dialogs answered again", [&s, timer] {
    // Stopped, not deleted: this may run from its own tick.
    if (*timer) (*timer)->Stop();
    s.dialogs.leaveOpen({});
    engineMoveShown() = nullptr;
  }, {});
}

}  // namespace zm::session
