// The system asking the desktop program to end, as a desktop session that
// ends, `kill` (SIGTERM) or Ctrl+C in its terminal (SIGINT) does, while the
// program runs each kind of loop it can show: the real program in a process
// of its own, on the test's own display under a window manager, the loop
// opened with the pointer and the keys through the X server. From each one
// the program closes as its close box does: what waits is answered Cancel (a
// file asked to be replaced is left, a save's information editor writes
// nothing, an options sheet applies nothing), a menu is let go, the game is
// kept, the settings are stored and the process ends with 0.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/eventfilter.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/search/search_values.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/frame/frame_settings.h"
#include "player/frame/program_folders.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/program/termination_close.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/file_dialog_keys.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/child_program.h"
#include "tests/support/environment_variable.h"
#include "tests/support/forwarding_host.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/zobrist_tables_guard.h"

namespace zm {
namespace {

namespace fs = std::filesystem;
using test::waitFor;

// Where a row's program runs: the folder for the files it saves, its kept
// game, and where the arrow of a toolbar drop-down stands in its frame.
struct Session {
  fs::path files;
  fs::path autosave;
  wxPoint dropDownArrow;
};

// One kind of loop: what the start reads, how the user opens the loop once
// the program shows, and what the close must leave beside the game and the
// settings.
struct LoopRow {
  const char* name;
  // The settings beyond the common ones, and the files the row needs.
  void (*prepare)(const Session&, CProfileStore&);
  // Opens the loop with real input; true once it shows.
  bool (*open)(const Session&);
  void (*check)(const Session&);
  // False when the loop shows at start-up, before the frame does.
  bool afterTheFrame = true;
  // Whether the start finds a kept game (else it offers a new one).
  bool gameKept = true;
  // A settings file larger than any the program writes, which it neither
  // reads nor writes over.
  bool unreadableSettings = false;
  // Whether the loop is opened from a toolbar drop-down's arrow.
  bool dropDown = false;
};

bool shown(const std::string& title) { return test::serverWindowTitled(title).viewable; }

// The frame's place is stored only when it closes.
bool framePlacementStored() {
  CProfileStore store;
  if (!store.open(kPlayerProgramKey)) return false;
  const bool stored = store.hasValue(kPlacementSection, kMainWindowPlacementName);
  store.close();
  return stored;
}

// The middle of the frame's client window: the river of the board.
wxPoint boardMiddle() {
  const test::ServerWindow frame = test::serverWindowTitled(kMainWindowTitle);
  return frame.origin + wxPoint(frame.size.x / 2, frame.size.y / 2);
}

bool keysDone() { return test::xdotoolIdle(); }
bool menuShown() { return keysDone() && test::keyboardGrabbed(); }

// Repeats `act` until `done` holds: a loaded machine can lose a key or a
// click, or take it before the window is ready for it. `act` runs again only
// while nothing it could open shows.
bool tryUntil(const std::function<void()>& act, const std::function<bool()>& done,
              const std::function<bool()>& nothingShown = [] { return !test::keyboardGrabbed(); }) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt == 0 || (keysDone() && nothingShown())) act();
    if (waitFor([&] { return keysDone() && done(); }, 15)) return true;
  }
  return false;
}

void activateFrame() {
  test::xdotool({"search", "--sync", "--onlyvisible", "--name", std::string("^") + kMainWindowTitle + "$",
                 "windowactivate", "--sync"});
  waitFor(keysDone);
}

// A command of the menu bar, as a user types it: the menu opened with its
// Alt key, the item chosen once the menu holds the keyboard.
bool menuCommand(const std::string& altKey, std::vector<std::string> keys, const std::function<bool()>& done) {
  return tryUntil(
      [&] {
        activateFrame();
        test::xdotool({"key", altKey});
        if (!waitFor(menuShown, 10)) return;
        keys.push_back("Return");
        test::typeKeys(keys);
      },
      done);
}

void rightClickAt(wxPoint screen) { test::clickAt(screen, 3); }

