// The moves that lead from the start position to each named opening.
#pragma once

#include <vector>

#include "cc_engine/position/types.h"

namespace cc::test {

struct OpeningLine {
  int opening;
  std::vector<Move> moves;
};

const std::vector<OpeningLine>& openingLines();

}  // namespace cc::test
