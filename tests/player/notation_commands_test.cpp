/*
 * Checks the commands for notation, board coordinates, language and pinyin names on a real frame.
 * Each command is sent to the frame, and then three things are compared: the global setting, the
 * mark or enabled state reported for the command, and the windows that must follow, such as the
 * comment line, thinking log, evaluation graph and board. The settings live partly in engine
 * globals and partly in the frame, so the fixture sets them before each test and puts them back
 * afterwards. No search runs; its state and log are written by hand.
 */
#include "player/commands/notation_commands.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/root_search.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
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
    // A fatal failure in the base SetUp does not end this function by itself, and the lines below
    // need a working application.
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
    // Without a GUI application there is no frame, and the next lines would dereference it.
    if (!test::ensureGuiApp()) return;
    // The tool windows are reached through the frame, so they are closed before the base TearDown.
    closeThinkWindow(frame->toolWindows());
    closeCommentWindow(frame->toolWindows());
    closeEvaluationGraph(frame->toolWindows());
    FrameTest::TearDown();
    // Engine globals survive the fixture; a notation, search state or game length left here would
    // leak into later tests.
    cc::notationType = cc::NotationCoord0;
    cc::searchControl.programState = cc::StateIdle;
    cc::iterationCount = 0;
    cc::gamePly = cc::gameLength = 0;
    namesInPinyin = 1;
  }
  // Asks by command rather than by menu item, so it also answers for commands that the English bar
  // does not list, such as kCommandNotationChineseEq.
  bool checked(int command) { return menuCommandChecked(*frame, command); }
};

TEST_F(NotationCommands, NotationCommandsRewriteTheCommentLineAndTheThinkingLog) {
  ASSERT_TRUE(cc::playReadMove(mv("h2e2")));
  cc::searchControl.programState = cc::StateIdle;
  // A log of one iteration with a one-move line stands for a finished search. Its move h9g7 is
  // black's answer to h2e2, so it can be written in each notation only on the position after that
  // move.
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
  // Proves that the log starts in coordinates; otherwise the WXF text found at the end would not
  // show a rewrite.
  EXPECT_NE(shownLog().Find(" h9-g7"), wxNOT_FOUND) << shownLog();

  struct Case {
    int command;
    std::uint32_t notation;
    const char* line;
  } cases[] = {{kCommandNotationWxf, cc::NotationWxf, "  1.  C2.5"},
               {kCommandNotationAxf, cc::NotationAxf, "  1.  C2=5"},
               {kCommandNotationCoordinate1, cc::NotationCoord1, "  1.  h3-e3"},
               {kCommandNotationCoordinateCxq, cc::NotationCxq, "  1.  h2-e2"},
               {kCommandNotationCoordinate0, cc::NotationCoord0, "  1.  h2-e2"}};
  // The comment window stays open and is not refreshed by the test, so a changed line shows that
  // the command itself updated it. The same move h2e2 reads C2.5, C2=5 or h3-e3, depending on the
  // notation.
  for (const Case& c : cases) {
    send(c.command);
    EXPECT_EQ(cc::notationType, c.notation) << c.command;
    EXPECT_TRUE(checked(c.command)) << c.command;
    if (c.notation != cc::NotationCxq) {
      EXPECT_EQ(comments->moveLine()->GetLabel(), c.line) << c.command;
    }
  }
  send(kCommandNotationChineseEq);
  EXPECT_EQ(cc::notationType, cc::NotationChineseEq);
  EXPECT_TRUE(checked(kCommandNotationChineseEq));
  // The two Chinese notations are separate choices, so marking one must leave the other unmarked.
  EXPECT_FALSE(checked(kCommandNotationChinese));
  send(kCommandNotationWxf);
  // The log already shown is written again in the new notation.
  EXPECT_NE(shownLog().Find(" h8+7"), wxNOT_FOUND) << shownLog();
}

