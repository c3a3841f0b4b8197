#include <gtest/gtest.h>

#include <random>
#include <set>

#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/position/board.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

using test::sq;

// The finders answer through an out argument; the tests read it as a value.
template <void (*Find)(PieceIndex, PieceIndex, Square&)>
Square answer(PieceIndex a, PieceIndex b) {
  Square out = -1;
  Find(a, b, out);
  return out;
}
constexpr auto rankAttack = answer<findRankAttackSquare>;
constexpr auto fileAttack = answer<findFileAttackSquare>;
constexpr auto chariotCross = answer<findChariotCrossSquare>;
constexpr auto rankCross = answer<findRankCrossSquare>;
constexpr auto fileCross = answer<findFileCrossSquare>;
constexpr auto cannonCross = answer<findCannonCrossSquare>;
std::pair<Square, Square> attackSquares(PieceIndex a, PieceIndex b) {
  Square o1 = -1, o2 = -1;
  findAttackSquares(a, b, o1, o2);
  return {o1, o2};
}

TEST(RankAttackSquare, SingleScreenOnTheKingsRank) {
  // Black king e9, a chariot on a9, a black advisor on d9 between them.
  test::setPosition({{1, "d0"}, {17, "e9"}, {18, "d9"}, {8, "a9"}}, Red);
  EXPECT_EQ(rankAttack(17, 8), sq("d9"));  // red chariot takes the advisor
  test::setPosition({{1, "d0"}, {17, "e9"}, {18, "d9"}, {24, "a9"}}, Red);
  EXPECT_EQ(rankAttack(17, 24), 0);  // its own piece is no target
  test::setPosition({{1, "d0"}, {17, "e9"}, {18, "d9"}, {20, "c9"}, {8, "a9"}}, Red);
  EXPECT_EQ(rankAttack(17, 8), 0);  // two pieces between
  test::setPosition({{1, "d0"}, {17, "e9"}, {8, "a9"}}, Red);
  EXPECT_EQ(rankAttack(17, 8), 0);  // nothing between: nothing to move to
}

// Red king e0, black chariot a3: the chariot reaches e0's rank on a0.
class CrossingOfChariotAndKing : public ::testing::Test {
 protected:
  void set(std::initializer_list<std::pair<PieceIndex, const char*>> extra) {
    std::vector<std::pair<PieceIndex, Square>> pieces = {{1, sq("e0")}, {17, sq("d9")}, {24, sq("a3")}};
    for (const auto& [p, name] : extra) pieces.emplace_back(p, sq(name));
    test::setPosition(pieces, Black);
  }
};

TEST_F(CrossingOfChariotAndKing, RankAttackNeedsAnOpenSquareAndClearLines) {
  struct Case {
    std::initializer_list<std::pair<PieceIndex, const char*>> extra;
    const char* expected;  // nullptr: nothing found
  };
  const Case cases[] = {
      {{}, "a0"},
      {{{8, "a0"}}, "a0"},        // a red piece there: the chariot takes it
      {{{22, "a0"}}, nullptr},    // a black piece there
      {{{12, "a1"}}, nullptr},    // the chariot's file is blocked
      {{{6, "c0"}}, nullptr},     // the king's rank is blocked
  };
  for (const Case& c : cases) {
    set(c.extra);
    EXPECT_EQ(rankAttack(1, 24), c.expected ? sq(c.expected) : 0);
  }
}

TEST_F(CrossingOfChariotAndKing, BothSquaresAtOnce) {
  set({});
  EXPECT_EQ(attackSquares(1, 24), std::make_pair(sq("a0"), sq("e3")));
  EXPECT_EQ(fileAttack(1, 24), sq("e3"));
  set({{12, "e2"}});  // the king's file is blocked
  EXPECT_EQ(attackSquares(1, 24), std::make_pair(sq("a0"), 0));
  set({{22, "b3"}});  // the chariot's rank is blocked
  EXPECT_EQ(attackSquares(1, 24), std::make_pair(sq("a0"), 0));
  set({{28, "e3"}, {22, "a0"}});  // both crossings hold black pieces
  EXPECT_EQ(attackSquares(1, 24), std::make_pair(0, 0));
  set({{14, "e3"}});  // a red piece on e3 can be taken
  EXPECT_EQ(attackSquares(1, 24), std::make_pair(sq("a0"), sq("e3")));
}

