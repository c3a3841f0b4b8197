/*
 * Checks, without a window, how the level page's data travels between the page and the engine.
 * currentTimingPageData builds it from the global search settings and clock, timingRangeFault
 * names the control whose value cannot be used, and applyLevelDialog writes the chosen mode back.
 * Mode 1 is time per move, 2 a fixed depth, 3 a time for the game and 4 moves per period. The
 * fixture gives the clock known periods before each test and restores the globals afterwards, and
 * time passes only when a test sets the recording host's ticks.
 */
#include "player/sheets/level_timing.h"

#include <gtest/gtest.h>

#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/root_search.h"
#include "player/commands/level_commands.h"
#include "player/frame/engine_settings.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

// The engine's time-control globals and the clock, put back after each test.
class LevelTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new clock drops whatever time and running side an earlier test left; the periods set next
    // are the same numbers as in kPeriods, so page data can be compared whole.
    cc::gameClock = cc::THorloge();
    cc::gameClock.period1Moves = 40;
    cc::gameClock.period1Seconds = 3600;
    cc::gameClock.period2Moves = 20;
    cc::gameClock.period2Seconds = 1800;
    cc::gameClock.period3Moves = 10;
    cc::gameClock.period3Seconds = 600;
    cc::searchSettings.exactTime = 1;
  }
  void TearDown() override {
    cc::gameClock = savedClock_;
    cc::searchSettings.timeControlMode = savedMode_;
    cc::searchSettings.searchLevel = savedLevel_;
    cc::searchSettings.msPerMove = savedMs_;
    cc::searchSettings.exactTime = savedExact_;
  }
  // A game under way: both clocks used, red's turn running.
  void playSomeMoves() {
    // Red's turn lasts from tick 1000 to 8000, which is 7000 ms. The tick then moves to 9000
    // without another switch, so a side is still running when a level is applied.
    host_.ticks = 1000;
    cc::gameClock.switchSide(cc::Red);
    host_.ticks = 8000;
    cc::gameClock.switchSide(cc::Black);
    host_.ticks = 9000;
  }

  cc::test::RecordingHost host_;  // its tick count is the clocks' time

 private:
  // These initialisers run while the fixture is constructed, before SetUp replaces the clock, so
  // they hold the values from before the test.
  cc::THorloge savedClock_ = cc::gameClock;
  cc::TimeControlMode savedMode_ = cc::searchSettings.timeControlMode;
  std::int32_t savedLevel_ = cc::searchSettings.searchLevel;
  std::uint32_t savedMs_ = cc::searchSettings.msPerMove;
  std::uint32_t savedExact_ = cc::searchSettings.exactTime;
};

constexpr std::array<std::int32_t, 9> kPeriods = {40, 3600, 0, 20, 1800, 0, 10, 600, 0};

// Whole structures are compared, so each step also proves that the fields of the modes not in use
// show their defaults and not leftovers from the step before.
TEST_F(LevelTiming, FillShowsTheCurrentModesNumbersAndDefaultsForTheOthers) {
  TimingPageData expected;  // 5 minutes, 0 seconds, 5 s a move, depth 5, no increment
  expected.exact = 1;
  expected.periods = kPeriods;

  setTimePerMoveMode(20000);
  TimingPageData perMove = expected;
  perMove.mode = 1;
  // 20000 ms come back as 20 whole seconds.
  perMove.secondsPerMove = 20;
  EXPECT_EQ(currentTimingPageData(), perMove);

  cc::searchSettings.timeControlMode = cc::FixedDepth;
  cc::searchSettings.searchLevel = 12;
  // secondsPerMove is expected at its default 5 again: the 20 seconds set above are no longer
  // shown once the mode is a depth.
  TimingPageData depth = expected;
  depth.mode = 2;
  depth.fixedDepth = 12;
  EXPECT_EQ(currentTimingPageData(), depth);

  // Minutes and seconds must come back as the two separate fields they were given in, 15 and 30.
  applyGameTimeControl(15, 30, 4);
  TimingPageData game = expected;
  game.mode = 3;
  game.gameMinutes = 15;
  game.gameSeconds = 30;
  game.incrementSeconds = 4;
  EXPECT_EQ(currentTimingPageData(), game);

  cc::searchSettings.timeControlMode = cc::MovesPerPeriod;
  // The exact switch is read in the periods mode too, although its box is enabled only for time
  // per move.
  cc::searchSettings.exactTime = 0;
  TimingPageData periods = expected;
  periods.mode = 4;
  periods.exact = 0;
  EXPECT_EQ(currentTimingPageData(), periods);
}

