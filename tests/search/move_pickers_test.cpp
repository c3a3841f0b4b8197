/*
 * Drives the move pickers of the main search and of quiescence over random and hand-built
 * positions and checks which moves they serve, in what order and at which stage. The pickers work
 * on the global record movePicker[searchPly] and the global position, so a test resets the search
 * state, sets a position, fills in the single moves, calls a start function and then draws moves
 * until 0 comes back. The generators write into the same record, so reference lists are copied out
 * before a picker starts. The last tests check the sorting routines by themselves, including the
 * order of equal scores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/quiet_checks.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/move_pickers.h"
#include "cc_engine/search/move_sorting.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::mv;
using test::moveText;

struct Served {
  Move move;
  std::uint32_t stage;  // the record's stage while the move is searched
};

// Everything a picker serves until it returns 0, with a guard against a
// picker that never stops.
template <typename Picker>
std::vector<Served> drain(Picker next, int limit = 600) {
  std::vector<Served> out;
  // The stage is read after next() has returned, because the call itself moves the record on to
  // the stage of the move it hands out. If the limit is reached, the list simply ends there.
  for (Move m; limit-- > 0 && (m = next()) != 0;) out.push_back({m, movePicker[searchPly].stage});
  return out;
}

std::vector<Move> movesOf(const std::vector<Served>& served) {
  std::vector<Move> out;
  for (const Served& s : served) out.push_back(s.move);
  return out;
}

// Returns a copy, because the next generator or picker at this ply overwrites the list in the
// record.
std::vector<Move> generated(void (*generator)()) {
  generator();
  const MovePicker& mp = movePicker[searchPly];
  std::vector<Move> out;
  for (int i = 0; i < mp.moveCount; ++i) out.push_back(mp.moves[i].move);
  return out;
}

std::vector<Move> legalMoves() {
  std::vector<Move> out;
  // The generated moves are pseudo-legal. makeMove returns false for one that it rejects, and then
  // there is nothing to take back, so unmakeMove belongs inside the branch.
  for (Move m : generated(generateAllMoves))
    if (makeMove(m, 0)) {
      unmakeMove();
      out.push_back(m);
    }
  return out;
}

// Valid only before the move is made; afterwards the target square holds the piece that moved.
bool isCapture(Move m) { return board[moveTo(m)] != 0; }

// The quiet stage must serve moves in descending order of this score. It reads the current board
// and history, so the values stay comparable only while neither changes.
std::int32_t historyScore(Move m) {
  return quietScore(boardPiece[moveFrom(m)], moveFrom(m), moveTo(m));
}

// Blanks the record of ply 0, so that killers, tried moves and deferred captures of the last
// position cannot leak into the next. The history goes too, because the random test writes into
// it.
void resetSearchState() {
  clearHistoryTables();
  searchPly = 0;
  iterationDepth = 8;
  followPv = 0;
  movePicker[0] = MovePicker{};
}

// One node's picker set up as the search does, with the given single moves.
struct Singles {
  Move pv = 0, hash = 0, threat = 0, killer1 = 0, killer2 = 0;
  bool follow = false;
};

// `checker` is the index of the piece giving check, or 0 for none. The record and followPv must be
// filled before startNextMove, which chooses the first stage from them; hash and threat moves are
// passed as arguments instead.
void startMain(const Singles& s, PieceIndex checker) {
  MovePicker& mp = movePicker[searchPly];
  mp.pvMove = s.pv;
  mp.killer1 = s.killer1;
  mp.killer2 = s.killer2;
  mp.checker = static_cast<std::uint32_t>(checker);
  followPv = s.follow ? 1 : 0;
  startNextMove(s.hash, s.threat);
}

// ---- nextMove over random positions -----------------------------------------

// A single move for a picker's table: one of the position's moves (capture or
// not), a move of the other side, or none.
Move someSingle(std::mt19937& rng, const std::vector<Move>& moves) {
  // Of four draws on average one gives no move, one a fixed move or a one-bit variant of it that
  // the picker has to test for itself, and two a move from the list.
  switch (rng() % 4) {
    case 0: return 0;
    case 1: return mv("a0a1") ^ (rng() % 2 ? 0u : 0x100000u);  // often not a move here
    default: return moves.empty() ? 0 : moves[rng() % moves.size()];
  }
}

TEST(NextMove, ServesEveryMoveOnceInStageOrder) {
  // The fixed seed repeats the same positions on each run, so the position number in a failure
  // message can be found again.
  std::mt19937 rng(7103);
  int inCheckNodes = 0, deferred = 0;
  for (int n = 0; n < 300; ++n) {
    resetSearchState();
    test::RandomPositionOptions options;
    options.toMove = n % 2 ? Black : Red;
    options.sideToMoveInCheck = n % 3 == 0;
    test::setRandomPosition(rng, options);
    const PieceIndex checker = inCheck(sideToMove);
    inCheckNodes += checker != 0;

    const std::vector<Move> all = generated(generateAllMoves);
    // About a third of the quiet moves get a history value from 0 to 4; the small range makes ties
    // common.
    for (Move m : all)
      if (!isCapture(m) && rng() % 3 == 0) historyGood[boardPiece[moveFrom(m)]][pairIndex(moveFrom(m), moveTo(m))] = rng() % 5;
    const std::vector<Move> legal = legalMoves();
    // The initialisers in braces are evaluated from left to right, so the draws are repeatable.
    // The two lines that follow force equal singles in about a quarter of the positions each, as
    // chance alone would seldom produce them.
    Singles s{someSingle(rng, all), someSingle(rng, all), someSingle(rng, all), someSingle(rng, all),
              someSingle(rng, all), rng() % 2 == 0};
    if (rng() % 4 == 0) s.hash = s.pv;
    if (rng() % 4 == 0) s.killer2 = s.killer1;

    const test::PositionSnapshot before = test::snapshotPosition();
    startMain(s, checker);
    // The search defers some captures while they come out, as it does with
    // those that lose material (never in check: the evasions are generated
    // into the same record and clear the deferred list).
    std::vector<Served> served;
    std::vector<Move> deferredMoves;
    std::map<Move, std::int32_t> deferredScore;
    // Not drain(), because the loop has to act between two calls, while the record still shows the
    // stage of the move just served. The size limit again stops a picker that never ends.
    for (Move m; served.size() < 600 && (m = nextMove()) != 0;) {
      const std::uint32_t st = movePicker[0].stage;
      if (st == stage::NextCapture && checker == 0 && rng() % 4 == 0) {
        MovePicker& mp = movePicker[0];
        // The scores run from 0 down to -399 and so fall on both sides of the -200 at which a
        // capture counts as losing.
        mp.deferred[mp.deferredCount++] = MoveEntry{m, -static_cast<std::int32_t>(rng() % 400)};
        deferredMoves.push_back(m);
        deferredScore[m] = mp.deferred[mp.deferredCount - 1].score;
      }
      served.push_back({m, st});
    }
    deferred += static_cast<int>(deferredMoves.size());
    SCOPED_TRACE("position " + std::to_string(n));
    // A picker may look at the position but not alter it, since the caller goes on to make the
    // served move on that same board.
    EXPECT_EQ(test::snapshotPosition(), before);
    // Once it has returned 0 the picker must go on doing so, and following the line must have
    // ended.
    EXPECT_EQ(nextMove(), 0u);
    EXPECT_EQ(followPv, 0u);

    // No move twice, except that a deferred capture comes back at the end.
    std::map<Move, int> count;
    for (const Served& x : served) ++count[x.move];
    for (auto [m, c] : count) {
      const bool wasDeferred = std::count(deferredMoves.begin(), deferredMoves.end(), m) > 0;
      EXPECT_EQ(c, wasDeferred ? 2 : 1) << moveText(m);
    }
    // Every legal move comes out; without a check every pseudo-legal one.
    for (Move m : checker ? legal : all) EXPECT_EQ(count.count(m), 1u) << moveText(m);
    // The reverse check: a single that is not a move of this position must not get through.
    for (auto [m, c] : count) EXPECT_TRUE(std::count(all.begin(), all.end(), m)) << moveText(m);

    // Comparing stage numbers works because the stages are numbered in serving order. Each score
    // limit starts at INT32_MAX, so the first move of its kind passes.
    std::uint32_t last = 0;
    std::int32_t lastCapture = INT32_MAX, lastQuiet = INT32_MAX, lastDeferred = INT32_MAX;
    for (const Served& x : served) {
      EXPECT_GE(x.stage, last) << moveText(x.move);
      last = x.stage;
      const Move m = x.move;
      switch (x.stage) {
        case stage::PvMove: EXPECT_EQ(m, s.pv); break;
        case stage::HashMove: EXPECT_EQ(m, s.hash); break;
        case stage::ThreatMove: EXPECT_EQ(m, s.threat); break;
        case stage::NextCapture: {
          ASSERT_TRUE(isCapture(m)) << moveText(m);
          // The captured piece comes first, then the capturer: for equal victims the cheaper
          // capturer has to be served earlier.
          const std::int32_t score = captureScore(board[moveTo(m)], board[moveFrom(m)]);
          EXPECT_LE(score, lastCapture) << moveText(m);
          lastCapture = score;
          break;
        }
        case stage::Killer1: EXPECT_EQ(m, s.killer1); EXPECT_FALSE(isCapture(m)); break;
        case stage::Killer2: EXPECT_EQ(m, s.killer2); EXPECT_FALSE(isCapture(m)); break;
        case stage::NextQuietCheck: EXPECT_FALSE(isCapture(m)) << moveText(m); break;
        case stage::NextQuietMove: {
          EXPECT_FALSE(isCapture(m)) << moveText(m);
          EXPECT_LE(historyScore(m), lastQuiet) << moveText(m);
          lastQuiet = historyScore(m);
          break;
        }
        case stage::DeferredCapture:
        case stage::LosingCapture: {
          ASSERT_TRUE(deferredScore.count(m)) << moveText(m);
          EXPECT_LE(deferredScore[m], lastDeferred);
          lastDeferred = deferredScore[m];
          // Scores fall from one deferred capture to the next, so once -200 is reached the
          // remaining ones are losing captures too, and the stage never has to go back.
          EXPECT_EQ(x.stage, lastDeferred <= -200 ? stage::LosingCapture : stage::DeferredCapture);
          break;
        }
        default: ADD_FAILURE() << "stage " << x.stage;
      }
    }
  }
  // These two totals guard the test itself: without enough checks and deferrals the branches for
  // them would pass without being exercised.
  EXPECT_GT(inCheckNodes, 50);
  EXPECT_GT(deferred, 100);
}

// ---- nextMove, hand-built nodes ---------------------------------------------

class NextMoveNode : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSearchState();
    // Red's one capture is the chariot's on the pawn a3; the cannon h2 has no
    // screen before the horse h7.
    test::setPosition({{1, "e0"}, {17, "d9"}, {8, "a0"}, {28, "a3"}, {10, "h2"}, {22, "h7"}, {6, "b0"}}, Red);
  }
};

TEST_F(NextMoveNode, AHashMoveEqualToThePvMoveIsServedOnce) {
  const Move pv = mv("b0c2");
  // Two singles name one move, so the record of tried moves has to stop the hash stage from
  // serving it again. The line is still being followed while that first move is searched.
  startMain({.pv = pv, .hash = pv, .follow = true}, 0);
  EXPECT_EQ(nextMove(), pv);
  EXPECT_EQ(movePicker[0].stage, stage::PvMove);
  EXPECT_EQ(isTriedMove(pv), 1);
  EXPECT_EQ(followPv, 1u);
  const std::vector<Move> rest = movesOf(drain(nextMove));
  EXPECT_EQ(std::count(rest.begin(), rest.end(), pv), 0);
  EXPECT_EQ(followPv, 0u);
}

TEST_F(NextMoveNode, FollowingTheLineEndsWhenTheThreatStageIsEntered) {
  const Move hash = mv("b0c2");
  startMain({.pv = mv("b0a2"), .hash = hash, .follow = true}, 0);
  EXPECT_EQ(nextMove(), mv("b0a2"));
  EXPECT_EQ(nextMove(), hash);
  EXPECT_EQ(movePicker[0].stage, stage::HashMove);
  EXPECT_EQ(followPv, 1u);  // the hash move is still searched on the line
  // The third call leaves the hash stage behind, and this is what ends the following of the line.
  nextMove();
  EXPECT_EQ(followPv, 0u);
}

TEST_F(NextMoveNode, TheStartStageDependsOnTheLineAndTheHashMove) {
  // Following the line decides first, even when no PV move is given: the last case starts at
  // PvMove with pv 0. Otherwise a hash move selects the hash stage, and without one the threat
  // stage comes first.
  struct Case {
    bool follow;
    Move hash;
    std::uint32_t stage;
  };
  for (const Case& c : {Case{true, mv("b0c2"), stage::PvMove}, Case{false, mv("b0c2"), stage::HashMove},
                        Case{false, 0, stage::ThreatMove}, Case{true, 0, stage::PvMove}}) {
    startMain({.hash = c.hash, .follow = c.follow}, 0);
    EXPECT_EQ(movePicker[0].stage, c.stage);
    EXPECT_EQ(movePicker[0].triedCount, 0);
  }
}

TEST_F(NextMoveNode, SinglesThatCannotBePlayedHereAreSkipped) {
  // A black move, a move through a piece, a move off the board.
  startMain({.pv = mv("h7g5"), .hash = mv("a0a5"), .threat = 0x00FF00FFu, .killer1 = mv("h2h9"),
             .killer2 = mv("e0e2"), .follow = true},
            0);
  const std::vector<Served> served = drain(nextMove);
  ASSERT_FALSE(served.empty());
  // The PV, hash and threat stages lie before the captures, so a capture in front shows that all
  // three singles were refused. Killers come after the captures and need a check of their own.
  EXPECT_EQ(served.front().stage, stage::NextCapture);
  for (const Served& s : served) EXPECT_NE(s.stage, stage::Killer1);
}

TEST_F(NextMoveNode, KillersThatCaptureComeOnlyWithTheCaptures) {
  const Move capture = mv("a0a3"), quiet = mv("b0c2");
  startMain({.killer1 = capture, .killer2 = quiet}, 0);
  const std::vector<Served> served = drain(nextMove);
  std::map<Move, std::uint32_t> stageOf;
  // emplace keeps the first stage seen for a move, so a repeat would not change it; repeats are
  // caught by the counts at the end.
  for (const Served& s : served) stageOf.emplace(s.move, s.stage);
  EXPECT_EQ(stageOf.at(capture), stage::NextCapture);
  EXPECT_EQ(stageOf.at(quiet), stage::Killer2);
  const std::vector<Move> moves = movesOf(served);
  EXPECT_EQ(std::count(moves.begin(), moves.end(), capture), 1);
  EXPECT_EQ(std::count(moves.begin(), moves.end(), quiet), 1);
}

TEST_F(NextMoveNode, CapturesComeBestFirstThenKillersChecksAndQuietMoves) {
  // A black pawn on h5 gives the cannon a screen to the horse, the red horse
  // can take the pawn c2, and the chariot i1 can check on d1 or i9.
  test::setPosition({{1, "e0"}, {17, "d9"}, {8, "a0"}, {9, "i1"}, {28, "a3"}, {10, "h2"}, {29, "h5"}, {22, "h7"},
                     {6, "b0"}, {30, "c2"}},
                    Red);
  startMain({.killer1 = mv("b0a2")}, 0);
  const std::vector<Served> served = drain(nextMove);
  ASSERT_GE(served.size(), 3u);
  // The order is by value of the victim minus value of the capturer: -50, then -450, then -1180.
  // Of the two pawns the one taken by the horse comes first, because the chariot is worth more.
  EXPECT_EQ(served[0].move, mv("h2h7"));  // 550 - 600
  EXPECT_EQ(served[0].stage, stage::NextCapture);
  EXPECT_EQ(served[1].move, mv("b0c2"));  // 100 - 550
  EXPECT_EQ(served[2].move, mv("a0a3"));  // 100 - 1280
  EXPECT_EQ(served[3].move, mv("b0a2"));
  EXPECT_EQ(served[3].stage, stage::Killer1);
  EXPECT_EQ(served[4].stage, stage::NextQuietCheck);
}

TEST_F(NextMoveNode, DeferredCapturesComeLastBestFirstAndLosingOnesReportTheirStage) {
  test::setPosition(
      {{1, "e0"}, {17, "d9"}, {8, "a0"}, {28, "a3"}, {10, "h2"}, {29, "h5"}, {22, "h7"}, {6, "b0"}, {30, "c2"}}, Red);
  startMain({}, 0);
  MovePicker& mp = movePicker[0];
  // The values -199 and -200 lie on either side of the limit for losing captures. at() throws for
  // a move not in the map, so an unexpected capture fails the test.
  const std::map<Move, std::int32_t> deferScore = {{mv("h2h7"), -199}, {mv("b0c2"), -200}, {mv("a0a3"), -50}};
  std::vector<Served> served;
  for (Move m; (m = nextMove()) != 0;) {
    if (mp.stage == stage::NextCapture) {
      // Deferring means appending to the list and raising its count before the next call. The
      // `continue` keeps this first appearance out of `served`, so the end of that list shows the
      // second one.
      mp.deferred[mp.deferredCount++] = MoveEntry{m, deferScore.at(m)};
      continue;
    }
    served.push_back({m, mp.stage});
  }
  ASSERT_GE(served.size(), 3u);
  const auto n = served.size();
  EXPECT_EQ(served[n - 3].move, mv("a0a3"));
  EXPECT_EQ(served[n - 3].stage, stage::DeferredCapture);
  EXPECT_EQ(served[n - 2].move, mv("h2h7"));
  EXPECT_EQ(served[n - 2].stage, stage::DeferredCapture);
  EXPECT_EQ(served[n - 1].move, mv("b0c2"));
  EXPECT_EQ(served[n - 1].stage, stage::LosingCapture);
  // Serving the deferred captures uses the list up, so the call after it finds nothing to repeat.
  EXPECT_EQ(mp.deferredCount, 0);
  EXPECT_EQ(nextMove(), 0u);
}

TEST_F(NextMoveNode, InCheckTheQuietStageServesTheEvasionsOnly) {
  // The black chariot e7 checks the red king e0: of the horse's and the
  // chariot's quiet moves only the candidates against a chariot come.
  test::setPosition({{1, "e0"}, {17, "d9"}, {24, "e7"}, {8, "a5"}, {6, "b0"}}, Red);
  // The checker is passed by piece index, 24 for the chariot on e7; this is what makes the quiet
  // stage turn to evasions.
  startMain({}, 24);
  std::set<Move> quiet;
  for (const Served& s : drain(nextMove))
    if (s.stage == stage::NextQuietMove) quiet.insert(s.move);
  EXPECT_TRUE(quiet.count(mv("a5e5")));  // interposes
  // On d0 the king would face the one on d9 along an open file, which the rules forbid. The step
  // is served all the same: this stage gives candidates, and making the move settles whether it is
  // legal, as in legalMoves.
  EXPECT_TRUE(quiet.count(mv("e0d0")));
  EXPECT_FALSE(quiet.count(mv("a5a6")));
}

// ---- quiescence pickers ------------------------------------------------------

TEST(QuiescencePickers, CapturesOnceThenQuietChecksNeverThePvMoveTwice) {
  std::mt19937 rng(3104);
  int checksSeen = 0;
  for (int n = 0; n < 300; ++n) {
    resetSearchState();
    test::RandomPositionOptions options;
    options.toMove = n % 2 ? Black : Red;
    test::setRandomPosition(rng, options);
    const std::vector<Move> captures = generated(generateCaptures);
    // The checks land in a list of the same record and are copied out before generateAllMoves
    // runs. Those that capture are left out, because the capture stage already covers them.
    generateQuietChecks();
    std::vector<Move> checks;
    for (int i = 0; i < movePicker[0].checkCount; ++i)
      if (board[moveTo(movePicker[0].checks[i].move)] == 0) checks.push_back(movePicker[0].checks[i].move);
    const std::vector<Move> all = generated(generateAllMoves);
    const Move pv = all.empty() ? 0 : all[rng() % all.size()];
    const bool withChecks = n % 2 == 0;
    SCOPED_TRACE("position " + std::to_string(n));

    followPv = rng() % 2;
    movePicker[0].pvMove = pv;
    // A value left over from another node must not make the picker skip that move, so the start
    // function has to clear it.
    movePicker[0].returnedPvMove = mv("a0a1");  // whatever an earlier node left
    const bool pvFirst = followPv && pv != 0;  // the position's own move: pseudo-legal
    startQuiescencePicker();
    const std::vector<Move> served = movesOf(withChecks ? drain(nextQuiescenceMove) : drain(nextQuiescenceCapture));
    EXPECT_EQ(followPv, 0u);

    std::vector<Move> expected;
    // While the line is followed, the PV move is expected first even if it is neither a capture
    // nor a check, and the rest must then leave it out.
    if (pvFirst) expected.push_back(pv);
    std::vector<Move> rest = captures;
    if (withChecks) rest.insert(rest.end(), checks.begin(), checks.end());
    for (Move m : rest)
      if (!pvFirst || m != pv) expected.push_back(m);
    checksSeen += withChecks ? static_cast<int>(checks.size()) : 0;
    // Captures in the picker's own best-first order; the rest in list order.
    std::vector<Move> a = served, b = expected;
    // Sorting both lists compares them as multisets: a missing or doubled move shows up, without
    // predicting the order of the captures.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    if (pvFirst) {
      ASSERT_FALSE(served.empty());
      EXPECT_EQ(served.front(), pv);
    }
    if (withChecks) {
      std::vector<Move> tail;
      for (Move m : checks)
        if (!pvFirst || m != pv) tail.push_back(m);
      // Makes sure that the subtraction from served.end() below stays within the list.
      ASSERT_GE(served.size(), tail.size());
      EXPECT_TRUE(std::equal(tail.begin(), tail.end(), served.end() - static_cast<std::ptrdiff_t>(tail.size())));
    }
    EXPECT_EQ(withChecks ? nextQuiescenceMove() : nextQuiescenceCapture(), 0u);
  }
  EXPECT_GT(checksSeen, 100);
}

TEST(QuiescencePickers, ANodeOffTheLineSkipsNothing) {
  resetSearchState();
  test::setPosition({{1, "e0"}, {17, "d9"}, {8, "a0"}, {28, "a3"}, {10, "h2"}, {29, "h5"}, {22, "h7"}}, Red);
  movePicker[0].pvMove = mv("a0a3");
  movePicker[0].returnedPvMove = mv("a0a3");  // left by an earlier node at this ply
  followPv = 0;
  startQuiescencePicker();
  EXPECT_EQ(movePicker[0].stage, stage::Captures);
  // Neither the PV move nor the leftover may cause a skip while followPv is 0, so a0a3 (-1180) has
  // to appear in its ordinary place behind h2h7 (-50).
  const std::vector<Move> served = movesOf(drain(nextQuiescenceCapture));
  EXPECT_EQ(served, (std::vector<Move>{mv("h2h7"), mv("a0a3")}));
}

TEST(QuiescencePickers, ThePvMoveFirstWhileFollowingTheLine) {
  resetSearchState();
  test::setPosition({{1, "e0"}, {17, "d9"}, {8, "a0"}, {28, "a3"}, {10, "h2"}, {29, "h5"}, {22, "h7"}}, Red);
  movePicker[0].pvMove = mv("a0a3");
  followPv = 1;
  startQuiescencePicker();
  EXPECT_EQ(nextQuiescenceCapture(), mv("a0a3"));
  // The stage has already moved on while the PV move is being searched, yet the line still counts
  // as followed. The capture stage must remember what was served, or a0a3 would come out again.
  EXPECT_EQ(movePicker[0].stage, stage::Captures);
  EXPECT_EQ(followPv, 1u);
  EXPECT_EQ(movesOf(drain(nextQuiescenceCapture)), (std::vector<Move>{mv("h2h7")}));
}

// ---- sorting -----------------------------------------------------------------

std::vector<std::int32_t> scoresOf(const std::vector<MoveEntry>& v) {
  std::vector<std::int32_t> out;
  for (const MoveEntry& e : v) out.push_back(e.score);
  return out;
}

TEST(MoveSorting, SortsAreOrderedPermutations) {
  std::mt19937 rng(55);
  for (int n = 0; n < 200; ++n) {
    // Lengths from 0 to 129 include the empty list. The move numbers are unique, the extreme
    // scores would overflow a comparison by subtraction, and the range from -4 to 4 makes many
    // ties.
    std::vector<MoveEntry> v(rng() % 130);
    for (std::size_t i = 0; i < v.size(); ++i)
      v[i] = MoveEntry{static_cast<Move>(i + 1), rng() % 7 == 0 ? (rng() % 2 ? INT32_MIN : INT32_MAX)
                                                                 : static_cast<std::int32_t>(rng() % 9) - 4};
    std::vector<MoveEntry> down = v, up = v;
    sortMovesDescending(down.data(), static_cast<int>(down.size()));
    sortMovesAscending(up.data(), static_cast<int>(up.size()));
    const std::vector<std::int32_t> d = scoresOf(down), u = scoresOf(up);
    EXPECT_TRUE(std::is_sorted(d.begin(), d.end(), std::greater<>()));
    EXPECT_TRUE(std::is_sorted(u.begin(), u.end()));
    // Sorting back by the unique move numbers restores the starting order, so comparing element by
    // element proves that no entry was lost or parted from its score.
    auto byMove = [](const MoveEntry& a, const MoveEntry& b) { return a.move < b.move; };
    for (auto* w : {&down, &up}) {
      std::sort(w->begin(), w->end(), byMove);
      EXPECT_TRUE(std::equal(w->begin(), w->end(), v.begin(),
                             [](const MoveEntry& a, const MoveEntry& b) { return a.move == b.move && a.score == b.score; }));
    }
  }
}

TEST(MoveSorting, EqualScoresEndInTheOrderOfTheGapPasses) {
  // Gap 2 lifts C over A within their class; gap 1 moves nothing past an
  // equal score: C, B, A, D, where a stable sort would give C, A, B, D.
  std::vector<MoveEntry> v = {{1, 1}, {2, 1}, {3, 2}, {4, 1}};
  // The exact order of ties matters because a picker hands out moves in the order the sort leaves
  // them; a stable sort would change which of two equal moves is searched first.
  sortMovesDescending(v.data(), 4);
  EXPECT_EQ(v[0].move, 3u);
  EXPECT_EQ(v[1].move, 2u);
  EXPECT_EQ(v[2].move, 1u);
  EXPECT_EQ(v[3].move, 4u);
  // The same for ascending order: at gap 2 C (0) changes places with A (1) while B and D are
  // equal, and gap 1 finds nothing to move, so C, B, A, D comes out again.
  std::vector<MoveEntry> w = {{1, 1}, {2, 1}, {3, 0}, {4, 1}};
  sortMovesAscending(w.data(), 4);
  EXPECT_EQ(w[0].move, 3u);
  EXPECT_EQ(w[1].move, 2u);
  EXPECT_EQ(w[2].move, 1u);
  EXPECT_EQ(w[3].move, 4u);
}

}  // namespace
}  // namespace cc
