// The processor time this process has used: the benchmarks report it rather
// than the wall time, so that their figures hold on a busy machine.
#pragma once

#include <time.h>

namespace cc::bench {

class ProcessorClock {
 public:
  ProcessorClock() : start_(now()) {}
  // Milliseconds of processor time, all threads together, since construction.
  double milliseconds() const { return now() - start_; }

 private:
  static double now() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  double start_;
};

}  // namespace cc::bench
