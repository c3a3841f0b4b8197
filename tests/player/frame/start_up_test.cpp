// The program's start and end: the settings settled before the frame, the
// first game, and a whole run from an empty configuration to a restart.
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/records/game_info/game_header.h"
#include "player/program/program_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/testing.h>

#include "cc_engine/game/think.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/hash_memory.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/automatic_replay_commands.h"
#include "player/commands/load_game_commands.h"
#include "player/dialogs/choose_language_dialog.h"
#include "player/dialogs/input_dialog.h"
#include "player/frame/engine_settings.h"
#include "player/frame/program_folders.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/text/translated_text.h"
#include "player/windows/think_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/config_home.h"
#include "tests/player/dialogs/modal_runner.h"
#include "tests/player/expect_message.h"
#include "tests/player/gui_app.h"
#include "tests/support/game_guard.h"
#include "tests/support/in_folder.h"
#include "tests/support/positions.h"
#include "tests/support/resident_pages.h"

namespace zm {
namespace {

namespace fs = std::filesystem;

std::vector<cc::Move> gameMoves() {
  std::vector<cc::Move> out;
  for (int i = 0; i < cc::gameLength; ++i) out.push_back(cc::gameRecord[i].move);
  return out;
}

void playMoves(std::initializer_list<const char*> moves) {
  for (const char* m : moves) ASSERT_TRUE(cc::playReadMove(cc::test::mv(m))) << m;
  cc::refreshGameBoard();
}

// The working board of a new game.
std::vector<int> startBoard() {
  cc::newGame(1);
  return std::vector<int>(std::begin(cc::board), std::end(cc::board));
}

// ---- Before the frame

TEST(StartSettings, AnEmptyConfigurationAsksTheLanguageAndStoresTheInstallFolder) {
  test::TemporaryConfigHome home;
  const fs::path folder = home.path() / "install";
  struct Case {
    std::uint32_t answer, language;
  };
  for (const Case c : {Case{kGerman, kGerman}, Case{kLanguageNeverChosen, kEnglish}}) {
    CProfileStore store;
    ASSERT_TRUE(store.open(kPlayerProgramKey));
    store.writeString("Options", nullptr, nullptr);
    int asked = 0;
    const StartSettings s = readStartSettings(store, [&] { ++asked; return c.answer; }, folder);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(s.language, c.language);
    EXPECT_EQ(s.installDirectory, folder);
    EXPECT_TRUE(fs::is_directory(folder));
    // The language waits for the close; the folder is stored at once.
    EXPECT_FALSE(store.hasValue("Options", "Language"));
    EXPECT_EQ(store.getString("Options", "InstallDirectory", ""), folder.string());
  }
}

TEST(StartSettings, StoredValuesAreTakenAndAFolderThatIsNoAbsolutePathIsReplaced) {
  test::TemporaryConfigHome home;
  const fs::path mine = home.path() / "mine" / "deeper";
  const fs::path standard = home.path() / "standard";
  struct Case {
    std::string stored;
    fs::path expected;
  };
  for (const Case& c : {Case{mine.string(), mine}, Case{"relative/folder", standard}}) {
    CProfileStore store;
    ASSERT_TRUE(store.open(kPlayerProgramKey));
    store.writeInt("Options", "Language", kSpanish);
    store.writeString("Options", "InstallDirectory", c.stored.c_str());
    const StartSettings s = readStartSettings(
        store, [] { ADD_FAILURE() << "asked although stored"; return kEnglish; }, standard);
    EXPECT_EQ(s.language, kSpanish);
    EXPECT_EQ(s.installDirectory, c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
    EXPECT_EQ(store.getString("Options", "InstallDirectory", ""), c.expected.string());
  }
}

TEST(StartSettings, ShiftForgetsFiveSectionsAndRestoresWindowsAndBooksOnly) {
  test::TemporaryConfigHome home;
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  store.writeString("Windows placement", "MainWindow", "0,1,-1,-1,-1,-1,3,4,500,600");
  store.writeInt("Analyze", "Depth", 9);
  store.writeString("Database", "filename", "/somewhere/games.zvd");
  store.writeInt("Pieces Value", "Red Pawn", 120);
  store.writeInt("Search", "Depth", 3);
  for (const auto& [key, value] : {std::pair{"ThinkingWindow", 0}, {"ClockWindow", 0}, {"BarGraphWindow", 0},
                                   {"GameListWindow", 0}, {"CommentsWindow", 1}, {"Pieces Set", 2},
                                   {"Language", 3}, {"Board size", 4}, {"Book Mode 1", 3}, {"Book Mode 2", 2}}) {
    store.writeInt("Options", key, value);
  }
  store.writeString("Options", "Book1", "MYBOOK");
  store.writeString("Options", "Book2", "");
  ASSERT_TRUE(store.close());

  ASSERT_TRUE(store.open(kPlayerProgramKey));
  resetSettingsForShift(store);
  ASSERT_TRUE(store.close());

  ASSERT_TRUE(store.open(kPlayerProgramKey));
  for (const char* section : kShiftResetSections) EXPECT_FALSE(store.hasSection(section)) << section;
  for (const char* flag : {"ThinkingWindow", "ClockWindow", "BarGraphWindow", "GameListWindow"}) {
    EXPECT_EQ(store.getInt("Options", flag, -1), 1) << flag;
  }
  EXPECT_EQ(store.getString("Options", "Book1", ""), "USERZVBOOK");
  EXPECT_EQ(store.getString("Options", "Book2", ""), "ZVBOOK");
  EXPECT_EQ(store.getInt("Options", "Book Mode 1", -1), 0);
  EXPECT_EQ(store.getInt("Options", "Book Mode 2", -1), 1);
  EXPECT_EQ(store.getInt("Options", "CommentsWindow", -1), 1);
  EXPECT_EQ(store.getInt("Options", "Pieces Set", -1), 2);
  EXPECT_EQ(store.getInt("Options", "Language", -1), 3);
  EXPECT_EQ(store.getInt("Options", "Board size", -1), 4);
}

// ---- The first game

TEST(FirstGame, TheCommandLineComesFirstThenShiftThenTheAutosave) {
  struct Case {
    std::string commandLine;
    bool shift;
    FirstGameSource source;
    fs::path file;
  };
  const Case cases[] = {
      {"/games/one.zgf", false, FirstGameSource::File, "/games/one.zgf"},
      {"/games/one.zgf", true, FirstGameSource::File, "/games/one.zgf"},
      {"\"/games/with space.pgn\"", false, FirstGameSource::File, "/games/with space.pgn"},
      {"\"", false, FirstGameSource::File, "\""},
      {"", true, FirstGameSource::NewGame, ""},
      {"", false, FirstGameSource::Autosave, ""},
  };
  for (const Case& c : cases) {
    const FirstGamePlan plan = planFirstGame({c.commandLine, c.shift});
    EXPECT_EQ(plan.source, c.source) << c.commandLine;
    EXPECT_EQ(plan.file, c.file) << c.commandLine;
  }
}

TEST(FirstGame, EveryFailedLoadLeavesTheStartPositionAndAGoodFileLoads) {
  const cc::test::GameGuard engine;
  test::TemporaryConfigHome home;
  const fs::path folder = home.path() / "games";
  fs::create_directories(folder);
  const auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
  };
  const std::vector<int> start = startBoard();
  const fs::path good = folder / "good.egf";
  playMoves({"h2e2", "h9g7"});
  ASSERT_EQ(cc::writeBinaryGame(good, cc::gameHeader, 7), 0);

  // Each failure with the result the load command would tell the user.
  const std::pair<fs::path, cc::OpenGameResult> failures[] = {
      {folder, cc::OpenGameNotRead},                                   // a folder is no game file
      {folder / "missing.zgf", cc::OpenGameNotRead},                   // nothing there
      {write("noise.zgf", "not a game at all"), cc::OpenGameNotRead},  // unreadable
      {write("noise.mxq", "no control byte"), cc::OpenGameNotMxq},     // read as far as the fault
      {write("unknown.abc", "whatever"), cc::OpenGameNoReader},        // no reader
      {"plain", cc::OpenGameNotRead},  // no extension (relative: the folder's path may hold a dot)
      {write("empty.wxf", ""), cc::OpenGameEmptyFile},  // nothing in it
      {"/dev/null", cc::OpenGameNotRead},               // a device is never read
  };
  write("plain", "x");
  const cc::test::InFolder inFolder(folder);
  for (const auto& [path, expected] : failures) {
    cc::newGame(1);
    playMoves({"h2e2", "h9g7", "h0g2"});
    cc::OpenGameResult result = cc::OpenGameLoaded;
    EXPECT_FALSE(loadFirstGame({FirstGameSource::File, path}, &result)) << path;
    EXPECT_EQ(result, expected) << path;
    EXPECT_EQ(cc::gameLength, 0) << path;
    EXPECT_EQ(std::vector<int>(std::begin(cc::board), std::end(cc::board)), start) << path;
  }
  cc::OpenGameResult result = cc::OpenGameNoGame;
  EXPECT_TRUE(loadFirstGame({FirstGameSource::File, good}, &result));
  EXPECT_EQ(result, cc::OpenGameLoaded);
  EXPECT_EQ(gameMoves(), (std::vector<cc::Move>{cc::test::mv("h2e2"), cc::test::mv("h9g7")}));
  EXPECT_FALSE(loadFirstGame({FirstGameSource::NewGame, {}}));
  EXPECT_EQ(cc::gameLength, 0);
}

// ---- A whole run

// Answers the "New Game ?" question.
class NewGameQuestion : public wxExpectModalBase<wxGenericMessageDialog, NewGameQuestion> {
 public:
  explicit NewGameQuestion(int answer) : answer_(answer) {}

