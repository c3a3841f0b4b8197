// The main window's commands on a database: a store the file refuses ("Save
// game to database") and a damaged file loaded through "Load game" are said
// in a message box, not only in the log or the browser's notice line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/button.h>

#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/commands/load_game_commands.h"
#include "player/commands/new_game_commands.h"
#include "player/commands/setup_actions.h"
#include "player/controls/list_ctrl_ex.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/games_page.h"
#include "player/database/import_page.h"
#include "player/text/command_ids.h"
#include "player/windows/game_status_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/database/message_box_expectation.h"
#include "tests/player/dialogs_shown.h"
#include "tests/player/expect_message.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

namespace fs = std::filesystem;

class SaveToDatabaseCommand : public test::FrameCommandTest {
 protected:
  void TearDown() override {
    if (frame->databaseBrowser().open() != nullptr) frame->databaseBrowser().open()->Close();
    test::flushGuiEvents();
    test::forgetTestDatabase();
    FrameCommandTest::TearDown();
  }
  test::TemporaryFolder folder;

  // A database of `games` games cut one byte short, and what the user is
  // told of it.
  std::string damagedDatabase(const fs::path& file, int games) {
    test::writeTestDatabase(file, games);
    std::string bytes = test::fileBytes(file);
    bytes.pop_back();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    cc::CDatabase probe;
    probe.setDatabasePath(file);
    probe.scanDatabase();
    EXPECT_EQ(probe.count(), games - 1);
    if (probe.index.empty()) return {};
    const cc::DatabaseIndexEntry& last = probe.index.back();
    return std::to_string(games - 1) + " games could be read; the file is damaged after byte " +
           std::to_string(last.offset + last.length);
  }
};

using LoadDatabaseCommand = SaveToDatabaseCommand;

TEST_F(LoadDatabaseCommand, AGameOpenedFromTheDatabaseShowsItsHeaderInTheFramesStatusWindow) {
  const fs::path file = folder.path() / "games.zvd";
  test::writeTestDatabase(file, 3);
  ASSERT_TRUE(openDatabaseFile(file));
  ASSERT_EQ(listGameRows()->size(), 3u);  // the user opens a game of the list
  ASSERT_FALSE(frame->toolWindows().isOpen(ToolWindow::GameStatus));
  ASSERT_EQ(openDatabaseGame(2), OpenResult::Loaded);
  // Its header names the players: the frame's status window opens on them.
  const CGameStatusWindow* status = frame->toolWindows().find<CGameStatusWindow>();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetParent(), frame);
  EXPECT_EQ(status->field(0)->GetValue(), "Xu Yinchuan");
}

TEST_F(SaveToDatabaseCommand, AStoreTheFileRefusesIsShown) {
  const fs::path file = folder.path() / "games.zvd";
  const std::string damage = damagedDatabase(file, 5);
  std::string bytes = test::fileBytes(file);
  storeDatabasePath(file);

  wxTEST_DIALOG(EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveGameToDatabase)),
                test::ExpectDatabaseMessage("The game cannot be stored. " + damage));
  EXPECT_EQ(test::fileBytes(file), bytes);

  // A database of another version, with no game this program reads.
  bytes.resize(cc::kDatabaseHeaderSize);
  bytes[4] = 2;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  test::forgetTestDatabase();
  wxTEST_DIALOG(EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveGameToDatabase)),
                test::ExpectDatabaseMessage("The game cannot be stored. " + file.string() +
                                            " is a game database of version 2, which this program cannot read"));
  EXPECT_EQ(test::fileBytes(file), bytes);

  // A sound file takes the game without a word.
  storeDatabasePath(folder.path() / "fresh.zvd");
  test::forgetTestDatabase();
  EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveGameToDatabase));
  EXPECT_EQ(cc::database.count(), 1);
}

// The command has no condition of its own: setup mode leaves it offered, and
// it stores the game.
TEST_F(SaveToDatabaseCommand, IsOfferedInSetupModeToo) {
  storeDatabasePath(folder.path() / "setup.zvd");
  test::forgetTestDatabase();
  send(kCommandSetupPosition);
  ASSERT_TRUE(frame->setupMode());
  EXPECT_TRUE(menuCommandEnabled(*frame, kCommandSaveGameToDatabase));
  EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveGameToDatabase));
  EXPECT_EQ(cc::database.count(), 1);
  cancelSetup(*frame);
}

