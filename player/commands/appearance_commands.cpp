#include "player/commands/appearance_commands.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cc_engine/engine_host.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/commands/board_size_fit.h"
#include "player/main_window.h"
#include "player/services/window_refresh.h"
#include "player/setup/setup_board.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

constexpr std::uint32_t kLastCycledPieceSet = 8;  // the sets the toolbar offers
constexpr std::uint32_t kOpaque = 255;
constexpr std::uint32_t kTransparent = 128;

struct ValueCommand {
  int command;
  std::int32_t value;
};

constexpr std::array<ValueCommand, 10> kPieceSetCommands = {{
    {40142, 1}, {40143, 2}, {40144, 3}, {40145, 4}, {40146, 5},
    {40147, 6}, {40148, 7}, {40149, 8}, {40150, 9}, {40192, 10},
}};

constexpr std::array<ValueCommand, 22> kBoardTypeCommands = {{
    {40158, 0},  {40159, 1},  {40165, 2},  {40182, 3},  {40242, 4},  {40244, 5},
    {40152, 6},  {40153, 7},  {40154, 8},  {40155, 9},  {40156, 10}, {40157, 11},
    {40160, 12}, {40161, 13}, {40162, 14}, {40163, 15}, {40164, 16}, {40227, 17},
    {40229, 18}, {40231, 19}, {40234, 20}, {40235, 21},
}};

constexpr std::array<ValueCommand, 5> kBoardSizeCommands = {{
    {40021, 1}, {40022, 2}, {40203, 3}, {40236, 4}, {40240, 5},
}};

constexpr std::array<ValueCommand, 3> kAnimationCommands = {{
    {40080, 0}, {40082, 1}, {40081, 2},
}};

constexpr int kCommandRotation = 40004;
constexpr int kCommandSymmetry = 40141;
constexpr int kCommandTransparency = 40118;

// ---- what each command changes

void loadPieceSet(CMainWindow& frame, std::uint32_t set) {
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
  frame.settings().boardSize = size;
  relayoutGrowingBoard(frame);
}

void flipped(CMainWindow& frame, std::uint32_t& flag) {
  flag = flag != 0 ? 0 : 1;
  relayoutBoard(frame);
  cc::host().updateToolbars();
}

// ---- rows: one per value of a family, checked while the value is current

struct PieceSets {
  static void set(CMainWindow& f, std::int32_t v) { loadPieceSet(f, static_cast<std::uint32_t>(v)); }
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
  static bool offered(const CMainWindow& f, std::int32_t v) { return boardSizeFitsDisplay(f, v); }
};
struct AnimationSpeeds {
  static void set(CMainWindow& f, std::int32_t v) {
    f.settings().animationSpeed = static_cast<std::uint32_t>(v);
    relayoutBoard(f);  // the board reads the speed from its style when a piece slides
  }
  static std::int64_t get(const CMainWindow& f) { return f.settings().animationSpeed; }
};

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

template <class Family, const auto& Table>
constexpr auto valueRows() {
  return valueRows<Family, Table>(std::make_index_sequence<Table.size()>());
}

constexpr std::array kOtherRows = {
    MenuCommand{kCommandRotation, [](CMainWindow& f) { flipped(f, f.settings().rotation); }, nullptr,
                [](const CMainWindow& f) { return f.settings().rotation != 0; }},
    MenuCommand{kCommandSymmetry, [](CMainWindow& f) { flipped(f, f.settings().symmetry); }, nullptr,
                [](const CMainWindow& f) { return f.settings().symmetry != 0; }},
    MenuCommand{kCommandTransparency,
                [](CMainWindow& f) {
                  f.settings().alphaFactor = toggledAlphaFactor(f.settings().alphaFactor);
                  relayoutBoard(f);
                },
                nullptr, [](const CMainWindow& f) { return transparencyChecked(f.settings().alphaFactor); }},
    MenuCommand{kCommandNextPieceSet, [](CMainWindow& f) { loadPieceSet(f, nextPieceSet(f.settings().pieceSet)); }},
    MenuCommand{kCommandNextBoardType,
                [](CMainWindow& f) { setBoardType(f, nextBoardType(f.settings().boardType)); }},
    MenuCommand{kCommandNextBoardSize,
                [](CMainWindow& f) { setBoardSize(f, nextFittingBoardSize(f, f.settings().boardSize)); }},
};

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
  return set >= 1 && set < kLastCycledPieceSet ? set + 1 : 1;
}

std::uint32_t nextBoardType(std::uint32_t type) {
  return type < static_cast<std::uint32_t>(kLastBoardType) ? type + 1 : 0;
}

std::int32_t nextBoardSize(std::int32_t size) {
  return size >= kSmallestBoardSize && size < kLargestBoardSize ? size + 1 : kSmallestBoardSize;
}

std::uint32_t toggledAlphaFactor(std::uint32_t alpha) { return alpha == kOpaque ? kTransparent : kOpaque; }

bool transparencyChecked(std::uint32_t alpha) { return alpha == kTransparent; }

void relayoutBoard(CMainWindow& frame) {
  BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr) return;
  const FrameSettings& s = frame.settings();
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
  const wxRect before = frame.GetRect();
  relayoutBoard(frame);
  // Owned by the frame, the tool windows cannot go behind it.
  moveToolWindowsOffGrownOwner(frame.toolWindows(), &frame, before);
}

MenuCommandTable appearanceCommands() { return kRows; }

}  // namespace zm