 protected:
  int OnInvoked(wxGenericMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage(), "New Game ?");
    EXPECT_NE(dialog->GetMessageDialogStyle() & wxYES_NO, 0);
    EXPECT_NE(dialog->GetMessageDialogStyle() & wxICON_QUESTION, 0);
    return answer_;
  }

 private:
  int answer_;
};

// Fails the test on any dialog, answering it with Cancel.
class NoDialogExpected : public wxModalDialogHook {
 public:
  NoDialogExpected() { Register(); }
  ~NoDialogExpected() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle().utf8_string();
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// The user closes the main window while the engine thinks: the close
// request arrives through the search's message pump.
class ClosingDuringSearchHost : public ProgramHost {
 public:
  void pumpMessages() override {
    if (!asked && mainFrame() != nullptr) {
      asked = true;
      closeAccepted = mainFrame()->Close();
      frameStillThere = mainFrame() != nullptr;
    }
    ProgramHost::pumpMessages();
  }
  bool asked = false;
  bool closeAccepted = true;
  bool frameStillThere = false;
};

class ProgramRunTest : public ::testing::Test {
 protected:
  const cc::test::GameGuard engine;  // the program sets it up, host and all
  test::TemporaryConfigHome home;

  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    test::storeSmallHash();
    setInstallDirectory({});
  }
  void TearDown() override {
    if (mainFrame() != nullptr) mainFrame()->Destroy();
    test::flushGuiEvents();
    cc::installHost(nullptr);  // the program's host went with its window
    setInstallDirectory({});
    cc::newGame(1);
  }

