/*
 * Checks the yes/no answer on whether a king has enough squares to step to, first on hand-built
 * placements for red, then on random ones for both colours. The table fixes what red's answer must
 * be. The random test then holds black's function to red's answer on the colour mirror, so black's
 * correctness rests on the red cases.
 */
#include <gtest/gtest.h>

#include <random>

#include "cc_engine/evaluation/king_flight_squares.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::setPosition;

// Black's indices are red's plus 16, as with the kings 1 and 17 and the pawns 12 and 28.
constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RP1 = 12, BK = 17, BR1 = 24, BH1 = 22, BP1 = 28;

struct FlightCase {
  const char* name;
  std::initializer_list<std::pair<PieceIndex, const char*>> pieces;
  // 1 needs at least two squares, since a single one gives 0. With f0 attacked, d0 is still open,
  // yet 0 is expected; an undefended horse on f0 makes the capture a second square beside d0,
  // hence 1.
  int expected;
};

TEST(KingFlightSquares, RedKing) {
  const FlightCase cases[] = {
      // e1 and f0 are free (the pawn on e3 closes the file to the black king).
      {"two free neighbours", {{RK, "e0"}, {BK, "e9"}, {RP1, "e3"}}, 1},
      {"only e1 free", {{RK, "e0"}, {BK, "e9"}, {RP1, "e3"}, {RA1, "d0"}, {RA2, "f0"}}, 0},
      // Without the pawn e1 faces the black king; d0 and f0 remain.
      {"d0 and f0 free", {{RK, "e0"}, {BK, "e9"}, {RA1, "e1"}}, 1},
      {"d0 faces the black king", {{RK, "e0"}, {BK, "d9"}, {RA1, "e1"}}, 0},
      {"f0 attacked", {{RK, "e0"}, {BK, "e8"}, {RA1, "e1"}, {BR1, "f5"}}, 0},
      {"a black piece may be taken", {{RK, "e0"}, {BK, "e8"}, {RA1, "e1"}, {BH1, "f0"}}, 1},
      {"a defended black piece may not", {{RK, "e0"}, {BK, "e8"}, {RA1, "e1"}, {BH1, "f0"}, {BP1, "g0"}}, 0},
      {"outside the palace does not count", {{RK, "d0"}, {BK, "e8"}, {RA1, "e1"}, {RP1, "d1"}}, 0},
      {"from the centre", {{RK, "e1"}, {BK, "e8"}, {RA1, "d0"}, {RA2, "f2"}, {RP1, "e4"}}, 1},
  };
  for (const FlightCase& c : cases) {
    setPosition(c.pieces, Red);
    // Taken before the call, so that the comparison below shows the query left the position
    // unchanged.
    const test::PositionSnapshot before = test::snapshotPosition();
    EXPECT_EQ(redKingHasFlightSquares(), c.expected) << c.name;
    EXPECT_TRUE(before == test::snapshotPosition()) << c.name;
  }
}

TEST(KingFlightSquares, BlackKingOnTheMirroredPositionAnswersTheSame) {
  std::mt19937 rng(2112);
  int free = 0;
  for (int i = 0; i < 1500; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Red;  // black's pieces crowd around the red king
    options.crowding = i % 2 ? test::Crowding::AroundOwnKing : test::Crowding::Spread;
    // Runs from 0.3 to 0.8; as i % 6 keeps the parity of i, spread placements get 0.3, 0.5 and
    // 0.7, crowded ones 0.4, 0.6 and 0.8.
    options.keepProbability = 0.3 + 0.1 * (i % 6);
    const auto pieces = test::randomPlacement(rng, options);
    const test::Placement mirrored = test::colourMirrored(pieces);
    test::setPositionKeepingTables(pieces, Red);
    const int red = redKingHasFlightSquares();
    free += red;
    test::setPositionKeepingTables(mirrored, Black);
    // Stops at the first mismatch; the fixed seed makes the printed i reproducible.
    ASSERT_EQ(blackKingHasFlightSquares(), red) << i;
  }
  // Both answers must turn up often, otherwise two functions stuck on one value would agree
  // throughout.
  EXPECT_GT(free, 100);
  EXPECT_LT(free, 1400);
}

}  // namespace
}  // namespace cc
