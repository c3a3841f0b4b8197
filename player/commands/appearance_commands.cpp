/*
 * Turns the appearance settings into menu rows and carries a changed setting through to the board.
 * Tables pair each command with a value, and templates make from each pair the functions that run,
 * check and, for board sizes, enable its row. A command first writes the frame's settings;
 * relayoutBoard then copies them into the board's style and hands that to the frame. Changes that
 * may enlarge the frame take the longer way, which also measures the frame against the display or
 * moves tool windows aside.
 */
#include "player/commands/appearance_commands.h"

#include <algorithm>
#include <array>
#include <utility>

#include <wx/toolbar.h>

#include "cc_engine/engine_host.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/screen/board_sizes_on_screen.h"
#include "player/screen/screen_area.h"
#include "player/services/window_refresh.h"
#include "player/setup/setup_board.h"
#include "player/text/command_ids.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

constexpr std::uint32_t kLastCycledPieceSet = 8;  // the sets the toolbar offers
constexpr std::uint32_t kOpaque = 255;
constexpr std::uint32_t kTransparent = 128;

// The value is signed so that one table type serves all the families; those with unsigned settings
// cast it in their set function.
struct ValueCommand {
  int command;
  std::int32_t value;
};

constexpr std::array<ValueCommand, 10> kPieceSetCommands = {{
    {kCommandPieceSet1, 1}, {kCommandPieceSet2, 2}, {kCommandPieceSet3, 3}, {kCommandPieceSet4, 4},
    {kCommandPieceSet5, 5}, {kCommandPieceSet6, 6}, {kCommandPieceSet7, 7}, {kCommandPieceSetWestern, 8},
    {kCommandPieceSet9, 9}, {kCommandPieceSet10, 10},
}};

constexpr std::array<ValueCommand, 22> kBoardTypeCommands = {{
    {kCommandBoardStyleGreen, 0}, {kCommandBoardStyleKaki, 1}, {kCommandBoardStyleBlue, 2},
    {kCommandBoardStyleGrey, 3}, {kCommandBoardStylePink, 4}, {kCommandBoardStyleBeige, 5},
    {kCommandBoardStyleWood1, 6}, {kCommandBoardStyleWoodBrown, 7}, {kCommandBoardStyleGreyWall, 8},
    {kCommandBoardStyleRosePaper, 9}, {kCommandBoardStyleSoftGreen, 10}, {kCommandBoardStyleMarbleYellow, 11},
    {kCommandBoardStyleWoodGrey, 12}, {kCommandBoardStyleMarbleGrey, 13}, {kCommandBoardStyleWoodOrange, 14},
    {kCommandBoardStyleWoodBrownLight, 15}, {kCommandBoardStyleLeatherGreen, 16},
    {kCommandBoardStyleMiscBeige, 17}, {kCommandBoardStyleStoneGreen, 18}, {kCommandBoardStyleWoodBeige, 19},
    {kCommandBoardStyleWoodMixed, 20}, {kCommandBoardStyleStoneRed, 21},
}};

constexpr std::array<ValueCommand, 5> kBoardSizeCommands = {{
    {kCommandBoardSize1, 1}, {kCommandBoardSize2, 2}, {kCommandBoardSize3, 3}, {kCommandBoardSize4, 4},
    {kCommandBoardSize5, 5},
}};

constexpr std::array<ValueCommand, 3> kAnimationCommands = {{
    {kCommandAnimationNone, 0}, {kCommandSlowAnimation, 1}, {kCommandFastAnimation, 2},
}};

// ---- what each command changes

void loadPieceSet(CMainWindow& frame, std::uint32_t set) {
  // The setting is written before the layout, because relayoutBoard reads the new value from the
  // settings and not from an argument.
  frame.settings().pieceSet = set;
  relayoutBoard(frame);
  cc::host().updateToolbars();
}

void setBoardType(CMainWindow& frame, std::uint32_t type) {
  frame.settings().boardType = type;
  relayoutBoard(frame);
  // The graph draws on the board's colour.
  refreshTarget(RefreshTarget::EvaluationGraph);
}

void setBoardSize(CMainWindow& frame, std::int32_t size) {
  // A larger board can reach under open tool windows, so this takes the variant that moves them
  // aside.
  frame.settings().boardSize = size;
  relayoutGrowingBoard(frame);
}

// The flag is a reference into the frame's settings, so the relayout that follows already sees the
// flipped value. Any nonzero value counts as set and becomes 0.
void flipped(CMainWindow& frame, std::uint32_t& flag) {
  flag = flag != 0 ? 0 : 1;
  relayoutBoard(frame);
  cc::host().updateToolbars();
}

// ---- rows: one per value of a family, checked while the value is current

