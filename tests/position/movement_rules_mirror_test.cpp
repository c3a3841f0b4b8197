// The movement rules of the two sides are one rule with the colours
// exchanged: on the colour-mirrored position the other side's rule gives the
// mirrored answer. Across a left-right mirror every answer is the same, but
// for the order of the two horse routes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/movement_rules.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::Placement;

// Every answer of the rules on the current position, in a fixed order of
// questions; `square` and `piece` map the questions onto the mirrored board.
template <typename SquareMap, typename PieceMap>
std::vector<int> answers(bool colourSwapped, SquareMap square, PieceMap piece) {
  std::vector<int> out;
  for (Square t0 = kFirstPlayingSquare; t0 <= kLastPlayingSquare; ++t0) {
    if (!onBoard[t0]) continue;
    const Square t = square(t0);
    out.push_back(colourSwapped ? isNextToBlackKing(t) : isNextToRedKing(t));
    out.push_back(colourSwapped ? isNextToRedKing(t) : isNextToBlackKing(t));
    for (PieceIndex p0 = 1; p0 <= 32; ++p0) {
      const PieceIndex p = piece(p0);
      const bool red = (p0 <= 16) != colourSwapped;  // the side p stands for after the swap
      switch (pieceType[p0]) {
        case ptype::Pawn:
          out.push_back(piece(red ? redPawnCanReach(p, t) : blackPawnCanReach(p, t)));
          break;
        case ptype::Advisor:
          out.push_back(piece(red ? redAdvisorCanReach(p, t) : blackAdvisorCanReach(p, t)));
          break;
        case ptype::Elephant: out.push_back(elephantCanReach(p, t)); break;
        case ptype::Horse: {
          out.push_back(horseCanReach(p, t));
          std::int32_t m[2];
          horseCheckSquares(p, m, t);
          std::array<int, 2> both = {m[0] ? square(m[0]) : 0, m[1] ? square(m[1]) : 0};
          std::sort(both.begin(), both.end());
          out.insert(out.end(), both.begin(), both.end());
          break;
        }
        default: break;
      }
      out.push_back(canSlideTo(p, t));
      out.push_back(cannonCanCapture(t, p));
      out.push_back(cannonCanCaptureOnFile(t, p));
    }
  }
  for (PieceIndex p0 = 1; p0 <= 32; ++p0) out.push_back(piece(findPinner(piece(p0))));
  return out;
}

TEST(MovementRulesMirror, ColourAndFileMirrorsGiveMirroredAnswers) {
  test::setStartPosition();
  std::mt19937 rng(20240511);
  for (int n = 0; n < 150; ++n) {
    const Placement placement = test::randomPlacement(rng);
    test::placePieces(placement, Red);
    const auto identity = [](int v) { return v; };
    const auto original = answers(false, identity, identity);

    test::placePieces(test::colourMirrored(placement), Black);
    const auto colour = answers(
        true, [](Square s) { return test::rankMirror(s); },
        [](PieceIndex p) { return test::colourTwin(p); });
    ASSERT_EQ(original, colour) << "colour mirror of placement " << n;

    test::placePieces(test::fileMirrored(placement), Red);
    const auto file = answers(false, [](Square s) { return mirrorSquare[s]; }, identity);
    ASSERT_EQ(original, file) << "file mirror of placement " << n;
  }
}

}  // namespace
}  // namespace cc