// Each mode that sets a time also restarts the clock, so moves are played first to give the
// restart something to undo. The steps share one data object and build on each other.
TEST_F(LevelTiming, ApplySetsEachModeAndRestartsTheClock) {
  TimingPageData data;
  data.periods = kPeriods;
  data.exact = 0;

  playSomeMoves();
  data.mode = 1;
  data.secondsPerMove = 7;
  applyLevelDialog(&data);
  EXPECT_EQ(cc::searchSettings.timeControlMode, cc::TimePerMove);
  // 7 seconds are stored as 7 * 1000 ms.
  EXPECT_EQ(cc::searchSettings.msPerMove, 7000u);
  EXPECT_EQ(cc::searchSettings.exactTime, 0u);
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::CountUp);
  // Time per move counts up, so a restarted clock stands at 0 rather than at a full allowance.
  EXPECT_EQ(cc::gameClock.timeMs[0], 0u);
  EXPECT_EQ(cc::gameClock.runningSide, -1);

  // A depth keeps the clock as it runs.
  playSomeMoves();
  // A copy taken before the change, to compare with afterwards.
  const cc::THorloge running = cc::gameClock;
  data.mode = 2;
  data.fixedDepth = 9;
  applyLevelDialog(&data);
  EXPECT_EQ(cc::searchSettings.timeControlMode, cc::FixedDepth);
  EXPECT_EQ(cc::searchSettings.searchLevel, 9);
  EXPECT_EQ(cc::gameClock.timeMs[0], running.timeMs[0]);
  EXPECT_EQ(cc::gameClock.runningSide, running.runningSide);

  data.mode = 3;
  data.gameMinutes = 3;
  data.gameSeconds = 15;
  data.incrementSeconds = 2;
  applyLevelDialog(&data);
  EXPECT_EQ(cc::searchSettings.timeControlMode, cc::GameTime);
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::SuddenDeath);
  EXPECT_EQ(cc::gameClock.incrementSeconds, 2u);
  // 3 minutes and 15 seconds are 195 seconds, given to both sides as 195000 ms.
  EXPECT_EQ(cc::gameClock.timeMs[0], 195000u);
  EXPECT_EQ(cc::gameClock.timeMs[1], 195000u);

  // The periods as they stood: the clock still starts again.
  playSomeMoves();
  data.mode = 4;
  applyLevelDialog(&data);
  EXPECT_EQ(cc::searchSettings.timeControlMode, cc::MovesPerPeriod);
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::Periods);
  // The clock starts on the first period, 3600 seconds, though playSomeMoves had just used some
  // time.
  EXPECT_EQ(cc::gameClock.timeMs[0], 3600000u);
  EXPECT_EQ(cc::gameClock.timeMs[1], 3600000u);
  EXPECT_EQ(cc::gameClock.runningSide, -1);
  EXPECT_EQ(cc::gameClock.period3Seconds, 600u);

  // Any other mode sets only the exact-time switch.
  data.mode = 7;
  data.exact = 1;
  applyLevelDialog(&data);
  EXPECT_EQ(cc::searchSettings.exactTime, 1u);
  EXPECT_EQ(cc::searchSettings.timeControlMode, cc::MovesPerPeriod);
  // A null pointer must be accepted; there is nothing to compare, only that the call returns.
  applyLevelDialog(nullptr);
}

