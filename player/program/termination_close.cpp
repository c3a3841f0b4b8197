#include "player/program/termination_close.h"

#include "platform/termination/termination_signals.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"

namespace zm {

TerminationClose::TerminationClose()
    : signals_(std::make_unique<TerminationSignals>(TerminationTarget{
          [] { return static_cast<wxTopLevelWindow*>(mainFrame()); },
          // A drop-down's loop reads its menu, which the toolbar owns, when it
          // ends: the frame goes only after it has.
          [] { return mainFrame()->toolbars().dropDownShown(); }})) {}

TerminationClose::~TerminationClose() = default;

}  // namespace zm
