// The tool windows as the main frame sees them: one row per kind, which names
// its placement and its "open at start" flag, its item in the Windows menu and
// its turn when the frame stores its settings; and the set of open windows the
// frame owns. A tool window enters its slot when it is created and leaves it
// from its close request on; the frame stores the placements of the open ones
// and the flags when it saves its settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>

#include "player/text/command_ids.h"

class wxTopLevelWindow;

namespace zm {

// In the order the frame reopens them at start-up.
enum class ToolWindow {
  Comment,
  Thinking,
  Log,
  Clock,
  MiniClock,
  EvaluationGraph,
  MoveList,
  GameStatus,
  Count,  // no window: how many kinds there are
};
inline constexpr int kToolWindowCount = static_cast<int>(ToolWindow::Count);

struct ToolWindowRow {
  ToolWindow window;
  const char* placement;    // in "Windows placement"
  const char* optionsFlag;  // in "Options": 1 when the window was open at close
  int openByDefault;        // the flag's value before it was ever stored
  int command;              // its item in the Windows menu
  int placementTurn;        // where its placement comes among those the frame stores
  int flagTurn;             // where its flag comes among those the frame writes
  int icon;                 // its icon: the dialogs' own, or the program's
};

// Whether a table of one line per kind holds its lines in the enum's order
// (the kind of each line named by `kind`), so that a kind's line is found at
// its index; with a size check, a line left out or put in another's place
// fails to compile.
template <typename Line, std::size_t N>
constexpr bool inToolWindowOrder(const Line (&lines)[N], ToolWindow Line::*kind) {
  for (std::size_t at = 0; at < N; ++at) {
    if (static_cast<std::size_t>(lines[at].*kind) != at) return false;
  }
  return true;
}

// The windows made of fields and texts carry the tool dialogs' icon, the
// ones that draw a picture or list the moves the program's.
inline constexpr int kToolDialogIcon = 31235;
inline constexpr int kProgramWindowIcon = 31234;

// One row per kind, in the enum's order; the checks below refuse a missing,
// extra or misplaced row, and turns that skip or repeat a place.
inline constexpr ToolWindowRow kToolWindowRows[] = {
    {ToolWindow::Comment, "Comment", "CommentsWindow", 0, kCommandComments, 3, 7, kToolDialogIcon},
    {ToolWindow::Thinking, "Reflexion", "ThinkingWindow", 1, kCommandThinking, 0, 1, kToolDialogIcon},
    {ToolWindow::Log, "Logs", "LogsWindow", 0, kCommandLogs, 1, 0, kToolDialogIcon},
    {ToolWindow::Clock, "Clock", "ClockWindow", 1, kCommandClock, 5, 2, kProgramWindowIcon},
    {ToolWindow::MiniClock, "MiniClockWindow", "MiniClockWindow", 0, kCommandMiniClock, 4, 3, kToolDialogIcon},
    {ToolWindow::EvaluationGraph, "BarGraph", "BarGraphWindow", 1, kCommandEvaluationBarGraph, 7, 4,
     kProgramWindowIcon},
    {ToolWindow::MoveList, "Liste", "GameListWindow", 1, kCommandGameList, 6, 5, kProgramWindowIcon},
    {ToolWindow::GameStatus, "Game status", "GameStatusWindow", 0, kCommandGameStatus, 2, 6, kToolDialogIcon},
};

namespace tool_window_rows {

constexpr bool turnsArePlaces(int ToolWindowRow::*turn) {
  std::array<bool, kToolWindowCount> taken{};
  for (const ToolWindowRow& row : kToolWindowRows) {
    const int t = row.*turn;
    if (t < 0 || t >= kToolWindowCount || taken[static_cast<std::size_t>(t)]) return false;
    taken[static_cast<std::size_t>(t)] = true;
  }
  return true;
}

// Whether no two rows hold the same `field`: two kinds on one menu item, one
// stored placement or one "open at start" flag would open, place or reopen
// each other's window.
template <typename Field>
constexpr bool rowsDiffer(Field ToolWindowRow::*field) {
  const auto same = [](Field a, Field b) {
    if constexpr (std::is_same_v<Field, const char*>) {
      return std::string_view(a) == std::string_view(b);
    } else {
      return a == b;
    }
  };
  for (std::size_t i = 0; i < std::size(kToolWindowRows); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (same(kToolWindowRows[i].*field, kToolWindowRows[j].*field)) return false;
    }
  }
  return true;
}

constexpr std::array<ToolWindow, kToolWindowCount> inTurn(int ToolWindowRow::*turn) {
  std::array<ToolWindow, kToolWindowCount> order{};
  for (const ToolWindowRow& row : kToolWindowRows) order[static_cast<std::size_t>(row.*turn)] = row.window;
  return order;
}

}  // namespace tool_window_rows

static_assert(std::size(kToolWindowRows) == static_cast<std::size_t>(kToolWindowCount),
              "one row per tool window kind");
static_assert(inToolWindowOrder(kToolWindowRows, &ToolWindowRow::window), "the rows follow the enum's order");
static_assert(tool_window_rows::rowsDiffer(&ToolWindowRow::command), "each kind its own menu item");
static_assert(tool_window_rows::rowsDiffer(&ToolWindowRow::placement), "each kind its own stored placement");
static_assert(tool_window_rows::rowsDiffer(&ToolWindowRow::optionsFlag), "each kind its own open-at-start flag");
static_assert(tool_window_rows::turnsArePlaces(&ToolWindowRow::placementTurn), "placement turns 0..count-1, once each");
static_assert(tool_window_rows::turnsArePlaces(&ToolWindowRow::flagTurn), "flag turns 0..count-1, once each");

