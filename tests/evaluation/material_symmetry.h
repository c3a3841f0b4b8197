// Material on which the material patterns are not the same rule for both
// colours, so that a colour mirror need not give the mirrored result.
#pragma once

#include "cc_engine/evaluation/material_counts.h"

namespace cc::test {

// The back-rank fortresses are written for each colour on its own, and the
// chariot-against-cannon term asks the fortress test whose red form has a
// step of its own; every other pattern is the same rule for both colours.
inline bool symmetricPatterns(const SideMaterial& r, const SideMaterial& b) {
  const auto fortress = [](const SideMaterial& x, const SideMaterial& y) {
    return x.horses == 0 && y.horses == 0 && x.chariots == 1 && y.chariots == 1 &&
           x.cannons + y.cannons == 1;
  };
  const bool chariotAgainstCannon = r.majors == 1 && b.majors == 1 &&
                                    r.chariots + b.chariots == 1 && r.cannons + b.cannons == 1;
  return !fortress(r, b) && !fortress(b, r) && !chariotAgainstCannon;
}

}  // namespace cc::test
