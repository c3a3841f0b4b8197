/*
 * Starts and stops the automatic replay and steps its delay, in seconds, up and down.
 */
#include "player/commands/automatic_replay_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <wx/defs.h>

#include "player/commands/take_back_and_replay_commands.h"
#include "player/dialogs/input_dialog.h"
#include "player/main_window.h"
#include "player/text/translated_text.h"
#include "player/text/translation_rows.h"

namespace zm {

// A negative entry gives 1, 0 stays 0 and 45 becomes 30.
std::int32_t clampReplayDelay(long long seconds) {
  if (seconds < 0) return 1;
  return static_cast<std::int32_t>(std::min<long long>(seconds, 30));
}

void toggleAutoReplay(CMainWindow& frame, bool askDelay) {
  if (frame.autoReplay().running) {
    frame.autoReplay().stop();
    return;
  }
  if (askDelay) {
    CInputDialog dialog(&frame);
    dialog.caption = tr(txtSecondsPerMove);
    dialog.prompt = dialog.caption;
    dialog.value = std::to_string(frame.settings().replayDelay);
    // Cancelling the dialog keeps the old delay, and the replay starts all the same.
    if (dialog.ShowModal() == wxID_OK) frame.settings().replayDelay = clampReplayDelay(leadingNumber(dialog.value));
  }
  frame.autoReplay().start();
}

// From 8 the steps are 6, 4, 3, 2 and 1, where it stays.
std::int32_t fasterReplayDelay(std::int32_t delay) {
  if (delay > 5) return delay - 2;
  if (delay >= 2) return delay - 1;
  return delay;
}

// From 4 the steps are 5, 7, 9 and 11, where it stays.
std::int32_t slowerReplayDelay(std::int32_t delay) {
  if (delay < 5) return delay + 1;
  if (delay < 10) return delay + 2;
  return delay;
}

}  // namespace zm
