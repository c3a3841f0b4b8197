// Every yes-or-no question the program asks before an action it cannot take
// back, answered as a user who changes their mind does: Escape typed into
// the question, or its close box clicked. Neither is a Yes: the loaded game
// stays, the older file is not replaced, the database keeps its games.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/commands/game_file_dialogs.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/games_page.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/text/command_ids.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::clickAt;
using test::waitFor;

TEST(QuestionAnswers, EscapeAndTheCloseBoxNeverAnswerYes) {
  test::runSessionUnderWindowManager("QuestionAnswersSession.OnTheManagersDisplay", 180);
}

// A question the program asks: the state it is asked in, what the user does
// to be asked, the box's caption and text, and what shows that the action
// it asks about was not taken.
struct Question {
  std::string name;
  // Run before each way of leaving, not once per question, so it must do no harm when the state is
  // already there.
  std::function<void()> prepare;
  std::function<bool()> ready;
  std::function<void()> ask;
  // The caption also finds the box among the server's windows, so it must match exactly, unlike
  // the text, of which a part is enough.
  const char* caption;
  std::string text;
  std::function<bool()> kept;
};

// The files are written first and the program started on them. The steps are then only listed in
// the loops and run together by runStepsOnTimer, so what their lambdas capture by reference must
// live until that call returns.
TEST(QuestionAnswersSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of QuestionAnswers";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({}));
  const std::filesystem::path folder = opening.folder() / "files";
  std::filesystem::create_directories(folder);
  // A game of fifteen plies to load, an older file a save would replace, a
  // database of three games.
  test::makeTestGame(5);
  const int plies = cc::gameView().length;
  // With no plies the loaded game could not be told from the empty board of a new one, and a
  // wrongly taken action would pass unseen.
  ASSERT_GT(plies, 0);
  const std::filesystem::path loaded = folder / "loaded.zgf";
  ASSERT_EQ(cc::writeBinaryGame(loaded, cc::gameHeader, 7), 0);
  const std::filesystem::path older = folder / "older.txt";
  std::ofstream(older, std::ios::binary) << "the older file\n";
  // The bytes are kept as the measure for the later checks: the file must equal them after each
  // refused question.
  const std::string olderBytes = test::fileBytes(older);
  const std::filesystem::path database = folder / "games.zvd";
  test::writeTestDatabase(database, 3);
  const std::string databaseBytes = test::fileBytes(database);
  storeDatabasePath(database);

  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();

  test::DialogAnswer dialogs;
  // The message boxes are the questions under test, so they stay open for the typed key or the
  // click.
  dialogs.leaveOpen({"wxGenericMessageDialog", "wxMessageDialog"});
  std::filesystem::path chosen = loaded;
  // No file dialog opens: the load and the save both take whatever path `chosen` holds at that
  // moment, so each preparation sets it before its command runs.
  setFileQuestion([&chosen](CMainWindow&, bool) { return std::optional<ChosenFile>(ChosenFile{chosen, 0}); });
  const auto keysDone = [] { return test::xdotoolIdle(); };
  const auto frameActive = [&] { return keysDone() && frame->IsActive() && !dialogs.showing(); };
  const auto gameLoaded = [&] { return frameActive() && cc::gameView().length == plies; };
  // The loaded game, through the File menu, unless it is still there.
  const auto loadGame = [&] {
    // After a refused question the game is still there and nothing is typed. If a new game was
    // started after all, the length differs and the game is loaded again, so one failure does not
    // spoil the next case.
    if (cc::gameView().length == plies) return;
    chosen = loaded;
    test::chooseFromMenuBar("alt+f", {"l"});
  };
  // Looked up afresh at each use, since the browser is null until it is opened and the pointer
  // would not outlast its closing.
  const auto browser = [&] { return frame->databaseBrowser().open(); };
  const auto openBrowser = [&] {
    if (browser() == nullptr) runMenuCommand(*frame, kCommandBrowseDatabase);
  };
  const auto browserShown = [&] {
    CDatabaseDialog* open = browser();
    return keysDone() && open != nullptr && open->IsShown() && !awaitingWindowManager(open) &&
           test::serverWindowOf(open).viewable && open->IsActive() && !dialogs.showing();
  };
  const auto writeOlder = [&] {
    // Writes the same bytes as olderBytes was read from, so a file replaced in one pass is
    // restored before the next.
    chosen = older;
    std::ofstream(older, std::ios::binary | std::ios::trunc) << "the older file\n";
  };

  const Question questions[] = {
      {"New game from the File menu", loadGame, gameLoaded, [] { test::chooseFromMenuBar("alt+f", {"n"}); },
       "Zorvan", "New Game ?", [&] { return cc::gameView().length == plies; }},
      {"New game from the toolbar", loadGame, gameLoaded,
       [&] {
         const std::optional<wxPoint> button = session::gameToolCentre(*frame, kCommandNewGame);
         // A failed ASSERT leaves only this lambda, not the test. No question is then asked, and
         // the step that waits for one fails too.
         ASSERT_TRUE(button.has_value());
         clickAt(*button);
       },
       "Zorvan", "New Game ?", [&] { return cc::gameView().length == plies; }},
      {"Save game over an older file", writeOlder, frameActive,
       [] { test::chooseFromMenuBar("alt+f", {"s"}); }, "Zor Van", "older.txt",
       [&] { return test::fileBytes(older) == olderBytes; }},
      {"Reset database", openBrowser, browserShown,
       [&] { clickAt(test::screenPointOf(browser()->gamesPage()->FindWindow(kGamesReset))); },
       "Zorvan Database", "Reset database", [&] { return test::fileBytes(database) == databaseBytes; }},
  };

  cc::test::Steps steps;
  steps.waitWhile([] { return !test::xdotoolIdle(); });
  // The toolkit's own message box runs a loop that EndModal does not end.
  steps.onFailure([&] {
    if (wxDialog* open = dialogs.current(); open != nullptr && open->IsModal()) {
      if (dynamic_cast<wxMessageDialog*>(open) != nullptr) test::typeKeys({"Escape"});
      else open->EndModal(wxID_NO);
    }
  });
  steps.describeWith([&] {
    wxDialog* open = dialogs.current();
    const test::ServerWindow box =
        open != nullptr ? test::serverWindowTitled(open->GetTitle().utf8_string()) : test::ServerWindow{};
    return std::string(open != nullptr ? "a dialog shown titled \"" + open->GetTitle().utf8_string() + "\"" +
                                            (box.viewable ? ", viewable" : "") + (box.focused ? ", active" : "")
                                      : "no dialog shown") +
           ", game of " +
           std::to_string(cc::gameView().length) + " plies" + (frame->IsActive() ? ", the frame active" : "");
  });
  steps.add("the frame made active with a click on the river", [&] {
    clickAt(canvas.GetScreenPosition() + wxPoint(canvas.GetSize().x / 2, canvas.GetSize().y / 2));
  }, frameActive);
  // Filled by the check that sees a box open and read by the step that leaves it. It stands
  // outside the loops because the steps run after they have ended.
  std::string asked;
  for (const Question& q : questions) {
    // Each question is asked once for each way of leaving, in four steps: ready, asked, left,
    // nothing done. `q` and `leaving` refer to elements of arrays that outlive the loops, while
    // `name` is local to one turn and has to be copied by the lambdas that use it.
    for (const test::Leaving& leaving : test::kLeavings) {
      const std::string name = q.name + ", left with " + leaving.name;
      steps.add(name + ": ready", q.prepare, q.ready);
      steps.add(name + ": asked", [&] {
        // Forgets the dialogs seen before, so that only a box opened by this question counts as
        // the answer to it.
        dialogs.clear();
        q.ask();
      }, [&] {
        // The toolkit's own message box is not seen shown by its object: the
        // server tells.
        wxDialog* box = dialogs.current();
        if (!keysDone() || box == nullptr) return false;
        const test::ServerWindow shown = test::serverWindowTitled(q.caption);
        // The box must have the keyboard focus for Escape to reach it, and a frame above it for
        // its close box to be clicked. Acting sooner could send the input to another window.
        if (!shown.viewable || !shown.focused || shown.frameTop <= 0) return false;
        const auto* message = dynamic_cast<wxMessageDialogBase*>(box);
        // Copied now because the box is gone once it is left. A dialog of another kind gives an
        // empty text, which fails the comparison in the next step.
        asked = message != nullptr ? message->GetMessage().utf8_string() : std::string();
        return true;
      });
      steps.add(name + ": left", [&, name] {
        // Looks for a part of the message, so "older.txt" is enough for the save question. A
        // mismatch is reported without stopping, and the box is still left.
        EXPECT_NE(asked.find(q.text), std::string::npos) << name << ": asked " << asked;
        leaving.act(q.caption);
      }, [&] { return keysDone() && !dialogs.showing(); }, 10);
      // The check returns true whatever it finds, so the state is judged once, right after the box
      // has gone. Waiting for it to hold would hide an action that was taken.
      steps.add(name + ": nothing done", {}, [&, name] {
        EXPECT_TRUE(q.kept()) << name << ": the action was taken";
        return true;
      });
    }
  }
  // The database question comes last and leaves its browser open; the frame has to become active
  // again once it closes.
  steps.add("the browser closed", [&] { browser()->Close(); }, frameActive);
  EXPECT_TRUE(test::runStepsOnTimer(steps));

  // The function holds a reference to the local `chosen`, so it is taken out before the test
  // returns.
  setFileQuestion({});
  // Steps that ended early may have left the browser open; after a full run there is none and
  // nothing happens.
  if (CDatabaseDialog* open = browser()) open->Close();
  test::closeProgramOfSession(frame);
  test::forgetTestDatabase();
}

}  // namespace
}  // namespace zm
