#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "cc_engine/position/attack_counts.h"
#include "cc_engine/position/can_type_reach.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/movement_rules.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/movers.h"
#include "cc_engine/position/occupancy.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

using test::Placement;
using test::placement;
using test::sq;
namespace ref = test::ref;

// Runs `check` on a red case and on its colour twin with black to play it.
template <typename F>
void forBothColours(const Placement& red, F check) {
  test::setPosition(red, Red);
  check(Red, [](PieceIndex p) { return p; }, [](Square s) { return s; });
  test::setPosition(test::colourMirrored(red), Black);
  check(Black, test::colourTwin, test::rankMirror);
}

PieceIndex moverTo(Side s, Square t) { return s == Red ? findRedMoverTo(t) : findBlackMoverTo(t); }
PieceIndex capturerOf(Side s, Square t) {
  return s == Red ? findRedCapturerOf(t) : findBlackCapturerOf(t);
}
PieceIndex defenderOf(Side s, Square t) {
  return s == Red ? findRedDefenderOf(t) : findBlackDefenderOf(t);
}
int attackers(Side s, Square t) { return s == Red ? countRedAttackers(t) : countBlackAttackers(t); }

// Removes each expected piece in turn: the finder must name them in order.
template <typename Finder>
void expectPeelOrder(const Placement& red, const char* target, std::vector<PieceIndex> order, Finder find) {
  forBothColours(red, [&](Side side, auto twin, auto mirror) {
    const Square t = mirror(sq(target));
    for (PieceIndex expected : order) {
      ASSERT_EQ(find(side, t), twin(expected)) << "side " << side;
      const Square at = posPiece[twin(expected)];
      board[at] = 0;
      posPiece[twin(expected)] = 0;
      recountPieces();
    }
    EXPECT_EQ(find(side, t), 0);
  });
}

TEST(MoverFinders, OrderOfTries) {
  // Every kind able to move to e2, in the order the finder tries them.
  expectPeelOrder(placement({{1, "d0"}, {17, "f9"}, {10, "e6"}, {11, "a2"}, {4, "c0"}, {5, "g4"},
                             {6, "d4"}, {7, "g1"}, {8, "e7"}, {9, "i2"}}),
                  "e2", {10, 11, 4, 5, 6, 7, 8, 9}, moverTo);
  // Pawns beside e6 (file i side first), then behind it, before the horses.
  expectPeelOrder(placement({{1, "d0"}, {17, "f9"}, {10, "e9"}, {12, "f6"}, {13, "d6"}, {14, "e5"},
                             {6, "d8"}, {7, "g7"}, {8, "a6"}}),
                  "e6", {10, 12, 13, 14, 6, 7, 8}, moverTo);
  // Advisors, the first index first.
  expectPeelOrder(placement({{1, "e0"}, {17, "f9"}, {2, "d0"}, {3, "f2"}, {8, "e4"}}), "e1", {2, 3, 8},
                  moverTo);
}

TEST(MoverFinders, PinnedPiecesAndPawnsBeforeTheRiver) {
  forBothColours(placement({{1, "e0"}, {17, "f9"}, {24, "e9"}, {8, "e4"}}),
                 [](Side side, auto, auto mirror) {
                   // The chariot is pinned by the enemy chariot on the file,
                   // and a pinned piece is no mover even along its pin.
                   EXPECT_EQ(moverTo(side, mirror(sq("d4"))), 0);
                   EXPECT_EQ(moverTo(side, mirror(sq("e5"))), 0);
                 });
  forBothColours(placement({{1, "e0"}, {17, "f9"}, {24, "e9"}, {8, "e4"}, {6, "c3"}}),
                 [](Side side, auto twin, auto mirror) {
                   EXPECT_EQ(moverTo(side, mirror(sq("d5"))), twin(6));  // the free horse
                 });
  forBothColours(placement({{1, "e0"}, {17, "f9"}, {15, "c3"}, {16, "a5"}}),
                 [](Side side, auto twin, auto mirror) {
                   EXPECT_EQ(moverTo(side, mirror(sq("d3"))), 0);  // no sideways step yet
                   EXPECT_EQ(moverTo(side, mirror(sq("c4"))), twin(15));
                   EXPECT_EQ(moverTo(side, mirror(sq("b5"))), twin(16));
                   EXPECT_EQ(moverTo(side, mirror(sq("a4"))), 0);  // never backward
                 });
}

