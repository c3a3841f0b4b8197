#include "player/program/termination_close.h"

#include <csignal>

#include <algorithm>
#include <iterator>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "player/frame/toolbars.h"
#include "player/main_window.h"

namespace zm {

namespace {

// A tick while the close waits for what runs above the frame to end.
constexpr int kStepMs = 50;

}  // namespace

// The close, one step a tick: first every question the program waits on is
// answered Cancel, innermost first (each runs its own loop, which the next
// tick finds gone), and a drop-down menu is let close; then the frame is
// closed as by its close box, which, while the computer thinks, stops it and
// closes once the search has unwound.
class TerminationSteps : public wxTimer, public wxModalDialogHook {
 public:
  TerminationSteps() { Register(); }
  ~TerminationSteps() override { Unregister(); }

  void request() {
    if (!IsRunning()) Start(kStepMs);
  }

  void Notify() override {
    // Only where a click on the close box would be taken: not while the
    // program only paints (waiting for a shared file, say).
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop != nullptr && loop->IsYielding() && !loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT)) return;
    if (!dialogs_.empty()) {
      wxDialog* innermost = dialogs_.back();
      if (innermost->IsModal()) innermost->EndModal(wxID_CANCEL);
      return;
    }
    CMainWindow* frame = mainFrame();
    // Before the frame (its language asked) or while it goes: the next tick.
    if (frame == nullptr || frame->IsBeingDeleted()) return;
    // The drop-down's loop runs below and reads its menu when it ends.
    if (frame->toolbars().dropDownShown()) return;
    Stop();
    frame->Close();
  }

 protected:
  int Enter(wxDialog* dialog) override {
    dialogs_.push_back(dialog);
    return wxID_NONE;  // shown as usual
  }
  void Exit(wxDialog* dialog) override {
    const auto at = std::find(dialogs_.rbegin(), dialogs_.rend(), dialog);
    if (at != dialogs_.rend()) dialogs_.erase(std::next(at).base());
  }

 private:
  std::vector<wxDialog*> dialogs_;  // the modal dialogs shown, innermost last
};

namespace {

TerminationSteps* theSteps = nullptr;

// Run by the event loop, not in the signal's own context.
void onTerminationSignal(int) {
  if (theSteps != nullptr) theSteps->request();
}

}  // namespace

TerminationClose::TerminationClose() : steps_(std::make_unique<TerminationSteps>()) {
  theSteps = steps_.get();
  if (wxTheApp == nullptr) return;
  wxTheApp->SetSignalHandler(SIGTERM, &onTerminationSignal);
  wxTheApp->SetSignalHandler(SIGINT, &onTerminationSignal);
}

TerminationClose::~TerminationClose() { theSteps = nullptr; }

}  // namespace zm
