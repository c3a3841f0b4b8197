#include "platform/message_pump/message_pump.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace zm {

bool PumpThrottle::due(std::uint32_t nowMs) {
  // Unsigned difference: correct across the clock's wrap.
  if (started_ && nowMs - last_ < interval_) return false;
  started_ = true;
  last_ = nowMs;
  return true;
}

namespace {

std::uint32_t wallClockMs() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void dispatch(long events) {
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(events);
    return;
  }
  // Before the main loop runs (start-up, tests) a loop object is made only to
  // dispatch; it is never run.
  wxAppTraits* traits = wxTheApp->GetTraits();
  if (traits == nullptr) return;
  const std::unique_ptr<wxEventLoopBase> loop(traits->CreateEventLoop());
  if (loop) loop->YieldFor(events);
}

// Every kind of event the window system delivers, as the main loop
// dispatches them. A kind left out is not dropped: it is queued again after
// each dispatch and waits for the search to end, and another program pasting
// what was copied here waited as long for its answer.
constexpr long kWindowSystemEvents = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_TIMER |
                                     wxEVT_CATEGORY_CLIPBOARD | wxEVT_CATEGORY_UNKNOWN;

struct AfterEvent {
  wxWeakRef<wxEvtHandler> owner;
  std::function<void()> work;
};

struct AfterEventQueue {
  std::vector<AfterEvent> waiting;
  bool idleCallAsked = false;
  // Dispatches of the pump under way: its handlers are still running.
  int dispatching = 0;
};

AfterEventQueue& afterEventQueue() {
  static AfterEventQueue queue;
  return queue;
}

// In the order asked; work asked meanwhile runs in the same round.
void runAfterEventWork() {
  AfterEventQueue& queue = afterEventQueue();
  while (!queue.waiting.empty()) {
    std::vector<AfterEvent> round = std::exchange(queue.waiting, {});
    for (AfterEvent& item : round) {
      // A window on its way out (closed, deleted at the next idle time) is
      // left alone as one already gone.
      const auto* window = dynamic_cast<const wxWindow*>(item.owner.get());
      if (item.owner && (window == nullptr || !window->IsBeingDeleted())) item.work();
    }
  }
}

}  // namespace

void afterCurrentEvent(wxEvtHandler& owner, std::function<void()> work) {
  AfterEventQueue& queue = afterEventQueue();
  queue.waiting.push_back({wxWeakRef<wxEvtHandler>(&owner), std::move(work)});
  if (queue.idleCallAsked || wxTheApp == nullptr) return;
  queue.idleCallAsked = true;
  // The application outlives every owner.
  wxTheApp->CallAfter([] {
    afterEventQueue().idleCallAsked = false;
    runAfterEventWork();
  });
}

void pumpMessages() {
  static PumpThrottle throttle;
  if (wxTheApp == nullptr || !throttle.due(wallClockMs())) return;
  AfterEventQueue& queue = afterEventQueue();
  // The timer among them: the clocks and the thinking window are refreshed
  // by it while the computer thinks.
  ++queue.dispatching;
  dispatch(kWindowSystemEvents);
  --queue.dispatching;
  // The handlers it ran have returned; a pump inside one of them (a search
  // it started) is not their end.
  if (queue.dispatching == 0) runAfterEventWork();
}

void paintWindows() {
  // Another program may paste meanwhile: its requests are served too.
  if (wxTheApp != nullptr) dispatch(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_CLIPBOARD);
}

}  // namespace zm
