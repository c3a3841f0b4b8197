/*
 * Runs the comment window, the game status window and the evaluation graph against the engine's
 * global records and checks both directions between them. Tests change the engine by playing moves
 * or setting globals, then ask for a refresh so that an open window shows the change. Typing goes
 * the other way, from the field's event into cc::moveComments or cc::gameHeader. Those globals
 * outlive a test, so the fixture resets them before and after each one. Closing a window must also
 * remove its refresh handler.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/search/engine_state.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/frame/tool_windows.h"
#include "player/services/window_refresh.h"
#include "player/text/translated_text.h"
#include "player/windows/comment_text.h"
#include "player/windows/comment_window.h"
#include "player/windows/evaluation_graph_window.h"
#include "player/windows/game_status_window.h"
#include "tests/player/gui_app.h"
#include "tests/player/owned_window_fixture.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;
using test::storedPlacement;

// Types into a field as the user does: the value changes with its event.
void type(wxTextCtrl* edit, const char* utf8) { edit->SetValue(wxString::FromUTF8(utf8)); }

class SideWindows : public test::OwnedWindowTest {
 protected:
  void SetUp() override {
    OwnedWindowTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so its failure has to be
    // checked before going on.
    if (HasFatalFailure()) return;
    cc::initMoveComments();
    cc::gameHeader = cc::defaultGameHeader;
    cc::lastGamePath.clear();
    cc::notationType = cc::NotationWxf;
    cc::gameStartSide = 0;
    cc::test::setStartPosition();
    // Has to follow the position set-up, as it brings the game's board in line with the working
    // position.
    cc::refreshGameBoard();
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after SetUp has failed, and without a GUI there is no window
    // to close.
    if (!test::ensureGuiApp()) return;
    // Each test opens one or two of the three windows and may have closed them itself, so these
    // calls must also work when a window is not open.
    closeCommentWindow(windows);
    closeGameStatusWindow(windows);
    closeEvaluationGraph(windows);
    OwnedWindowTest::TearDown();
    cc::initMoveComments();
    cc::gameHeader = cc::defaultGameHeader;
    cc::searchControl.programState = cc::StateIdle;
    cc::searchControl.abortFlag = 0;
    cc::notationType = cc::NotationCoord0;
    cc::gamePly = cc::gameLength = 0;
    cc::setLanguage(kEnglish);
  }

  // Hides the base check of the same name, hence the qualified call; it adds that the window is
  // registered under its own kind.
  template <class W>
  void expectOwnedToolWindow(const W* window, ToolWindow kind) {
    OwnedWindowTest::expectOwnedToolWindow(window);
    EXPECT_EQ(windows.open(kind), window);
  }
  // Returns void because ASSERT_TRUE needs that. A refused move ends only this helper, and the
  // test goes on with the moves played so far.
  static void play(std::initializer_list<const char*> moves) {
    for (const char* m : moves) ASSERT_TRUE(cc::playReadMove(mv(m))) << m;
  }
};

// The ply is the index into cc::moveComments, with 0 for the whole game. After h2e2 the typed text
// therefore belongs in entry 1, and the mark set after h9g7 in entry 2.
TEST_F(SideWindows, CommentWindowShowsTheShownMoveAndStoresWhatIsTyped) {
  cc::setMoveComment(0, "A fine game");
  CCommentWindow* w = openCommentWindow(windows, owner);
  expectOwnedToolWindow(w, ToolWindow::Comment);
  // Opening again gives back the window that is already there.
  EXPECT_EQ(openCommentWindow(windows, owner), w);
  EXPECT_EQ(w->GetTitle(), "Comments");
  // At the start: "*" and the comment on the whole game.
  EXPECT_EQ(w->moveLine()->GetLabel(), "*");
  EXPECT_EQ(w->edit()->GetValue(), "A fine game");

  play({"h2e2"});
  refreshMoveWindows();
  EXPECT_EQ(w->moveLine()->GetLabel(), "  1.  C2.5");
  EXPECT_EQ(w->edit()->GetValue(), "");
  type(w->edit(), "炮二平五 is the classic");
  ASSERT_NE(cc::moveComments[1].text, nullptr);
  // The field holds Unicode, the record two GBK bytes for each of the four characters and the
  // ASCII unchanged. The space after \xE5 also ends the hex escape, which a hex digit would
  // prolong.
  EXPECT_STREQ(cc::moveComments[1].text, "\xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5 is the classic");  // GBK

  play({"h9g7"});
  refreshMoveWindows();
  EXPECT_EQ(w->moveLine()->GetLabel(), "  1. ..  h8+7");
  // The command id is the base plus the mark's value. The move line must show the mark without a
  // refresh from the test.
  w->runMarksCommand(kMarkCommandBase + cc::MarkGood);
  EXPECT_EQ(w->moveLine()->GetLabel(), "  1. ..  h8+7 !");
  EXPECT_EQ(cc::moveComments[2].mark, cc::MarkGood);

  cc::takeBackMove();
  refreshMoveWindows();
  EXPECT_EQ(w->edit()->GetValue(), wxString::FromUTF8("炮二平五 is the classic"));

  // The popup enables the marks only once the game has moved.
  const std::unique_ptr<wxMenu> menu(w->buildMarksMenu());
  EXPECT_TRUE(menu->IsEnabled(kMarkCommandBase + 1));
  EXPECT_TRUE(menu->IsEnabled(kResetCommentsCommand));

  closeCommentWindow(windows);
  EXPECT_EQ(windows.find<CCommentWindow>(), nullptr);
  EXPECT_EQ(windows.open(ToolWindow::Comment), nullptr);
  EXPECT_FALSE(hasRefreshHandler(RefreshTarget::Comments));
  // Events left over from the close are run before the stored placement is read.
  test::flushGuiEvents();
  EXPECT_FALSE(storedPlacement(ToolWindow::Comment).empty());
}

TEST_F(SideWindows, GameStatusFillsWithoutWritingAndStoresOnlyTheFieldTyped) {
  // Bytes that are no GBK: shown with a replacement, kept as they are.
  std::strcpy(cc::gameHeader.redPlayer, "\x80\xFF odd");
  std::strcpy(cc::gameHeader.blackPlayer, "\xCD\xF5\xCC\xEC\xD2\xBB");  // 王天一
  std::strcpy(cc::gameHeader.event, "Cup");
  // Lies outside the choice's entries, to show that filling the window does not store its own "*"
  // over it.
  cc::gameHeader.result = static_cast<cc::GameResult>(7);
  cc::setMoveComment(0, "notes");
  const cc::GameHeader before = cc::gameHeader;

  CGameStatusWindow* w = openGameStatusWindow(windows, owner);
  expectOwnedToolWindow(w, ToolWindow::GameStatus);
  EXPECT_EQ(w->GetTitle(), "Game information");
  EXPECT_EQ(w->field(2)->GetValue(), wxString::FromUTF8("王天一"));
  EXPECT_EQ(w->comment()->GetValue(), "notes");
  EXPECT_EQ(w->result()->GetSelection(), 0);  // a result that is on no list shows "*"
  refreshTarget(RefreshTarget::GameStatus);
  // Comparing bytes also catches a name written back with its replacement characters.
  EXPECT_EQ(std::memcmp(&before, &cc::gameHeader, sizeof before), 0);

  type(w->field(4), "Spring Cup");
  EXPECT_STREQ(cc::gameHeader.event, "Spring Cup");
  EXPECT_STREQ(cc::gameHeader.redPlayer, "\x80\xFF odd");
  EXPECT_EQ(cc::gameHeader.result, 7);
  // The text is cut to 127 characters, which leaves the terminator its place.
  type(w->field(2), std::string(200, 'x').c_str());
  EXPECT_EQ(std::strlen(cc::gameHeader.blackPlayer), 127u);

  // SetSelection sends no event, unlike SetValue on a text field, so the choice event is made and
  // processed by hand.
  w->result()->SetSelection(3);
  wxCommandEvent choice(wxEVT_CHOICE, kStatusResultId);
  choice.SetInt(3);
  w->result()->GetEventHandler()->ProcessEvent(choice);
  EXPECT_EQ(cc::gameHeader.result, 3);

  type(w->comment(), "better notes");
  EXPECT_STREQ(cc::moveComments[0].text, "better notes");

  // Reset comments empties the status window too, so that no later key
  // stores the old comment back.
  resetAllComments();
  EXPECT_EQ(w->comment()->GetValue(), "");
  // An edit in another field must not bring the old comment back. The cleared entry may be a null
  // pointer or an empty string, so both are accepted.
  type(w->field(4), "Autumn Cup");
  EXPECT_TRUE(cc::moveComments[0].text == nullptr || cc::moveComments[0].text[0] == '\0');

  cc::lastGamePath = "/tmp/games/final.zgf";
  // The path was assigned directly, so the title can follow only through a refresh.
  refreshTarget(RefreshTarget::GameStatus);
  EXPECT_EQ(w->GetTitle(), "Game information > /tmp/games/final.zgf");
  cc::setLanguage(kFrench);
  // Windows already open take up the new language here, in the title as well as in the labels.
  windows.relabel();
  EXPECT_EQ(w->GetTitle(), wxString::FromUTF8("Informations partie > /tmp/games/final.zgf"));
  const auto* label = dynamic_cast<wxStaticText*>(wxWindow::FindWindowById(kStatusResultLabelId, w));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetLabel(), wxString::FromUTF8("Résultat"));

  closeGameStatusWindow(windows);
  EXPECT_EQ(windows.find<CGameStatusWindow>(), nullptr);
  EXPECT_FALSE(hasRefreshHandler(RefreshTarget::GameStatus));
}

// No move has been played, so the comment window edits entry 0, the same entry as the status
// window. Typing in either one must reach the other without a refresh from the test.
TEST_F(SideWindows, TheCommentOnTheWholeGameIsOneTextInBothWindows) {
  CCommentWindow* comments = openCommentWindow(windows, owner);
  CGameStatusWindow* status = openGameStatusWindow(windows, owner);
  type(comments->edit(), "opening notes");
  EXPECT_EQ(status->comment()->GetValue(), "opening notes");
  type(status->comment(), "opening notes, revised");
  EXPECT_EQ(comments->edit()->GetValue(), "opening notes, revised");
  EXPECT_STREQ(cc::moveComments[0].text, "opening notes, revised");
}

// Four moves give the plies 0 to 4. With a client width of 500, a quarter of the part right of x =
// 100 is 100 pixels, so x = 201 is just past the first quarter and selects ply 1. Releasing at x =
// 50, left of that part, selects ply 0, and the right edge selects ply 4.
TEST_F(SideWindows, GraphJumpsOnADragAndOnlyStopsASearch) {
  play({"h2e2", "h9g7", "h0g2", "i9h9"});
  CBarGraph* w = openEvaluationGraph(windows, owner);
  expectOwnedToolWindow(w, ToolWindow::EvaluationGraph);
  EXPECT_EQ(w->GetTitle(), "Evaluation Bar graph");
  w->SetClientSize(500, 200);
  test::flushGuiEvents();
  // Read back, since the window may not get the width asked for; the positions below are worked
  // out from it.
  const int width = w->GetClientSize().x;
  ASSERT_GT(width, 100);
  EXPECT_TRUE(w->face().IsOk());

  w->leftDown();
  EXPECT_TRUE(w->dragging());
  w->mouseMove(100 + (width - 100) / 4 + 1);
  EXPECT_EQ(cc::gamePly, 1);
  w->leftUp(50);
  EXPECT_EQ(cc::gamePly, 0);
  EXPECT_FALSE(w->dragging());

  // Inside a search's message pump: the first press stops it, the game stays.
  cc::searchControl.programState = cc::StatePonder;
  w->leftDown();
  w->mouseMove(width);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
  // Cleared by hand to show that another move in the same drag does not raise it again.
  cc::searchControl.abortFlag = 0;
  w->mouseMove(width - 1);
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);
  w->leftUp(width);
  EXPECT_EQ(cc::gamePly, 0);
  cc::searchControl.programState = cc::StateIdle;
  // The same press and release at the right edge jumps once no search is running.
  w->leftDown();
  w->leftUp(width);
  EXPECT_EQ(cc::gamePly, 4);

  closeEvaluationGraph(windows);
  EXPECT_EQ(windows.find<CBarGraph>(), nullptr);
  EXPECT_FALSE(hasRefreshHandler(RefreshTarget::EvaluationGraph));
  test::flushGuiEvents();
  EXPECT_FALSE(storedPlacement(ToolWindow::EvaluationGraph).empty());
}

}  // namespace
}  // namespace zm
