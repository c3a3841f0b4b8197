// The tool windows as the main frame sees them: the names under which each
// keeps its placement and its "open at start" flag, and the set of open
// windows the frame owns. A tool window enters its slot when it is created and
// leaves it from its close request on; the frame stores the placements of the
// open ones and the flags when it saves its settings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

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
};
inline constexpr int kToolWindowCount = 8;

struct ToolWindowNames {
  ToolWindow window;
  const char* placement;    // in "Windows placement"
  const char* optionsFlag;  // in "Options": 1 when the window was open at close
  int openByDefault;        // the flag's value before it was ever stored
};

inline constexpr std::array<ToolWindowNames, kToolWindowCount> kToolWindowNames = {{
    {ToolWindow::Comment, "Comment", "CommentsWindow", 0},
    {ToolWindow::Thinking, "Reflexion", "ThinkingWindow", 1},
    {ToolWindow::Log, "Logs", "LogsWindow", 0},
    {ToolWindow::Clock, "Clock", "ClockWindow", 1},
    {ToolWindow::MiniClock, "MiniClockWindow", "MiniClockWindow", 0},
    {ToolWindow::EvaluationGraph, "BarGraph", "BarGraphWindow", 1},
    {ToolWindow::MoveList, "Liste", "GameListWindow", 1},
    {ToolWindow::GameStatus, "Game status", "GameStatusWindow", 0},
}};

// The order the frame stores the open windows' placements in.
inline constexpr std::array<ToolWindow, kToolWindowCount> kPlacementSaveOrder = {
    ToolWindow::Thinking, ToolWindow::Log,   ToolWindow::GameStatus, ToolWindow::Comment,
    ToolWindow::MiniClock, ToolWindow::Clock, ToolWindow::MoveList,  ToolWindow::EvaluationGraph,
};

// The order the frame writes the windows' "open at start" flags in.
inline constexpr std::array<ToolWindow, kToolWindowCount> kFlagSaveOrder = {
    ToolWindow::Log,       ToolWindow::Thinking,        ToolWindow::Clock,      ToolWindow::MiniClock,
    ToolWindow::EvaluationGraph, ToolWindow::MoveList, ToolWindow::GameStatus, ToolWindow::Comment,
};

const ToolWindowNames& toolWindowNames(ToolWindow window);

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
  // feeds it when it leaves.
  void enter(ToolWindow kind, wxTopLevelWindow* window, std::function<void()> disconnect);
  // Empties the slot and disconnects the window, when `window` is the one in it.
  void leave(ToolWindow kind, const wxTopLevelWindow* window);

  Handle handle() const { return handle_; }

  // The main frame's part in what its tool windows do (they lie below it),
  // filled in by the frame; empty parts do nothing.
  struct FrameView {
    std::function<bool(int keyCode)> boardKey;  // true when the frame's board took the key
    std::function<bool()> setupMode;
    std::function<std::uint32_t()> boardType;
  };
  void setFrameView(FrameView view) { frameView_ = std::move(view); }
  const FrameView& frameView() const { return frameView_; }

 private:
  struct Slot {
    wxTopLevelWindow* window = nullptr;
    std::function<void()> disconnect;
  };
  static std::size_t slotOf(ToolWindow kind) { return static_cast<std::size_t>(kind); }

  std::array<Slot, kToolWindowCount> slots_{};
  Handle handle_ = std::make_shared<ToolWindowSet*>(this);
  FrameView frameView_;
};

}  // namespace zm