// A name typed into the file dialog's name field over what it holds, once
// the dialog holds the keyboard. The field offers to complete it while it is
// typed: Return waits for that.
bool typeFileName(const std::string& title, const fs::path& path, const std::function<bool()>& done) {
  if (!waitFor([&] { return test::fileDialogTakesKeys(title); }, 20)) return false;
  return tryUntil(
      [&] {
        // Every word after "type" is typed: Return goes apart.
        test::xdotool({"key", "ctrl+a", "type", "--delay", "30", path.string()});
        // The dialog is another process's: what its field holds cannot be
        // read from here, so the field is given a moment to settle on the
        // completion it offers; a Return that comes too soon leaves the
        // dialog open, and the name is typed again.
        if (waitFor(keysDone)) test::xdotool({"sleep", "0.5", "key", "Return"});
      },
      done, [&] { return shown(title); });
}

const std::string kSaveTitle = "Save the game";
const std::string kLoadTitle = "Load a game";
constexpr const char* kKeptText = "kept as it was\n";

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void noSettings(const Session&, CProfileStore&) {}
void nothingMore(const Session&) {}

bool openSave(const Session&) {
  // File: New game, Load game, Save game.
  return menuCommand("alt+f", {"Down", "Down"}, [] { return shown(kSaveTitle); });
}

const LoopRow kLoopRows[] = {
    {"EvaluationReport", noSettings,
     [](const Session&) {
       // Shift and a double-click on the board: the toolkit's own message box.
       return tryUntil(
           [] {
             activateFrame();
             const wxPoint at = boardMiddle();
             test::xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "keydown", "shift",
                            "click", "--repeat", "2", "--delay", "80", "1", "keyup", "shift"});
           },
           [] { return shown("Eval for red"); }, [] { return !shown("Eval for red"); });
     },
     nothingMore},
    {"ReplaceQuestion",
     [](const Session& session, CProfileStore&) { std::ofstream(session.files / "kept.txt", std::ios::binary) << kKeptText; },
     [](const Session& session) {
       // A text game, written without an information editor: Yes alone
       // would replace the file.
       return openSave(session) && typeFileName(kSaveTitle, session.files / "kept.txt", [] { return shown("Zor Van"); });
     },
     [](const Session& session) { EXPECT_EQ(contents(session.files / "kept.txt"), kKeptText) << "the file was replaced"; }},
    {"InformationEditor", noSettings,
     [](const Session& session) {
       return openSave(session) && typeFileName(kSaveTitle, session.files / "new.zgf", [] { return shown("Game Status"); });
     },
     [](const Session& session) { EXPECT_FALSE(fs::exists(session.files / "new.zgf")) << "the editor's OK wrote the game"; }},
    {"OptionsSheet", noSettings,
     [](const Session&) {
       // A double-click on the board opens the engine's configuration. Its
       // first field, the red side's contempt, then shows a new value: the
       // sheet opens with its OK button in the focus, and Tab goes round
       // to the page's tab, then to the field.
       const std::string title = "Properties";
       if (!tryUntil(
               [] {
                 activateFrame();
                 const wxPoint at = boardMiddle();
                 test::xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "click",
                                "--repeat", "2", "--delay", "80", "1"});
               },
               [&] { return shown(title); }, [&] { return !shown(title); })) {
         return false;
       }
       // Keys chained after a search would go to the window found as sent
       // events, which the toolkit ignores: they are typed apart.
       test::xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$", "windowactivate", "--sync"});
       if (!waitFor(keysDone)) return false;
       test::typeKeys({"Tab", "Tab", "ctrl+a", "7", "7"});
       return waitFor(keysDone);
     },
     [](const Session&) {
       CProfileStore s;
       ASSERT_TRUE(s.open(kPlayerProgramKey));
       // Whichever field took the keys.
       for (const char* entry : {"contemptRed", "contemptBlack", "HTSize"})
         EXPECT_NE(s.getInt("Options", entry, 0), 77) << entry << ": the sheet's OK applied what it showed";
     }},
    {"PrintDialog", noSettings,
     [](const Session&) {
       // File: ..., Copy to clipboard, Paste, Print > Print move list.
       return menuCommand("alt+f", {"Down", "Down", "Down", "Down", "Down", "Down", "Right"},
                          [] { return shown("Print"); });
     },
     nothingMore},
    {"FileDialog", noSettings,
     [](const Session&) { return menuCommand("alt+f", {"Down"}, [] { return shown(kLoadTitle); }); }, nothingMore},
    {"BoardMenu", noSettings,
     [](const Session&) {
       return tryUntil([] { activateFrame(); rightClickAt(boardMiddle()); }, menuShown);
     },
     nothingMore},
    {"ClockMenu", [](const Session&, CProfileStore& s) { s.writeInt("Options", "ClockWindow", 1); },
     [](const Session&) {
       if (!waitFor([] { return shown("Clock"); }, 20)) return false;
       return tryUntil(
           [] {
             const test::ServerWindow clock = test::serverWindowTitled("Clock");
             rightClickAt(clock.origin + wxPoint(clock.size.x / 2, clock.size.y / 2));
           },
           menuShown);
     },
     nothingMore},
    {"CommentsMenu", [](const Session&, CProfileStore& s) { s.writeInt("Options", "CommentsWindow", 1); },
     [](const Session&) {
       if (!waitFor([] { return shown("Comments"); }, 20)) return false;
       // The move line above the comment's field.
       return tryUntil([] { rightClickAt(test::serverWindowTitled("Comments").origin + wxPoint(20, 8)); }, menuShown);
     },
     nothingMore},
    {"ToolbarDropDown", noSettings,
     [](const Session& session) {
       return tryUntil(
           [&] {
             activateFrame();
             test::clickAt(test::serverWindowTitled(kMainWindowTitle).origin + session.dropDownArrow);
           },
           menuShown);
     },
     nothingMore, true, true, false, true},
    {"StartUpMessage", noSettings, [](const Session&) { return waitFor([] { return shown("ZorvanMaster"); }, 60); },
     nothingMore, false, true, true},
    {"LanguageQuestion", [](const Session&, CProfileStore& s) { s.writeString("Options", "Language", nullptr); },
     [](const Session&) { return waitFor([] { return shown("Choose your language"); }, 60); },
     [](const Session&) {
       CProfileStore s;
       ASSERT_TRUE(s.open(kPlayerProgramKey));
       EXPECT_EQ(s.getInt("Options", "Language", -1), static_cast<int>(kEnglish)) << "not started in English";
     },
     false},
    {"NewGameQuestion", noSettings,
     [](const Session&) { return waitFor([] { return shown("Zorvan"); }, 60); }, nothingMore, false, false},
    {"Pondering",
     [](const Session&, CProfileStore& s) {
       s.writeInt("Options", "Sound", 1);
       s.writeInt("Options", "Ponder", 1);
       // Each move of the computer is kept as it is played.
       s.writeInt("Options", "Save on each move", 1);
     },
     [](const Session& session) {
       fs::remove(session.autosave);
       // Thinking: Ponder, Permanent analysis, Show computed moves, Chess
       // engine configuration, Play on the current position. The computer's
       // move is heard and kept; then it ponders.
       return menuCommand("alt+t", {"Down", "Down", "Down", "Down"}, [&] { return fs::exists(session.autosave); });
     },
     nothingMore},
};