TEST_F(CrossingOfChariotAndKing, CrossSquaresIgnoreTheChariotsOwnWay) {
  set({{12, "a1"}, {22, "b3"}});  // the chariot can reach neither square
  EXPECT_EQ(rankCross(1, 24), sq("a0"));
  EXPECT_EQ(fileCross(1, 24), sq("e3"));
  EXPECT_EQ(rankAttack(1, 24), 0);
  EXPECT_EQ(fileAttack(1, 24), 0);
  set({{8, "a0"}, {14, "e3"}});  // but they must be empty
  EXPECT_EQ(rankCross(1, 24), 0);
  EXPECT_EQ(fileCross(1, 24), 0);
  set({{6, "c0"}, {13, "e2"}});  // and the king's lines clear
  EXPECT_EQ(rankCross(1, 24), 0);
  EXPECT_EQ(fileCross(1, 24), 0);
}

TEST(ChariotCrossSquare, OnlyTheCrossingCase) {
  test::setPosition({{1, "d0"}, {17, "e9"}, {18, "d9"}, {8, "a9"}}, Red);
  EXPECT_EQ(chariotCross(17, 8), 0);  // shared rank: the screen is not a crossing
  test::setPosition({{1, "d0"}, {17, "e9"}, {8, "e5"}}, Red);
  EXPECT_EQ(chariotCross(17, 8), 0);  // shared file
  test::setPosition({{1, "d0"}, {17, "e9"}, {8, "a5"}}, Red);
  EXPECT_EQ(chariotCross(17, 8), sq("a9"));
}

TEST(SharedLines, CrossSquaresFindNothing) {
  test::setPosition({{1, "d0"}, {17, "e9"}, {8, "e5"}, {10, "a9"}}, Red);
  for (PieceIndex b : {8, 10}) {
    EXPECT_EQ(rankCross(17, b), 0);
    EXPECT_EQ(fileCross(17, b), 0);
    EXPECT_EQ(cannonCross(b, 17), 0);
  }
}

