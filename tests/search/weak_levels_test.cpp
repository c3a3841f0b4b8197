/*
 * Checks how the three weak-level choosers pick a move from a root list the tests write by hand,
 * without running a search. A test fills rootMoves, sets the game so far and, where chance
 * matters, the random seed, then calls a chooser and reads its answer from bestMove and
 * lastSearchScore. The engine's own move two plies back and its score decide whether a chooser
 * plays weakly or simply takes the best score. Lists, game record and seed are globals, so they
 * are set before a choice and tidied after the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_random.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/weak_levels.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;

struct Entry {
  const char* move;  // nullptr: an excluded entry
  std::int32_t score;
};

// Each slot is reset before it is filled, so nothing of an earlier list shows through. An excluded
// entry gets move 0 but keeps its score, which lets a test make it the highest.
void setRootList(const std::vector<Entry>& entries) {
  rootMoveCount = static_cast<std::int32_t>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    rootMoves[i] = RootMove{};
    rootMoves[i].move = entries[i].move ? mv(entries[i].move) : 0;
    rootMoves[i].score = entries[i].score;
  }
}

// The engine's own move two plies back, with its score.
void setGameSoFar(std::int32_t plies, bool engineMoved, std::int32_t score) {
  // The record read is at plies - 2, so plies must be at least 2; the tests pass 10, which is
  // gameRecord[8].
  gamePly = plies;
  gameRecord[plies - 2].byEngine = engineMoved ? 1 : 0;
  gameRecord[plies - 2].score = score;
}

class WeakLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setStartPosition();
    seedEngineRandom(1);
  }
  // Index 8 is the record setGameSoFar writes for 10 plies; left set, it would change the choices
  // of later tests.
  void TearDown() override {
    gameRecord[8].byEngine = 0;
    gameRecord[8].score = 0;
    gamePly = 0;
    rootMoveCount = 0;
  }
};

using Choose = void (*)();
const Choose kLevels[] = {chooseWeakMoveLevel0, chooseWeakMoveLevelMinus1,
                          chooseWeakMoveLevelMinus2};

// The excluded entry has the top score, 900, and must still be passed over. Of the two moves at
// 500 the earlier, h2e2, wins.
TEST_F(WeakLevels, PlainChoiceTakesTheBestScoreFirstOfEqual) {
  const std::vector<Entry> list = {{"a3a4", 10}, {nullptr, 900}, {"h2e2", 500},
                                   {"b2e2", 500}, {"i3i4", kUnsearchedScore}};
  const struct {
    const char* what;
    std::int32_t plies;
    bool engineMoved;
    std::int32_t score;
  } cases[] = {
      {"early in the game", 2, true, 100},
      {"the user's move two plies back", 10, false, 100},
      {"the engine losing badly", 10, true, -300},
  };
  for (const auto& c : cases) {
    for (Choose choose : kLevels) {
      // At 2 plies setGameSoFar would write gameRecord[0], which TearDown does not clear, so only
      // the ply is set.
      if (c.plies > 2) setGameSoFar(c.plies, c.engineMoved, c.score);
      else gamePly = c.plies;
      setRootList(list);
      choose();
      EXPECT_EQ(bestMove, mv("h2e2")) << c.what;
      EXPECT_EQ(lastSearchScore, 500) << c.what;
    }
  }
}

TEST_F(WeakLevels, NoUsableMoveLeavesNoChoice) {
  // The engine moved and stands level, so none of the three conditions for the plain choice
  // applies.
  setGameSoFar(10, true, 0);
  for (Choose choose : kLevels) {
    setRootList({{"a3a4", kUnsearchedScore}, {nullptr, 50}, {"h2e2", kUnsearchedScore}});
    choose();
    EXPECT_EQ(bestMove, kNoMoveChosen);
    EXPECT_EQ(lastSearchScore, kUnsearchedScore);
  }
}

TEST_F(WeakLevels, LevelZeroTakesAScoreOfExactly300OnlyAsAShortMove) {
  setGameSoFar(10, true, 0);
  // No test draws a number for 300, so the outcome does not depend on chance.
  setRootList({{"a3a4", 100}, {"h2h6", 300}});
  chooseWeakMoveLevel0();
  EXPECT_EQ(bestMove, mv("a3a4"));
  setRootList({{"a3a4", 100}, {"h2h4", 300}});  // two ranks: short
  chooseWeakMoveLevel0();
  EXPECT_EQ(bestMove, mv("h2h4"));
  EXPECT_EQ(lastSearchScore, 300);
  // Onto the square of the entry before it.
  setRootList({{"a3a4", 100}, {"b2e2", 50}, {"h2e2", 300}});
  chooseWeakMoveLevel0();
  EXPECT_EQ(bestMove, mv("h2e2"));
  // Anything below 300 that scores better is taken.
  setRootList({{"a3a4", 100}, {"h2h6", 299}, {"b2b6", 250}});
  chooseWeakMoveLevel0();
  EXPECT_EQ(bestMove, mv("h2h6"));
}

TEST_F(WeakLevels, ChoicesFollowTheSeedAndNeverLoseToTheFirstMove) {
  setGameSoFar(10, true, 0);
  const std::vector<Entry> list = {{"a3a4", 150}, {"h2h6", 600}, {"b0c2", 250},
                                   {"b2b6", 700}, {"h0g2", 900}, {"c3c4", 240}};
  for (Choose choose : kLevels) {
    std::set<Move> chosen;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
      setRootList(list);
      seedEngineRandom(seed);
      choose();
      const Move first = bestMove;
      const std::int32_t firstScore = lastSearchScore;
      // List and seed are both set again, because drawing numbers moves the generator on and the
      // second choice must start where the first did.
      setRootList(list);
      seedEngineRandom(seed);
      choose();
      EXPECT_EQ(bestMove, first) << seed;
      EXPECT_EQ(lastSearchScore, firstScore) << seed;
      // 150 is the first move's score and the lowest in the list, so this also fails if no move
      // was chosen, which would leave kUnsearchedScore.
      EXPECT_GE(lastSearchScore, 150) << seed;
      chosen.insert(first);
    }
    // A chooser that ignored the seed would pass the checks above but leave a single move in the
    // set.
    EXPECT_GT(chosen.size(), 1u);  // chance does play
  }
}

}  // namespace
}  // namespace cc