  static void closeProgram() {
    ASSERT_NE(mainFrame(), nullptr);
    mainFrame()->Close(true);
    test::flushGuiEvents();
    EXPECT_EQ(mainFrame(), nullptr);
  }

  static CMainWindow* startQuietly(const FirstGameRequest& request) {
    NoDialogExpected none;
    CMainWindow* frame = openProgram(request, [] { return askLanguage(nullptr); });
    test::flushGuiEvents();
    return frame;
  }
};

TEST_F(ProgramRunTest, AFirstStartThreeMovesACloseDuringASearchAndARestartWithTheGame) {
  ClosingDuringSearchHost host;
  cc::installHost(&host);

  // First start: the language is asked (closed without a choice: English),
  // there is no autosaved game, so a new game is offered.
  CMainWindow* frame = nullptr;
  wxTEST_DIALOG(frame = openProgram({}, [] { return askLanguage(nullptr); }),
                wxExpectDismissableModal<CChooseLanguageDialog>(wxID_CANCEL),
                NewGameQuestion(wxID_NO));
  test::flushGuiEvents();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(mainFrame(), frame);
  EXPECT_EQ(languageIndex(), kEnglish);
  EXPECT_TRUE(frame->timerRunning());
  EXPECT_NE(frame->toolWindows().find<CThinkWindow>(), nullptr);  // open by default
  const auto& shown = frame->boardCanvas()->scene().board;
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), 1);  // both kings on the board
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 17), 1);
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    EXPECT_EQ(s.getString("Options", "InstallDirectory", ""), programDataFolder().string());
  }

  // Three moves, then the computer's turn: as after every user move, the game
  // is autosaved before the search starts.
  playMoves({"h2e2", "h9g7", "h0g2"});
  const std::vector<cc::Move> played = gameMoves();
  ASSERT_EQ(cc::autosaveGame(), 0);
  cc::think(cc::ThinkComputerMove, 0);
  EXPECT_TRUE(host.asked);
  EXPECT_FALSE(host.closeAccepted);  // refused while the search was on the stack
  EXPECT_TRUE(host.frameStillThere);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopExit);
  test::flushGuiEvents();  // the search has unwound: now it closes
  EXPECT_EQ(mainFrame(), nullptr);
  EXPECT_TRUE(fs::is_regular_file(cc::autosavePath()));
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    EXPECT_EQ(s.getInt("Options", "Language", -1), static_cast<int>(kEnglish));
    EXPECT_EQ(s.getInt("Options", "ThinkingWindow", -1), 1);
    EXPECT_TRUE(parsePlacement(s.getString(kPlacementSection, "MainWindow", "")).has_value());
  }

  // The restart finds the game where it was left, without a question.
  cc::newGame(1);
  cc::setLanguage(kFrench);
  frame = startQuietly({});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(languageIndex(), kEnglish);
  EXPECT_EQ(gameMoves(), played);
  EXPECT_EQ(cc::gamePly, 3);
  EXPECT_EQ(frame->boardCanvas()->scene().gamePly, 3);
  closeProgram();
}

