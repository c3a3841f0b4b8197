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

void relabelToolWindows() {
  if (barGraphWindow != nullptr) barGraphWindow->setLabels();
  if (digitalClockWindow != nullptr) digitalClockWindow->setLabels();
  if (miniClockWindow != nullptr) miniClockWindow->setLabels();
  if (moveListWindow != nullptr) moveListWindow->setLabels();
  if (thinkWindow != nullptr) thinkWindow->setLabels();
  if (logsWindow != nullptr) logsWindow->setLabels();
  if (gameStatusWindow != nullptr) gameStatusWindow->setLabels();
  if (commentWindow != nullptr) commentWindow->setLabels();
}

}  // namespace zm