struct PieceSets {
  static void set(CMainWindow& f, std::int32_t v) { loadPieceSet(f, static_cast<std::uint32_t>(v)); }
  // Widening to 64 bits lets an unsigned setting be compared with the table's signed value without
  // wrapping: a stored 4294967295 stays that number and does not equal -1.
  static std::int64_t get(const CMainWindow& f) { return f.settings().pieceSet; }
};
struct BoardTypes {
  static void set(CMainWindow& f, std::int32_t v) { setBoardType(f, static_cast<std::uint32_t>(v)); }
  static std::int64_t get(const CMainWindow& f) { return f.settings().boardType; }
};
struct BoardSizes {
  static void set(CMainWindow& f, std::int32_t v) { setBoardSize(f, v); }
  static std::int64_t get(const CMainWindow& f) { return f.settings().boardSize; }
  // Only the sizes whose frame fits the screen are offered.
  static bool offered(const CMainWindow& f, std::int32_t v) { return boardSizeOffered(f, v); }
};
struct AnimationSpeeds {
  static void set(CMainWindow& f, std::int32_t v) {
    f.settings().animationSpeed = static_cast<std::uint32_t>(v);
    relayoutBoard(f);  // the board reads the speed from its style when a piece slides
  }
  static std::int64_t get(const CMainWindow& f) { return f.settings().animationSpeed; }
};

// Table and index are template arguments, so each row gets a plain function of its own whose
// address fits the menu row without any captured state. For kBoardSizeCommands and index 2 it sets
// size 3.
template <class Family, const auto& Table, std::size_t I>
void runValue(CMainWindow& frame) {
  Family::set(frame, Table[I].value);
}

template <class Family, const auto& Table, std::size_t I>
bool valueChecked(const CMainWindow& frame) {
  return Family::get(frame) == Table[I].value;
}

template <class Family, const auto& Table, std::size_t I>
bool valueOffered(const CMainWindow& frame) {
  return Family::offered(frame, Table[I].value);
}

// Families that offer only some of their values say which.
template <class Family, const auto& Table, std::size_t I>
constexpr auto offeredCheck() -> bool (*)(const CMainWindow&) {
  // The address is taken only in this branch, so valueOffered is never instantiated for a family
  // that has no offered function; such a family's rows carry a null check instead.
  if constexpr (requires(const CMainWindow& f) { Family::offered(f, 0); }) {
    return &valueOffered<Family, Table, I>;
  } else {
    return nullptr;
  }
}

template <class Family, const auto& Table, std::size_t... I>
constexpr auto valueRows(std::index_sequence<I...>) {
  return std::array<MenuCommand, sizeof...(I)>{MenuCommand{Table[I].command, &runValue<Family, Table, I>,
                                                           offeredCheck<Family, Table, I>(),
                                                           &valueChecked<Family, Table, I>}...};
}

// The index sequence comes from the table's own size, so a pair added to a table gets its row
// without a change here.
template <class Family, const auto& Table>
constexpr auto valueRows() {
  return valueRows<Family, Table>(std::make_index_sequence<Table.size()>());
}

constexpr std::array kOtherRows = {
    MenuCommand{kCommandVerticalSymmetry, [](CMainWindow& f) { flipped(f, f.settings().rotation); }, nullptr,
                [](const CMainWindow& f) { return f.settings().rotation != 0; }},
    MenuCommand{kCommandHorizontalSymmetry, [](CMainWindow& f) { flipped(f, f.settings().symmetry); },
                nullptr, [](const CMainWindow& f) { return f.settings().symmetry != 0; }},
    MenuCommand{kCommandAnimationUseTransparency,
                [](CMainWindow& f) {
                  f.settings().alphaFactor = toggledAlphaFactor(f.settings().alphaFactor);
                  relayoutBoard(f);
                },
                nullptr, [](const CMainWindow& f) { return transparencyChecked(f.settings().alphaFactor); }},
    MenuCommand{kCommandPiecesStyle,
                [](CMainWindow& f) { loadPieceSet(f, nextPieceSet(f.settings().pieceSet)); }},
    MenuCommand{kCommandBoardStyle,
                [](CMainWindow& f) { setBoardType(f, nextBoardType(f.settings().boardType)); }},
    MenuCommand{kCommandNextBoardSize,
                [](CMainWindow& f) { setBoardSize(f, nextOfferedBoardSize(f, f.settings().boardSize)); }},
};

// Copies the parts one behind the other; the comma fold runs left to right, so each part starts
// where the one before it ended. With 10, 22, 5, 3 and 6 rows the parts start at 0, 10, 32, 37 and
// 40, and the result holds 46.
template <std::size_t... N>
constexpr auto joined(const std::array<MenuCommand, N>&... parts) {
  std::array<MenuCommand, (N + ...)> out{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return out;
}

constexpr auto kRows = joined(valueRows<PieceSets, kPieceSetCommands>(),
                              valueRows<BoardTypes, kBoardTypeCommands>(),
                              valueRows<BoardSizes, kBoardSizeCommands>(),
                              valueRows<AnimationSpeeds, kAnimationCommands>(), kOtherRows);

}  // namespace

std::uint32_t nextPieceSet(std::uint32_t set) {
  // 7 goes to 8 and 8 back to 1; 0, 9 and 10 also go to 1.
  return set >= 1 && set < kLastCycledPieceSet ? set + 1 : 1;
}

std::uint32_t nextBoardType(std::uint32_t type) {
  return type < static_cast<std::uint32_t>(kLastBoardType) ? type + 1 : 0;
}