// While a position is composed over a game, the game in progress is stored,
// as the move list shows it, and the composed position stays on the board.
TEST_F(SaveToDatabaseCommand, InSetupModeTheGameInProgressIsStoredAndTheComposedPositionStays) {
  storeDatabasePath(folder.path() / "setup.zvd");
  test::forgetTestDatabase();
  playMoves({"h2e2", "h9g7", "h0g2", "i9h9"});
  const std::vector<std::int8_t> game(std::begin(cc::gameBoard), std::end(cc::gameBoard));
  send(kCommandSetupPosition);
  send(kCommandSetupEmptyBoard);
  send(kCommandSetupAddRedChariot);
  send(kCommandSetupRevertColors);
  const std::vector<std::int8_t> composed(std::begin(cc::gameBoard), std::end(cc::gameBoard));
  EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveGameToDatabase));
  ASSERT_EQ(cc::database.count(), 1);
  cc::GameHeader header;
  std::uint32_t moves = 0;
  ASSERT_EQ(cc::database.loadDatabaseGame(0, header, moves, 0), 1);
  EXPECT_EQ(moves, 4u);
  EXPECT_EQ(std::vector<std::int8_t>(std::begin(cc::gameBoard), std::end(cc::gameBoard)), composed);
  EXPECT_EQ(cc::gameView().ply, 4);
  EXPECT_EQ(cc::gameView().length, 4);
  // And the game comes back whole; the stored one is the same game.
  cancelSetup(*frame);
  EXPECT_EQ(cc::gameView().ply, 4);
  EXPECT_EQ(std::vector<std::int8_t>(std::begin(cc::gameBoard), std::end(cc::gameBoard)), game);
  test::startDatabaseTestGame();
  ASSERT_EQ(openDatabaseGame(0), OpenResult::Loaded);
  EXPECT_EQ(cc::gameView().length, 4);
  EXPECT_EQ(std::vector<std::int8_t>(std::begin(cc::gameBoard), std::end(cc::gameBoard)), game);
}

// Games imported while a position is composed are read through the game in
// progress, which comes back as it was, under the composed position.
TEST_F(SaveToDatabaseCommand, AnImportWhileComposingLeavesTheComposedPositionAndTheGame) {
  test::makeTestGame(3);
  ASSERT_EQ(cc::writeBinaryGame(folder.path() / "imported.zgf", cc::gameHeader, 7), 0);
  const int importedLength = cc::gameLength;
  ASSERT_GT(importedLength, 0);
  ASSERT_TRUE(openDatabaseFile(folder.path() / "import.zvd"));
  test::startDatabaseTestGame();
  playMoves({"h2e2", "h9g7", "h0g2", "i9h9"});
  const std::vector<std::int8_t> game(std::begin(cc::gameBoard), std::end(cc::gameBoard));
  send(kCommandSetupPosition);
  send(kCommandSetupEmptyBoard);
  send(kCommandSetupAddBlackChariot);
  send(kCommandSetupLeftRightSymmetry);
  const std::vector<std::int8_t> composed(std::begin(cc::gameBoard), std::end(cc::gameBoard));
  const ImportOutcome outcome = importIntoDatabase({folder.path() / "imported.zgf"}, {});
  EXPECT_EQ(outcome.gamesStored, 1);
  EXPECT_EQ(std::vector<std::int8_t>(std::begin(cc::gameBoard), std::end(cc::gameBoard)), composed);
  EXPECT_EQ(cc::gameView().ply, 4);
  EXPECT_EQ(cc::gameView().length, 4);
  EXPECT_TRUE(frame->setupMode());
  cc::GameHeader header;
  std::uint32_t moves = 0;
  ASSERT_EQ(cc::database.loadDatabaseGame(0, header, moves, 0), 1);
  EXPECT_EQ(moves, static_cast<std::uint32_t>(importedLength));
  cancelSetup(*frame);
  EXPECT_EQ(cc::gameView().ply, 4);
  EXPECT_EQ(std::vector<std::int8_t>(std::begin(cc::gameBoard), std::end(cc::gameBoard)), game);
}