// Each case starts from usable data, changes a value or two and names the control expected to be
// at fault. timingRangeFault finds it for the sheet, and applyLevelDialog must refuse the same
// values by itself.
TEST_F(LevelTiming, ValuesTheEngineCannotRunWithAreRefused) {
  struct Case {
    const char* name;
    std::int32_t mode;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(TimingPageData&);
    int faultControl;  // 0: accepted
  };
  // The rows sit on the edges of the ranges: depth 1 to 127, period moves 1 to 999, at least one
  // second a move. 5000000 seconds would be 5000000000 ms, more than the 4294967295 that 32 bits
  // hold.
  const Case cases[] = {
      {"one second a move", 1, [](TimingPageData& d) { d.secondsPerMove = 1; }, 0},
      {"no time a move", 1, [](TimingPageData& d) { d.secondsPerMove = 0; }, kSecondsPerMoveEdit},
      {"ms beyond 32 bits", 1, [](TimingPageData& d) { d.secondsPerMove = 5000000; }, kSecondsPerMoveEdit},
      {"depth 1", 2, [](TimingPageData& d) { d.fixedDepth = 1; }, 0},
      {"depth 127", 2, [](TimingPageData& d) { d.fixedDepth = 127; }, 0},
      {"depth 0", 2, [](TimingPageData& d) { d.fixedDepth = 0; }, kFixedDepthEdit},
      {"depth 128", 2, [](TimingPageData& d) { d.fixedDepth = 128; }, kFixedDepthEdit},
      {"30 seconds a game", 3, [](TimingPageData& d) { d.gameMinutes = 0; d.gameSeconds = 30; }, 0},
      {"no game time", 3, [](TimingPageData& d) { d.gameMinutes = 0; d.gameSeconds = 0; }, kGameMinutesEdit},
      {"negative seconds", 3, [](TimingPageData& d) { d.gameSeconds = -1; }, kGameSecondsEdit},
      {"negative increment", 3, [](TimingPageData& d) { d.incrementSeconds = -2; }, kIncrementEdit},
      {"a game of 200 hours", 3, [](TimingPageData& d) { d.gameMinutes = 6000; d.gameSeconds = 60; }, kGameMinutesEdit},
      {"stored periods", 4, [](TimingPageData&) {}, 0},
      {"999 moves", 4, [](TimingPageData& d) { d.periods[6] = 999; }, 0},
      {"no moves", 4, [](TimingPageData& d) { d.periods[3] = 0; }, kPeriod2MovesEdit},
      {"1000 moves", 4, [](TimingPageData& d) { d.periods[6] = 1000; }, kPeriod3MovesEdit},
      {"no period time", 4, [](TimingPageData& d) { d.periods[1] = 0; }, kPeriod1SecondsEdit},
      // Only the chosen mode's values are applied, so only they are judged.
      {"other modes' values", 1, [](TimingPageData& d) { d.fixedDepth = -2; d.periods[0] = 0; }, 0},
  };
  for (const Case& c : cases) {
    TimingPageData data;
    data.periods = kPeriods;
    data.mode = c.mode;
    c.change(data);
    const auto fault = timingRangeFault(data);
    // No fault is mapped to 0, so the accepted and the refused rows go through one comparison.
    EXPECT_EQ(fault ? fault->control : 0, c.faultControl) << c.name;
    if (fault) {
      EXPECT_FALSE(fault->prompt.empty()) << c.name;
    }
    // The apply step refuses them too.
    cc::searchSettings.searchLevel = 4;
    // Level 4 and 2000 ms are used by no row, so finding them afterwards means that nothing was
    // written.
    cc::searchSettings.msPerMove = 2000;
    applyLevelDialog(&data);
    if (c.faultControl != 0 && c.mode == 2) {
      EXPECT_EQ(cc::searchSettings.searchLevel, 4) << c.name;
    }
    if (c.faultControl != 0 && c.mode == 1) {
      EXPECT_EQ(cc::searchSettings.msPerMove, 2000u) << c.name;
    }
  }
}

// The whole text must be one number, apart from blanks around it. Unlike leadingInteger, "12x"
// gives nothing rather than 12, and 2147483648 gives nothing rather than the largest value, so the
// sheet can ask again.
TEST(TimingInteger, EditTextsReadAsIntegersOrNothing) {
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"12", 12}, {" 7 ", 7}, {"-3", -3}, {"+4", 4}, {"0", 0}, {"2147483647", 2147483647},
      {"", std::nullopt}, {" ", std::nullopt}, {"abc", std::nullopt}, {"12x", std::nullopt},
      {"1 2", std::nullopt}, {"+-1", std::nullopt}, {"2147483648", std::nullopt}, {"-", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseTimingInteger(text), value) << '"' << text << '"';
}

TEST(TimingModes, EachModeEnablesItsOwnFields) {
  EXPECT_EQ(radioOfMode(1), kTimePerMoveRadio);
  EXPECT_EQ(radioOfMode(2), kFixedDepthRadio);
  EXPECT_EQ(radioOfMode(3), kGameTimeRadio);
  EXPECT_EQ(radioOfMode(4), kPeriodsRadio);
  // A mode without a button gives 0 instead of a control's id.
  EXPECT_EQ(radioOfMode(0), 0);
  const std::pair<int, std::int32_t> owners[] = {
      {kSecondsPerMoveEdit, 1}, {kExactBox, 1},         {kFixedDepthEdit, 2},     {kGameMinutesEdit, 3},
      {kGameSecondsEdit, 3},    {kIncrementEdit, 3},    {kPeriod1MovesEdit, 4},   {kPeriod1SecondsEdit, 4},
      {kPeriod2MovesEdit, 4},   {kPeriod2SecondsEdit, 4}, {kPeriod3MovesEdit, 4}, {kPeriod3SecondsEdit, 4},
  };
  for (const auto& [control, owner] : owners) {
    // Modes 0 and 5 lie just outside the real ones; no field has them as owner, so every field
    // must be disabled there.
    for (std::int32_t mode = 0; mode <= 5; ++mode)
      EXPECT_EQ(controlEnabledInMode(control, mode), mode == owner) << control << " in mode " << mode;
  }
}

}  // namespace
}  // namespace zm
