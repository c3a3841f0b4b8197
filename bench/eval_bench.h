// The evaluation benchmark: a fixed set of positions from seeded random
// games, each evaluated by the full and the light evaluation, timed per call
// and summed into a checksum (the full scores) and a light score sum.
#pragma once

namespace cc::bench {

// Runs `zm-bench eval`; the working position must be set up (tables built).
// Prints the figures, the last line being
//   eval positions N full-ns F light-ns L checksum C
int benchEval();

}  // namespace cc::bench
