// A mark chosen from the comment window's popup, every mark offered; Shift
// and a double click on the board show the evaluation of the position.
#include <gtest/gtest.h>

#include <string>

#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/position/game_record.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/windows/comment_window.h"
#include "tests/player/frame/session/session.h"

namespace zm::session {

void addMarkAndEvaluationSteps(Session& s) {
  s.script.add("\"??\" from the comment window's popup", [&s] {
    s.rightClick(s.frame.toolWindows().find<CCommentWindow>(), {"Down", "Down", "Return"}, wxPoint(20, 8));
  }, [&s] {
    if (!s.popupSeen()) return false;
    return cc::gamePly > 0 && cc::moveComments[cc::gamePly].mark == 1;
  });
  s.script.add("the marks offered", [&s] {
    EXPECT_GE(s.seen.items.size(), 7u);
    for (const test::SeenItem& i : s.seen.items) EXPECT_TRUE(i.enabled) << i.label;
  }, {});

  // Shift and a double click on the board: the evaluation of the position.
  s.script.add("Shift and a double click on the board", [&s] {
    s.dialogs.clear();
    s.dialogState.clear();
    const wxPoint river = s.riverPoint("e5");
    test::xdotool({"mousemove", "--sync", std::to_string(river.x), std::to_string(river.y), "keydown", "shift",
                   "click", "--repeat", "2", "--delay", "80", "1", "keyup", "shift"});
  }, [&s] { return s.dialogs.shown().size() == 1 && !s.dialogs.showing(); });
  s.script.add("the evaluation shown", [&s] {
    EXPECT_NE(s.dialogState.find("Material = "), std::string::npos) << s.dialogState;
    EXPECT_NE(s.dialogState.find("Eval = "), std::string::npos) << s.dialogState;
  }, {});
}

}  // namespace zm::session
