#include "player/windows/tool_window_labels.h"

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

template <class... W>
void relabel(const ToolWindowSet& windows) {
  const auto one = [&windows]<class Window>(Window*) {
    if (Window* window = windows.find<Window>()) window->setLabels();
  };
  (one(static_cast<W*>(nullptr)), ...);
}

}  // namespace

void relabelToolWindows(const ToolWindowSet& windows) {
  relabel<CBarGraph, CDigitalClock, CMiniClockDialog, CListeWindow, CThinkWindow, CLogsWindow, CGameStatusWindow,
          CCommentWindow>(windows);
}

}  // namespace zm
