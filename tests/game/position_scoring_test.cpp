#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/position_scoring.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/root_search.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"

namespace cc {
namespace {

// What a scoring must leave as it found it.
struct GameRecordState {
  std::vector<unsigned char> records;
  std::int32_t ply, length, searchPly;
  PlyRecord* base;
  std::uint32_t moveTimeLimit;

  static GameRecordState now() {
    GameRecordState s;
    s.records.resize(sizeof gameRecord);
    std::memcpy(s.records.data(), gameRecord, sizeof gameRecord);
    s.ply = gamePly;
    s.length = gameLength;
    s.searchPly = cc::searchPly;
    s.base = plyRecordBase;
    s.moveTimeLimit = cc::moveTimeLimit;
    return s;
  }
};

void expectSame(const GameRecordState& a, const GameRecordState& b, std::uint32_t seed) {
  EXPECT_EQ(std::memcmp(a.records.data(), b.records.data(), a.records.size()), 0) << seed;
  EXPECT_EQ(a.ply, b.ply) << seed;
  EXPECT_EQ(a.length, b.length) << seed;
  EXPECT_EQ(a.searchPly, b.searchPly) << seed;
  EXPECT_EQ(a.base, b.base) << seed;
  EXPECT_EQ(a.moveTimeLimit, b.moveTimeLimit) << seed;
}

class PositionScoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initEngineOnce();
    sizeHashTables(1);
    savedLearning_ = learningSettings.useLearning;
    learningSettings.useLearning = 0;
    test::setStartPosition();
  }
  void TearDown() override {
    learningSettings.useLearning = savedLearning_;
    searchControl.stopReason = StopNone;
    searchControl.abortFlag = 0;
    gamePly = gameLength = 0;
    restPlyCursorOnGame();
    test::setStartPosition();
  }

  // A random game of `plies` moves taken back to `shown`, so that the rest
  // of the game is stored behind the game's ply where the search writes.
  static void playGame(std::uint32_t seed, int plies, int shown) {
    test::setStartPosition();
    gamePly = gameLength = 0;
    restPlyCursorOnGame();
    const int played = test::randomPlayout(seed, plies);
    gamePly = gameLength = played;
    restPlyCursorOnGame();
    while (gamePly > shown) takeBackMove();
  }

  std::uint32_t savedLearning_ = 0;
};

TEST_F(PositionScoringTest, TheGameRecordIsLeftAsItWas) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    playGame(seed, 24, 12 + static_cast<int>(seed));
    // A cursor the caller moved is given back too: the same record, reached
    // as two plies on top of an earlier base.
    ScopedPlyCursor callers(gameRecord + gamePly - 2, 2);
    const GameRecordState before = GameRecordState::now();
    {
      PositionScoring scoring;
      scoring.deepenTo(2);
      scoring.deepenTo(3);
      EXPECT_FALSE(scoring.stopped()) << seed;
    }
    expectSame(before, GameRecordState::now(), seed);
  }
}

TEST_F(PositionScoringTest, DeeperScoresGoOnFromTheLastDepthAndAStopEndsThem) {
  playGame(3, 10, 10);
  {
    PositionScoring scoring;
    scoring.deepenTo(1);
    EXPECT_EQ(iterationDepth, 1);
    scoring.deepenTo(3);
    EXPECT_EQ(iterationDepth, 3);
    stopSearch();
    const std::int32_t kept = scoring.deepenTo(5);
    EXPECT_EQ(iterationDepth, 3) << "no search runs once stopped";
    EXPECT_TRUE(scoring.stopped());
    EXPECT_EQ(scoring.deepenTo(6), kept);
  }
  EXPECT_EQ(searchControl.abortFlag, 0u) << "the stop ends with the scoring";
}

TEST_F(PositionScoringTest, AMateIsScoredForTheSideToMove) {
  // Red to move mates with b7-b9: the chariot on a8 holds rank 8 and the
  // red king the e-file.
  test::setPosition({{piece::RedKing, "e0"}, {piece::BlackKing, "d9"}, {piece::RedChariot1, "a8"},
                     {piece::RedChariot2, "b7"}},
                    Red);
  gamePly = gameLength = 0;
  PositionScoring scoring;
  const std::int32_t score = scoring.deepenTo(2);
  EXPECT_TRUE(isMateScore(score) && score > 0) << score;
}

}  // namespace
}  // namespace cc
