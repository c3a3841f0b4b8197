#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/board.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

using test::mv;
using test::setPosition;
using test::sq;

constexpr PieceIndex RK = 1, RA1 = 2, RH1 = 6, RH2 = 7, RR1 = 8, RR2 = 9, RC1 = 10, RP1 = 12;
constexpr PieceIndex BK = 17, BH1 = 22, BH2 = 23, BR1 = 24, BC1 = 26, BP1 = 28, BP2 = 29;

// The exchange values the rule states, by red piece index: king 10000,
// advisors and elephants 200, horses 400, chariots 800, cannons 400, pawns
// 100; black's pieces are worth the same.
constexpr std::int32_t kRedValues[17] = {0,   10000, 200, 200, 200, 200, 400, 400, 800,
                                         800, 400,   400, 100, 100, 100, 100, 100};
std::int32_t ruleValue(PieceIndex p) { return p > 16 ? kRedValues[p - 16] : kRedValues[p]; }

TEST(StaticExchange, PieceValuesByIndex) {
  for (PieceIndex p = 0; p <= 16; ++p) {
    EXPECT_EQ(seePieceValue[p], kRedValues[p]) << p;
    if (p > 0) {
      EXPECT_EQ(seePieceValue[p + 16], kRedValues[p]) << p + 16;
    }
  }
}

TEST(StaticExchange, ChariotTakingAPawnDefendedByAHorseLosesTheChariot) {
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {BP1, "c6"}, {BH1, "b8"}}, Red);
  EXPECT_EQ(seeMove(mv("c2c6")), 100 - 800);
  EXPECT_EQ(seeSquare(sq("c6"), Red), -700);
  EXPECT_EQ(seeSquare2(sq("c6"), Red, sq("c2")), -700);
  // Black's view of the same square: red has nothing left to win back with
  // once the horse stands there, so black's pawn is simply safe.
  EXPECT_EQ(seeSquare(sq("c2"), Black), kSeeIllegal);
}

TEST(StaticExchange, RecapturesGoLeastValuableFirstAndASideMayStop) {
  // Red chariot and horse on a defended pawn: the horse goes first.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {RH1, "b4"}, {BP1, "c6"}, {BH1, "b8"}}, Red);
  // H x c6 (100), H x c6 (400), R x c6 (400): black does better to stop.
  EXPECT_EQ(seeSquare(sq("c6"), Red), 100);
  // Starting with the chariot instead costs it: 100 - (800 - 400).
  EXPECT_EQ(seeSquare2(sq("c6"), Red, sq("c2")), -300);
}

TEST(StaticExchange, AttackersBehindTheFirstOneJoinIn) {
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "a1"}, {RR2, "a0"}, {BP1, "a5"}, {BR1, "a9"}}, Red);
  // R x a5, R x a5, R x a5: black would lose its chariot for one, so it stops.
  EXPECT_EQ(seeSquare(sq("a5"), Red), 100);
  // The cannon on a0 has two screens until the chariot on a2 has taken.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RC1, "a0"}, {BP2, "a1"}, {RR1, "a2"}, {BH1, "a5"}, {BR1, "a9"}},
              Red);
  EXPECT_EQ(seeSquare(sq("a5"), Red), 400 - (800 - 800));
  setPosition({{RK, "d0"}, {BK, "f9"}, {BP2, "a1"}, {RR1, "a2"}, {BH1, "a5"}, {BR1, "a9"}}, Red);
  EXPECT_EQ(seeSquare(sq("a5"), Red), 400 - 800);
}

TEST(StaticExchange, AnAttackerThatWouldLetTheKingsFaceIsPassedOver) {
  // The pawn on e5 is all that stands between the kings: its capture of d5
  // is illegal, so the horse takes.
  setPosition({{RK, "e0"}, {BK, "e9"}, {RP1, "e5"}, {RH1, "c3"}, {BH1, "d5"}, {BP1, "d7"}}, Red);
  EXPECT_EQ(seeSquare2(sq("d5"), Red, sq("e5")), kSeeIllegal);
  EXPECT_EQ(seeSquare(sq("d5"), Red), 400 - 0);  // d7 cannot take back: it steps forward only
}

