// The tool windows as the main frame sees them: the names under which each
// keeps its placement and its "open at start" flag, and the open window of
// each kind. A tool window puts itself into its slot when it is created and
// clears the slot when it is destroyed; the frame stores the placements of
// the open ones and the flags when it saves its settings.
#pragma once

#include <array>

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

const ToolWindowNames& toolWindowNames(ToolWindow window);

// The open window of a kind, or null.
wxTopLevelWindow*& openToolWindow(ToolWindow window);
bool isToolWindowOpen(ToolWindow window);

}  // namespace zm
