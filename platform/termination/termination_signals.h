// The system asking a desktop program to end: SIGTERM (`kill`, a desktop
// session that ends) and SIGINT (Ctrl+C in the terminal it was started from)
// close it as its close box does, whatever it shows at that moment. Every
// loop above its main window is ended first, innermost first, as Cancel or
// Escape ends it (a question answered Cancel, a menu let go); then the main
// window is asked to close, which keeps what the program keeps on a close.
#pragma once

#include <functional>
#include <memory>

class wxTopLevelWindow;

namespace zm {

class TerminationSteps;

struct TerminationTarget {
  // The window whose close box ends the program; null while there is none
  // yet (the program still asks its first questions) or any more.
  std::function<wxTopLevelWindow*()> mainWindow;
  // True while the window must not close yet though no loop shows above it
  // (one of its own loops still unwinding, say); may be empty.
  std::function<bool()> holdsClose;
};

class TerminationSignals {
 public:
  // Takes SIGTERM and SIGINT from now on, for the life of the object; one
  // object at a time, in a running wx application.
  explicit TerminationSignals(TerminationTarget target);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  std::unique_ptr<TerminationSteps> steps_;
};

}  // namespace zm