// Where the arrow of toolbar button `id` stands in the top-level window that
// holds the bar, once the toolkit has given the button its place: the X
// client window the window manager frames.
std::optional<wxPoint> arrowInWindow(const wxToolBar& bar, int id) {
  const int position = bar.GetToolPos(id);
  if (position == wxNOT_FOUND || bar.GTKGetToolbar() == nullptr) return std::nullopt;
  GtkWidget* item = GTK_WIDGET(gtk_toolbar_get_nth_item(bar.GTKGetToolbar(), position));
  if (item == nullptr || !gtk_widget_get_mapped(item)) return std::nullopt;
  GtkAllocation a{};
  gtk_widget_get_allocation(item, &a);
  // A button not yet placed has the toolkit's 1 x 1 placeholder.
  int x = 0, y = 0;
  if (a.width <= 1 || a.height <= 1 ||
      !gtk_widget_translate_coordinates(item, gtk_widget_get_toplevel(item), 0, 0, &x, &y)) {
    return std::nullopt;
  }
  // The arrow ends the button.
  return wxPoint(x + a.width - 6, y + a.height / 2);
}

// Where the arrow of a toolbar drop-down stands in the frame's client
// window, found on a frame of the same settings in this process: the real
// program lays its toolbars out the same way.
std::optional<wxPoint> dropDownArrowInFrame() {
  startEngineServices();
  CMainWindow* frame = test::startProgramRefusingNewGame();
  if (frame == nullptr) return std::nullopt;
  const auto measured = [frame]() -> std::optional<wxPoint> {
    if (!frame->IsShown() || awaitingWindowManager(frame) || !test::serverWindowOf(frame).viewable) return std::nullopt;
    for (const ToolbarShape& shape : kToolbarShapes) {
      const wxToolBar* bar = frame->toolbars().bar(shape.kind);
      if (bar == nullptr || !bar->IsShown()) continue;
      if (const auto arrow = arrowInWindow(*bar, toWxId(kCommandBoardStyle))) return arrow;
    }
    return std::nullopt;
  };
  // The frame lays its bars out again as the window manager frames it: the
  // place is taken once it has held for a while.
  std::optional<wxPoint> arrow;
  int held = 0;
  waitFor([&] {
    const std::optional<wxPoint> now = measured();
    held = now && now == arrow ? held + 1 : 0;
    arrow = now;
    if (held == 0) wxMilliSleep(50);
    return held >= 10;
  });
  frame->Close(true);
  waitFor([] { return mainFrame() == nullptr; });
  return arrow;
}

