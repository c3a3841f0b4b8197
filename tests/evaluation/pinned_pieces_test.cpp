#include <gtest/gtest.h>

#include "cc_engine/evaluation/pinned_pieces.h"
#include "cc_engine/position/board.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::setPosition;

constexpr PieceIndex RK = 1, RA1 = 2, RE1 = 4, RH1 = 6, RH2 = 7, RR1 = 8, RR2 = 9, RC1 = 10, RP1 = 12;
constexpr PieceIndex BK = 17, BH1 = 22, BR1 = 24, BC1 = 26, BP1 = 28;

struct PinCase {
  const char* name;
  std::initializer_list<std::pair<PieceIndex, const char*>> pieces;
  Side toMove;
  PieceIndex pinned;
  std::int32_t expected;
};

TEST(PinnedPieces, RedPiecesPinnedByBlack) {
  const PinCase cases[] = {
      // Chariots.
      {"chariot by a chariot", {{RK, "e0"}, {BK, "d9"}, {RR1, "e2"}, {BR1, "e7"}}, Red, RR1, 150},
      {"chariot by a cannon over a black screen, few majors",
       {{RK, "e0"}, {BK, "d9"}, {RR1, "e2"}, {BP1, "e5"}, {BC1, "e7"}}, Red, RR1, 350},
      {"the same with two red majors, the last count that earns 350",
       {{RK, "e0"}, {BK, "d9"}, {RR1, "e2"}, {RH1, "a0"}, {BP1, "e5"}, {BC1, "e7"}}, Red, RR1, 350},
      {"the same with three red majors",
       {{RK, "e0"}, {BK, "d9"}, {RR1, "e2"}, {RH1, "a0"}, {RH2, "i0"}, {BP1, "e5"}, {BC1, "e7"}}, Red, RR1,
       250},
      {"chariot by a cannon, the screen behind it",
       {{RK, "e0"}, {BK, "d9"}, {RR1, "e3"}, {BP1, "e1"}, {BC1, "e7"}}, Red, RR1, 150},
      {"chariot by a cannon over the other chariot",
       {{RK, "e0"}, {BK, "d9"}, {RR1, "e2"}, {RR2, "e5"}, {BC1, "e7"}}, Red, RR1, 150},
      // Horses: 66 + 33 (one major) + 50 * (1 + 0 + 2) = 249; black wins the
      // undefended horse for 400 -> + 100.
      {"lone horse by a chariot", {{RK, "e0"}, {BK, "d9"}, {RH1, "e2"}, {BR1, "e6"}}, Red, RH1, 349},
      {"defended horse gains nothing for the exchange",
       {{RK, "e0"}, {BK, "d9"}, {RH1, "e2"}, {RE1, "c0"}, {BR1, "e6"}}, Red, RH1, 249},
      // The horse on e1 pinned by the chariot: black's horse takes it, the d0
      // advisor takes back, the g2 horse takes the advisor and the king may
      // not answer on the chariot's file: black gains 400 - 400 + 200, a
      // quarter of which (50) comes on top of 66 + 33 + 50 * (1 + 0 + 2).
      {"lone horse that black wins 200 on",
       {{RK, "e0"}, {RA1, "d0"}, {BK, "d9"}, {RH1, "e1"}, {BR1, "e5"}, {BH1, "c2"}, {BH1 + 1, "g2"}}, Red, RH1,
       249 + 50},
      // 66 + 0 + 50 * (0 + 1 + 0) with three red majors against one.
      {"horse by a cannon",
       {{RK, "e0"}, {BK, "d9"}, {RH1, "e2"}, {RE1, "c0"}, {RR1, "a0"}, {RR2, "i0"}, {BP1, "e4"}, {BC1, "e6"}},
       Red, RH1, 116},
      // Between the kings the horse is pinned by the black king itself:
      // 66 + 33 + 50 * (1 + 0 + 2) + 100 next to the black king + 100 without
      // red pawns. The king may not take it (the kings would face).
      {"lone horse beside the black king", {{RK, "e0"}, {BK, "e9"}, {RH1, "e8"}, {BH1, "a9"}}, Red, RH1,
       449},
      {"the same with a red pawn left", {{RK, "e0"}, {BK, "e9"}, {RH1, "e8"}, {BH1, "a9"}, {RP1, "c3"}},
       Red, RH1, 349},
      // Cannons.
      {"cannon on a horse's leg, red to move", {{RK, "e0"}, {BK, "d9"}, {RC1, "f1"}, {BH1, "g1"}}, Red, RC1,
       50},
      {"cannon on a horse's leg, black to move", {{RK, "e0"}, {BK, "d9"}, {RC1, "f1"}, {BH1, "g1"}}, Black,
       RC1, 83},
      // 75 + 400 / 4 (black takes the undefended cannon) + 33.
      {"cannon by a chariot", {{RK, "e0"}, {BK, "d9"}, {RC1, "e3"}, {BR1, "e7"}}, Black, RC1, 208},
      {"cannon by a chariot, defended",
       {{RK, "e0"}, {BK, "d9"}, {RC1, "e2"}, {RE1, "c0"}, {BR1, "e7"}}, Red, RC1, 75},
      // The screen stands between the cannon and its king, so the cannon has
      // nothing to jump over toward its pinner.
      {"cannon by a cannon", {{RK, "e0"}, {BK, "d9"}, {RC1, "e4"}, {RE1, "e2"}, {BC1, "e7"}}, Red, RC1, 100},
      {"cannon by a cannon, wedged on the king's file",
       {{RK, "e0"}, {BK, "d9"}, {RC1, "e3"}, {RE1, "e2"}, {BC1, "e4"}}, Red, RC1, 150},
      // The cannon can take the pinner over the black chariot, but moving
      // away lets that chariot check: 50, and black wins the cannon: + 200.
      {"cannon that may take its pinner",
       {{RK, "e0"}, {BK, "d9"}, {RC1, "c0"}, {BR1, "b0"}, {BC1, "a0"}}, Red, RC1, 250},
      // The black king is the screen of its cannon and would face the red king
      // once the cannon leaves: 50 + 50; black wins it (+ 200) unless red
      // takes back (+ 50).
      {"cannon whose leaving lets the kings face", {{RK, "e0"}, {BK, "e8"}, {RC1, "e3"}, {BC1, "e9"}}, Red,
       RC1, 300},
      {"the same, defended",
       {{RK, "e0"}, {BK, "e8"}, {RC1, "e3"}, {RR1, "a3"}, {BC1, "e9"}}, Red, RC1, 150},
  };
  for (const PinCase& c : cases) {
    setPosition(c.pieces, c.toMove);
    const test::PositionSnapshot before = test::snapshotPositionAndRecords();
    EXPECT_EQ(evalPinnedRedPiece(c.pinned), c.expected) << c.name;
    EXPECT_TRUE(before == test::snapshotPositionAndRecords()) << c.name;
  }
}

TEST(PinnedPieces, UnpinnedOrUnpinnableOrForeignPiecesScoreNothing) {
  setPosition({{RK, "e0"}, {BK, "d9"}, {RR1, "e2"}, {BR1, "a2"}}, Red);
  EXPECT_EQ(evalPinnedRedPiece(RR1), 0);
  EXPECT_EQ(evalPinnedRedPiece(BR1), 0);  // not a red piece
  EXPECT_EQ(evalPinnedRedPiece(0), 0);
  EXPECT_EQ(evalPinnedRedPiece(40), 0);
  EXPECT_EQ(evalPinnedRedPiece(RC1), 0);  // off the board
  // A king pushed out of its palace: the chariot on b3 is pinned, but b3 is
  // no square where a red piece is examined.
  setPosition({{RK, "b4"}, {BK, "d9"}, {RR1, "b3"}, {BR1, "b0"}}, Red);
  EXPECT_EQ(evalPinnedRedPiece(RR1), 0);
}

}  // namespace
}  // namespace cc