// A game opened from the browser while a position is composed ends the
// setup first: the board shows the opened game, out of setup mode.
TEST_F(LoadDatabaseCommand, AGameOpenedWhileComposingEndsTheSetup) {
  const fs::path file = folder.path() / "games.zvd";
  test::writeTestDatabase(file, 3);
  ASSERT_TRUE(openDatabaseFile(file));
  ASSERT_EQ(listGameRows()->size(), 3u);
  playMoves({"h2e2", "h9g7"});
  send(kCommandSetupPosition);
  send(kCommandSetupEmptyBoard);
  ASSERT_EQ(openDatabaseGame(2), OpenResult::Loaded);
  EXPECT_FALSE(frame->setupMode());
  EXPECT_FALSE(frame->boardCanvas()->geometry().setupMode);
  cc::GameHeader header;
  std::uint32_t moves = 0;
  ASSERT_EQ(cc::database.loadDatabaseGame(2, header, moves, 0), 1);
  EXPECT_EQ(cc::gameView().length, static_cast<int>(moves));
}

// "Load game" on a damaged database says so in the same box as choosing it in
// the browser, whether the browser is open already or built for it.
TEST_F(LoadDatabaseCommand, ADamagedFileSaysSoWhetherOrNotTheBrowserIsOpen) {
  const fs::path sound = folder.path() / "sound.zvd";
  test::writeTestDatabase(sound, 3);
  const fs::path damaged = folder.path() / "damaged.zvd";
  const std::string damage = damagedDatabase(damaged, 6);

  // Built for it.
  wxTEST_DIALOG(EXPECT_FALSE(loadGameFile(*frame, damaged)), test::ExpectDatabaseMessage(damage));
  ASSERT_NE(frame->databaseBrowser().open(), nullptr);
  EXPECT_EQ(frame->databaseBrowser().open()->gamesPage()->notice().GetLabel().utf8_string(), damage);

  // Open already: the sound file without a word, then the damaged one again.
  EXPECT_FALSE(loadGameFile(*frame, sound));
  EXPECT_EQ(storedDatabasePath(), sound);
  EXPECT_EQ(cc::database.count(), 3);
  EXPECT_EQ(frame->databaseBrowser().open()->gamesPage()->notice().GetLabel(), "");
  wxTEST_DIALOG(EXPECT_FALSE(loadGameFile(*frame, damaged)), test::ExpectDatabaseMessage(damage));
  EXPECT_EQ(storedDatabasePath(), damaged);
  EXPECT_EQ(cc::database.count(), 5);
  EXPECT_EQ(frame->databaseBrowser().open()->gamesPage()->notice().GetLabel().utf8_string(), damage);

  // A ".zvd" that is no database is a failed load, said as any other.
  const fs::path other = folder.path() / "other.zvd";
  std::ofstream(other, std::ios::binary) << "not a database";
  for (bool browserOpen : {true, false}) {
    SCOPED_TRACE(browserOpen ? "browser open" : "no browser");
    if (!browserOpen) {
      frame->databaseBrowser().open()->Close();
      test::flushGuiEvents();
      ASSERT_EQ(frame->databaseBrowser().open(), nullptr);
    }
    wxString told;
    wxTEST_DIALOG(EXPECT_FALSE(loadGameFile(*frame, other)), test::ExpectMessage(&told));
    EXPECT_EQ(told, loadFailureMessage(other, cc::OpenGameNotRead));
  }
}

// The game in progress as the user has it: its moves and where it stands,
// its header and comments, the file it came from and the board shown.
struct GameInProgress {
  std::vector<cc::Move> moves;
  int ply = 0;
  std::vector<std::uint8_t> header;
  std::vector<std::string> comments;
  std::vector<std::int8_t> board, shown;
  std::filesystem::path lastPath;
  std::uint32_t startSide = 0, opening = 0;
  bool operator==(const GameInProgress&) const = default;
};

GameInProgress gameInProgress(const CMainWindow& frame) {
  const cc::GameView& game = cc::gameView();
  GameInProgress g;
  for (int i = 0; i < game.length; ++i) g.moves.push_back(game.record[static_cast<std::size_t>(i)].move);
  g.ply = game.ply;
  const auto* header = reinterpret_cast<const std::uint8_t*>(&game.header);
  g.header.assign(header, header + sizeof game.header);
  for (int i = 0; i <= game.length; ++i) {
    const char* text = game.comments[static_cast<std::size_t>(i)].text;
    g.comments.push_back(text != nullptr ? text : "");
  }
  g.board.assign(std::begin(game.board), std::end(game.board));
  const auto& scene = frame.boardCanvas()->scene().board;
  g.shown.assign(std::begin(scene), std::end(scene));
  g.lastPath = game.lastPath;
  g.startSide = game.startSide;
  g.opening = game.opening;
  return g;
}