TEST(CapturerFinders, OrderOfTries) {
  // A black horse on c4; every red kind able to take it.
  expectPeelOrder(placement({{1, "d0"}, {17, "f9"}, {22, "c4"}, {28, "c6"}, {10, "c7"}, {11, "h4"},
                             {9, "d4"}, {6, "b2"}, {7, "e3"}, {8, "a4"}, {4, "a2"}, {5, "e2"},
                             {12, "c3"}}),
                  "c4", {10, 11, 6, 7, 8, 9, 4, 5, 12}, capturerOf);
  // Pawns: the one behind first, then the file-a side, then the file-i side.
  expectPeelOrder(placement({{1, "d0"}, {17, "f9"}, {30, "e6"}, {12, "d6"}, {13, "f6"}, {14, "e5"}}),
                  "e6", {14, 12, 13}, capturerOf);
  // Advisors take inside the palace.
  expectPeelOrder(placement({{1, "e0"}, {17, "f9"}, {30, "e1"}, {2, "d0"}, {3, "f2"}}), "e1", {2, 3},
                  capturerOf);
}

TEST(CapturerFinders, OnlyCapturesThatKeepTheKingSafe) {
  forBothColours(placement({{1, "e0"}, {17, "f9"}, {24, "e9"}, {8, "e4"}, {30, "d4"}}),
                 [](Side side, auto, auto mirror) {
                   EXPECT_EQ(capturerOf(side, mirror(sq("d4"))), 0);  // the chariot is pinned
                 });
  // A pawn held by a cannon takes nothing, even where taking would be safe
  // to see (here it would not: e6 would become the cannon's only screen).
  forBothColours(placement({{1, "e0"}, {17, "f9"}, {26, "e9"}, {30, "e6"}, {14, "e5"}}),
                 [](Side side, auto, auto mirror) {
                   EXPECT_EQ(capturerOf(side, mirror(sq("e6"))), 0);
                 });
}

TEST(CapturerFinders, ADefendingCannonNeedsAScreenOtherThanAnEnemyChariot) {
  forBothColours(placement({{1, "d0"}, {17, "f9"}, {10, "e3"}, {24, "e6"}, {22, "e8"}}),
                 [](Side side, auto twin, auto mirror) {
                   EXPECT_EQ(capturerOf(side, mirror(sq("e8"))), twin(10));
                   EXPECT_EQ(defenderOf(side, mirror(sq("e8"))), 0);
                 });
  forBothColours(placement({{1, "d0"}, {17, "f9"}, {10, "e3"}, {8, "e6"}, {22, "e8"}}),
                 [](Side side, auto twin, auto mirror) {
                   // An own chariot as the screen is fine; so it takes first.
                   EXPECT_EQ(defenderOf(side, mirror(sq("e8"))), twin(10));
                 });
}

TEST(AttackCounts, DoubledChariots) {
  forBothColours(placement({{1, "d0"}, {17, "f9"}, {8, "e3"}, {9, "e1"}}), [](Side side, auto, auto mirror) {
    EXPECT_EQ(attackers(side, mirror(sq("e6"))), 2);  // the rear one behind the front one
  });
  forBothColours(placement({{1, "d0"}, {17, "f9"}, {9, "e3"}, {8, "e1"}}), [](Side side, auto, auto mirror) {
    EXPECT_EQ(attackers(side, mirror(sq("e6"))), 2);  // whichever index stands in front
  });
  forBothColours(placement({{1, "d0"}, {17, "f9"}, {8, "e3"}, {14, "e2"}, {9, "e1"}}),
                 [](Side side, auto, auto mirror) {
                   EXPECT_EQ(attackers(side, mirror(sq("e6"))), 1);  // separated by a pawn
                 });
  forBothColours(placement({{1, "d0"}, {17, "f9"}, {8, "e3"}, {9, "a3"}}), [](Side side, auto, auto mirror) {
    EXPECT_EQ(attackers(side, mirror(sq("e6"))), 1);  // behind it, but on another line
  });
}