TEST(StaticExchange, IllegalFirstCapturesAndNonCaptures) {
  // The red chariot on e3 is pinned by the black chariot on e7.
  setPosition({{RK, "e0"}, {BK, "d9"}, {RR1, "e3"}, {BR1, "e7"}, {BP1, "a3"}}, Red);
  EXPECT_EQ(seeMove(mv("e3a3")), kSeeIllegal);
  EXPECT_EQ(seeMove(mv("e3e7")), 800);  // the pinner itself may be taken
  // A quiet move counts as capturing nothing: up the file the chariot is
  // taken for nothing.
  EXPECT_EQ(seeMove(mv("e3e4")), -800);
  // Nothing from outside is played: squares off the board, an empty
  // from-square, an own piece or a king as the victim.
  EXPECT_EQ(seeMove(0), kSeeIllegal);
  EXPECT_EQ(seeMove(makeMoveValue(0xAB, 0x10)), kSeeIllegal);
  EXPECT_EQ(seeMove(mv("c2c3")), kSeeIllegal);
  EXPECT_EQ(seeSquare2(sq("e0"), Red, sq("a0")), kSeeIllegal);
  EXPECT_EQ(seeSquare2(sq("e7"), Black, sq("d9")), kSeeIllegal);
  // A chariot bearing on the enemy king does not take it.
  setPosition({{RK, "e0"}, {BK, "d9"}, {RR1, "d2"}}, Red);
  EXPECT_EQ(seeSquare(sq("d9"), Red), kSeeIllegal);
}

TEST(StaticExchange, ElephantsAndAdvisorsKeepToTheirOwnSquares) {
  // The elephant on c4 sees e6 across the river through an empty eye, but
  // may not go there; the advisor reaches only palace squares.
  setPosition({{RK, "e0"}, {BK, "d9"}, {4, "c4"}, {RA1, "e1"}, {BP1, "e6"}, {BP2, "f3"}}, Red);
  EXPECT_EQ(seeSquare(sq("e6"), Red), kSeeIllegal);
  EXPECT_EQ(seeSquare(sq("f3"), Red), kSeeIllegal);
  setPosition({{RK, "e0"}, {BK, "d9"}, {RA1, "e1"}, {BP1, "f2"}}, Red);
  EXPECT_EQ(seeSquare(sq("f2"), Red), 100);
  setPosition({{RK, "e0"}, {BK, "d9"}, {4, "c0"}, {BP1, "e2"}}, Red);
  EXPECT_EQ(seeSquare(sq("e2"), Red), 100);
  setPosition({{RK, "e0"}, {BK, "d9"}, {RA1, "d2"}, {BP1, "c3"}}, Red);
  EXPECT_EQ(seeSquare(sq("c3"), Red), kSeeIllegal);
}

// The exchange counts of the restricted forms.
TEST(StaticExchange, RestrictedCountsTryEveryPawnAndChariotStart) {
  // Two chariots on c6 from different lines against two defending horses:
  // R8, H, R9, H fails; R9, H, R8, H fails: four captures tried.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {RR2, "a6"}, {BP1, "c6"}, {BH1, "b8"}, {BH2, "d8"}},
              Red);
  ExchangeRecordsScope scope;
  std::int32_t count = 0;
  EXPECT_EQ(seeCountRestricted(Red, sq("c6"), count), 0);
  EXPECT_EQ(count, 4);
  count = 0;
  EXPECT_EQ(seeCountRook(Red, sq("c6"), count), 0);
  EXPECT_EQ(count, 4);
}