TEST_F(ProgramRunTest, ShiftSkipsTheAutosaveAndAFileOnTheCommandLineIsOpened) {
  {
    CMainWindow* frame = nullptr;
    wxTEST_DIALOG(frame = openProgram({}, [] { return kGerman; }),
                  NewGameQuestion(wxID_NO));
    ASSERT_NE(frame, nullptr);
    playMoves({"h2e2", "h9g7"});
    closeProgram();
  }
  const fs::path saved = cc::autosavePath();
  ASSERT_TRUE(fs::is_regular_file(saved));
  const fs::path copy = home.path() / "copy of the game.zgf";
  fs::copy_file(saved, copy);

  // Shift: the game is not reopened, a new one is offered; No keeps the
  // start position.
  cc::newGame(1);
  wxTEST_DIALOG(openProgram({"", true}, [] { return kEnglish; }),
                NewGameQuestion(wxID_NO));
  EXPECT_EQ(cc::gameLength, 0);
  EXPECT_EQ(languageIndex(), kGerman);
  closeProgram();

  // A file on the command line is opened even with Shift held.
  cc::newGame(1);
  startQuietly({copy.string(), true});
  EXPECT_EQ(cc::gameLength, 2);
  closeProgram();

  // A folder or a file that does not load is refused with the load
  // command's message, file name and reason; then a new game is offered.
  const fs::path empty = home.path() / "empty game.wxf";
  std::ofstream(empty).close();
  const std::pair<fs::path, cc::OpenGameResult> refused[] = {
      {home.path(), cc::OpenGameNotRead},
      {empty, cc::OpenGameEmptyFile},
  };
  for (const auto& [path, result] : refused) {
    SCOPED_TRACE(path.string());
    wxString told;
    wxTEST_DIALOG(openProgram({path.string(), false}, [] { return kEnglish; }),
                  test::ExpectMessage(&told),
                  NewGameQuestion(wxID_NO));
    EXPECT_EQ(told, loadFailureMessage(path, result));
    EXPECT_NE(told.Find(path.string()), wxNOT_FOUND);
    EXPECT_EQ(cc::gameLength, 0);
    closeProgram();
  }
  // A file that loads says nothing (startQuietly fails on any dialog).
  startQuietly({copy.string(), false});
  EXPECT_EQ(cc::gameLength, 2);
  closeProgram();

  // A file of several games opens at its first, and the user is told how
  // many it holds, as the load command tells it.
  const fs::path games = home.path() / "two games.pgn";
  std::ofstream(games, std::ios::binary) << "[Red \"First\"]\n1. C2.5 H8+7\n\n[Red \"Second\"]\n1. C8.5\n";
  wxString told;
  wxTEST_DIALOG(openProgram({games.string(), false}, [] { return kEnglish; }), test::ExpectMessage(&told));
  EXPECT_EQ(told, severalGamesMessage(games, 2));
  EXPECT_EQ(cc::gameLength, 2);
  closeProgram();
}

