/*
 * Checks a detector's order of answers by removing each named piece and setting up the rest again.
 */
#include "tests/support/peel_order.h"

#include <gtest/gtest.h>

namespace cc::test {

void expectPeelOrder(NamedPlacement pieces, const std::function<PieceIndex()>& detector,
                     const std::vector<PieceIndex>& expected, const std::string& what) {
  std::vector<PieceIndex> got;
  // The bound ends the loop for a detector that keeps naming a piece already gone.
  for (int guard = 0; guard < 40; ++guard) {
    placeNamed(pieces);
    const PieceIndex p = detector();
    got.push_back(p);
    if (p == 0) break;
    std::erase_if(pieces, [p](const auto& e) { return e.first == p; });
  }
  std::vector<PieceIndex> want = expected;
  want.push_back(0);
  EXPECT_EQ(got, want) << what;
}

}  // namespace cc::test