TEST(AttackCounts, CannonExceptions) {
  forBothColours(placement({{1, "d0"}, {17, "e9"}, {10, "e3"}, {22, "e6"}}), [](Side side, auto, auto mirror) {
    EXPECT_EQ(attackers(side, mirror(sq("e8"))), 1);
  });
  // The king right next to the square on the cannon's side is the screen.
  forBothColours(placement({{1, "d0"}, {17, "e7"}, {10, "e3"}}), [](Side side, auto, auto mirror) {
    EXPECT_EQ(attackers(side, mirror(sq("e8"))), 0);
  });
  forBothColours(placement({{1, "d0"}, {17, "f9"}, {10, "e3"}, {8, "e6"}}), [](Side side, auto, auto mirror) {
    EXPECT_EQ(attackers(side, mirror(sq("e8"))), 1);  // the chariot counts, not the cannon
  });
}

TEST(CanTypeReach, ByTheTypeOfThePiece) {
  test::setPosition(placement({{1, "e0"}, {17, "e9"}, {18, "e8"}, {10, "b2"}, {14, "e5"}, {30, "e6"}}), Red);
  EXPECT_EQ(canTypeReach(1, sq("e0"), sq("e1")), 0);   // kings never
  EXPECT_EQ(canTypeReach(10, sq("b2"), sq("b5")), 0);  // no screen: not the cannon's rule
  EXPECT_EQ(canTypeReach(10, sq("b2"), sq("e2")), 0);
  EXPECT_EQ(canTypeReach(10, sq("e3"), sq("e6")), 1);  // from any square, over one screen
  EXPECT_EQ(canTypeReach(10, sq("e3"), sq("e7")), 0);  // two
  EXPECT_EQ(canTypeReach(8, sq("e3"), sq("e5")), 1);   // the chariot's clear line
  EXPECT_EQ(canTypeReach(8, sq("e3"), sq("e6")), 0);
  EXPECT_EQ(canTypeReach(14, sq("e5"), sq("d5")), 1);  // red pawn across the river
  EXPECT_EQ(canTypeReach(14, sq("e5"), sq("e4")), 0);
  EXPECT_EQ(canTypeReach(30, sq("e6"), sq("e5")), 1);  // black pawn forward
  EXPECT_EQ(canTypeReach(30, sq("e6"), sq("d6")), 0);  // not across yet
  EXPECT_EQ(canTypeReach(6, sq("c3"), sq("d5")), 1);
  EXPECT_EQ(canTypeReach(4, sq("c0"), sq("e2")), 1);
  // The side of a pawn or advisor is that of the piece standing on from.
  EXPECT_EQ(canTypeReach(2, sq("e8"), sq("d9")), 1);
  EXPECT_EQ(canTypeReach(14, sq("e6"), sq("e7")), 0);
  EXPECT_EQ(canTypeReach(30, sq("e5"), sq("e6")), 1);
  EXPECT_EQ(canTypeReach(8, 0, sq("e5")), 0);
  EXPECT_EQ(canTypeReach(8, sq("e3"), 0xBB), 0);
  EXPECT_EQ(canTypeReach(40, sq("e3"), sq("e4")), 0);
}

// ---- properties over random positions, against the reference rules -------

bool isOwn(Side s, PieceIndex p) { return p != 0 && ref::sideOf(p) == s; }

// Order of tries of the mover finder: cannons, elephants, advisors, pawns
// (beside t toward file i, toward file a, behind t), horses, chariots.
int moverRank(Side s, PieceIndex p, Square t) {
  const Square from = posPiece[p];
  switch (ref::typeOf(p)) {
    case ptype::Cannon: return 0 + (p - 1) % 16;
    case ptype::Elephant: return 20 + (p - 1) % 16;
    case ptype::Advisor: return 40 + (p - 1) % 16;
    case ptype::Pawn: return 60 + (from == t - 16 ? 0 : from == t + 16 ? 1 : 2);
    case ptype::Horse: return 80 + (p - 1) % 16;
    case ptype::Chariot: return 100 + (p - 1) % 16;
  }
  (void)s;
  return 1000;
}