void writeCommonSettings(CProfileStore& s) {
  s.writeInt("Options", "Language", static_cast<int>(kEnglish));
  s.writeInt("Options", "Sound", 0);
  s.writeInt("Options", "Ponder", 0);
  s.writeInt("Options", "HTSize", 1);
  s.writeInt("Options", "Board size", 1);
  for (const char* window : {"ThinkingWindow", "ClockWindow", "BarGraphWindow", "GameListWindow"})
    s.writeInt("Options", window, 0);
}

// One program from its start to its end: the loop opened, the signal sent.
void closeFromLoop(const LoopRow& row, Session& session, int signal) {
  fs::remove(settingsFilePath(kPlayerProgramKey));
  fs::remove_all(session.files);
  fs::create_directories(session.files);
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    writeCommonSettings(s);
    row.prepare(session, s);
    ASSERT_TRUE(s.close());
  }
  if (row.unreadableSettings) {
    // Larger than any settings file the program writes: it is not read.
    std::ofstream padded(settingsFilePath(kPlayerProgramKey), std::ios::app);
    const std::string line = "; " + std::string(1021, '.') + "\n";
    for (std::uintmax_t written = 0; written <= kLargestSettingsFile; written += line.size()) padded << line;
  }
  fs::remove(session.autosave);
  if (row.gameKept) {
    cc::test::setStartPosition();
    ASSERT_EQ(cc::writeBinaryGame(session.autosave, cc::defaultGameHeader, 7), 0);
  }

  cc::test::ChildProgram program(ZORVANMASTER_PATH, {});
  ASSERT_TRUE(program.started());
  const cc::test::EndedAtLast guard(program);

  if (row.afterTheFrame) {
    ASSERT_TRUE(waitFor([] { return shown(kMainWindowTitle); }, 60)) << "the frame did not show";
    ASSERT_TRUE(row.open(session)) << "the loop did not show";
    // Both are written again by the close.
    fs::remove(session.autosave);
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    s.writeString(kPlacementSection, nullptr, nullptr);
    ASSERT_TRUE(s.close());
  } else {
    ASSERT_TRUE(row.open(session)) << "the loop did not show";
  }
  ASSERT_FALSE(framePlacementStored());
  const auto settingsBefore = fs::file_size(settingsFilePath(kPlayerProgramKey));

  ASSERT_EQ(::kill(program.pid(), signal), 0);
  ASSERT_TRUE(waitFor([&] { return program.ended(); }, 60)) << "the program goes on";
  EXPECT_EQ(program.wait(), 0) << "the program did not end as by its close box";
  EXPECT_TRUE(fs::exists(session.autosave)) << "the game was not kept";
  if (row.unreadableSettings) {
    EXPECT_EQ(fs::file_size(settingsFilePath(kPlayerProgramKey)), settingsBefore)
        << "the settings file it could not read was written over";
  } else {
    EXPECT_TRUE(framePlacementStored()) << "the settings were not stored";
  }
  row.check(session);
}

constexpr const char* kRowVariable = "ZM_TERMINATION_LOOP";

