// The frame's four toolbars: a game and a design toolbar in a large form for
// the larger boards and a small form for the smallest, two of them visible at
// a time by the board size and the two "shown" switches. Four buttons of the
// design toolbars open small menus from their arrows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <wx/string.h>

#include "player/text/command_ids.h"

class wxMenu;
class wxSizer;
class wxToolBar;
class wxWindow;

namespace zm {

enum class ToolbarKind { LargeGame, LargeDesign, SmallGame, SmallDesign };
inline constexpr int kToolbarCount = 4;

// A separator in a button list.
inline constexpr int kToolbarSeparator = 0;

struct ToolbarShape {
  ToolbarKind kind;
  int images;  // bitmap strip of the buttons' pictures, left to right
  int imageWidth;
  int imageHeight;
  std::span<const int> buttons;  // commands, left to right
};

inline constexpr int kGameToolbarButtons[] = {
    kCommandNewGame, kCommandLoadGame, kCommandSaveGame, kToolbarSeparator, kCommandTakeBackAll,
    kCommandTakeBack1Move, kCommandReplay1Move, kCommandReplayAll, kCommandAutomaticReplay, kToolbarSeparator,
    kCommandPlayOnTheCurrentPosition, kCommandNextBestMove, kToolbarSeparator, kCommandLevelInfinite,
};
inline constexpr int kDesignToolbarButtons[] = {
    kCommandVerticalSymmetry, kCommandHorizontalSymmetry, kToolbarSeparator, kCommandPiecesStyle,
    kCommandBoardStyle, kCommandNextBoardSize, kCommandNextLanguage, kToolbarSeparator, kCommandStopThinking,
    kToolbarSeparator, kCommandNoComputerMode, kToolbarSeparator, kCommandHint,
};

inline constexpr std::array<ToolbarShape, kToolbarCount> kToolbarShapes = {{
    {ToolbarKind::LargeGame, 229, 32, 32, kGameToolbarButtons},
    {ToolbarKind::LargeDesign, 227, 32, 32, kDesignToolbarButtons},
    {ToolbarKind::SmallGame, 206, 16, 15, kGameToolbarButtons},
    {ToolbarKind::SmallDesign, 207, 16, 15, kDesignToolbarButtons},
}};

// The board size from which the large pair is shown.
inline constexpr int kLargeToolbarBoardSize = 2;

// Whether a toolbar shows at a board size with the two switches.
bool toolbarVisible(ToolbarKind kind, int boardSize, bool gameShown, bool designShown);

// The buttons with an arrow that opens a menu: pieces, board style, board
// size and languages.
bool hasDropDownMenu(int command);

// The tooltip of a toolbar button.
wxString toolbarTooltip(int command);

// One line of a drop-down menu; popups and their End bracket a submenu.
struct DropDownEntry {
  enum Kind : std::uint8_t { Item, Popup, End, Separator } kind;
  int command;        // items only
  const char* label;  // UTF-8
};

// The menu of a drop-down button in a language; empty for any other button.
std::span<const DropDownEntry> dropDownEntries(int button, std::uint32_t language);
// The same as a menu (the caller owns it); null for any other button.
wxMenu* buildDropDownMenu(int button, std::uint32_t language);

// The four toolbars of a frame, built once with the frame.
class FrameToolbars {
 public:
  // Builds them as hidden children of `frame`, stacked at the top of
  // `column`; false when one of them cannot be made or lacks its pictures.
  bool create(wxWindow* frame, wxSizer& column, std::uint32_t language);

  wxToolBar* bar(ToolbarKind kind) const { return bars_[static_cast<std::size_t>(kind)]; }

  // Shows the pair of the board size by the switches and hides the rest.
  void show(int boardSize, bool gameShown, bool designShown);
  // New drop-down menus, in the language's texts. While one of them is
  // shown, they are replaced only once it has closed.
  void setLanguage(std::uint32_t language);
  // Whether a drop-down menu is shown, its command running or not.
  bool dropDownShown() const { return shownDropDowns_ > 0; }
  // Buttons enabled and checked as the commands' update handlers say, now:
  // the update events do not run while a search pumps the messages.
  void updateStates();

 private:
  class Bar;

  // A drop-down menu has closed and its popup has returned.
  void dropDownClosed(wxToolBar& bar);

  std::array<wxToolBar*, kToolbarCount> bars_{};
  wxSizer* column_ = nullptr;
  int shownDropDowns_ = 0;
  std::optional<std::uint32_t> waitingLanguage_;
};

}  // namespace zm