// Settings that cannot be kept (their folder cannot be made) or that are
// refused (a file far larger than any the program writes): the program
// starts with its defaults, asking the language, and the user is told once,
// at the start; the close, which saves the settings, says nothing more, and
// a refused file is left as it is.
TEST_F(ProgramRunTest, SettingsThatCannotBeKeptAreSaidOnceAndTheProgramRuns) {
  struct TellInBoxes {
    TellInBoxes() { reportSettingsFailuresInMessageBoxes("ZorvanMaster"); }
    ~TellInBoxes() { setSettingsFailureReporter(nullptr); }
  } boxes;
  const fs::path plain = home.path() / "plain";
  std::ofstream(plain) << "not a folder";
  const fs::path below = plain / "config";
  const fs::path file = home.path() / "Zorvan" / kPlayerProgramKey / "settings.ini";
  struct Case {
    const char* name;
    fs::path configHome;
    std::string said;
  };
  const Case cases[] = {
      {"a folder below a regular file", below,
       "The settings folder " + (below / "Zorvan" / kPlayerProgramKey).string() +
           " could not be made (Not a directory).\nThe default settings are used, and changes to them are not kept."},
      {"a file of a gigabyte", home.path(),
       "The settings file " + file.string() + " was not read: it is larger than any settings file the programs " +
           "write (1073741824 bytes).\nThe default settings are used, and the file is left as it is."},
  };
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "[Options]\nLanguage=2\n";
  fs::resize_file(file, std::uintmax_t{1} << 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::setenv("XDG_CONFIG_HOME", c.configHome.c_str(), 1);
    int asked = 0;
    wxString told;
    CMainWindow* frame = nullptr;
    wxTEST_DIALOG(frame = openProgram({}, [&asked] { return ++asked, kGerman; }),
                  test::ExpectMessage(&told), NewGameQuestion(wxID_NO));
    test::flushGuiEvents();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(told.utf8_string(), c.said);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(languageIndex(), kGerman);
    {
      const NoDialogExpected none;
      closeProgram();
    }
    fs::remove(cc::autosavePath());  // the next start offers a new game again
    EXPECT_FALSE(fs::exists(below));
    EXPECT_EQ(fs::file_size(file), std::uintmax_t{1} << 30);
    std::string head(21, '\0');
    std::ifstream(file, std::ios::binary).read(head.data(), 21);
    EXPECT_EQ(head, "[Options]\nLanguage=2\n");
  }
}

// Answers the replay delay's question by typing `answer` and OK, in the
// dialog's own loop.
class DelayTyped : public wxModalDialogHook {
 public:
  explicit DelayTyped(std::string answer) : answer_(std::move(answer)) { Register(); }
  ~DelayTyped() override { Unregister(); }
  int asked = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* input = dynamic_cast<CInputDialog*>(dialog);
    if (input == nullptr) {
      ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle().utf8_string();
      return wxID_CANCEL;
    }
    ++asked;
    input->CallAfter([input, this] {
      dynamic_cast<wxTextCtrl*>(input->FindWindow(kInputValueControl))->ChangeValue(answer_);
      test::clickButton(*input, wxID_OK);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::string answer_;
};

// The delay 0 that the Shift question takes, a replay on every tick, is
// still the delay after a restart.
TEST_F(ProgramRunTest, AReplayDelayOfNoSecondsOutlivesARestart) {
  CMainWindow* frame = nullptr;
  wxTEST_DIALOG(frame = openProgram({}, [] { return kEnglish; }), NewGameQuestion(wxID_NO));
  ASSERT_NE(frame, nullptr);
  {
    DelayTyped typed("0");
    toggleAutoReplay(*frame, true);
    EXPECT_EQ(typed.asked, 1);
  }
  EXPECT_EQ(frame->settings().replayDelay, 0);
  toggleAutoReplay(*frame, false);
  closeProgram();

  frame = startQuietly({});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->settings().replayDelay, 0);
  closeProgram();
}

TEST_F(ProgramRunTest, WithEveryWindowFlagOffNoToolWindowOpensAndTheTimerStillRuns) {
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    s.writeInt("Options", "Language", kEnglish);
    for (const ToolWindowRow& names : kToolWindowRows) s.writeInt("Options", names.optionsFlag, 0);
    ASSERT_TRUE(s.close());
  }
  CMainWindow* frame = nullptr;
  wxTEST_DIALOG(frame = openProgram({}, [] { return kEnglish; }),
                NewGameQuestion(wxID_YES));
  for (const ToolWindowRow& names : kToolWindowRows) EXPECT_FALSE(frame->toolWindows().isOpen(names.window));
  EXPECT_TRUE(frame->timerRunning());
  closeProgram();
}

TEST_F(ProgramRunTest, ALargeHashReachesTheWindowWithoutTouchingItsTables) {
  constexpr int kMegabytes = 2000;
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    s.writeInt("Options", "Language", kEnglish);
    s.writeInt("Options", "HTSize", kMegabytes);
    ASSERT_TRUE(s.close());
  }
  CMainWindow* frame = nullptr;
  wxTEST_DIALOG(frame = openProgram({}, [] { return kEnglish; }),
                NewGameQuestion(wxID_YES));
  test::flushGuiEvents();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(cc::hashBucketTotal, cc::hashTableSizes(kMegabytes).bucketTotal);
  EXPECT_EQ(cc::test::residentHashTablePages(), 0u);
  closeProgram();
  cc::sizeHashTables(1);
}

}  // namespace
}  // namespace zm
