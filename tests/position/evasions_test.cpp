#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/evasions.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/move_selection.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/random_positions.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

using test::mv;
using test::Placement;
using test::placement;
using test::sq;
namespace ref = test::ref;
using Texts = std::vector<std::string>;

// Red's case, or its colour twin with black to move; the moves are reported
// in red's terms either way.
Texts inRedTerms(const std::vector<Move>& moves, Side side) {
  Texts out;
  for (Move m : moves) out.push_back(test::moveTextInRedTerms(m, side));
  return out;
}

Texts evasions(const Placement& red, Side side, PieceIndex redChecker) {
  test::setPositionFor(side, red);
  movePicker[0].deferredCount = 9;
  generateEvasions(test::pieceFor(side, redChecker));
  EXPECT_EQ(movePicker[0].deferredCount, 0);
  std::vector<Move> moves;
  for (int i = 0; i < movePicker[0].moveCount; ++i) moves.push_back(movePicker[0].moves[i].move);
  return inRedTerms(moves, side);
}

class Evasions : public ::testing::TestWithParam<Side> {
 protected:
  void SetUp() override {
    clearHistoryTables();
    searchPly = 0;
  }
  Side side() const { return GetParam(); }
};

// Positions are written with black checking the red king; the colour twin
// has red checking black.

TEST_P(Evasions, APawnCheckLeavesOnlyTheKingSteps) {
  EXPECT_EQ(evasions(placement({{1, "e1"}, {17, "d9"}, {30, "e2"}, {8, "a5"}, {6, "c3"}, {2, "d0"}}), side(), 30),
            (Texts{"e1f1", "e1d1", "e1e0"}));
}

TEST_P(Evasions, AKingHemmedInHasNoStep) {
  // The king in the corner d0 with e0 and d1 taken.
  EXPECT_EQ(evasions(placement({{1, "d0"}, {17, "f9"}, {3, "e0"}, {6, "d1"}, {30, "e1"}}), side(), 30), Texts{});
}

TEST_P(Evasions, BlocksOnTheLegOfACheckingHorse) {
  // The black horse e3 checks d1 over its leg e2: the chariot a2, the horse
  // g3, the cannon i2 and the elephant g4 can step there; the elephant c0
  // cannot (its eye is the king's square) and pawns never add a block.
  EXPECT_EQ(evasions(placement({{1, "d1"}, {17, "f9"}, {22, "e3"}, {8, "a2"}, {6, "g3"}, {10, "i2"},
                                {4, "c0"}, {5, "g4"}, {14, "e4"}}),
                     side(), 22),
            (side() == Red ? Texts{"d1e1", "d1d2", "d1d0", "a2e2", "g3e2", "i2e2", "g4e2"}
                           : Texts{"d1e1", "d1d0", "d1d2", "a2e2", "g3e2", "i2e2", "g4e2"}));
  // An advisor blocks the leg e1 of the horse e2 onto d0.
  EXPECT_EQ(evasions(placement({{1, "d0"}, {17, "f9"}, {22, "e2"}, {3, "f2"}}), side(), 22),
            (Texts{"d0e0", "d0d1", "f2e1"}));
  // With the leg taken nothing but the king steps.
  EXPECT_EQ(evasions(placement({{1, "e0"}, {17, "d9"}, {22, "f2"}, {8, "a1"}, {7, "f1"}}), side(), 22),
            (Texts{"e0f0", "e0d0", "e0e1"}));
}

TEST_P(Evasions, AgainstACannonOnTheFile) {
  // The black cannon e7 checks e0 over the red horse e4 ... in this test the
  // screen is a red chariot between them, another red chariot stands behind
  // the cannon and a red cannon behind the king's back.
  const Texts got = evasions(placement({{1, "e1"}, {17, "d9"}, {26, "e7"}, {8, "e4"}, {9, "e8"}, {10, "e0"}}),
                             side(), 26);
  // King steps, then the screen's slides off the file (-16 first), nothing
  // for the pieces beyond the ends.
  EXPECT_EQ(got, (Texts{"e1f1", "e1d1", "e1e2", "e4f4", "e4g4", "e4h4", "e4i4", "e4d4", "e4c4", "e4b4", "e4a4"}));
  // A chariot off the file moves onto it along a clear rank; a cannon too.
  EXPECT_EQ(evasions(placement({{1, "e0"}, {17, "d9"}, {26, "e7"}, {14, "e4"}, {8, "a2"}, {11, "h3"},
                                {9, "b5"}, {30, "c5"}}),
                     side(), 26),
            (Texts{"e0f0", "e0d0", "e0e1", "a2e2", "h3e3"}));
}

