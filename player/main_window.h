// ZorvanMaster's main frame: the board window with the menu bar of the
// current language. Handlers only dispatch to functions tests can call.
#pragma once

#include <wx/frame.h>

#include "player/frame/frame_settings.h"

namespace zm {

class BoardCanvas;

inline constexpr const char* kMainWindowTitle = "ZorvanMaster 2.8.1";
inline constexpr const char* kMainWindowPlacementName = "MainWindow";

// Command numbers the frame handles itself.
inline constexpr int kCommandExit = 111;
inline constexpr int kCommandAbout = 112;
inline constexpr int kCommandSmallBoard = 40183;

// Switches the interface language for a language command; false for any other
// command or when the language is already current.
bool applyLanguageCommand(int command);

// A fixed-size frame: the board decides its size.
inline constexpr long kMainWindowStyle = wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX);

class CMainWindow : public wxFrame {
 public:
  // Reads every stored setting, hands the engine its options and builds its
  // tables, starts the outside endgame library when there is one, and opens
  // the frame where it was left.
  CMainWindow();
  ~CMainWindow() override;

  // The frame's settings as read at start and changed by the commands since.
  FrameSettings& settings() { return settings_; }
  const FrameSettings& settings() const { return settings_; }

  // Stores the placements of the open tool windows and of the frame, then
  // every "Options" value. Runs before any window is destroyed.
  void saveAllSettings();

  // Game time with an increment on the game clock, shown on the clocks.
  void setGameTimeControl(std::uint32_t minutes, std::uint32_t seconds, std::uint32_t increment);

  // Replaces the menu bar by the current language's (none for an index that
  // is no language) and sets the title.
  void setTitleAndMenu();

  BoardCanvas* boardCanvas() const { return boardCanvas_; }

 private:
  void onCommand(wxCommandEvent& event);
  void onUpdateCommand(wxUpdateUIEvent& event);
  void onClose(wxCloseEvent& event);

  FrameSettings settings_;

  BoardCanvas* boardCanvas_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// The program's one main frame while it exists, else null; the services and
// the engine's game flow reach the frame through it.
extern CMainWindow* mainWindow;

}  // namespace zm