std::int32_t nextBoardSize(std::int32_t size) {
  // This steps by range alone; whether a size fits the display is asked in nextOfferedBoardSize.
  return size >= kSmallestBoardSize && size < kLargestBoardSize ? size + 1 : kSmallestBoardSize;
}

std::uint32_t toggledAlphaFactor(std::uint32_t alpha) { return alpha == kOpaque ? kTransparent : kOpaque; }

bool transparencyChecked(std::uint32_t alpha) { return alpha == kTransparent; }

// Works on a copy of the canvas's style, so a size can be measured without showing it. The canvas
// must exist; boardSizeOffered checks that before it calls.
PixelSize frameSizeWithBoard(const CMainWindow& frame, int size) {
  BoardStyle style = frame.boardCanvas()->style();
  style.boardSize = size;
  const BoardGeometry board = boardGeometry(style, 0);
  PixelSize client = boardAreaOf(board);
  // The toolbars stand above the board, each as high as its buttons make
  // it (a fixed allowance for them left the coordinates' band of a Chinese
  // board below the screen), and may be wider than a small board.
  for (const ToolbarShape& shape : kToolbarShapes) {
    const wxToolBar* bar = frame.toolbars().bar(shape.kind);
    // Visibility is asked for the size being measured, not the one on screen, as a toolbar's
    // showing can depend on the board size.
    if (bar == nullptr || !toolbarVisible(shape.kind, size, style.gameToolbarShown, style.designToolbarShown))
      continue;
    const wxSize best = bar->GetBestSize();
    // The bars are stacked, so heights add up while only the widest counts: a 400 by 460 board
    // area under bars of 420 by 30 and 300 by 30 needs 420 by 520.
    client.width = std::max(client.width, best.x);
    client.height += best.y;
  }
  return frameSizeAround(frame, client);
}

bool boardSizeOffered(const CMainWindow& frame, int size) {
  const BoardCanvas* canvas = frame.boardCanvas();
  // The smallest size is accepted without measuring, so there is a size to fall back on even when
  // none fits the display.
  if (canvas == nullptr || size <= kSmallestBoardSize) return true;
  return frameSizeFitsDisplay(frame, frameSizeWithBoard(frame, size));
}

int nextOfferedBoardSize(const CMainWindow& frame, int size) {
  // Sizes that do not fit are passed over, not treated as the end. From 3, with neither 4 nor 5
  // fitting, the loop runs out and the cycle returns to the smallest.
  for (int next = size + 1; next <= kLargestBoardSize; ++next) {
    if (next >= kSmallestBoardSize && boardSizeOffered(frame, next)) return next;
  }
  return kSmallestBoardSize;
}

void relayoutBoard(CMainWindow& frame) {
  BoardCanvas* canvas = frame.boardCanvas();
  // Without a canvas the changed settings just stay stored, and a later call picks them up.
  if (canvas == nullptr) return;
  const FrameSettings& s = frame.settings();
  // Starting from the canvas's present style keeps the fields that are not assigned below.
  BoardStyle style = canvas->style();
  style.pieceSet = static_cast<int>(s.pieceSet);
  style.boardType = static_cast<int>(s.boardType);
  style.boardSize = s.boardSize;
  style.rotation = s.rotation != 0;
  style.symmetry = s.symmetry != 0;
  style.animationSpeed = static_cast<int>(s.animationSpeed);
  style.alphaFactor = static_cast<int>(s.alphaFactor);
  style.setupMode = frame.setupMode();
  canvas->scene().piecesToAdd = piecesToAdd();
  frame.applyBoardStyle(style);
}

void relayoutGrowingBoard(CMainWindow& frame) {
  // Both rectangles describe the frame before it grows, so they must be read before the relayout,
  // which may resize it.
  const wxRect before = outerRectOf(frame);
  const wxRect clearBefore = frame.keptClearOnScreen();
  relayoutBoard(frame);
  // Owned by the frame, the tool windows cannot go behind it; the board's
  // squares must stay clear, and in setup its palette and buttons too.
  moveToolWindowsOffGrownOwner(frame.toolWindows(), &frame, before, clearBefore, frame.setupMode());
}

void growFrameWith(CMainWindow& frame, const std::function<void()>& change) {
  const wxRect before = outerRectOf(frame);
  const wxRect clearBefore = frame.keptClearOnScreen();
  // The change has to come before the size test, which measures the toolbars and style as the
  // change leaves them.
  change();
  int size = frame.settings().boardSize;
  while (size > kSmallestBoardSize && !boardSizeOffered(frame, size)) --size;
  // When the size stands, no layout is done here, so the change itself must bring its effect to
  // the board. If 5 and 4 no longer fit but 3 does, 3 is stored in the settings and laid out.
  if (size != frame.settings().boardSize) {
    frame.settings().boardSize = size;
    relayoutBoard(frame);
  }
  moveToolWindowsOffGrownOwner(frame.toolWindows(), &frame, before, clearBefore, frame.setupMode());
}

MenuCommandTable appearanceCommands() { return kRows; }

}  // namespace zm
