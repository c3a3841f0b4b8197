// Keeps the interface alive while a search runs on its thread. The search
// polls the time every few thousand nodes; dispatching events on every poll
// would cost more than the search, so events are dispatched at most once per
// interval of wall time.
#pragma once

#include <cstdint>
#include <functional>

class wxEvtHandler;

namespace zm {

inline constexpr std::uint32_t kPumpIntervalMs = 30;

// Decides, from a millisecond clock that may wrap, whether enough time has
// passed since the last dispatch.
class PumpThrottle {
 public:
  explicit PumpThrottle(std::uint32_t intervalMs = kPumpIntervalMs) : interval_(intervalMs) {}
  // True (and the interval restarts) when the first call or a full interval
  // has gone by at `nowMs`.
  bool due(std::uint32_t nowMs);

 private:
  std::uint32_t interval_;
  std::uint32_t last_ = 0;
  bool started_ = false;
};

// Dispatches the window system's waiting events of every kind (input,
// painting, timers, other programs' requests for what was copied) and
// returns; never runs a nested event loop (a modal dialog's end would end
// the wrong loop), and never disables the windows (the Stop command must
// stay usable). Does nothing between two calls closer than the interval, and
// outside a running application.
void pumpMessages();

// Runs `work` once the event handler running now has returned, while
// `owner` still exists: at the main loop's next idle time, or, while a
// search pumps the messages, as soon as the pump's dispatch has returned.
// For work that must not run under the handler that asks for it (a menu bar
// replaced from one of its own commands, a popup's menu replaced while the
// popup still reads it) but must not wait for a search to end either: work
// deferred with CallAfter alone waits for the search, which does not run
// the main loop's idle time.
void afterCurrentEvent(wxEvtHandler& owner, std::function<void()> work);

// Dispatches only the events that show and paint windows, and other
// programs' requests for what was copied, at once: while a change of a
// shared file waits for another program, the windows keep their pictures and
// the user's input waits for the change to end.
void paintWindows();

}  // namespace zm