// The order the frame stores the open windows' placements in.
inline constexpr std::array<ToolWindow, kToolWindowCount> kPlacementSaveOrder =
    tool_window_rows::inTurn(&ToolWindowRow::placementTurn);

// The order the frame writes the windows' "open at start" flags in.
inline constexpr std::array<ToolWindow, kToolWindowCount> kFlagSaveOrder =
    tool_window_rows::inTurn(&ToolWindowRow::flagTurn);

constexpr const ToolWindowRow& toolWindowRow(ToolWindow window) {
  return kToolWindowRows[static_cast<std::size_t>(window)];
}

// The open tool windows, one at most of each kind. The main frame holds its
// set; a window of the set that is still open when the set goes is
// disconnected and destroyed with it.
class ToolWindowSet {
 public:
  // What outlives the set (a window's handlers, a refresh put off until a
  // search has unwound) holds this: it reads null once the set is gone.
  using Handle = std::shared_ptr<ToolWindowSet*>;

  ToolWindowSet() = default;
  ToolWindowSet(const ToolWindowSet&) = delete;
  ToolWindowSet& operator=(const ToolWindowSet&) = delete;
  ~ToolWindowSet();

  // The open window of a kind, or null.
  wxTopLevelWindow* open(ToolWindow kind) const { return slots_[slotOf(kind)].window; }
  bool isOpen(ToolWindow kind) const { return open(kind) != nullptr; }
  // The open window of a window class (each names its kind), or null.
  template <class W>
  W* find() const {
    return static_cast<W*>(open(W::kKind));
  }

  // A new window takes the slot of its kind; `disconnect` cuts it from what
  // feeds it when it leaves, `relabel` puts its texts in the current language.
  void enter(ToolWindow kind, wxTopLevelWindow* window, std::function<void()> disconnect,
             std::function<void()> relabel = {});
  // Empties the slot and disconnects the window, when `window` is the one in it.
  void leave(ToolWindow kind, const wxTopLevelWindow* window);

  // Retitles every open window, and relabels its fields, in the current
  // language; closed windows take the language when they are next opened.
  void relabel() const;

  // An open window hidden while the main frame needs the room it stood in
  // (setup's palette), to be shown again after; a window that leaves its
  // slot is forgotten.
  // One put aside for want of room clear of the board (or before it was ever
  // shown) comes back only where it is clear of it; one put aside for setup
  // comes back where it stood.
  void putAside(ToolWindow kind, bool forTheBoard = false) {
    slots_[slotOf(kind)].putAside = open(kind) != nullptr;
    slots_[slotOf(kind)].forTheBoard = forTheBoard && open(kind) != nullptr;
  }
  bool isPutAside(ToolWindow kind) const { return slots_[slotOf(kind)].putAside; }
  bool isPutAsideForTheBoard(ToolWindow kind) const { return slots_[slotOf(kind)].forTheBoard; }
  void takeBack(ToolWindow kind) { slots_[slotOf(kind)].putAside = slots_[slotOf(kind)].forTheBoard = false; }

  // What must stay clear (FrameView::keptClear) when the kind's place was
  // last stored in this run: a place stored over the board as it is now was
  // left there by the user. None before the first store of the run.
  void noteStored(ToolWindow kind, const wxRect& keptClear) {
    slots_[slotOf(kind)].keptClearWhenStored = keptClear;
  }
  const std::optional<wxRect>& keptClearWhenStored(ToolWindow kind) const {
    return slots_[slotOf(kind)].keptClearWhenStored;
  }

  Handle handle() const { return handle_; }

  // The main frame's part in what its tool windows do (they lie below it),
  // filled in by the frame; empty parts do nothing.
  struct FrameView {
    std::function<bool(int keyCode)> boardKey;  // true when the frame's board took the key
    std::function<bool()> setupMode;
    std::function<std::uint32_t()> boardType;
    // On the screen, what no tool window is put over: the board's squares,
    // and in setup the whole frame (its palette and buttons).
    std::function<wxRect()> keptClear;
    // The frame's other windows that tool windows keep off (the database
    // browser), where they stand.
    std::function<std::vector<wxRect>()> otherWindows;
  };
  void setFrameView(FrameView view) { frameView_ = std::move(view); }
  const FrameView& frameView() const { return frameView_; }

 private:
  struct Slot {
    wxTopLevelWindow* window = nullptr;
    std::function<void()> disconnect;
    std::function<void()> relabel;
    bool putAside = false;
    bool forTheBoard = false;
    std::optional<wxRect> keptClearWhenStored;
  };
  static std::size_t slotOf(ToolWindow kind) { return static_cast<std::size_t>(kind); }

  std::array<Slot, kToolWindowCount> slots_{};
  Handle handle_ = std::make_shared<ToolWindowSet*>(this);
  FrameView frameView_;
};

// The frame's view of the set a window was opened into; none once the set is
// gone.
const ToolWindowSet::FrameView* frameViewOf(const ToolWindowSet::Handle& windows);
// The board type the frame shows now, for a window painted on the board's
// picture or colour: read at each paint, it follows the board style commands.
// The first plain colour once the set is gone.
std::uint32_t frameBoardType(const ToolWindowSet::Handle& windows);

}  // namespace zm
