// A tool window the user put over the main window stays where it is when
// the board grows, unless the grown board's squares now lie under it; only
// those the growth newly covers go beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/settings/window_placement.h"
#include "player/commands/command_table.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/windows/mini_clock_window.h"
#include "player/windows/tool_window.h"
#include "player/windows/tool_window_placement.h"
#include "tests/player/frame/session/session.h"

namespace zm::session {
namespace {

// The mini clock is dragged over the frame's lower right corner first;
// `before` and `put` keep where it stood before and where the user put it.
void addWindowOverFrameSteps(Session& s, const std::shared_ptr<wxRect>& before, const std::shared_ptr<wxRect>& put) {
  CMiniClockDialog* mini = s.frame.toolWindows().find<CMiniClockDialog>();
  auto dragged = std::make_shared<bool>(false);
  s.script.add("the mini clock dragged over the main window", {}, [&s, before, put, mini, dragged] {
    if (!*dragged) {
      const std::optional<wxPoint> from = titleBarPoint(mini);
      if (!from) return false;
      *before = mini->GetRect();
      const wxRect f = s.frame.GetRect();
      dragWindowBy(*from, wxPoint(f.GetRight() - 120, f.GetBottom() - 40) - before->GetTopLeft());
      *dragged = true;
      return false;
    }
    if (!test::xdotoolIdle() || awaitingWindowManager(mini) || mini->GetRect() == *before) return false;
    *put = mini->GetRect();
    return put->Intersects(s.frame.GetRect());
  });
}

void addWindowOverFrameStaysSteps(Session& s, const std::shared_ptr<wxRect>& put) {
  CMiniClockDialog* mini = s.frame.toolWindows().find<CMiniClockDialog>();
  auto spot = std::make_shared<wxPoint>();
  s.script.add(
      "the mini clock stays over the grown main window, off its squares",
      [&s, put, mini, spot] {
        // Where the grown board's squares now lie under it, it has gone clear
        // of them: no tool window stands over the squares the user plays on.
        const wxRect squares = s.frame.keptClearOnScreen();
        if (put->Intersects(squares))
          EXPECT_FALSE(mini->GetRect().Intersects(squares)) << "left over the grown board's squares";
        else
          EXPECT_EQ(mini->GetRect(), *put);
        // Beside the board again, out of the way of its squares.
        *spot = firstSpotOf(s.frame.toolWindows(), mini);
        mini->Move(*spot);
      },
      [mini, spot] { return mini->GetRect().GetTopLeft() == *spot; });
}

}  // namespace

void addGrownBoardSteps(Session& s) {
  const auto miniBefore = std::make_shared<wxRect>(), miniPut = std::make_shared<wxRect>();
  addWindowOverFrameSteps(s, miniBefore, miniPut);
  struct Grown {
    wxRect smallBoard;
    std::vector<const wxTopLevelWindow*> overFrame;  // put there by the user
  };
  const auto st = std::make_shared<Grown>();
  CMainWindow* frame = &s.frame;
  s.script.add("a larger board", [frame, st] {
    st->smallBoard = frame->GetRect();
    for (int i = 0; i < kToolWindowCount; ++i) {
      const wxTopLevelWindow* w = frame->toolWindows().open(static_cast<ToolWindow>(i));
      if (w != nullptr && w->GetRect().Intersects(st->smallBoard)) st->overFrame.push_back(w);
    }
    runMenuCommand(*frame, kCommandBoardSize2);  // the second board size
  }, [frame, st] {
    // The tool windows it would newly cover have gone beside it.
    if (frame->GetRect().GetWidth() <= st->smallBoard.GetWidth()) return false;
    for (int i = 0; i < kToolWindowCount; ++i) {
      const wxTopLevelWindow* w = frame->toolWindows().open(static_cast<ToolWindow>(i));
      if (w == nullptr || std::find(st->overFrame.begin(), st->overFrame.end(), w) != st->overFrame.end()) continue;
      if (awaitingWindowManager(w) || w->GetRect().Intersects(frame->GetRect())) return false;
    }
    return true;
  });
  addWindowOverFrameStaysSteps(s, miniPut);
}

}  // namespace zm::session
