// The oracle of the property tests checked against public facts.
#include <gtest/gtest.h>

#include "tests/support/positions.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

namespace ref = test::ref;

long perft(const ref::Board& b, Side side, int depth) {
  if (depth == 0) return 1;
  long n = 0;
  for (Move m : ref::legalMoves(b, side)) n += perft(ref::after(b, m), opponent(side), depth - 1);
  return n;
}

TEST(ReferenceRules, StartPositionPerft) {
  test::setStartPosition();
  const ref::Board b = ref::snapshot();
  EXPECT_EQ(perft(b, Red, 1), 44);
  EXPECT_EQ(perft(b, Red, 2), 1920);
  EXPECT_EQ(ref::captures(b, Red).size(), 2u);
  EXPECT_EQ(ref::quietMoves(b, Red).size(), 42u);
}

TEST(ReferenceRules, FacingKingsAndChecks) {
  test::setPosition({{1, "e0"}, {17, "e9"}, {14, "e3"}}, Red);
  ref::Board b = ref::snapshot();
  EXPECT_FALSE(ref::kingsFace(b));
  // The pawn may not leave the file: it is the only piece between the kings.
  test::setPosition({{1, "e0"}, {17, "e9"}, {14, "e5"}}, Red);
  b = ref::snapshot();
  EXPECT_EQ(ref::pseudoLegalMoves(b, Red).size(), 6u);  // the king three, the pawn three
  int pawnMoves = 0;
  for (Move m : ref::legalMoves(b, Red)) pawnMoves += moveFrom(m) == test::sq("e5");
  EXPECT_EQ(pawnMoves, 1);  // e5e6 only
  test::setPosition({{1, "d0"}, {17, "e9"}, {6, "d7"}}, Black);
  b = ref::snapshot();
  EXPECT_TRUE(ref::kingInCheck(b, Black));  // the horse on d7 reaches e9
  test::setPosition({{1, "d0"}, {17, "e9"}, {6, "d7"}, {30, "e8"}}, Black);
  EXPECT_TRUE(ref::kingInCheck(ref::snapshot(), Black));  // e8 is not the horse's leg
  test::setPosition({{1, "d0"}, {17, "e9"}, {6, "d7"}, {22, "d8"}}, Black);
  EXPECT_FALSE(ref::kingInCheck(ref::snapshot(), Black));  // d8 is
}

}  // namespace
}  // namespace cc