// Capturers: cannons, horses, chariots, elephants, advisors, pawns (behind,
// toward file a, toward file i).
int capturerRank(PieceIndex p, Square t) {
  const Square from = posPiece[p];
  switch (ref::typeOf(p)) {
    case ptype::Cannon: return 0 + (p - 1) % 16;
    case ptype::Horse: return 20 + (p - 1) % 16;
    case ptype::Chariot: return 40 + (p - 1) % 16;
    case ptype::Elephant: return 60 + (p - 1) % 16;
    case ptype::Advisor: return 80 + (p - 1) % 16;
    case ptype::Pawn: return 100 + (from == t + 16 ? 1 : from == t - 16 ? 2 : 0);
  }
  return 1000;
}

template <typename Rank>
PieceIndex firstBy(const std::vector<PieceIndex>& candidates, Rank rank) {
  PieceIndex best = 0;
  for (PieceIndex p : candidates)
    if (best == 0 || rank(p) < rank(best)) best = p;
  return best;
}

PieceIndex expectedMover(const ref::Board& b, Side s, Square t) {
  std::vector<PieceIndex> candidates;
  for (Move m : ref::quietMoves(b, s)) {
    const PieceIndex p = b[moveFrom(m)];
    if (moveTo(m) == t && ref::typeOf(p) != ptype::King && findPinner(p) == 0) candidates.push_back(p);
  }
  return firstBy(candidates, [&](PieceIndex p) { return moverRank(s, p, t); });
}

PieceIndex expectedCapturer(const ref::Board& b, Side s, Square t, bool defender) {
  std::vector<PieceIndex> candidates;
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) {
      const Square from = squareAt(f, r);
      const PieceIndex p = b[from];
      if (!isOwn(s, p) || ref::typeOf(p) == ptype::King || !ref::attacks(b, from, t)) continue;
      if (ref::typeOf(p) == ptype::Pawn) {
        if (findPinner(p) != 0) continue;
      } else if (ref::kingInCheck(ref::after(b, makeMoveValue(from, t)), s)) {
        continue;
      }
      if (defender && ref::typeOf(p) == ptype::Cannon) {
        PieceIndex screen = 0;
        for (int g = 0; g < 9; ++g)
          for (int q = 0; q < 10; ++q) {
            const Square x = squareAt(g, q);
            if (b[x] != 0 && x != from && x != t && ref::piecesBetween(b, from, x) == 0 &&
                ref::piecesBetween(b, x, t) == 0)
              screen = b[x];
          }
        if (isOwn(opponent(s), screen) && ref::typeOf(screen) == ptype::Chariot) continue;
      }
      candidates.push_back(p);
    }
  return firstBy(candidates, [&](PieceIndex p) { return capturerRank(p, t); });
}

// Every non-king piece of s bearing on t by its capture rule, cannons with
// their two exceptions (unless `plainCannons`), and the rear of two chariots
// doubled on one line through t.
int expectedAttackers(const ref::Board& b, Side s, Square t, bool plainCannons) {
  int n = 0;
  for (PieceIndex p : ref::attackersOf(b, s, t)) {
    if (ref::typeOf(p) == ptype::King) continue;
    if (ref::typeOf(p) == ptype::Cannon && !plainCannons) {
      const Square q = b.squareOf(p);
      const int df = (fileOf(q) > fileOf(t)) - (fileOf(q) < fileOf(t));
      const int dr = (rankOf(q) > rankOf(t)) - (rankOf(q) < rankOf(t));
      const Square next = squareAt(fileOf(t) + df, rankOf(t) + dr);
      if (ref::typeOf(b[next]) == ptype::King) continue;
      bool ownChariotScreen = false;
      for (int f = 0; f < 9; ++f)
        for (int r = 0; r < 10; ++r) {
          const Square x = squareAt(f, r);
          if (x != q && x != t && b[x] != 0 && ref::piecesBetween(b, q, x) == 0 &&
              ref::piecesBetween(b, x, t) == 0 && isOwn(s, b[x]) && ref::typeOf(b[x]) == ptype::Chariot)
            ownChariotScreen = true;
        }
      if (ownChariotScreen) continue;
    }
    ++n;
  }
  const PieceIndex c1 = s == Red ? 8 : 24;
  const Square a = b.squareOf(c1), z = b.squareOf(c1 + 1);
  const bool on1 = a != 0 && ref::attacks(b, a, t), on2 = z != 0 && ref::attacks(b, z, t);
  if (on1 != on2) {
    const Square front = on1 ? a : z, rear = on1 ? z : a;
    const bool sameLine = rear != 0 && ((fileOf(front) == fileOf(t) && fileOf(rear) == fileOf(t)) ||
                                        (rankOf(front) == rankOf(t) && rankOf(rear) == rankOf(t)));
    if (sameLine && ref::piecesBetween(b, rear, front) == 0 && ref::piecesBetween(b, rear, t) == 1) ++n;
  }
  return n;
}

