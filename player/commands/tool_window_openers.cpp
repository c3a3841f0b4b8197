#include "player/commands/tool_window_openers.h"

#include <array>
#include <utility>

#include "player/main_window.h"
#include "player/windows/comment_window.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/evaluation_graph_window.h"
#include "player/windows/game_status_window.h"
#include "player/windows/log_window.h"
#include "player/windows/mini_clock_window.h"
#include "player/windows/move_list_window.h"
#include "player/windows/think_window.h"

namespace zm {

namespace {

// Each window kind adds its line here.
constexpr std::array kOpeners = {
    std::pair{ToolWindow::Thinking, +[](CMainWindow& frame) { openThinkWindow(frame.toolWindows(), &frame); }},
    std::pair{ToolWindow::Log, +[](CMainWindow& frame) { openLogsWindow(frame.toolWindows(), &frame); }},
    std::pair{ToolWindow::MoveList, +[](CMainWindow& frame) { openMoveListWindow(frame.toolWindows(), &frame); }},
    std::pair{ToolWindow::Clock,
              +[](CMainWindow& frame) {
                // The face is painted in the board's colour, turned as the board is.
                CDigitalClock* clock = openDigitalClock(frame.toolWindows(), &frame);
                clock->setBoardType(frame.settings().boardType);
                clock->refresh(frame.settings().rotation != 0);
              }},
    std::pair{ToolWindow::MiniClock,
              +[](CMainWindow& frame) { openMiniClock(frame.toolWindows(), &frame)->refresh(frame.settings().rotation != 0); }},
    std::pair{ToolWindow::Comment, +[](CMainWindow& frame) { openCommentWindow(frame.toolWindows(), &frame); }},
    std::pair{ToolWindow::GameStatus, +[](CMainWindow& frame) { openGameStatusWindow(frame.toolWindows(), &frame); }},
    std::pair{ToolWindow::EvaluationGraph, +[](CMainWindow& frame) { openEvaluationGraph(frame.toolWindows(), &frame); }},
};

}  // namespace

ToolWindowOpener toolWindowOpener(ToolWindow kind) {
  for (const auto& [k, opener] : kOpeners) {
    if (k == kind) return opener;
  }
  return nullptr;
}

bool openToolWindowOfKind(CMainWindow& frame, ToolWindow kind) {
  const ToolWindowOpener opener = toolWindowOpener(kind);
  if (opener == nullptr) return false;
  opener(frame);
  return true;
}

}  // namespace zm
