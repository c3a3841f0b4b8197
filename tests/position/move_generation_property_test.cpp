// The three generators against the plain statement of the rules in
// tests/support/reference_rules, over random placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

// Random placements run through the three generators, whose moves, scores and order are compared
// with a separate statement of the rules. A generator writes into the global record
// movePicker[searchPly], so run copies the entries out before the next one overwrites them. The
// tests share the global board and history tables, so scores are recomputed while the placement
// still stands. Further tests filter the full list through makeMove and compare a placement with
// its colour mirror.
std::vector<MoveEntry> run(void (*generator)()) {
  generator();
  const MovePicker& r = movePicker[searchPly];
  return {r.moves, r.moves + r.moveCount};
}

// A set drops order and repeats, so a set smaller than its list reveals duplicate entries.
std::set<Move> movesOf(const std::vector<MoveEntry>& list) {
  std::set<Move> out;
  for (const MoveEntry& e : list) out.insert(e.move);
  return out;
}

std::string describe(const std::set<Move>& got, const std::vector<Move>& rule) {
  const std::set<Move> want(rule.begin(), rule.end());
  std::ostringstream out;
  out << "extra:";
  for (Move m : got)
    if (!want.count(m)) out << ' ' << test::moveText(m);
  out << "; missing:";
  for (Move m : want)
    if (!got.count(m)) out << ' ' << test::moveText(m);
  return out.str();
}

// Works out the score with explicit 32-bit wrapping: the product is formed in 64 bits, cut to its
// low 32 bits, divided unsigned and only then read as signed. With 30000000 good and 2 tried,
// 6000000000 wraps to 1705032704 and gives 852516352. The mover's kind is read from the board, so
// the move must not have been played yet.
std::int32_t expectedQuietScore(Move m) {
  const int k = pieceKind[board[moveFrom(m)]];
  const int i = pairIndex(moveFrom(m), moveTo(m));
  const auto product = static_cast<std::uint32_t>(std::uint64_t{historyGood[k][i]} * 200 % (1ull << 32));
  return static_cast<std::int32_t>(product / historyTried[k][i]);
}

class GeneratorProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setStartPosition();  // builds the tables that placePieces keeps
    // History counters of all sizes, some of them wrapping when multiplied.
    std::mt19937 rng(7);
    clearHistoryTables();
    for (int k = 1; k < kind::Count; ++k)
      for (int i = 0; i < kPairTableSize; ++i) {
        // Four cases: zero, below 50, a full 32-bit value, and below 100000. Only the third can
        // wrap, since multiplying by 200 passes 2^32 from 21474837 upward.
        const unsigned pick = rng() % 4;
        historyGood[k][i] = pick == 0 ? 0 : pick == 1 ? rng() % 50 : pick == 2 ? rng() : rng() % 100000;
        // Tried is at least 1 because it is the divisor. The full-size values get only 1 to 3,
        // which keeps their quotients large.
        historyTried[k][i] = 1 + rng() % (pick == 2 ? 3 : 400);
      }
  }
  void TearDown() override { clearHistoryTables(); }
};

