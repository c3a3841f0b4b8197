/*
 * Drives the thinking, log and move list windows by setting the engine's global state directly, or
 * by running a real search, and then reads back what their labels and text controls show. The
 * tests open windows into the fixture's window set and trigger a refresh or send a log line where
 * one is needed. Closing has two stages: the window leaves the set at once, while its stored
 * placement is checked only after the pending GUI events have run. The engine's globals outlive a
 * test, so the fixture closes the windows first and then resets state such as the notation and the
 * game length.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/game/think.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/root_search.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/frame/tool_windows.h"
#include "player/program/program_host.h"
#include "player/services/log_lines.h"
#include "player/services/window_refresh.h"
#include "player/text/translated_text.h"
#include "player/windows/log_window.h"
#include "player/windows/move_list_text.h"
#include "player/windows/move_list_window.h"
#include "player/windows/think_window.h"
#include "player/windows/tool_window.h"
#include "tests/player/gui_app.h"
#include "tests/player/owned_window_fixture.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;
using test::storedPlacement;

// Gives UTF-8 whatever the locale, so the result can be compared with literals and byte escapes.
std::string textOf(const wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

// The search starts at `parent`, so a field of another window with the same id is not found. An
// absent id, or one that belongs to something other than a static text, makes the cast null and
// gives "<missing>", which a test expecting an empty label can tell from a field that is there but
// blank.
std::string labelOf(const wxWindow* parent, int id) {
  const auto* field = dynamic_cast<const wxStaticText*>(wxWindow::FindWindowById(id, parent));
  return field != nullptr ? field->GetLabel().utf8_string() : "<missing>";
}

class ToolWindows : public test::OwnedWindowTest {
 protected:
  void SetUp() override {
    OwnedWindowTest::SetUp();
    // An ASSERT that fails in the base SetUp returns only from that function, so the failure has
    // to be asked for here before going on.
    if (HasFatalFailure()) return;
    cc::test::setStartPosition();
    cc::refreshGameBoard();
    resetLog();
  }
  void TearDown() override {
    if (!test::ensureGuiApp()) return;  // SetUp failed: no toolkit to tidy up
    // The windows go while the state they show is still the test's own. Each of these calls also
    // has to cope with a window that the test has closed already or never opened.
    closeThinkWindow(windows);
    closeLogsWindow(windows);
    closeMoveListWindow(windows);
    OwnedWindowTest::TearDown();
    cc::searchControl.programState = cc::StateIdle;
    cc::iterationCount = 0;
    cc::notationType = cc::NotationCoord0;
    cc::gameLength = cc::gamePly = 0;
    cc::gameStartSide = 0;
    cc::ponderMove = 0;
    cc::keepLineStart();
    resetLog();
  }
};

TEST_F(ToolWindows, ThinkWindowShowsTheSearchInItsFieldsAndLogs) {
  cc::notationType = cc::NotationWxf;
  cc::searchControl.programState = cc::StateComputerMove;
  cc::iterationDepth = 5;
  cc::currentRootMove = mv("h2e2");
  cc::currentRootIndex = 0;
  cc::rootMoveCount = 44;
  // One wrap stands for 90,000,000 nodes: with the 5,000,000 in the counter that makes 95,000,000,
  // which the window shows in thousands as 95000.
  cc::nodeWrapCount = 1;
  cc::nodeCount = 5'000'000;
  cc::searchSettings.timeControlMode = cc::TimePerMove;
  cc::iterationCount = 1;
  cc::iterationLog[0] = {};
  cc::iterationLog[0].kind = 35;
  cc::iterationLog[0].value = 4;
  cc::iterationLog[0].pvLength = 2;
  // WXF counts files from the mover's own right. For red, h is file 2 and e is file 5, so the
  // cannon's h2e2 reads C2.5; for black, h is 8 and g is 7, so the horse's h9g7 reads h8+7.
  cc::iterationLog[0].pv[0] = mv("h2e2");
  cc::iterationLog[0].pv[1] = mv("h9g7");
  cc::iterationLogChanged = 1;
  cc::keepLineStart();

  CThinkWindow* w = openThinkWindow(windows, owner);
  expectOwnedToolWindow(w);
  EXPECT_EQ(windows.find<CThinkWindow>(), w);
  EXPECT_EQ(windows.open(ToolWindow::Thinking), w);
  EXPECT_EQ(openThinkWindow(windows, owner), w);  // a second open shows the same window
  EXPECT_EQ(w->GetTitle(), "Thinking");
  EXPECT_EQ(labelOf(w, kSpeedLabelId), "KNodes/s");
  EXPECT_EQ(labelOf(w, kOtherTimeLabelId), "Time used P");

  refreshTarget(RefreshTarget::Thinking);
  EXPECT_EQ(labelOf(w, kNodesId), "95000");
  // The depth, the move, then its place among the root moves: index 0 is shown counted from one,
  // as 1 of 44.
  EXPECT_EQ(labelOf(w, kCurrentMoveId), "(5)   C2.5 (1/44)");
  EXPECT_FALSE(labelOf(w, kOwnTimeId).empty());
  // A computer move fills its own time field and the upper log only; the other field and the lower
  // log stay blank until the state changes to pondering.
  EXPECT_EQ(labelOf(w, kOtherTimeId), "");
  const std::string upper = textOf(w->log(cc::ThinkingLog::Upper));
  // With position 0, rfind can match only at the very start, so this asks that the log begin with
  // the heading.
  EXPECT_EQ(upper.rfind("ply      nodes  score  pv\n", 0), 0u) << upper;
  EXPECT_NE(upper.find(" C2.5  h8+7 \n"), std::string::npos) << upper;
  EXPECT_EQ(textOf(w->log(cc::ThinkingLog::Lower)), "");

  // Pondering writes the lower log and the other time field.
  cc::searchControl.programState = cc::StatePonder;
  cc::ponderMove = mv("b2e2");
  cc::keepLineStart();
  cc::iterationLog[0].pv[0] = mv("h9g7");
  // pv[1] still holds the earlier h9g7; the length of 1 keeps it out, so the expected line ends
  // right after h8+7.
  cc::iterationLog[0].pvLength = 1;
  // The entry was edited in place and the iteration count is still 1, so the window is told of the
  // change explicitly.
  w->markLogChanged();
  refreshTarget(RefreshTarget::Thinking);
  EXPECT_NE(textOf(w->log(cc::ThinkingLog::Lower)).find(" ( C8.5)  h8+7 \n"), std::string::npos);
  EXPECT_FALSE(labelOf(w, kOtherTimeId).empty());

  clearThinkingLog(cc::ThinkingLog::Upper);
  EXPECT_EQ(textOf(w->log(cc::ThinkingLog::Upper)), "");
  w->clearOutput();
  EXPECT_EQ(textOf(w->log(cc::ThinkingLog::Lower)), "");

  // Idle: the current move goes, the node count stays.
  cc::searchControl.programState = cc::StateIdle;
  refreshTarget(RefreshTarget::Thinking);
  EXPECT_EQ(labelOf(w, kCurrentMoveId), "");
  EXPECT_EQ(labelOf(w, kNodesId), "95000");

  closeThinkWindow(windows);
  // Checked before any pending event runs: closing itself takes the window out of the set and
  // drops its refresh handler, so no later refresh goes to a window on its way out.
  EXPECT_EQ(windows.find<CThinkWindow>(), nullptr);
  EXPECT_EQ(windows.open(ToolWindow::Thinking), nullptr);
  EXPECT_FALSE(hasRefreshHandler(RefreshTarget::Thinking));
  clearThinkingLog(cc::ThinkingLog::Upper);  // closed: nothing to do
  test::flushGuiEvents();
  EXPECT_FALSE(storedPlacement(ToolWindow::Thinking).empty());
}

// The program's own host, as the running program installs it.
class InstalledProgramHost : public ProgramHost {
 public:
  // Installed for the scope of the test body only, so the host is already gone when TearDown
  // closes the windows.
  InstalledProgramHost() { cc::installHost(this); }
  ~InstalledProgramHost() override { cc::installHost(nullptr); }
};

TEST_F(ToolWindows, ThinkWindowFollowsARealSearchWithoutDisturbingIt) {
  cc::initEngineOnce();
  cc::sizeHashTables(1);
  // Empty hash tables, learning switched off and a fixed depth keep earlier results and the speed
  // of the machine out of the search. The depth of 5 is also the number that starts the line
  // looked for in the upper log.
  cc::clearHashTables();
  cc::learningSettings.useLearning = 0;
  cc::learningSettings.learningEnabled = 0;
  cc::searchSettings.timeControlMode = cc::FixedDepth;
  cc::searchSettings.searchLevel = 5;
  cc::notationType = cc::NotationChinese;
  InstalledProgramHost host;
  CThinkWindow* w = openThinkWindow(windows, owner);
  // Planted so that its absence later shows that a new search replaces what the log held.
  // ChangeValue sets it without sending a text event.
  w->log(cc::ThinkingLog::Upper)->ChangeValue("old search");
  const cc::test::PositionSnapshot before = cc::test::snapshotPosition();
  cc::think(cc::ThinkComputerMove, 0);
  // Equal snapshots show that neither the search nor the window writing its lines left a change in
  // the position.
  EXPECT_EQ(cc::test::snapshotPosition(), before);
  const std::string upper = textOf(w->log(cc::ThinkingLog::Upper));
  EXPECT_EQ(upper.rfind("ply      nodes  score  pv\n", 0), 0u) << upper;
  EXPECT_NE(upper.find("5     ( Nodes"), std::string::npos) << upper;
  EXPECT_EQ(upper.find("old search"), std::string::npos);
  EXPECT_NE(upper.find("\xE7\x82\xAE"), std::string::npos) << "a cannon named in Chinese";
}

// The log shows what is sent while it is open; what came before it opened,
// or while it was closed, is lost: a window opened again starts empty.
TEST_F(ToolWindows, LogWindowShowsOnlyTheLinesSentWhileItIsOpen) {
  InstalledProgramHost host;
  cc::appendLogLine("Book USERZVBOOK loaded");
  CLogsWindow* w = openLogsWindow(windows, owner);
  expectOwnedToolWindow(w);
  EXPECT_EQ(windows.open(ToolWindow::Log), w);
  EXPECT_EQ(w->GetTitle(), "Logs");
  EXPECT_EQ(textOf(w->edit()), "");
  cc::appendLogLine("***** Invalid Board !");  // as the engine logs
  EXPECT_EQ(textOf(w->edit()), "***** Invalid Board !\n");

  // The line that would pass the limit starts a new log.
  for (std::size_t i = 1; i < kLogLineLimit; ++i) cc::appendLogLine("x");
  // The invalid board line and the kLogLineLimit - 1 lines of the loop fill the log exactly to its
  // limit, with nothing dropped yet.
  EXPECT_EQ(w->counter().lines(), kLogLineLimit);
  cc::appendLogLine("fresh start");
  EXPECT_EQ(textOf(w->edit()), "fresh start\n");

  closeLogsWindow(windows);
  EXPECT_EQ(windows.find<CLogsWindow>(), nullptr);
  EXPECT_EQ(windows.open(ToolWindow::Log), nullptr);
  // The window has left the set, but its pending events have not run yet. Sending a line at this
  // moment must do no harm; where it goes is not checked.
  cc::appendLogLine("sent while closing");
  test::flushGuiEvents();
  EXPECT_FALSE(storedPlacement(ToolWindow::Log).empty());
  // The window is gone now: a line sent must reach nothing of it.
  ASSERT_FALSE(logSinkAttached()) << "the log window that went still takes the lines";
  // Reached only when the sink is detached, since the assertion above ends the test otherwise.
  cc::appendLogLine("sent once the window has gone");
  CLogsWindow* again = openLogsWindow(windows, owner);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(textOf(again->edit()), "");
  cc::appendLogLine("to the new window");
  EXPECT_EQ(textOf(again->edit()), "to the new window\n");
}

TEST_F(ToolWindows, MoveListShowsTheGameWithTheCurrentPlyHighlighted) {
  cc::notationType = cc::NotationWxf;
  const char* texts[] = {" C2.5", " h8+7", " H2+3"};
  cc::gameLength = 3;
  cc::gamePly = 2;
  for (int i = 0; i < 3; ++i) {
    cc::gameRecord[i] = {};
    std::strcpy(cc::gameRecord[i].text, texts[i]);
  }
  CListeWindow* w = openMoveListWindow(windows, owner);
  expectOwnedToolWindow(w);
  EXPECT_EQ(w->GetTitle(), "Game list");
  EXPECT_LE(w->GetSize().x, 260);
  EXPECT_EQ(textOf(w->edit()), " 1.  C2.5  h8+7\n 2.  H2+3");

  // The second ply (black's reply) is the one before the shown position.
  EXPECT_EQ(w->highlightStart(), 9);
  // The first row is " 1. " at 0 to 3, " C2.5" at 4 to 8, a space at 9, " h8+7" at 10 to 14 and
  // the line break at 15. The lit range therefore takes in the space before the reply and the line
  // break after it, and its end, 16, is exclusive.
  EXPECT_EQ(w->highlightEnd(), 16);
  const auto colourAt = [w](long pos) {
    wxTextAttr attr;
    w->edit()->GetStyle(pos, attr);
    return attr.GetTextColour();
  };
  // Offset 11 is the h of the lit move; 2 and 18 are the dots after the two move numbers, one on
  // each side of the range.
  EXPECT_EQ(colourAt(11), wxColour(250, 250, 250));
  EXPECT_EQ(colourAt(2), wxColour(20, 20, 20));
  EXPECT_EQ(colourAt(18), wxColour(20, 20, 20));

  // Black began: the list renumbers; at the start position nothing is lit.
  cc::gameStartSide = 1;
  cc::gamePly = 0;
  refreshMoveWindows();
  // The dots take red's place in the first row, so three plies fill four cells. A row ends in a
  // line break once black's cell is written, which is why this text has one at its end and the
  // earlier one had not.
  EXPECT_EQ(textOf(w->edit()), " 1.  ...   C2.5\n 2.  h8+7  H2+3\n");
  EXPECT_EQ(w->highlightStart(), w->highlightEnd());
  // Offset 14 lay inside the earlier lit range, so its dark colour shows that the old highlight is
  // gone.
  EXPECT_EQ(colourAt(14), wxColour(20, 20, 20));

  closeMoveListWindow(windows);
  EXPECT_EQ(windows.find<CListeWindow>(), nullptr);
  EXPECT_FALSE(hasRefreshHandler(RefreshTarget::MoveList));
  test::flushGuiEvents();
  EXPECT_FALSE(storedPlacement(ToolWindow::MoveList).empty());
}

TEST_F(ToolWindows, ClosingTheOwnerClearsEveryPointer) {
  openThinkWindow(windows, owner);
  openLogsWindow(windows, owner);
  openMoveListWindow(windows, owner);
  // The windows have to be there first, or the null checks after the owner's end would prove
  // nothing.
  ASSERT_NE(windows.find<CThinkWindow>(), nullptr);
  ASSERT_NE(windows.find<CLogsWindow>(), nullptr);
  ASSERT_NE(windows.find<CListeWindow>(), nullptr);
  owner->Destroy();
  owner = nullptr;
  // wxWidgets puts off deleting a top-level window until its events are processed, so the pointers
  // are looked at only after this.
  test::flushGuiEvents();
  EXPECT_EQ(windows.find<CThinkWindow>(), nullptr);
  EXPECT_EQ(windows.find<CLogsWindow>(), nullptr);
  EXPECT_EQ(windows.find<CListeWindow>(), nullptr);
  for (const ToolWindow kind : {ToolWindow::Thinking, ToolWindow::Log, ToolWindow::MoveList})
    EXPECT_FALSE(windows.isOpen(kind));
  EXPECT_FALSE(hasRefreshHandler(RefreshTarget::Thinking));
  EXPECT_FALSE(hasRefreshHandler(RefreshTarget::MoveList));
}

TEST_F(ToolWindows, AStoredPlacementIsWhereTheWindowReopens) {
  {
    // Written and closed before the window opens, since opening is when the placement is read.
    CProfileStore store;
    store.open(kPlayerProgramKey);
    // The last four numbers are the left, top, right and bottom edges: 500 - 100 and 420 - 120
    // give the 400 by 300 expected of the window.
    store.writeString(kPlacementSection, toolWindowRow(ToolWindow::Log).placement, "0,1,-1,-1,-1,-1,100,120,500,420");
    store.close();
  }
  CLogsWindow* w = openLogsWindow(windows, owner);
  test::flushGuiEvents();
  EXPECT_EQ(w->GetSize(), wxSize(400, 300));
}

}  // namespace
}  // namespace zm