TEST(CannonCrossSquare, EmptyCrossingOrAPieceOfTheKingsSide) {
  struct Case {
    std::vector<std::pair<PieceIndex, const char*>> pieces;
    PieceIndex cannon, king;
    const char* expected;
  };
  const Case cases[] = {
      // Red cannon b5 against the black king on e9: to b9, screen d9.
      {{{1, "d0"}, {17, "e9"}, {10, "b5"}, {18, "d9"}}, 10, 17, "b9"},
      {{{1, "d0"}, {17, "e9"}, {10, "b5"}}, 10, 17, nullptr},                 // no screen
      {{{1, "d0"}, {17, "e9"}, {10, "b5"}, {18, "d9"}, {20, "c9"}}, 10, 17, nullptr},  // two
      {{{1, "d0"}, {17, "e9"}, {10, "b5"}, {18, "d9"}, {12, "b7"}}, 10, 17, nullptr},  // file blocked
      // A black horse on b9, one piece under it on the file and one between
      // it and the king: the cannon takes the horse.
      {{{1, "d0"}, {17, "e9"}, {10, "b5"}, {18, "d9"}, {22, "b9"}, {26, "b7"}}, 10, 17, "b9"},
      {{{1, "d0"}, {17, "e9"}, {10, "b5"}, {18, "d9"}, {22, "b9"}}, 10, 17, nullptr},  // no screen
      {{{1, "d0"}, {17, "e9"}, {10, "b5"}, {18, "d9"}, {6, "b9"}, {26, "b7"}}, 10, 17, nullptr},  // red
      // The twin: black cannon against the red king.
      {{{1, "e0"}, {17, "d9"}, {26, "h4"}, {3, "f0"}}, 26, 1, "h0"},
      {{{1, "e0"}, {17, "d9"}, {26, "h4"}, {3, "f0"}, {7, "h0"}, {28, "h2"}}, 26, 1, "h0"},
      {{{1, "e0"}, {17, "d9"}, {26, "h4"}, {3, "f0"}, {23, "h0"}, {28, "h2"}}, 26, 1, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<PieceIndex, Square>> pieces;
    for (const auto& [p, name] : c.pieces) pieces.emplace_back(p, sq(name));
    test::setPosition(pieces, Red);
    EXPECT_EQ(cannonCross(c.cannon, c.king), c.expected ? sq(c.expected) : 0)
        << "cannon " << c.cannon << " expected " << (c.expected ? c.expected : "none");
  }
}

TEST(LineGeometry, PiecesOffTheBoardFindNothing) {
  test::setPosition({{1, "e0"}, {17, "d9"}, {24, "a3"}}, Red);
  posPiece[25] = 0;
  EXPECT_EQ(rankAttack(1, 25), 0);
  EXPECT_EQ(fileAttack(1, 25), 0);
  EXPECT_EQ(attackSquares(1, 25), std::make_pair(0, 0));
  EXPECT_EQ(chariotCross(1, 25), 0);
  EXPECT_EQ(rankCross(1, 25), 0);
  EXPECT_EQ(fileCross(1, 25), 0);
  EXPECT_EQ(cannonCross(26, 1), 0);
  EXPECT_EQ(rankAttack(0, 24), 0);
}

// The chariot's destinations, found by trying every move of the reference
// rules, after which it bears on A along a clear line that it did not bear on
// before (a chariot that already bears on A has nowhere to go for it).
struct Bearing {
  std::set<Square> onRank, onFile;
};
Bearing chariotBearings(PieceIndex a, PieceIndex b) {
  const test::ref::Board board = test::ref::snapshot();
  const Square asq = board.squareOf(a);
  Bearing out;
  if (test::ref::piecesBetween(board, board.squareOf(b), asq) == 0) return out;
  for (Move m : test::ref::pseudoLegalMoves(board, test::ref::sideOf(b))) {
    const Square t = moveTo(m);
    if (board[moveFrom(m)] != b || t == asq) continue;
    if (test::ref::piecesBetween(test::ref::after(board, m), t, asq) != 0) continue;
    (rankOf(t) == rankOf(asq) ? out.onRank : out.onFile).insert(t);
  }
  return out;
}

std::set<Square> nonZero(std::initializer_list<Square> squares) {
  std::set<Square> s;
  for (Square x : squares)
    if (x != 0) s.insert(x);
  return s;
}

TEST(LineGeometry, ChariotAttackSquaresAreExactlyTheChariotsBearingMoves) {
  std::mt19937 rng(2105);
  int found = 0;
  for (int i = 0; i < 400; ++i) {
    test::setRandomPosition(rng, {.toMove = Side(i & 1), .keepProbability = 0.5});
    for (auto [king, chariots] : {std::pair{1, std::pair{24, 25}}, std::pair{17, std::pair{8, 9}}}) {
      for (PieceIndex b : {chariots.first, chariots.second}) {
        if (posPiece[b] == 0) continue;
        const Bearing expected = chariotBearings(king, b);
        EXPECT_EQ(nonZero({rankAttack(king, b)}), expected.onRank);
        EXPECT_EQ(nonZero({fileAttack(king, b)}), expected.onFile);
        const auto [o1, o2] = attackSquares(king, b);
        std::set<Square> both = expected.onRank;
        both.insert(expected.onFile.begin(), expected.onFile.end());
        EXPECT_EQ(nonZero({o1, o2}), both);
        if (!expected.onRank.empty()) {
          EXPECT_EQ(o1, *expected.onRank.begin()) << "the rank square goes to out 1";
        }
        found += static_cast<int>(both.size());
      }
    }
  }
  EXPECT_GT(found, 100);  // the positions do exercise the helpers
}

TEST(LineGeometry, CannonCrossSquareIsTheCannonsBearingMoveOnTheKingsRank) {
  std::mt19937 rng(21051);
  int found = 0;
  for (int i = 0; i < 400; ++i) {
    test::setRandomPosition(rng, {.toMove = Side(i & 1), .keepProbability = 0.6});
    const test::ref::Board board = test::ref::snapshot();
    for (auto [king, cannons] : {std::pair{1, std::pair{26, 27}}, std::pair{17, std::pair{10, 11}}}) {
      const Square k = posPiece[king];
      for (PieceIndex a : {cannons.first, cannons.second}) {
        const Square q = posPiece[a];
        if (q == 0) continue;
        Square expected = 0;
        if (fileOf(q) != fileOf(k) && rankOf(q) != rankOf(k)) {
          const Square x = squareAt(fileOf(q), rankOf(k));
          for (Move m : test::ref::pseudoLegalMoves(board, test::ref::sideOf(a)))
            if (m == makeMoveValue(q, x) && test::ref::piecesBetween(test::ref::after(board, m), x, k) == 1)
              expected = x;
        }
        EXPECT_EQ(cannonCross(a, king), expected);
        found += expected != 0;
      }
    }
  }
  EXPECT_GT(found, 20);
}

}  // namespace
}  // namespace cc
