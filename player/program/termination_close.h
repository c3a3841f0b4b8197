// The system asking the program to end: SIGTERM (`kill`, a desktop session
// that ends) and SIGINT (Ctrl+C in the terminal it was started from) close
// it as its close box does, whatever it shows: every question answered
// Cancel, every menu let go, the game kept and the settings stored.
#pragma once

#include <memory>

namespace zm {

class TerminationSignals;

class TerminationClose {
 public:
  // Takes SIGTERM and SIGINT from now on, for the life of the object; one
  // object at a time.
  TerminationClose();
  ~TerminationClose();
  TerminationClose(const TerminationClose&) = delete;
  TerminationClose& operator=(const TerminationClose&) = delete;

 private:
  std::unique_ptr<TerminationSignals> signals_;
};

}  // namespace zm
