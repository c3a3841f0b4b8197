/*
 * Turns a kind of tool window into the function that opens it, through a constant table indexed by
 * the enum's value. toolWindowOpener looks the function up, and openToolWindowOfKind runs it on
 * the frame, whose window collection and settings the openers use. The table is fixed when the
 * program is built, so there is no registration step and no order of calls to keep.
 */
#include "player/commands/tool_window_openers.h"

#include <cstddef>
#include <iterator>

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

struct KindOpener {
  ToolWindow kind;
  ToolWindowOpener open;  // null while the kind has no window
};

// One line per kind, in the enum's order: a kind left out, or put in another
// kind's place, fails the checks below.
constexpr KindOpener kOpeners[] = {
    {ToolWindow::Comment, [](CMainWindow& frame) { openCommentWindow(frame.toolWindows(), &frame); }},
    {ToolWindow::Thinking, [](CMainWindow& frame) { openThinkWindow(frame.toolWindows(), &frame); }},
    {ToolWindow::Log, [](CMainWindow& frame) { openLogsWindow(frame.toolWindows(), &frame); }},
    {ToolWindow::Clock,
     [](CMainWindow& frame) {
       // The face is turned as the board is.
       openDigitalClock(frame.toolWindows(), &frame)->refresh(frame.settings().rotation != 0);
     }},
    {ToolWindow::MiniClock,
     [](CMainWindow& frame) { openMiniClock(frame.toolWindows(), &frame)->refresh(frame.settings().rotation != 0); }},
    {ToolWindow::EvaluationGraph, [](CMainWindow& frame) { openEvaluationGraph(frame.toolWindows(), &frame); }},
    {ToolWindow::MoveList, [](CMainWindow& frame) { openMoveListWindow(frame.toolWindows(), &frame); }},
    {ToolWindow::GameStatus, [](CMainWindow& frame) { openGameStatusWindow(frame.toolWindows(), &frame); }},
};

// The lookup trusts a line's position and does not compare its kind, so a missing or swapped line
// would open the wrong window. These checks stop the build instead.
static_assert(std::size(kOpeners) == static_cast<std::size_t>(kToolWindowCount), "one opener line per kind");
static_assert(inToolWindowOrder(kOpeners, &KindOpener::kind), "the opener lines follow the enum's order");

}  // namespace

ToolWindowOpener toolWindowOpener(ToolWindow kind) {
  // A negative value would turn into a very large size_t, so the single upper bound test covers
  // both ends of the table.
  const auto at = static_cast<std::size_t>(kind);
  return at < std::size(kOpeners) ? kOpeners[at].open : nullptr;
}

bool openToolWindowOfKind(CMainWindow& frame, ToolWindow kind) {
  const ToolWindowOpener opener = toolWindowOpener(kind);
  if (opener == nullptr) return false;
  opener(frame);
  return true;
}

}  // namespace zm