struct PositionState {
  std::vector<std::int8_t> board, boardPiece;
  std::vector<std::int32_t> posPiece;
  std::vector<std::uint16_t> ranks, files;
  static PositionState take() {
    return {{cc::board, cc::board + kSquareTableSize},
            {cc::boardPiece, cc::boardPiece + kSquareTableSize},
            {cc::posPiece, cc::posPiece + kPieceSlots},
            {rankOccupancy, rankOccupancy + 10},
            {fileOccupancy, fileOccupancy + 9}};
  }
  bool operator==(const PositionState&) const = default;
};

class FinderProperties : public ::testing::TestWithParam<test::Crowding> {};

std::string crowdingName(const ::testing::TestParamInfo<test::Crowding>& info) {
  switch (info.param) {
    case test::Crowding::Spread: return "Spread";
    case test::Crowding::AroundEnemyKing: return "AroundEnemyKing";
    case test::Crowding::AroundOwnKing: return "AroundOwnKing";
  }
  return "Unknown";
}

TEST_P(FinderProperties, AgreeWithTheReferenceRules) {
  std::mt19937 rng(1108 + static_cast<int>(GetParam()));
  int movers = 0, capturers = 0, guarded = 0;
  for (int i = 0; i < 120; ++i) {
    test::setRandomPosition(rng, {.toMove = Side(i & 1), .keepProbability = 0.6, .crowding = GetParam()});
    const ref::Board b = ref::snapshot();
    const PositionState before = PositionState::take();
    for (Side s : {Red, Black}) {
      for (int f = 0; f < 9; ++f)
        for (int r = 0; r < 10; ++r) {
          const Square t = squareAt(f, r);
          const PieceIndex on = b[t];
          SCOPED_TRACE(testing::Message() << "side " << s << " square " << t << " position " << i);
          EXPECT_EQ(attackers(s, t), expectedAttackers(b, s, t, false));
          if (on == 0) {
            const PieceIndex m = moverTo(s, t);
            EXPECT_EQ(m, expectedMover(b, s, t));
            movers += m != 0;
            const PieceIndex g = s == Red ? findGuardedRedMoverTo(t) : findGuardedBlackMoverTo(t);
            EXPECT_TRUE(g == 0 || g == m);
            guarded += g != 0;
          }
          if (on == 0 || (isOwn(opponent(s), on) && ref::typeOf(on) != ptype::King)) {
            const PieceIndex c = capturerOf(s, t);
            EXPECT_EQ(c, expectedCapturer(b, s, t, false));
            EXPECT_EQ(defenderOf(s, t), expectedCapturer(b, s, t, true));
            capturers += c != 0 && on != 0;
          }
        }
      // The probes put every piece back.
      ASSERT_TRUE(PositionState::take() == before);
    }
    const Square e8 = squareAt(4, 8), e1 = squareAt(4, 1);
    EXPECT_EQ(countRedAttacksOnBlackPalaceCentre(), expectedAttackers(b, Red, e8, true));
    EXPECT_EQ(countBlackAttacksOnRedPalaceCentre(), expectedAttackers(b, Black, e1, true));
  }
  EXPECT_GT(movers, 500);
  EXPECT_GT(capturers, 100);
  EXPECT_GT(guarded, 100);
}