TEST(StaticExchange, RestrictedCountsWinWhenTheLastCaptureStands) {
  // Doubled chariots against one horse: the rear chariot's capture stands.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c2"}, {RR2, "c1"}, {BP1, "c6"}, {BH1, "b8"}}, Red);
  ExchangeRecordsScope scope;
  std::int32_t count = 0;
  EXPECT_EQ(seeCountRook(Red, sq("c6"), count), 1);
  EXPECT_EQ(count, 2);
  // A horse may not start the restricted forms.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RH1, "b4"}, {BP1, "c6"}}, Red);
  count = 0;
  EXPECT_EQ(seeCountRestricted(Red, sq("c6"), count), 0);
  EXPECT_EQ(count, 0);
  // A pawn may start the restricted form only; any piece answers it.
  setPosition({{RK, "d0"}, {BK, "f9"}, {RP1, "c5"}, {BP1, "c6"}}, Red);
  count = 0;
  EXPECT_EQ(seeCountRestricted(Red, sq("c6"), count), 1);
  EXPECT_EQ(count, 1);
  count = 0;
  EXPECT_EQ(seeCountRook(Red, sq("c6"), count), 0);
  EXPECT_EQ(count, 0);
}

// ---- properties over random positions --------------------------------------

// A plain statement of the exchange on the reference board: each side takes
// with its least valuable legal attacker (pawns before advisors, elephants,
// horses, cannons, chariots and the king; among pawns the one behind, then
// the one on the a side; among advisors toward a before toward i, from
// behind first; otherwise the lower index), may stop, and never takes a king
// or its own piece.
int typeRank(int type) {
  switch (type) {
    case ptype::Pawn: return 0;
    case ptype::Advisor: return 1;
    case ptype::Elephant: return 2;
    case ptype::Horse: return 3;
    case ptype::Cannon: return 4;
    case ptype::Chariot: return 5;
    default: return 6;
  }
}