TEST_F(NotationCommands, OnlyTheNumberedBoardCoordinatesSetTheNotation) {
  struct Case {
    int command;
    std::uint32_t coordinate;
    std::uint32_t notationAfter;  // starting from WXF
  } cases[] = {{kCommandBoardCoordinatesCoordinates0, 0, cc::NotationCoord0},
               {kCommandBoardCoordinatesCoordinates1, 1, cc::NotationCoord1},
               {kCommandBoardCoordinatesChinese, 2, cc::NotationWxf},
               {kCommandBoardCoordinatesNone, 3, cc::NotationWxf},
               {kCommandBoardCoordinatesCoordinatesCxq, 4, cc::NotationWxf}};
  for (const Case& c : cases) {
    // Reset in each round, so a notation set by an earlier case cannot pass for the result of this
    // one. For the last three cases, WXF must still be there after the command.
    cc::notationType = cc::NotationWxf;
    send(c.command);
    EXPECT_EQ(frame->settings().boardCoordinate, c.coordinate) << c.command;
    // The choice is stored in the settings and also handed to the board's drawing style; checking
    // both catches a command that updates only one.
    EXPECT_EQ(frame->boardCanvas()->style().boardCoordinate, static_cast<int>(c.coordinate)) << c.command;
    EXPECT_EQ(cc::notationType, c.notationAfter) << c.command;
    EXPECT_TRUE(checked(c.command)) << c.command;
  }
}

TEST_F(NotationCommands, TheLanguagesButtonGoesRoundEverySixLanguages) {
  const std::uint32_t order[] = {kSpanish,           kGerman, kSimplifiedChinese,
                                 kTraditionalChinese, kFrench, kEnglish};
  // Opened once and kept through all the switches, so its title later shows whether an open window
  // is translated in place.
  CBarGraph* graph = openEvaluationGraph(frame->toolWindows(), frame);
  // Six steps visit six different languages and end on English, so one round of the button reaches
  // each of them once.
  for (const std::uint32_t language : order) {
    send(kCommandNextLanguage);
    EXPECT_EQ(languageIndex(), language);
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    // The command has to stay available in each language, or the round would stop there.
    EXPECT_TRUE(menuCommandEnabled(*frame, kCommandNextLanguage));
  }
  // An index that is no language leads to French instead of counting on from 7.
  EXPECT_EQ(nextLanguage(7), kFrench);
  // The open windows follow the language.
  send(kCommandLanguageDeutsch);
  EXPECT_EQ(graph->GetTitle(), "Histogramm");
  EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), "&Datei");
  EXPECT_TRUE(checked(kCommandLanguageDeutsch));
  EXPECT_FALSE(checked(kCommandLanguageEnglish));
  // Traditional Chinese comes from the drop-down's command as well.
  send(kCommandLanguageTraditionalChinese);
  EXPECT_EQ(languageIndex(), kTraditionalChinese);
  EXPECT_EQ(graph->GetTitle(), wxString::FromUTF8("局面曲線圖"));
}

TEST_F(NotationCommands, PinyinSwitchesAndEveryCommandWorksDuringASearch) {
  EXPECT_TRUE(checked(kCommandLanguageTranslateNamesFromChineseToPinyin));
  // Set by hand so that the frame takes the engine to be thinking; the commands below must still
  // work in this state.
  cc::searchControl.programState = cc::StateComputerMove;
  send(kCommandLanguageTranslateNamesFromChineseToPinyin);
  EXPECT_EQ(namesInPinyin, 0u);
  EXPECT_FALSE(frame->boardCanvas()->style().namesInPinyin);
  EXPECT_FALSE(checked(kCommandLanguageTranslateNamesFromChineseToPinyin));
  // The command is a switch: the first send turned pinyin off in both the global and the board
  // style, and the second turns it on again.
  send(kCommandLanguageTranslateNamesFromChineseToPinyin);
  EXPECT_TRUE(frame->boardCanvas()->style().namesInPinyin);
  // These commands change only how things are shown, so they stay enabled during a search. The
  // list includes commands without an item in the English bar, such as kCommandNextLanguage.
  for (const int command : {kCommandNotationCoordinate0,
                            kCommandNotationCoordinate1,
                            kCommandNotationWxf,
                            kCommandNotationAxf,
                            kCommandNotationCoordinateCxq,
                            kCommandNotationChineseEq,
                            kCommandNotationChinese,
                            kCommandBoardCoordinatesCoordinates0,
                            kCommandBoardCoordinatesCoordinates1,
                            kCommandBoardCoordinatesChinese,
                            kCommandBoardCoordinatesNone,
                            kCommandBoardCoordinatesCoordinatesCxq,
                            kCommandLanguageFrancais,
                            kCommandLanguageEnglish,
                            kCommandLanguageEspanol,
                            kCommandLanguageDeutsch,
                            kCommandLanguageSimplifiedChinese,
                            kCommandLanguageTraditionalChinese,
                            kCommandNextLanguage,
                            kCommandLanguageTranslateNamesFromChineseToPinyin})
    EXPECT_TRUE(menuCommandEnabled(*frame, command)) << command;
}

}  // namespace
}  // namespace zm
