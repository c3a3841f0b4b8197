// Leaf counts of the legal move tree from the start position, against the
// published figures: generation and move making checked together.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "bench/perft/perft.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

struct PerftCase {
  int depth;
  std::uint64_t leaves;
  friend std::ostream& operator<<(std::ostream& out, const PerftCase& c) {
    return out << "depth " << c.depth << ": " << c.leaves;
  }
};

class StartPositionPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(StartPositionPerft, MatchesThePublishedCount) {
  test::setStartPosition();
  std::int8_t boardBefore[kSquareTableSize];
  std::memcpy(boardBefore, board, sizeof board);
  EXPECT_EQ(perft(GetParam().depth), GetParam().leaves);
  // Every move was taken back.
  EXPECT_EQ(std::memcmp(board, boardBefore, sizeof board), 0);
  EXPECT_EQ(searchPly, 0);
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Red));
}

INSTANTIATE_TEST_SUITE_P(Depths, StartPositionPerft,
                         ::testing::Values(PerftCase{1, 44}, PerftCase{2, 1920}, PerftCase{3, 79666},
                                           PerftCase{4, 3290240}),
                         [](const auto& instance) { return "depth" + std::to_string(instance.param.depth); });

TEST(PerftBlackToMove, CountsBlacksMovesByTheSameRules) {
  // The start position is symmetric, so black to move has red's figures.
  test::setStartPosition();
  sideToMove = Black;
  EXPECT_EQ(perft(1), 44u);
  EXPECT_EQ(perft(2), 1920u);
}

}  // namespace
}  // namespace cc
