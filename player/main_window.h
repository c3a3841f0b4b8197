// ZorvanMaster's main frame: the board window with the menu bar of the
// current language. Handlers only dispatch to functions tests can call.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <filesystem>


#include "cc_engine/records/open_game_result.h"
#include "player/database/database_browser.h"
#include "player/frame/auto_replay.h"
#include "player/frame/first_game.h"
#include "player/frame/frame_settings.h"
#include "player/frame/tool_windows.h"
#include "player/frame/toolbars.h"
#include "player/setup/setup_session.h"

namespace zm {

class BoardCanvas;
struct BoardStyle;

inline constexpr const char* kMainWindowPlacementName = "MainWindow";

// Switches the interface language for a language command; false for any other
// command or when the language is already current.
bool applyLanguageCommand(int command);

class CMainWindow;

// What the frame hands on to the floors above it, which the program's start
// (and a test) gives it: its menu and toolbar commands, the input of its
// board, the opening of a tool window, the end of a setup and the notice of
// a game file that did not open.
struct FrameCommands {
  bool (*run)(CMainWindow& frame, int command) = nullptr;
  bool (*enabled)(const CMainWindow& frame, int command) = nullptr;
  bool (*checked)(const CMainWindow& frame, int command) = nullptr;
  bool (*openToolWindow)(CMainWindow& frame, ToolWindow kind) = nullptr;
  void (*installBoardInput)(CMainWindow& frame) = nullptr;
  void (*cancelSetup)(CMainWindow& frame) = nullptr;
  // Why a game file did not open, said as the load command says it.
  void (*showLoadFailure)(CMainWindow& frame, const std::filesystem::path& path, cc::OpenGameResult result) = nullptr;
  // A file of several games opened at its first, said as the load command says it.
  void (*showSeveralGames)(CMainWindow& frame, const std::filesystem::path& path, int games) = nullptr;
  // The board's keys, pressed on the board or on a tool window that passes
  // them on; true when one was taken.
  bool (*boardKey)(CMainWindow& frame, int keyCode) = nullptr;
};

// A fixed-size frame: the board decides its size.
inline constexpr long kMainWindowStyle = wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX);

class CMainWindow : public wxFrame {
 public:
  // Reads every stored setting, hands the engine its options and builds its
  // tables, starts the outside endgame library when there is one, loads the
  // books, sets up the start position, builds the toolbars and opens the
  // frame where it was left.
  explicit CMainWindow(const FrameCommands& commands);
  ~CMainWindow() override;

  // Once the frame is shown: reopens the tool windows that were open at the
  // last close, opens the first game and starts the one-second timer, last,
  // so that no tick finds the frame half made.
  void startUp(const FirstGameRequest& request);

  // One second of the frame's life: the running turn's time, the clocks and
  // the thinking window, the automatic replay and the arrows of the moves the
  // engine is computing.
  void timerTick();
  bool timerRunning() const { return timer_.IsRunning(); }

  AutoReplay& autoReplay() { return autoReplay_; }
  const AutoReplay& autoReplay() const { return autoReplay_; }

  // The two toolbar switches of the Preferences menu; each switches only its
  // own toolbar.
  bool gameToolbarShown() const { return gameToolbarShown_; }
  bool designToolbarShown() const { return designToolbarShown_; }
  void toggleGameToolbar();
  void toggleDesignToolbar();
  const FrameToolbars& toolbars() const { return toolbars_; }

  // Lays the board and the toolbars out again after a change of the frame's
  // settings (board size, style, orientation): the toolbar pair of the board
  // size, the board, the frame's size.
  void relayout();
  // The same with the board drawn as `style` says (a setup, say).
  void applyBoardStyle(const BoardStyle& style);
  // Buttons enabled and checked from the commands' update handlers now.
  void updateToolbars();
  // Both clock windows, when open, turned as the board is.
  void refreshClocks();

  // Asks "New Game ?" and starts one on Yes.
  void offerNewGame();
  // Replays the next stored move, as the replay command does.
  void replayOneMove();

  // The frame's settings as read at start and changed by the commands since.
  FrameSettings& settings() { return settings_; }
  const FrameSettings& settings() const { return settings_; }

  // Stores the placements of the open tool windows, closes the database
  // browser, stores the frame's placement, then every "Options" value. Runs
  // before any window is destroyed.
  void saveAllSettings();

  // Game time with an increment on the game clock, shown on the clocks.
  void setGameTimeControl(std::uint32_t minutes, std::uint32_t seconds, std::uint32_t increment);

  // Replaces the menu bar by the current language's (none for an index that
  // is no language), puts every open window's texts (tool windows, the
  // database browser, the toolbars' drop-down menus) in it and sets the title.
  void setTitleAndMenu();
  // The same once the command running now has returned (the menu bar that
  // sent it is still in use), and not later: also while a search runs.
  void setTitleAndMenuAfterCommand();

  BoardCanvas* boardCanvas() const { return boardCanvas_; }

  // The tool windows and the database browser the frame owns: what is open
  // of them, and where the openers put a new one. They go with the frame.
  ToolWindowSet& toolWindows() { return toolWindows_; }
  const ToolWindowSet& toolWindows() const { return toolWindows_; }
  DatabaseBrowserSlot& databaseBrowser() { return databaseBrowser_; }
  const DatabaseBrowserSlot& databaseBrowser() const { return databaseBrowser_; }

  // On the screen, what no tool window is put over: the board's squares, and
  // in setup the whole frame, whose palette and buttons must stay clear.
  wxRect keptClearOnScreen() const;

  // Setup mode, with the game set aside while a position is composed.
  SetupSession& setupSession() { return setupSession_; }
  bool setupMode() const { return setupSession_.active(); }

 private:
  void onCommand(wxCommandEvent& event);
  void onUpdateCommand(wxUpdateUIEvent& event);
  void onClose(wxCloseEvent& event);
  void onTimer(wxTimerEvent& event);

  FrameCommands commands_;
  FrameSettings settings_;

  BoardCanvas* boardCanvas_ = nullptr;
  FrameToolbars toolbars_;
  bool gameToolbarShown_ = true;
  bool designToolbarShown_ = true;
  AutoReplay autoReplay_;
  wxTimer timer_;
  SetupSession setupSession_;
  ToolWindowSet toolWindows_;
  DatabaseBrowserSlot databaseBrowser_;

  wxDECLARE_EVENT_TABLE();
};

// The program's one main frame while it exists, else null: the way to the
// frame for what runs outside its windows (the engine's host services, the
// steps of its game flow), which no caller can hand the frame to.
CMainWindow* mainFrame();

}  // namespace zm