TEST_P(Evasions, ElephantsAgainstAChariotOnlyWhereTheyCanInterpose) {
  // Chariot on the king's file: elephants only when the king is on file e.
  const Texts onE = evasions(placement({{1, "e0"}, {17, "d9"}, {24, "e7"}, {4, "c4"}}), side(), 24);
  EXPECT_EQ(onE, (Texts{"e0f0", "e0d0", "e0e1", "c4e2", "c4a2"}));
  const Texts onD = evasions(placement({{1, "d0"}, {17, "f9"}, {24, "d7"}, {4, "c4"}}), side(), 24);
  EXPECT_EQ(onD, (Texts{"d0e0", "d0d1"}));
  // Chariot on the king's rank: elephants only on ranks 0 and 2.
  const Texts rank2 = evasions(placement({{1, "d2"}, {17, "f9"}, {24, "a2"}, {5, "g4"}}), side(), 24);
  EXPECT_EQ(rank2, (Texts{"d2e2", "d2d1", "g4i2", "g4e2"}));
  const Texts rank1 = evasions(placement({{1, "e1"}, {17, "d9"}, {24, "a1"}, {5, "g4"}}), side(), 24);
  EXPECT_EQ(rank1, (side() == Red ? Texts{"e1f1", "e1d1", "e1e2", "e1e0"} : Texts{"e1f1", "e1d1", "e1e0", "e1e2"}));
}