// The guarded finders judge the target with the mover gone from its square:
// guarded by a defender, or a square of the own palace next to the own king
// that the enemy attacks at most once.
TEST_P(FinderProperties, GuardedMoversFollowTheGuardRule) {
  std::mt19937 rng(2108 + static_cast<int>(GetParam()));
  int guarded = 0, byPalace = 0, unguarded = 0;
  for (int i = 0; i < 60; ++i) {
    test::setRandomPosition(rng, {.toMove = Side(i & 1), .keepProbability = 0.6, .crowding = GetParam()});
    for (Side s : {Red, Black}) {
      const PieceIndex ownKing = s == Red ? 1 : 17;
      for (int f = 0; f < 9; ++f)
        for (int r = 0; r < 10; ++r) {
          const Square t = squareAt(f, r);
          if (board[t] != 0) continue;
          const PieceIndex m = moverTo(s, t);
          if (m == 0) continue;
          SCOPED_TRACE(testing::Message() << "side " << s << " square " << t << " position " << i);
          const Square from = posPiece[m];
          removePiece(from);
          const ref::Board lifted = ref::snapshot();
          const bool defended = expectedCapturer(lifted, s, t, true) != 0;
          const Square k = lifted.squareOf(ownKing);
          const int step = std::abs(t - k);
          const bool nextToKing = (s == Red ? redPalace[t] : blackPalace[t]) && (step == 1 || step == 16);
          const bool palaceGuard = nextToKing && expectedAttackers(lifted, opponent(s), t, false) <= 1;
          putPiece(from, m);
          const PieceIndex g = s == Red ? findGuardedRedMoverTo(t) : findGuardedBlackMoverTo(t);
          EXPECT_EQ(g, defended || palaceGuard ? m : 0);
          guarded += defended;
          byPalace += palaceGuard && !defended;
          unguarded += g == 0;
          // The interposer finder applies the same rule to the one square
          // between t's neighbours on its rank.
          if (f > 0 && f < 8) {
            PieceIndex out = -1;
            const int got = s == Red ? findGuardedRedInterposer(out, t + 16, t - 16)
                                     : findGuardedBlackInterposer(out, t + 16, t - 16);
            EXPECT_EQ(got, g != 0 ? 1 : 0);
            EXPECT_EQ(out, 0);
          }
        }
    }
  }
  EXPECT_GT(guarded, 100);
  EXPECT_GT(byPalace, 5);
  EXPECT_GT(unguarded, 100);
}

INSTANTIATE_TEST_SUITE_P(Crowding, FinderProperties,
                         ::testing::Values(test::Crowding::Spread, test::Crowding::AroundEnemyKing,
                                           test::Crowding::AroundOwnKing),
                         crowdingName);

TEST(Interposers, SquaresStrictlyBetween) {
  // Black chariot e9 checks the red king e0 along the file; a red horse can
  // reach e5 only, a red chariot on a7 reaches e7.
  test::setPosition(placement({{1, "e0"}, {17, "f9"}, {24, "e9"}, {6, "c4"}}), Red);
  EXPECT_EQ(redCanInterpose(sq("e9"), sq("e0")), 1);
  EXPECT_EQ(redCanInterpose(sq("e0"), sq("e9")), 1);
  EXPECT_EQ(redCanInterpose(sq("e9"), sq("e6")), 0);  // e5 is not between
  EXPECT_EQ(redCanInterpose(sq("e9"), sq("d0")), 0);  // no shared line
  PieceIndex out = -1;
  // Nothing of red defends e5, and it is no palace square.
  EXPECT_EQ(findGuardedRedInterposer(out, sq("e9"), sq("e0")), 0);
  EXPECT_EQ(out, 0);
  test::setPosition(placement({{1, "e0"}, {17, "f9"}, {24, "e9"}, {6, "c4"}, {9, "a5"}}), Red);
  out = -1;
  EXPECT_EQ(findGuardedRedInterposer(out, sq("e9"), sq("e0")), 1);  // the chariot guards e5
  EXPECT_EQ(out, 0);
  // A palace square next to the king, attacked once, counts as guarded.
  test::setPosition(placement({{1, "e0"}, {17, "f9"}, {24, "a1"}, {3, "f0"}}), Red);
  EXPECT_EQ(findGuardedRedMoverTo(sq("e1")), 3);
  out = -1;
  EXPECT_EQ(findGuardedRedInterposer(out, sq("a1"), sq("f1")), 1);
  // Along a rank the walk steps from file to file.
  test::setPosition(placement({{17, "e9"}, {1, "d0"}, {8, "a8"}, {22, "g6"}}), Black);
  EXPECT_EQ(blackCanInterpose(sq("a8"), sq("e8")), 0);
  EXPECT_EQ(blackCanInterpose(sq("a8"), sq("i8")), 1);  // the horse reaches f8 and h8
}

}  // namespace
}  // namespace cc