TEST(TerminationSignals, CloseTheProgramAsItsCloseBoxDoesFromEveryLoop) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  // Each kind of loop on a display of its own, a few at once.
  std::vector<test::ManagedDisplay> displays;
  for (const LoopRow& row : kLoopRows) {
    test::ManagedDisplay display;
    display.environment.push_back(std::string(kRowVariable) + "=" + row.name);
    displays.push_back(display);
  }
  const test::TemporaryConfigHome outputs;
  test::runInChildrenUnderWindowManager("TerminationSignalSession.OnTheManagersDisplay", displays, 240, 4,
                                        outputs.path());
}

TEST(TerminationSignalSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the children of TerminationSignals";
  const char* name = std::getenv(kRowVariable);
  ASSERT_NE(name, nullptr);
  const LoopRow* found = nullptr;
  for (const LoopRow& r : kLoopRows) {
    if (name == std::string(r.name)) found = &r;
  }
  ASSERT_NE(found, nullptr) << name;
  const LoopRow& row = *found;
  SCOPED_TRACE(row.name);
  ASSERT_TRUE(test::ensureGuiApp());
  ASSERT_TRUE(waitFor(windowManagerRunning)) << "openbox did not start";
  test::TemporaryConfigHome home;
  const cc::test::GameGuard engine;
  const cc::test::ZobristTablesGuard keys;
  Session session{home.path() / "games", programDataFolder() / cc::kAutosaveFileName, {}};
  fs::create_directories(session.autosave.parent_path());
  // Under the sanitizers the program's own exit reports the toolkit's caches
  // as leaks and fails: it is told of them as the test programs are.
  const fs::path suppressions = home.path() / "leak-suppressions";
  std::ofstream(suppressions) << test::toolkitLeakSuppressions();
  cc::test::EnvironmentVariable leakOptions("LSAN_OPTIONS");
  leakOptions.set("suppressions=" + suppressions.string());

  if (row.dropDown) {
    {
      CProfileStore s;
      ASSERT_TRUE(s.open(kPlayerProgramKey));
      writeCommonSettings(s);
      ASSERT_TRUE(s.close());
    }
    const std::optional<wxPoint> arrow = dropDownArrowInFrame();
    ASSERT_TRUE(arrow.has_value()) << "no drop-down button shown";
    session.dropDownArrow = *arrow;
  }
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    closeFromLoop(row, session, signal);
  }
}

// ---- the close asked once while the search it stopped unwinds

// The program's host, with a search slow to come back once it has been told
// to stop (a deep line on a loaded machine): the first pump after a stop for
// the exit serves the event loop a while longer, as the next pumps of such a
// search would. The signal comes while the computer thinks.
class SlowToStop : public cc::test::ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;

  bool signalled() const { return signalled_; }
  bool held() const { return held_; }

  void pumpMessages() override {
    program().pumpMessages();
    if (!signalled_ && cc::searchView().state == cc::StateComputerMove) {
      signalled_ = true;
      std::raise(SIGTERM);
    }
    if (held_ || cc::searchView().stopReason != cc::StopExit) return;
    held_ = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) {
      program().pumpMessages();
      wxMilliSleep(5);
    }
  }

 private:
  bool signalled_ = false;
  bool held_ = false;
};

// The settings of a program whose computer thinks far longer than the test
// runs, unless stopped; `noBook`: no book answers at once either.
void storeLongThinking(bool noBook) {
  CProfileStore s;
  ASSERT_TRUE(s.open(kPlayerProgramKey));
  writeCommonSettings(s);
  s.writeInt("Options", "TC", cc::TimePerMove);
  s.writeInt("Options", "thinkingTime", 600000);
  if (noBook) {
    s.writeString("Options", "Book1", "none");
    s.writeString("Options", "Book2", "none");
  }
  ASSERT_TRUE(s.close());
}

// The requests to close the main window, and those of them that came while
// a search still ran below: each writes every setting and stops the search.
class CloseRequests : public wxEventFilter {
 public:
  CloseRequests() { wxEvtHandler::AddFilter(this); }
  ~CloseRequests() override { wxEvtHandler::RemoveFilter(this); }
  CloseRequests(const CloseRequests&) = delete;
  CloseRequests& operator=(const CloseRequests&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_CLOSE_WINDOW && event.GetEventObject() == mainFrame()) {
      ++all;
      if (cc::searchView().state != cc::StateIdle) ++whileSearching;
    }
    return Event_Skip;
  }
  int all = 0;
  int whileSearching = 0;
};