using ImportCommand = SaveToDatabaseCommand;

// Import in the browser of Database, Browse database, in the middle of a
// game: every game file the folder holds goes to the database, in each
// form the program reads, and the player's game stays as it was, at the
// move it stood at, with its header and comments.
TEST_F(ImportCommand, TheGamesGoToTheDatabaseAndTheGameInProgressStays) {
  const fs::path games = folder.path() / "to import";
  fs::create_directories(games);
  const struct {
    const char* name;
    int (*write)(const fs::path&);
  } files[] = {
      {"a.egf", [](const fs::path& p) { return cc::writeBinaryGame(p, cc::gameHeader, 7); }},
      {"b.zgf", [](const fs::path& p) { return cc::writeBinaryGame(p, cc::gameHeader, 6); }},
      {"c.zbf", [](const fs::path& p) { return cc::writeOldBinaryGame(p); }},
      {"d.wxf", [](const fs::path& p) { return cc::writeWxfGame(p, cc::gameHeader, 0); }},
      {"e.axf", [](const fs::path& p) { return cc::writeWxfGame(p, cc::gameHeader, 1); }},
      {"f.txt", [](const fs::path& p) { return cc::writeCoordText(p, cc::gameHeader); }},
  };
  int n = 5;
  for (const auto& f : files) {
    test::makeTestGame(n++);
    ASSERT_EQ(f.write(games / f.name), 0) << f.name;
  }
  const fs::path database = folder.path() / "games.zvd";
  test::writeTestDatabase(database, 2);
  storeDatabasePath(database);

  // The player's game: four moves, one taken back, a comment, named
  // players, and the file it was saved to.
  beginNewGame(*frame);
  playMoves({"h2e2", "h9g7", "h0g2", "i9h9"});
  cc::setMoveComment(2, "the horse comes out");
  cc::GameHeader header = cc::gameHeader;
  std::strcpy(header.redPlayer, "Hu Ronghua");
  std::strcpy(header.site, "Harbin");
  cc::setGameHeader(header);
  ASSERT_EQ(cc::writeBinaryGame(folder.path() / "mine.egf", cc::gameHeader, 7), 0);
  send(kCommandTakeBack1Move);
  const GameInProgress before = gameInProgress(*frame);
  ASSERT_EQ(before.ply, 3);

  ASSERT_TRUE(runMenuCommand(*frame, kCommandBrowseDatabase));
  CDatabaseDialog* browser = frame->databaseBrowser().open();
  ASSERT_NE(browser, nullptr);
  CDatabaseImportPage& import = *browser->importPage();
  import.folderBox()->ChangeValue(games.string());
  wxWindow* run = nullptr;
  for (wxWindow* child : import.GetChildren())
    if (child->GetId() == kImportRun && dynamic_cast<wxButton*>(child) != nullptr) run = child;
  ASSERT_NE(run, nullptr);
  test::DialogsShown dialogs;
  wxCommandEvent click(wxEVT_BUTTON, kImportRun);
  click.SetEventObject(run);
  run->GetEventHandler()->ProcessEvent(click);
  test::flushGuiEvents();

  EXPECT_TRUE(dialogs.said.empty()) << dialogs.said.front();
  EXPECT_EQ(import.progressText()->GetLabel(), "6/6");
  EXPECT_EQ(cc::database.count(), 2 + 6);
  EXPECT_EQ(browser->gamesPage()->list().itemCount(), 2 + 6);
  EXPECT_TRUE(gameInProgress(*frame) == before) << "the game in progress changed";
  EXPECT_EQ(cc::gameView().ply, 3);
  EXPECT_EQ(cc::gameView().length, 4);
  EXPECT_STREQ(cc::gameView().header.site, "Harbin");
  EXPECT_EQ(cc::gameView().lastPath, folder.path() / "mine.egf");
}

}  // namespace
}  // namespace zm
