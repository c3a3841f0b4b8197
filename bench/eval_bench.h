// The evaluation benchmark: a fixed set of positions from seeded random
// games, each evaluated in full, timed per call and summed into a checksum.
#pragma once

namespace cc::bench {

// Runs `zm-bench eval`; the working position must be set up (tables built).
// Prints the figures, the last line being
//   eval positions N full-ns F light-ns L checksum C
int benchEval();

}  // namespace cc::bench
