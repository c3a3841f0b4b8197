#include "player/frame/frame_settings.h"

#include <gtest/gtest.h>

#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/learning_table.h"
#include "player/frame/engine_settings.h"
#include "platform/settings/profile_store.h"
#include "tests/player/config_home.h"
#include "tests/support/game_guard.h"

namespace zm {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

class FrameSettingsTest : public ::testing::Test {
 protected:
  test::TemporaryConfigHome home;

  // Writes the values into a fresh store and reads them back as the frame does.
  FrameSettings readBack(std::initializer_list<std::pair<const char*, int>> options,
                         std::uint64_t memory = 16 * kGiB) {
    {
      CProfileStore store;
      EXPECT_TRUE(store.open(kPlayerProgramKey));
      for (const auto& [key, value] : options) store.writeInt(kOptionsSection, key, value);
      EXPECT_TRUE(store.close());
    }
    CProfileStore store;
    store.open(kPlayerProgramKey);
    return readFrameSettings(store, memory);
  }
};

TEST_F(FrameSettingsTest, ACleanStoreGivesTheDefaults) {
  const FrameSettings s = readBack({});
  EXPECT_EQ(s, FrameSettings{});
  // Time per move with 2000 ms, although the engine's own first mode is depth.
  EXPECT_EQ(s.engine.timeControlMode, 1u);
  EXPECT_EQ(s.engine.msPerMove, 2000u);
}

TEST_F(FrameSettingsTest, ChoicesOffTheirListTakeTheirDefault) {
  const FrameSettings s = readBack({{"Pieces Set", 0},
                                    {"Board type", 22},
                                    {"Board size", 9},
                                    {"Handicap", 12},
                                    {"Notation type", 7},
                                    {"TC", 5},
                                    {"Board coordinate", -1},
                                    {"Animation Speed", 3},
                                    {"Book Mode 1", 9},
                                    {"Book Mode 2", -4}});
  EXPECT_EQ(s.pieceSet, 4u);
  EXPECT_EQ(s.boardType, 15u);
  EXPECT_EQ(s.boardSize, 1);
  EXPECT_EQ(s.engine.handicap, 0u);
  EXPECT_EQ(s.engine.notationType, 0u);
  EXPECT_EQ(s.engine.timeControlMode, 1u);
  EXPECT_EQ(s.boardCoordinate, 0u);
  EXPECT_EQ(s.animationSpeed, 2u);
  EXPECT_EQ(s.engine.bookModes, (std::array<int, 2>{0, 1}));
  // The last entries of each list are kept.
  const FrameSettings last = readBack({{"Pieces Set", 10},
                                       {"Board type", 21},
                                       {"Board size", 5},
                                       {"Handicap", 9},
                                       {"Notation type", 6},
                                       {"TC", 4},
                                       {"Board coordinate", 4},
                                       {"Animation Speed", 0}});
  EXPECT_EQ(last.pieceSet, 10u);
  EXPECT_EQ(last.boardType, 21u);
  EXPECT_EQ(last.boardSize, 5);
  EXPECT_EQ(last.engine.handicap, 9u);
  EXPECT_EQ(last.engine.notationType, 6u);
  EXPECT_EQ(last.engine.timeControlMode, 4u);
  EXPECT_EQ(last.boardCoordinate, 4u);
  EXPECT_EQ(last.animationSpeed, 0u);
}

TEST_F(FrameSettingsTest, QuantitiesOutsideTheirBoundsTakeTheNearestBound) {
  const FrameSettings s = readBack({{"Alpha factor", 300},
                                    {"TimeReplay", 0},
                                    {"TCMove1", 0},
                                    {"TCTime2", -5},
                                    {"TCTime3", 2147483647},
                                    {"contemptRed", -2000000000},
                                    {"contemptBlack", 2000000000},
                                    {"MiddleKnowledge", 99},
                                    {"EGDepth", 0},
                                    {"Rotation", 7},
                                    {"Sound", -1}});
  EXPECT_EQ(s.alphaFactor, 255u);
  EXPECT_EQ(s.replayDelay, 1);
  EXPECT_EQ(s.engine.periodMoves[0], 1u);
  EXPECT_EQ(s.engine.periodSeconds[1], 1u);
  EXPECT_EQ(s.engine.periodSeconds[2], kSecondsLimit);
  EXPECT_EQ(s.engine.contemptRed, -kContemptLimit);
  EXPECT_EQ(s.engine.contemptBlack, kContemptLimit);
  EXPECT_EQ(s.engine.evalLevel, kHighestEvalLevel);
  EXPECT_EQ(s.engine.libraryDepth, 1);
  EXPECT_EQ(s.rotation, 1u);
  EXPECT_EQ(s.sound, 1u);
}

TEST_F(FrameSettingsTest, TheTimeControlReadsOnlyItsOwnValuesEachBounded) {
  EXPECT_EQ(readBack({{"TC", 1}, {"thinkingTime", 0}}).engine.msPerMove, 1u);
  EXPECT_EQ(readBack({{"TC", 2}, {"searchDepth", 500}}).engine.searchLevel, 127);
  EXPECT_EQ(readBack({{"TC", 2}, {"searchDepth", -9}}).engine.searchLevel, -2);
  // The weakest levels are depths of their own and survive a restart.
  EXPECT_EQ(readBack({{"TC", 2}, {"searchDepth", -1}}).engine.searchLevel, -1);
  // A depth stored in another mode is not read.
  EXPECT_EQ(readBack({{"TC", 1}, {"searchDepth", 9}}).engine.searchLevel, 4);
  const FrameSettings game = readBack({{"TC", 3}, {"min", 0}, {"sec", 0}, {"inc", -3}});
  EXPECT_EQ(game.gameMinutes, 0u);
  EXPECT_EQ(game.gameSeconds, 1u);  // never a game without time
  EXPECT_EQ(game.incrementSeconds, 0u);
  EXPECT_EQ(readBack({{"TC", 3}, {"sec", 75}}).gameSeconds, 59u);
}

TEST_F(FrameSettingsTest, TableSizesAreBoundedByThePhysicalMemory) {
  // A quarter of the memory in megabytes, computed in 64 bits.
  EXPECT_EQ(memoryLimitMegabytes(16 * kGiB, 65536), 4096);
  EXPECT_EQ(memoryLimitMegabytes(std::uint64_t{1} << 45, 65536), 65536);
  EXPECT_EQ(memoryLimitMegabytes(0, 65536), 1);
  const FrameSettings s = readBack({{"HTSize", 2000000000}, {"LearningTSize", 2000000000}}, 2 * kGiB);
  EXPECT_EQ(s.engine.hashSize, 512);
  EXPECT_EQ(s.learningSize, 512);
  // 0 and below ask for the automatic hash size and the default learning table.
  const FrameSettings automatic = readBack({{"HTSize", -7}, {"LearningTSize", -7}});
  EXPECT_EQ(automatic.engine.hashSize, -7);
  EXPECT_EQ(automatic.learningSize, 0);
}

TEST_F(FrameSettingsTest, PieceValuesAreReadPerSideAndBounded) {
  {
    CProfileStore store;
    store.open(kPlayerProgramKey);
    store.writeInt(kPieceValuesSection, "Red Chariot", 99999);
    store.writeInt(kPieceValuesSection, "Black Pawn", -5);
    store.writeInt(kPieceValuesSection, "Black Knight", 600);
    store.close();
  }
  CProfileStore store;
  store.open(kPlayerProgramKey);
  const FrameSettings s = readFrameSettings(store, 16 * kGiB);
  EXPECT_EQ(s.engine.pieceValues[0][cc::ValueChariot], kPieceValueLimit);
  EXPECT_EQ(s.engine.pieceValues[1][cc::ValuePawn], 0);
  EXPECT_EQ(s.engine.pieceValues[1][cc::ValueHorse], 600);
  EXPECT_EQ(s.engine.pieceValues[0][cc::ValueCannon], 600);
}

TEST_F(FrameSettingsTest, PermanentAnalysisAlwaysStartsOff) {
  EXPECT_EQ(readBack({{"Permanent Analysis", 1}}).engine.permanentAnalysis, 0u);
}

TEST_F(FrameSettingsTest, WrittenSettingsReadBackTheSameInEachTimeControl) {
  for (std::uint32_t mode = 1; mode <= 4; ++mode) {
    FrameSettings s;
    s.pieceSet = 7;
    s.boardType = 3;
    s.boardSize = 4;
    s.symmetry = 1;
    s.engine.handicap = 6;
    s.engine.periodMoves = {40, 20, 10};
    s.engine.periodSeconds = {7200, 3600, 1800};
    s.engine.contemptRed = -30;
    s.engine.bookModes = {2, 3};
    s.engine.book1 = "MYBOOK";
    s.engine.notationType = 5;
    s.engine.timeControlMode = mode;
    s.engine.evalLevel = 1;
    s.engine.hashSize = 64;
    s.learningSize = 3;
    s.engine.msPerMove = mode == 1 ? 5000 : 2000;  // each mode reads only its own values
    s.engine.searchLevel = mode == 2 ? -2 : 4;
    if (mode == 3) {
      s.gameMinutes = 10;
      s.gameSeconds = 30;
      s.incrementSeconds = 5;
    }
    {
      CProfileStore store;
      store.open(kPlayerProgramKey);
      writeFrameSettings(store, s, StoredWindowState{});
      ASSERT_TRUE(store.close());
    }
    CProfileStore store;
    store.open(kPlayerProgramKey);
    FrameSettings back = readFrameSettings(store, 16 * kGiB);
    EXPECT_EQ(back, s) << "mode " << mode;
  }
}

class EngineOptions : public ::testing::Test {
 protected:
  const cc::test::GameGuard engine;  // the game clock too
};

TEST_F(EngineOptions, GameTimeGivesEachSideItsTimeWithNoSideRunning) {
  applyGameTimeControl(5, 30, 2);
  const cc::THorloge clock = cc::gameClock;
  EXPECT_EQ(clock.timeMs[0], 330000u);
  EXPECT_EQ(clock.timeMs[1], 330000u);
  EXPECT_EQ(clock.mode, cc::THorloge::SuddenDeath);
  EXPECT_EQ(clock.incrementSeconds, 2u);
  EXPECT_EQ(clock.runningSide, -1);
  EXPECT_EQ(cc::timeControlMode, 3u);
}

TEST_F(EngineOptions, TheEngineTakesTheSettingsAndGivesThemBack) {
  FrameSettings s;
  s.engine.handicap = 3;
  s.engine.ponder = 0;
  s.engine.periodMoves = {30, 15, 10};
  s.engine.contemptBlack = 25;
  s.engine.bookModes = {3, 0};
  s.engine.notationType = 2;
  s.engine.timeControlMode = 2;
  s.engine.useLearning = 0;
  s.engine.evalLevel = 0;
  s.engine.pieceValues[1][cc::ValueCannon] = 650;
  s.engine.libraryDepth = 40;
  s.engine.searchLevel = 7;
  handEngineOptions(s);
  applyStoredTimeControl(s);
  FrameSettings back;
  takeEngineOptions(back);
  back.learningSize = s.learningSize;
  back.engine.msPerMove = s.engine.msPerMove;
  back.gameMinutes = s.gameMinutes;
  back.gameSeconds = s.gameSeconds;
  EXPECT_EQ(back, s);
}

// Under game time the clock holds the base time and the increment; the
// settings take back exactly what they gave, each field from its own.
TEST_F(EngineOptions, GameTimeComesBackFromTheClock) {
  const struct {
    std::uint32_t minutes, seconds, increment;
  } times[] = {{12, 34, 5}, {0, 59, 0}, {90, 0, 30}};
  for (const auto& time : times) {
    FrameSettings s;
    s.engine.timeControlMode = cc::GameTime;
    s.gameMinutes = time.minutes;
    s.gameSeconds = time.seconds;
    s.incrementSeconds = time.increment;
    handEngineOptions(s);
    applyStoredTimeControl(s);
    FrameSettings back;
    takeEngineOptions(back);
    EXPECT_EQ(back.gameMinutes, time.minutes);
    EXPECT_EQ(back.gameSeconds, time.seconds);
    EXPECT_EQ(back.incrementSeconds, time.increment);
  }
}

TEST_F(EngineOptions, WhatTheSettingsDoNotGiveStaysTheEngines) {
  cc::EngineOptions running = cc::engineOptions();
  running.permanentAnalysis = 1;
  running.computerPlaysRed = 1;
  running.msPerMove = 1234;
  running.searchLevel = 9;
  running.exactTime = 0;
  cc::setEngineOptions(running);

  FrameSettings s;  // analysis off, no side played, 2000 ms, depth 4, exact time
  handEngineOptions(s);
  const cc::EngineOptions now = cc::engineOptions();
  EXPECT_EQ(now.permanentAnalysis, 1u);
  EXPECT_EQ(now.computerPlaysRed, 1u);
  EXPECT_EQ(now.msPerMove, 1234u) << "the time control hands its own values";
  EXPECT_EQ(now.searchLevel, 9);
  EXPECT_EQ(now.exactTime, s.engine.exactTime);
  EXPECT_EQ(now.book1, s.engine.book1);
}

TEST_F(EngineOptions, TheDefaultLearningTableIsStoredAsThreeMegabytes) {
  cc::learningTableSize = cc::kDefaultLearningTableSize;
  FrameSettings s;
  takeEngineOptions(s);
  EXPECT_EQ(s.learningSize, 3);  // (131072 * 28) >> 20
  cc::learningTableSize = 1000;  // less than a megabyte is stored as one
  takeEngineOptions(s);
  EXPECT_EQ(s.learningSize, 1);
}

}  // namespace
}  // namespace zm