std::vector<Square> orderedAttackers(const test::ref::Board& b, Side side, Square to) {
  std::vector<std::pair<int, Square>> keyed;
  const int behind = side == Red ? 1 : -1;
  for (PieceIndex p : test::ref::attackersOf(b, side, to)) {
    const Square from = b.squareOf(p);
    const int type = test::ref::typeOf(p);
    int tie = p;
    if (type == ptype::Pawn) tie = from == to + behind ? 0 : from == to + 16 ? 1 : 2;
    if (type == ptype::Advisor) {
      const int d = from - to;
      tie = d == 16 + behind ? 0 : d == 16 - behind ? 1 : d == -16 + behind ? 2 : 3;
    }
    keyed.emplace_back(typeRank(type) * 64 + tie, from);
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<Square> out;
  for (auto [key, from] : keyed) out.push_back(from);
  return out;
}

bool refCapture(const test::ref::Board& b, Square from, Square to, Side side, test::ref::Board& out) {
  const PieceIndex victim = b[to];
  if (victim != 0 && (test::ref::typeOf(victim) == ptype::King || test::ref::sideOf(victim) == side))
    return false;
  out = test::ref::after(b, makeMoveValue(from, to));
  return !test::ref::kingInCheck(out, side);
}

std::int32_t refSwap(const test::ref::Board& b, Side side, Square to) {
  test::ref::Board next;
  for (Square from : orderedAttackers(b, side, to))
    if (refCapture(b, from, to, side, next))
      return std::max(0, ruleValue(b[to]) - refSwap(next, opponent(side), to));
  return 0;
}

std::int32_t refSquare(const test::ref::Board& b, Side side, Square to) {
  test::ref::Board next;
  for (Square from : orderedAttackers(b, side, to))
    if (refCapture(b, from, to, side, next))
      return ruleValue(b[to]) - refSwap(next, opponent(side), to);
  return kSeeIllegal;
}

// The restricted forms stated plainly: the side's pawn and chariot captures
// (chariots only) in stage order, each answered by the opponent's first legal
// recapture with any piece, and the side trying again after it.
// Random position number i, varied in side, density and crowding, seen from
// somewhere inside a search of a long game (the strides pick the game and
// search plies): the exchange must keep off the game's and the search's records.
void setRandomPositionInsideASearch(std::mt19937& rng, int i, int gameStride, int searchStride) {
  test::RandomPositionOptions options;
  options.toMove = i % 2 ? Black : Red;
  options.keepProbability = 0.5 + 0.4 * (i % 5) / 4;
  options.crowding = i % 3 ? test::Crowding::AroundEnemyKing : test::Crowding::Spread;
  test::setRandomPosition(rng, options);
  gamePly = (i * gameStride) % kGamePlies;
  searchPly = (i * searchStride) % kSearchPlies;
  plyRecordBase = gameRecord + gamePly;
}

int refCountRestricted(const test::ref::Board& b, Side side, Square to, bool chariotsOnly,
                       std::int32_t& counter) {
  test::ref::Board next, answered;
  for (Square from : orderedAttackers(b, side, to)) {
    const int type = test::ref::typeOf(b[from]);
    if (type != ptype::Chariot && (chariotsOnly || type != ptype::Pawn)) continue;
    if (!refCapture(b, from, to, side, next)) continue;
    ++counter;
    bool recaptured = false;
    for (Square back : orderedAttackers(next, opponent(side), to))
      if ((recaptured = refCapture(next, back, to, opponent(side), answered))) break;
    if (!recaptured) return 1;
    if (refCountRestricted(answered, side, to, chariotsOnly, counter)) return 1;
  }
  return 0;
}

TEST(StaticExchangeProperties, RestrictedCountsAgreeWithAPlainStatement) {
  std::mt19937 rng(31071);
  int won = 0, tried = 0;
  for (int i = 0; i < 300; ++i) {
    setRandomPositionInsideASearch(rng, i, 89, 7);
    const test::PositionSnapshot before = test::snapshotPositionAndRecords();
    const test::ref::Board b = test::ref::snapshot();
    for (Square to = kFirstPlayingSquare; to <= kLastPlayingSquare; ++to) {
      if (!onBoard[to]) continue;
      for (Side side : {Red, Black}) {
        if (b[to] != 0 && test::ref::sideOf(b[to]) == side) continue;
        for (bool chariotsOnly : {false, true}) {
          std::int32_t expectedCount = 5, count = 5;
          const int expected = refCountRestricted(b, side, to, chariotsOnly, expectedCount);
          int result;
          {
            ExchangeRecordsScope scope;
            result = chariotsOnly ? seeCountRook(side, to, count) : seeCountRestricted(side, to, count);
          }
          ASSERT_EQ(result, expected) << i << " square " << to << " side " << side << " " << chariotsOnly;
          ASSERT_EQ(count, expectedCount) << i << " square " << to << " side " << side << " " << chariotsOnly;
          won += result;
          tried += count > 5;
        }
      }
    }
    const test::PositionSnapshot after = test::snapshotPositionAndRecords();
    ASSERT_TRUE(before == after) << i << ": " << test::describeDifference(before, after);
  }
  EXPECT_GT(won, 200);
  EXPECT_GT(tried, 500);
  test::setStartPosition();
}

TEST(StaticExchangeProperties, AgreesWithAPlainExchangeAndLeavesEverythingAsItWas) {
  std::mt19937 rng(3107);
  int exchanges = 0;  // comparisons where a capture was legal
  for (int i = 0; i < 400; ++i) {
    setRandomPositionInsideASearch(rng, i, 97, 13);
    std::memset(gameRecord, 0x5C, sizeof gameRecord);
    const test::PositionSnapshot before = test::snapshotPositionAndRecords();
    const test::ref::Board b = test::ref::snapshot();

    for (Square to = kFirstPlayingSquare; to <= kLastPlayingSquare; ++to) {
      if (!onBoard[to] || b[to] == 0) continue;
      for (Side side : {Red, Black}) {
        const std::int32_t expected = refSquare(b, side, to);
        exchanges += expected != kSeeIllegal;
        ASSERT_EQ(seeSquare(to, side), expected) << i << " square " << to << " side " << side;
        test::ref::Board next;
        for (Square from : orderedAttackers(b, side, to)) {
          const std::int32_t expectedCapture = refCapture(b, from, to, side, next)
                                                   ? ruleValue(b[to]) - refSwap(next, opponent(side), to)
                                                   : kSeeIllegal;
          ASSERT_EQ(seeSquare2(to, side, from), expectedCapture) << i << " " << from << "->" << to;
        }
      }
    }
    const Side mover = static_cast<Side>(sideToMove);
    for (Move m : test::ref::pseudoLegalMoves(b, mover)) {
      test::ref::Board next;
      const std::int32_t expected =
          refCapture(b, moveFrom(m), moveTo(m), mover, next)
              ? ruleValue(b[moveTo(m)]) - refSwap(next, opponent(mover), moveTo(m))
              : kSeeIllegal;
      ASSERT_EQ(seeMove(m), expected) << i << " " << test::moveText(m);
    }
    const test::PositionSnapshot after = test::snapshotPositionAndRecords();
    ASSERT_TRUE(before == after) << i << ": " << test::describeDifference(before, after);
  }
  EXPECT_GT(exchanges, 2000);
  test::setStartPosition();
}

// The black exchange on the colour-mirrored position is the red one.
TEST(StaticExchangeProperties, ColourMirrorGivesTheSameValues) {
  std::mt19937 rng(31070);
  for (int i = 0; i < 150; ++i) {
    test::RandomPositionOptions options;
    options.crowding = test::Crowding::AroundEnemyKing;
    const auto pieces = test::randomPlacement(rng, options);
    const test::Placement mirrored = test::colourMirrored(pieces);

    test::setPositionKeepingTables(pieces, Red);
    std::vector<std::int32_t> red;
    for (Square to = kFirstPlayingSquare; to <= kLastPlayingSquare; ++to) {
      if (!onBoard[to]) continue;
      for (Side side : {Red, Black}) {
        red.push_back(seeSquare(to, side));
        std::int32_t count = 0;
        ExchangeRecordsScope scope;
        red.push_back(seeCountRestricted(side, to, count));
        red.push_back(count);
        red.push_back(seeCountRook(side, to, count));
        red.push_back(count);
      }
    }
    test::setPositionKeepingTables(mirrored, Black);
    std::vector<std::int32_t> black;
    for (Square to0 = kFirstPlayingSquare; to0 <= kLastPlayingSquare; ++to0) {
      if (!onBoard[to0]) continue;
      const Square to = test::rankMirror(to0);
      for (Side side : {Black, Red}) {
        black.push_back(seeSquare(to, side));
        std::int32_t count = 0;
        ExchangeRecordsScope scope;
        black.push_back(seeCountRestricted(side, to, count));
        black.push_back(count);
        black.push_back(seeCountRook(side, to, count));
        black.push_back(count);
      }
    }
    ASSERT_EQ(black, red) << i;
  }
}

// At the very end of a full game record, inside the deepest search, a long
// exchange still writes inside its records (the sanitizer build checks it).
TEST(StaticExchange, DeepestPliesKeepInsideTheRecords) {
  setPosition({{RK, "d0"}, {BK, "f9"}, {RR1, "c0"}, {RR2, "c1"}, {RC1, "c2"}, {RH1, "b3"}, {RH2, "d3"},
               {RP1, "c4"}, {BP1, "c5"}, {BR1, "c9"}, {25, "c8"}, {BC1, "c7"}, {BH1, "b7"}, {BH2, "d7"},
               {BP2, "b5"}},
              Red);
  gamePly = kGamePlies - 1;
  searchPly = kSearchPlies - 1;
  plyRecordBase = gameRecord + gamePly;
  const test::PositionSnapshot before = test::snapshotPositionAndRecords();
  EXPECT_NE(seeSquare(sq("c5"), Red), kSeeIllegal);
  {
    ExchangeRecordsScope scope;
    EXPECT_EQ(plyRecordBase, seeRecords + gamePly);
    std::int32_t count = 0;
    seeCountRestricted(Red, sq("c5"), count);
    EXPECT_GE(count, 1);
  }
  const test::PositionSnapshot after = test::snapshotPositionAndRecords();
  EXPECT_TRUE(before == after) << test::describeDifference(before, after);
  test::setStartPosition();
}

}  // namespace
}  // namespace cc