TEST(TerminationSignals, AskTheMainWindowToCloseOnceWhileTheSearchItStoppedUnwinds) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  ASSERT_TRUE(test::ensureGuiApp());
  test::TemporaryConfigHome home;
  ASSERT_NO_FATAL_FAILURE(storeLongThinking(false));
  const cc::test::GameGuard engine;
  startEngineServices();
  CMainWindow* frame = test::startProgramRefusingNewGame();
  ASSERT_NE(frame, nullptr);
  {
    const TerminationClose close;
    SlowToStop host(cc::host());
    CloseRequests requests;
    const int play = toWxId(kCommandPlayOnTheCurrentPosition);
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, play));
    EXPECT_TRUE(waitFor([] { return mainFrame() == nullptr; }, 60)) << "the program goes on";
    EXPECT_TRUE(host.signalled()) << "the computer did not think";
    EXPECT_TRUE(host.held()) << "the close did not stop the search";
    EXPECT_EQ(requests.whileSearching, 1) << "asked to close again while the search unwound";
    EXPECT_GE(requests.all, 1);
  }
  EXPECT_TRUE(framePlacementStored()) << "the settings were not stored";
  cc::disableGameFlow();
  cc::installHost(nullptr);
}

// ---- the close asked while a search of each kind runs

// The program's host, which sends the signal at the first pump of a search
// in `state` and counts the search's pumps once the main window was asked
// to close: a search told to stop pumps no more, one that runs on pumps on
// whatever the machine's speed.
class SignalInSearch : public cc::test::ForwardingHost {
 public:
  SignalInSearch(cc::EngineHost& program, cc::ProgramState state, const CloseRequests& requests)
      : ForwardingHost(program), state_(state), requests_(requests) {}

  bool signalled() const { return signalled_; }
  int pumpsAfterTheClose() const { return pumpsAfterTheClose_; }

  void pumpMessages() override {
    if (requests_.all > 0) ++pumpsAfterTheClose_;
    program().pumpMessages();
    if (!signalled_ && cc::searchView().state == state_) {
      signalled_ = true;
      std::raise(SIGTERM);
    }
  }

 private:
  cc::ProgramState state_;
  const CloseRequests& requests_;
  bool signalled_ = false;
  int pumpsAfterTheClose_ = 0;
};

// A search the user starts, told to stop by the close the signal asks for,
// unwinds at once: the program ends as quickly as from any other state.
struct SearchRow {
  const char* name;
  int command;
  cc::ProgramState state;
};

const SearchRow kSearchRows[] = {
    {"ComputerMove", kCommandPlayOnTheCurrentPosition, cc::StateComputerMove},
    {"Hint", kCommandHint, cc::StateHint},
};

class TerminationDuringASearch : public ::testing::TestWithParam<SearchRow> {};

TEST_P(TerminationDuringASearch, EndsTheProgramOnceTheSearchHasUnwound) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  const SearchRow& row = GetParam();
  ASSERT_TRUE(test::ensureGuiApp());
  test::TemporaryConfigHome home;
  ASSERT_NO_FATAL_FAILURE(storeLongThinking(true));
  const cc::test::GameGuard engine;
  startEngineServices();
  CMainWindow* frame = test::startProgramRefusingNewGame();
  ASSERT_NE(frame, nullptr);
  {
    const TerminationClose close;
    CloseRequests requests;
    SignalInSearch host(cc::host(), row.state, requests);
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, toWxId(row.command)));
    EXPECT_TRUE(waitFor([] { return mainFrame() == nullptr; }, 60)) << "the program goes on";
    ASSERT_TRUE(host.signalled()) << row.name << ": the search did not run";
    EXPECT_LE(host.pumpsAfterTheClose(), 1) << row.name << ": the search pumped " << host.pumpsAfterTheClose()
                                            << " times after the close was asked";
  }
  EXPECT_TRUE(framePlacementStored()) << "the settings were not stored";
  cc::disableGameFlow();
  cc::installHost(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachSearch, TerminationDuringASearch, ::testing::ValuesIn(kSearchRows),
                         [](const ::testing::TestParamInfo<SearchRow>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace zm
