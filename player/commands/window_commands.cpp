// The Windows menu, which opens each tool window or brings it to the front,
// and the two toolbar switches of the Preferences menu.
#include <array>
#include <cstddef>
#include <utility>

#include "player/commands/appearance_commands.h"
#include "player/commands/command_table.h"
#include "player/commands/tool_window_openers.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"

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

template <ToolWindow Kind>
constexpr MenuCommand windowRow() {
  return {toolWindowRow(Kind).command, &openWindow<Kind>, &windowAvailable<Kind>, &windowOpen<Kind>};
}

// The Windows menu's items, one per tool window's row, then the toolbars'.
template <std::size_t... Kind>
constexpr auto windowRows(std::index_sequence<Kind...>) {
  return std::array{
      windowRow<static_cast<ToolWindow>(Kind)>()...,
      // A toolbar shown again makes the frame taller.
      MenuCommand{kCommandGameToolbar,
                  [](CMainWindow& frame) { growFrameWith(frame, [&frame] { frame.toggleGameToolbar(); }); },
                  nullptr, [](const CMainWindow& frame) { return frame.gameToolbarShown(); }},
      MenuCommand{kCommandDesignToolbar,
                  [](CMainWindow& frame) { growFrameWith(frame, [&frame] { frame.toggleDesignToolbar(); }); },
                  nullptr, [](const CMainWindow& frame) { return frame.designToolbarShown(); }},
  };
}

constexpr auto kRows = windowRows(std::make_index_sequence<kToolWindowCount>());

}  // namespace

MenuCommandTable windowCommands() { return kRows; }

}  // namespace zm