TEST_F(GeneratorProperties, ListsMatchTheRulesOverRandomPlacements) {
  std::mt19937 rng(20240611);
  const Square redCentre = squareAt(4, 1);
  for (int round = 0; round < 3000; ++round) {
    const Side side = round % 2 ? Black : Red;
    test::placePieces(test::randomPlacement(rng), side);
    searchPly = round % 7;  // any ply's record
    SCOPED_TRACE(::testing::Message() << "round " << round);

    const auto all = run(generateAllMoves);
    const auto captures = run(generateCaptures);
    const auto quiet = run(generateQuietMoves);
    // Reset before the first assertion: a failed ASSERT returns from the test at once and would
    // skip a reset placed further down.
    searchPly = 0;
    const test::ref::Board b = test::ref::snapshot();

    // Each list holds exactly the moves of the rules, each once.
    const std::set<Move> allSet = movesOf(all), captureSet = movesOf(captures),
                         quietSet = movesOf(quiet);
    ASSERT_EQ(allSet.size(), all.size()) << "duplicate entries";
    ASSERT_EQ(captureSet.size(), captures.size()) << "duplicate entries";
    ASSERT_EQ(quietSet.size(), quiet.size()) << "duplicate entries";
    const auto rule = test::ref::pseudoLegalMoves(b, side);
    ASSERT_EQ(allSet, std::set<Move>(rule.begin(), rule.end())) << describe(allSet, rule);
    const auto ruleCaptures = test::ref::captures(b, side);
    ASSERT_EQ(captureSet, std::set<Move>(ruleCaptures.begin(), ruleCaptures.end()))
        << describe(captureSet, ruleCaptures);
    const auto ruleQuiet = test::ref::quietMoves(b, side);
    ASSERT_EQ(quietSet, std::set<Move>(ruleQuiet.begin(), ruleQuiet.end()))
        << describe(quietSet, ruleQuiet);
    ASSERT_EQ(captures.size() + quiet.size(), all.size());

    // Scores: the all-moves list adds 10000 to a capture and agrees on quiet moves.
    std::map<Move, std::int32_t> allScore;
    for (const MoveEntry& e : all) allScore[e.move] = e.score;
    for (const MoveEntry& e : captures) {
      // The victim comes first, so the destination is passed before the origin. A pawn worth 100
      // taking a chariot worth 1280 scores 1180 here and 11180 in the full list.
      ASSERT_EQ(e.score, captureScore(board[moveTo(e.move)], board[moveFrom(e.move)]));
      ASSERT_EQ(allScore.at(e.move), e.score + 10000);
    }
    for (const MoveEntry& e : quiet) {
      ASSERT_EQ(e.score, expectedQuietScore(e.move));
      ASSERT_EQ(allScore.at(e.move), e.score);
    }

    // The quiet list keeps the all-moves order, but for a red advisor's
    // corner moves from e1.
    auto fromRedCentre = [&](const MoveEntry& e) {
      // The two generators list these corners in different orders, so the moves are left out of
      // both sequences; their membership and scores were checked above.
      return side == Red && moveFrom(e.move) == redCentre && pieceType[board[redCentre]] == ptype::Advisor;
    };
    std::vector<Move> a, q;
    for (const MoveEntry& e : all)
      if (board[moveTo(e.move)] == 0 && !fromRedCentre(e)) a.push_back(e.move);
    for (const MoveEntry& e : quiet)
      if (!fromRedCentre(e)) q.push_back(e.move);
    ASSERT_EQ(q, a);
  }
}

// Played through makeMove, the generated moves are exactly the legal ones.
TEST_F(GeneratorProperties, MakeMoveKeepsExactlyTheLegalMoves) {
  std::mt19937 rng(4242);
  for (int round = 0; round < 600; ++round) {
    const Side side = round % 2 ? Black : Red;
    test::setRandomPosition(rng, {.toMove = side,
                                  .keepProbability = 0.6,
                                  .crowding = round % 3 ? test::Crowding::AroundOwnKing
                                                        : test::Crowding::AroundEnemyKing,
                                  .sideToMoveInCheck = round % 4 == 0});
    SCOPED_TRACE(::testing::Message() << "round " << round);
    // Taken before any move is played, so the reference moves do not depend on unmakeMove
    // restoring the board.
    const test::ref::Board b = test::ref::snapshot();
    generateAllMoves();
    std::set<Move> accepted;
    const MovePicker& r = movePicker[0];
    for (int i = 0; i < r.moveCount; ++i)
      if (makeMove(r.moves[i].move, 0)) {
        accepted.insert(r.moves[i].move);
        // Only an accepted move is taken back. The loop relies on a refused one leaving the
        // position as it was, since the next move is tried on the same board.
        unmakeMove();
      }
    const auto legal = test::ref::legalMoves(b, side);
    ASSERT_EQ(accepted, std::set<Move>(legal.begin(), legal.end())) << describe(accepted, legal);
  }
}

// The rules are the same for both colours: the colour-mirrored placement
// gives the mirrored move set.
TEST_F(GeneratorProperties, ColourMirrorGivesTheMirroredMoves) {
  std::mt19937 rng(99);
  for (int round = 0; round < 500; ++round) {
    const test::Placement placement = test::randomPlacement(rng);
    const Side side = round % 2 ? Black : Red;
    test::placePieces(placement, side);
    // Filled before the second placement replaces the board that these moves are generated from.
    std::set<Move> expected;
    for (const MoveEntry& e : run(generateAllMoves))
      expected.insert(makeMoveValue(test::rankMirror(moveFrom(e.move)), test::rankMirror(moveTo(e.move))));
    test::placePieces(test::colourMirrored(placement), opponent(side));
    ASSERT_EQ(movesOf(run(generateAllMoves)), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace cc