TEST_P(Evasions, DoubleCheckListsForTheCheckerPassed) {
  // The horse f2 and the chariot e7 both check e0.
  const Placement pl = placement({{1, "e0"}, {17, "d9"}, {22, "f2"}, {24, "e7"}, {8, "a1"}});
  const Texts forHorse = evasions(pl, side(), 22);
  EXPECT_EQ(forHorse, (Texts{"e0f0", "e0d0", "e0e1", "a1f1"}));
  const Texts forChariot = evasions(pl, side(), 24);
  EXPECT_EQ(forChariot, (Texts{"e0f0", "e0d0", "e0e1", "a1e1"}));
  // Only the king steps out of both.
  test::setPositionFor(side(), pl);
  generateEvasions(side() == Red ? 22 : 6);
  for (int i = 0; i < movePicker[0].moveCount; ++i) {
    const Move m = movePicker[0].moves[i].move;
    if (makeMove(m, 0)) {
      unmakeMove();
      EXPECT_EQ(moveFrom(m), posPiece[side() == Red ? 1 : 17]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, Evasions, ::testing::Values(Red, Black),
                         [](const auto& instance) { return std::string(instance.param == Red ? "Red" : "Black"); });

// ---- the picker -------------------------------------------------------------

std::vector<Move> drainPicker(int limit = 400) {
  std::vector<Move> served;
  for (Move m; (m = nextMoveInCheck()) != 0 && limit-- > 0;) served.push_back(m);
  return served;
}

void startPicker(PieceIndex checker, Move pv, bool follow) {
  MovePicker& mp = movePicker[searchPly];
  mp.stage = 0;
  mp.checker = static_cast<std::uint32_t>(checker);
  mp.pvMove = pv;
  followPv = follow ? 1 : 0;
}

TEST(InCheckPicker, StagesPvMoveThenCapturesThenEvasions) {
  clearHistoryTables();
  // Red king e0 checked by the black chariot e7; red can take it with the
  // cannon e3?? no: with the chariot a7, and take a pawn with the horse.
  test::setPosition(placement({{1, "e0"}, {17, "d9"}, {24, "e7"}, {8, "a7"}, {6, "c3"}, {30, "d5"}, {10, "b4"}}),
                    Red);
  const Move pv = mv("b4e4");
  startPicker(24, pv, true);
  EXPECT_EQ(nextMoveInCheck(), pv);
  EXPECT_EQ(movePicker[0].stage, 3u);
  EXPECT_EQ(movePicker[0].returnedPvMove, pv);
  EXPECT_EQ(followPv, 1u);
  // Captures, best first: the chariot (1280 - 1280 = 0) before the pawn
  // (100 - 550).
  EXPECT_EQ(nextMoveInCheck(), mv("a7e7"));
  EXPECT_EQ(followPv, 0u);
  EXPECT_EQ(movePicker[0].stage, 4u);
  EXPECT_EQ(nextMoveInCheck(), mv("c3d5"));
  // Then the evasions; the PV move may come again among them.
  std::vector<Move> rest = drainPicker();
  EXPECT_EQ(movePicker[0].stage, 11u);
  EXPECT_EQ(std::count(rest.begin(), rest.end(), pv), 1);
  EXPECT_EQ(rest.front(), mv("e0f0"));  // all scores 0: list order
  EXPECT_EQ(nextMoveInCheck(), 0u);
  EXPECT_EQ(nextMoveInCheck(), 0u);
}

TEST(InCheckPicker, ThePvMoveIsNotServedAgainAmongTheCaptures) {
  clearHistoryTables();
  test::setPosition(placement({{1, "e0"}, {17, "d9"}, {24, "e7"}, {8, "a7"}, {6, "c3"}, {30, "d5"}}), Red);
  startPicker(24, mv("a7e7"), true);
  const std::vector<Move> served = drainPicker();
  EXPECT_EQ(std::count(served.begin(), served.end(), mv("a7e7")), 1);
  EXPECT_EQ(served[0], mv("a7e7"));
  EXPECT_EQ(served[1], mv("c3d5"));
}

TEST(InCheckPicker, WithoutFollowingThePvOrWithAnImpossiblePvMove) {
  clearHistoryTables();
  test::setPosition(placement({{1, "e0"}, {17, "d9"}, {24, "e7"}, {8, "a7"}}), Red);
  for (auto [pv, follow] : {std::pair{mv("a7e7"), false}, std::pair{mv("a7b8"), true}, std::pair{Move{0}, true}}) {
    startPicker(24, pv, follow);
    movePicker[0].returnedPvMove = 77;
    EXPECT_EQ(nextMoveInCheck(), mv("a7e7"));
    EXPECT_EQ(movePicker[0].returnedPvMove, 0u);
    EXPECT_EQ(followPv, 0u);
  }
}

TEST(InCheckPicker, CapturesTieOnTheMoverThenOnTheList) {
  clearHistoryTables();
  // Chariot takes chariot and horse takes horse both score 0: the horse,
  // the cheaper mover, goes first although the chariot is listed first.
  test::setPosition(placement({{1, "e0"}, {17, "d9"}, {24, "e7"}, {8, "a7"}, {6, "c3"}, {22, "d5"}}), Red);
  startPicker(24, 0, false);
  EXPECT_EQ(nextMoveInCheck(), mv("c3d5"));
  EXPECT_EQ(nextMoveInCheck(), mv("a7e7"));
  // Equal scores and movers: the entry nearer the cursor.
  test::setPosition(placement({{1, "e0"}, {17, "d9"}, {24, "e7"}, {8, "a5"}, {9, "i5"}, {32, "a6"}, {28, "i6"}}),
                    Red);
  startPicker(24, 0, false);
  EXPECT_EQ(nextMoveInCheck(), mv("a5a6"));
  EXPECT_EQ(nextMoveInCheck(), mv("i5i6"));
  // Each pick swaps the best entry to the cursor, which moves the others.
  test::setPosition(placement({{1, "e0"}, {17, "d9"}, {24, "e7"}, {6, "c3"}, {30, "d5"}, {8, "h5"}, {9, "i4"},
                               {32, "h4"}}),
                    Red);
  startPicker(24, 0, false);
  std::vector<Move> served;
  for (int i = 0; i < 4; ++i) served.push_back(nextMoveInCheck());
  EXPECT_EQ(inRedTerms(served, Red), (Texts{"c3d5", "h5d5", "i4h4", "h5h4"}));
}

TEST(InCheckPicker, EvasionsBestScoreFirstTiesNearerTheCursor) {
  clearHistoryTables();
  test::setPosition(placement({{1, "e0"}, {17, "d9"}, {24, "e7"}, {8, "a2"}, {9, "b1"}}), Red);
  // Evasions e0f0 e0d0 e0e1 a2e2 b1e1; b1e1 scores 1000, e0d0 50.
  historyGood[kind::RedChariot][pairIndex(sq("b1"), sq("e1"))] = 5;
  historyGood[kind::RedKing][pairIndex(sq("e0"), sq("d0"))] = 1;
  historyTried[kind::RedKing][pairIndex(sq("e0"), sq("d0"))] = 4;
  startPicker(24, 0, false);
  // b1e1 is swapped to the front, e0f0 to its place at the end.
  EXPECT_EQ(inRedTerms(drainPicker(), Red), (Texts{"b1e1", "e0d0", "e0e1", "a2e2", "e0f0"}));
}

TEST(InCheckPicker, WithoutACheckerCapturesThenAllQuietMoves) {
  clearHistoryTables();
  test::setStartPosition();
  startPicker(0, 0, false);
  const std::vector<Move> served = drainPicker();
  EXPECT_EQ(served.size(), 44u);
  EXPECT_EQ(std::set<Move>(served.begin(), served.end()).size(), 44u);
  EXPECT_TRUE(served[0] == mv("b2b9") && served[1] == mv("h2h9"));
}

TEST(InCheckPicker, OtherStagesServeNothing) {
  test::setStartPosition();
  for (std::uint32_t stage : {1u, 2u, 5u, 7u, 12u, 99u}) {
    movePicker[0].stage = stage;
    EXPECT_EQ(nextMoveInCheck(), 0u) << stage;
  }
}

// ---- properties -------------------------------------------------------------

// In check, the moves that the picker serves and makeMove accepts are exactly
// the legal moves; nothing is served twice but the PV move.
void checkPickerOnWorkingPosition(const std::string& where, Move pv) {
  const ref::Board b = ref::snapshot();
  const Side side = sideToMove == Red ? Red : Black;
  const PieceIndex checker = inCheck(sideToMove);
  ASSERT_NE(checker, 0) << where;
  startPicker(checker, pv, pv != 0);
  const std::vector<Move> served = drainPicker();
  std::map<Move, int> times;
  std::set<Move> accepted;
  for (Move m : served) {
    ++times[m];
    const PieceIndex mover = board[moveFrom(m)];
    ASSERT_TRUE(mover != 0 && ref::sideOf(mover) == side) << where;
    ASSERT_TRUE(board[moveTo(m)] == 0 || ref::sideOf(board[moveTo(m)]) != side) << where;
    if (makeMove(m, checker)) {
      unmakeMove();
      accepted.insert(m);
    }
  }
  for (const auto& [m, n] : times) EXPECT_LE(n, m == pv ? 2 : 1) << where << " " << test::moveText(m);
  const std::vector<Move> legal = ref::legalMoves(b, side);
  EXPECT_EQ(accepted, std::set<Move>(legal.begin(), legal.end())) << where;
}

TEST(InCheckPickerProperties, RandomPositionsInCheck) {
  clearHistoryTables();
  std::mt19937 rng(1115);
  int legalMoves = 0;
  for (int i = 0; i < 1200; ++i) {
    test::setRandomPosition(rng, {.toMove = Side(i & 1),
                                  .keepProbability = 0.7,
                                  .crowding = i % 4 == 0 ? test::Crowding::Spread : test::Crowding::AroundOwnKing,
                                  .sideToMoveInCheck = true});
    // Now and then a PV move: any pseudo-legal one.
    Move pv = 0;
    const std::vector<Move> moves = ref::pseudoLegalMoves(ref::snapshot(), Side(i & 1));
    if (i % 3 == 0 && !moves.empty()) pv = moves[rng() % moves.size()];
    checkPickerOnWorkingPosition("position " + std::to_string(i), pv);
    legalMoves += static_cast<int>(ref::legalMoves(ref::snapshot(), Side(i & 1)).size());
  }
  EXPECT_GT(legalMoves, 1500);
}

TEST(InCheckPickerProperties, ChecksOfRandomGames) {
  clearHistoryTables();
  int found = 0;
  for (std::uint32_t game = 1; game <= 40; ++game) {
    test::setStartPosition();
    // The picker works at whatever ply the game has reached.
    for (int ply = 0; ply < 120 && test::randomPlayout(game * 7919 + ply, 1) == 1; ++ply)
      if (inCheck(sideToMove) != 0) {
        ++found;
        checkPickerOnWorkingPosition("game " + std::to_string(game) + " ply " + std::to_string(ply), 0);
      }
  }
  EXPECT_GT(found, 50);
}

}  // namespace
}  // namespace cc
