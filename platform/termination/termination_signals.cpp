#include "platform/termination/termination_signals.h"

#include <csignal>
#include <utility>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "platform/termination/modal_loops.h"

namespace zm {

namespace {

// A tick while the close waits for the loops above the main window to end.
constexpr int kStepMs = 50;

}  // namespace

// The close, one step a tick: each tick ends the innermost loop still shown
// (which returns once the tick has, and the next tick finds the one below
// it), and once none is left the main window is closed as by its close box.
// The ticks go on after that: a question the close itself brings up (a
// failed save's message) is answered too.
class TerminationSteps : public wxTimer {
 public:
  explicit TerminationSteps(TerminationTarget target) : target_(std::move(target)) {}

  void request() {
    if (!IsRunning()) Start(kStepMs);
  }

  void Notify() override {
    // Only where a click on the close box would be taken: not while the
    // program only paints (waiting for a shared file, say).
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop != nullptr && loop->IsYielding() && !loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT)) return;
    wxTopLevelWindow* window = target_.mainWindow ? target_.mainWindow() : nullptr;
    if (loops_.endInnermost(window)) return;
    if (closeAsked_) return;
    // Before the window (its start-up questions answered, it is built next)
    // or while it goes: the next tick.
    if (window == nullptr || window->IsBeingDeleted()) return;
    if (target_.holdsClose && target_.holdsClose()) return;
    closeAsked_ = true;
    window->Close();
  }

 private:
  TerminationTarget target_;
  ModalLoops loops_;
  bool closeAsked_ = false;
};

namespace {

TerminationSteps* theSteps = nullptr;

// Run by the event loop, not in the signal's own context.
void onTerminationSignal(int) {
  if (theSteps != nullptr) theSteps->request();
}

}  // namespace

TerminationSignals::TerminationSignals(TerminationTarget target)
    : steps_(std::make_unique<TerminationSteps>(std::move(target))) {
  theSteps = steps_.get();
  if (wxTheApp == nullptr) return;
  wxTheApp->SetSignalHandler(SIGTERM, &onTerminationSignal);
  wxTheApp->SetSignalHandler(SIGINT, &onTerminationSignal);
}

TerminationSignals::~TerminationSignals() { theSteps = nullptr; }

}  // namespace zm
