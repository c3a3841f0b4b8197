// The Windows menu, which opens each tool window or brings it to the front,
// and the two toolbar switches of the Preferences menu.
#include <array>

#include "player/commands/command_table.h"
#include "player/commands/tool_window_openers.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"

namespace zm {

namespace {

template <ToolWindow Kind>
void openWindow(CMainWindow& frame) {
  openToolWindowOfKind(frame, Kind);
}

// A window kind that has no window yet keeps its item disabled.
template <ToolWindow Kind>
bool windowAvailable(const CMainWindow&) {
  return toolWindowOpener(Kind) != nullptr;
}

template <ToolWindow Kind>
bool windowOpen(const CMainWindow& frame) {
  return frame.toolWindows().isOpen(Kind);
}

template <int Command, ToolWindow Kind>
constexpr MenuCommand windowRow() {
  return {Command, &openWindow<Kind>, &windowAvailable<Kind>, &windowOpen<Kind>};
}

constexpr std::array kRows = {
    windowRow<40008, ToolWindow::Clock>(),
    windowRow<40136, ToolWindow::MiniClock>(),
    windowRow<40011, ToolWindow::Thinking>(),
    windowRow<40119, ToolWindow::Log>(),
    windowRow<40018, ToolWindow::MoveList>(),
    windowRow<40108, ToolWindow::EvaluationGraph>(),
    windowRow<40106, ToolWindow::GameStatus>(),
    windowRow<40122, ToolWindow::Comment>(),
    MenuCommand{40170, [](CMainWindow& frame) { frame.toggleGameToolbar(); }, nullptr,
                [](const CMainWindow& frame) { return frame.gameToolbarShown(); }},
    MenuCommand{40171, [](CMainWindow& frame) { frame.toggleDesignToolbar(); }, nullptr,
                [](const CMainWindow& frame) { return frame.designToolbarShown(); }},
};

}  // namespace

MenuCommandTable windowCommands() { return kRows; }

}  // namespace zm
