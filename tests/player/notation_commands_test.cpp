#include "player/commands/notation_commands.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/current_notation.h"
#include "cc_engine/records/move_notation.h"
#include "cc_engine/records/read_move.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/root_search.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/text/language_menus.h"
#include "player/windows/comment_window.h"
#include "player/windows/evaluation_graph_window.h"
#include "player/windows/think_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;

class NotationCommands : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    namesInPinyin = 1;
    buildFrame();
    cc::notationType = cc::NotationCoord0;
    cc::gameStartSide = 0;
    cc::test::setStartPosition();
    cc::refreshGameBoard();
    test::flushGuiEvents();
  }
  void TearDown() override {
    if (!test::ensureGuiApp()) return;
    closeThinkWindow(frame->toolWindows());
    closeCommentWindow(frame->toolWindows());
    closeEvaluationGraph(frame->toolWindows());
    FrameTest::TearDown();
    cc::notationType = cc::NotationCoord0;
    cc::searchControl.programState = cc::StateIdle;
    cc::iterationCount = 0;
    cc::gamePly = cc::gameLength = 0;
    namesInPinyin = 1;
  }
  bool checked(int command) { return menuCommandChecked(*frame, command); }
};

TEST_F(NotationCommands, NotationCommandsRewriteTheCommentLineAndTheThinkingLog) {
  ASSERT_TRUE(cc::playReadMove(mv("h2e2")));
  cc::searchControl.programState = cc::StateIdle;
  cc::iterationCount = 1;
  cc::iterationLog[0] = {};
  cc::iterationLog[0].kind = 35;
  cc::iterationLog[0].value = 4;
  cc::iterationLog[0].pvLength = 1;
  cc::iterationLog[0].pv[0] = mv("h9g7");
  cc::keepLineStart();  // the last search began on this position
  CCommentWindow* comments = openCommentWindow(frame->toolWindows(), frame);
  CThinkWindow* thinking = openThinkWindow(frame->toolWindows(), frame);
  // Idle, the log of the last search stands in the lower half.
  const auto shownLog = [thinking] { return thinking->log(cc::ThinkingLog::Lower)->GetValue(); };
  thinking->refresh();
  EXPECT_NE(shownLog().Find(" h9-g7"), wxNOT_FOUND) << shownLog();

  struct Case {
    int command;
    std::uint32_t notation;
    const char* line;
  } cases[] = {{40065, cc::NotationWxf, "  1.  C2.5"},       {40066, cc::NotationAxf, "  1.  C2=5"},
               {40064, cc::NotationCoord1, "  1.  h3-e3"},    {40128, cc::NotationCxq, "  1.  h2-e2"},
               {40063, cc::NotationCoord0, "  1.  h2-e2"}};
  for (const Case& c : cases) {
    send(c.command);
    EXPECT_EQ(cc::notationType, c.notation) << c.command;
    EXPECT_TRUE(checked(c.command)) << c.command;
    if (c.notation != cc::NotationCxq) {
      EXPECT_EQ(comments->moveLine()->GetLabel(), c.line) << c.command;
    }
  }
  send(40180);
  EXPECT_EQ(cc::notationType, cc::NotationChineseEq);
  EXPECT_TRUE(checked(40180));
  EXPECT_FALSE(checked(40179));
  send(40065);
  // The log already shown is written again in the new notation.
  EXPECT_NE(shownLog().Find(" h8+7"), wxNOT_FOUND) << shownLog();
}

TEST_F(NotationCommands, OnlyTheNumberedBoardCoordinatesSetTheNotation) {
  struct Case {
    int command;
    std::uint32_t coordinate;
    std::uint32_t notationAfter;  // starting from WXF
  } cases[] = {{40074, 0, cc::NotationCoord0}, {40075, 1, cc::NotationCoord1}, {40076, 2, cc::NotationWxf},
               {40077, 3, cc::NotationWxf},    {40129, 4, cc::NotationWxf}};
  for (const Case& c : cases) {
    cc::notationType = cc::NotationWxf;
    send(c.command);
    EXPECT_EQ(frame->settings().boardCoordinate, c.coordinate) << c.command;
    EXPECT_EQ(frame->boardCanvas()->style().boardCoordinate, static_cast<int>(c.coordinate)) << c.command;
    EXPECT_EQ(cc::notationType, c.notationAfter) << c.command;
    EXPECT_TRUE(checked(c.command)) << c.command;
  }
}

TEST_F(NotationCommands, TheLanguagesButtonGoesRoundEverySixLanguages) {
  const std::uint32_t order[] = {kSpanish,           kGerman, kSimplifiedChinese,
                                 kTraditionalChinese, kFrench, kEnglish};
  CBarGraph* graph = openEvaluationGraph(frame->toolWindows(), frame);
  for (const std::uint32_t language : order) {
    send(40151);
    EXPECT_EQ(languageIndex(), language);
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_TRUE(menuCommandEnabled(*frame, 40151));
  }
  EXPECT_EQ(nextLanguage(7), kFrench);
  // The open windows follow the language.
  send(40121);
  EXPECT_EQ(graph->GetTitle(), "Histogramm");
  EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), "&Datei");
  EXPECT_TRUE(checked(40121));
  EXPECT_FALSE(checked(40068));
  // Traditional Chinese comes from the drop-down's command as well.
  send(40191);
  EXPECT_EQ(languageIndex(), kTraditionalChinese);
  EXPECT_EQ(graph->GetTitle(), wxString::FromUTF8("局面曲線圖"));
}

TEST_F(NotationCommands, PinyinSwitchesAndEveryCommandWorksDuringASearch) {
  EXPECT_TRUE(checked(40181));
  cc::searchControl.programState = cc::StateComputerMove;
  send(40181);
  EXPECT_EQ(namesInPinyin, 0u);
  EXPECT_FALSE(frame->boardCanvas()->style().namesInPinyin);
  EXPECT_FALSE(checked(40181));
  send(40181);
  EXPECT_TRUE(frame->boardCanvas()->style().namesInPinyin);
  for (const int command : {40063, 40064, 40065, 40066, 40128, 40180, 40179, 40074, 40075, 40076, 40077,
                            40129, 40067, 40068, 40120, 40121, 40168, 40191, 40151, 40181})
    EXPECT_TRUE(menuCommandEnabled(*frame, command)) << command;
}

}  // namespace
}  // namespace zm
