/*
 * Drives a two-sided game clock with simulated ticks and checks what each side is charged, granted
 * and shown in count-up, sudden-death and period modes. A test sets the mode and its limits, calls
 * reset(), then switchSide() to start the first turn; after that it alternates wait() with further
 * switches. The running turn stays in elapsedMs until a switch books it into timeMs of the side
 * that moved. Times are in milliseconds, side 0 is red and side 1 black. The last tests cover the
 * conversion between times and text.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cc_engine/search/game_clock.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

constexpr std::uint32_t kSecond = 1000, kMinute = 60 * kSecond;

class GameClock : public ::testing::Test {
 protected:
  // Lets `ms` pass on the host's tick count and refreshes the running turn,
  // as the one-second timer and the search's poll do.
  void wait(std::uint32_t ms) {
    host.ticks += ms;
    clock.refreshElapsed(host.ticks);
  }
  void suddenDeath(std::uint32_t minutes, std::uint32_t seconds, std::uint32_t increment) {
    // The limits must be set before reset(), which derives both sides' starting time from them.
    clock.mode = THorloge::SuddenDeath;
    clock.baseMinutes = minutes;
    clock.baseSeconds = seconds;
    clock.incrementSeconds = increment;
    clock.reset();
  }
  void periods(std::uint32_t moves1, std::uint32_t moves2, std::uint32_t moves3) {
    clock.mode = THorloge::Periods;
    // Moves are given per side but the clock counts plies, so periods(2, 3, 1) runs for 4, then 6,
    // then 2 switches.
    clock.period1Moves = moves1;
    clock.period1Seconds = 600;
    clock.period2Moves = moves2;
    clock.period2Seconds = 120;
    clock.period3Moves = moves3;
    clock.period3Seconds = 60;
    // Without an increment, only period grants and charged turns can change a side's time.
    clock.incrementSeconds = 0;
    clock.reset();
  }
  // Declared before the clock, so the host is constructed first and destroyed last.
  test::RecordingHost host;
  THorloge clock;
};

TEST_F(GameClock, CountUpChargesEachTurnToTheSideThatMoved) {
  // Starting from a nonzero tick shows that turns are measured from the switch: counted from tick
  // 0, the first turn would read 66 seconds, not 61.
  host.ticks = 5000;
  clock.reset();
  EXPECT_EQ(clock.formatTime(0), "00:00");
  clock.switchSide(0);  // the game starts: nobody is charged
  EXPECT_EQ(clock.timeMs[0], 0u);
  wait(61 * kSecond);
  EXPECT_EQ(clock.formatTime(0), "01:01");
  EXPECT_EQ(clock.formatSideTime(0), "00:01:01");
  EXPECT_EQ(clock.formatSideTime(1), "00:00:00");
  clock.switchSide(1);
  EXPECT_EQ(clock.timeMs[0], 61 * kSecond);
  EXPECT_EQ(clock.timeMs[1], 0u);
  EXPECT_EQ(clock.formatTime(0), "01:01");  // the turn that just ended
  EXPECT_EQ(clock.formatTime(1), "00:00");
  wait(4 * kSecond);
  clock.switchSide(0);
  EXPECT_EQ(clock.timeMs[1], 4 * kSecond);
  EXPECT_EQ(clock.pliesLeft, 0);
}

TEST_F(GameClock, SuddenDeathAddsTheIncrementToTheSideToMove) {
  suddenDeath(5, 0, 3);
  EXPECT_EQ(clock.formatSideTime(0), "00:05:00");
  EXPECT_EQ(clock.formatSideTime(1), "00:05:00");
  // The increment is granted when a turn starts, not when it ends: red goes 300 + 3 = 303 s, then
  // 303 - 10 = 293 s, while black stays at 300 s until its own turn begins.
  clock.switchSide(0);
  EXPECT_EQ(clock.formatSideTime(0), "00:05:03");
  EXPECT_EQ(clock.formatSideTime(1), "00:05:00");
  wait(10 * kSecond);
  EXPECT_EQ(clock.formatSideTime(0), "00:04:53");  // shown while running
  clock.switchSide(1);
  EXPECT_EQ(clock.timeMs[0], 293 * kSecond);
  EXPECT_EQ(clock.timeMs[1], 303 * kSecond);
  EXPECT_EQ(clock.lastElapsedMs, 0u);
}

TEST_F(GameClock, ATurnLongerThanTheTimeLeftLeavesZero) {
  suddenDeath(0, 30, 0);
  clock.switchSide(0);
  // The turn overruns the 30 s left by 15 s. Times are unsigned, so a plain subtraction would wrap
  // to a huge value instead of stopping at zero.
  wait(45 * kSecond);
  EXPECT_EQ(clock.displayedTime(0), 0u);
  EXPECT_EQ(clock.formatSideTime(0), "00:00:00");
  clock.switchSide(1);
  EXPECT_EQ(clock.timeMs[0], 0u);
  EXPECT_EQ(clock.timeMs[1], 30 * kSecond);
}

TEST_F(GameClock, PeriodsAddTheirTimeWhenThePliesRunOut) {
  periods(2, 3, 1);
  EXPECT_EQ(clock.pliesLeft, 4);
  clock.switchSide(0);
  // The starting switch already used one of the 4 plies; these two bring the count to 1, charging
  // a second to red and then one to black.
  for (int i = 0; i < 2; ++i) {
    wait(kSecond);
    clock.switchSide(1 - clock.runningSide);
  }
  EXPECT_EQ(clock.pliesLeft, 1);
  EXPECT_EQ(clock.period2Flag, 0u);
  wait(kSecond);
  clock.switchSide(1);  // the fourth switch opens the second period
  EXPECT_EQ(clock.period2Flag, 1u);
  EXPECT_EQ(clock.pliesLeft, 6);
  // Red made two timed moves and black one: each gets the period's 2 minutes.
  EXPECT_EQ(clock.timeMs[0], 600 * kSecond - 2 * kSecond + 2 * kMinute);
  EXPECT_EQ(clock.timeMs[1], 600 * kSecond - kSecond + 2 * kMinute);

  const std::uint32_t before[2] = {clock.timeMs[0], clock.timeMs[1]};
  // No ticks pass between these switches, so nothing is charged and the differences below are
  // purely the third period's 60 s grants.
  for (int i = 0; i < 6; ++i) clock.switchSide(1 - clock.runningSide);
  EXPECT_EQ(clock.pliesLeft, 2);  // the third period: 1 move each
  EXPECT_EQ(clock.timeMs[0], before[0] + kMinute);
  EXPECT_EQ(clock.timeMs[1], before[1] + kMinute);
  for (int i = 0; i < 2; ++i) clock.switchSide(1 - clock.runningSide);
  EXPECT_EQ(clock.timeMs[0], before[0] + 2 * kMinute);  // and again each time after
  EXPECT_EQ(clock.pliesLeft, 2);
}

TEST_F(GameClock, TheMoveThatEndsAPeriodIsStillCharged) {
  // One move each makes 2 plies, and the starting switch uses the first, so red's first move
  // already ends the period. The grant must not replace the charge: 600 + 120 - 7 s.
  periods(1, 1, 1);
  clock.switchSide(0);
  wait(7 * kSecond);
  clock.switchSide(1);  // opens the second period
  EXPECT_EQ(clock.timeMs[0], 600 * kSecond + 2 * kMinute - 7 * kSecond);
  wait(5 * kSecond);
  clock.switchSide(0);
  wait(4 * kSecond);
  clock.switchSide(1);  // opens the third
  EXPECT_EQ(clock.timeMs[0], 600 * kSecond + 3 * kMinute - 11 * kSecond);
  EXPECT_EQ(clock.timeMs[1], 600 * kSecond + 3 * kMinute - 5 * kSecond);
}

TEST_F(GameClock, APeriodOfNoMovesNeverDrivesThePlyCountBelowOne) {
  // Zero moves would give a period of zero plies, so each position of the zero is tried, including
  // a last period that repeats.
  for (const auto& p : {std::array<std::uint32_t, 3>{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {3, 3, 0}}) {
    periods(p[0], p[1], p[2]);
    clock.switchSide(0);
    for (int i = 0; i < 40; ++i) {
      clock.switchSide(1 - clock.runningSide);
      ASSERT_GE(clock.pliesLeft, 1) << p[0] << " " << p[1] << " " << p[2] << " at switch " << i;
    }
    // Time is added once per move at most, never at every ply.
    EXPECT_LE(clock.timeMs[0], 600 * kSecond + 2 * kMinute + 20 * kMinute);
  }
}

TEST_F(GameClock, PauseChargesNothingAndTheNextTurnStartsFromZero) {
  suddenDeath(10, 0, 0);
  clock.switchSide(0);
  wait(3 * kSecond);
  clock.pause();
  host.ticks += 50 * kSecond;
  clock.refreshElapsed(host.ticks);
  EXPECT_EQ(clock.elapsedMs, 3 * kSecond);  // frozen
  // Switching while paused changes the side but drops red's 3 seconds, so red keeps the full 10
  // minutes.
  clock.switchSide(1);
  EXPECT_EQ(clock.runningSide, 1);
  EXPECT_EQ(clock.timeMs[0], 10 * kMinute);
  clock.resume();
  wait(2 * kSecond);
  EXPECT_EQ(clock.elapsedMs, 2 * kSecond);  // black's turn, not red's 3 seconds
  clock.switchSide(0);
  EXPECT_EQ(clock.timeMs[1], 10 * kMinute - 2 * kSecond);
}

TEST_F(GameClock, ResumeContinuesTheTurnWhereItStopped) {
  suddenDeath(1, 0, 0);
  clock.switchSide(0);
  wait(20 * kSecond);
  clock.pause();
  // These 300 s fall inside the pause and must not count: the turn reads 20 + 5 = 25 s.
  host.ticks += 300 * kSecond;
  clock.resume();
  wait(5 * kSecond);
  EXPECT_EQ(clock.elapsedMs, 25 * kSecond);
}

TEST_F(GameClock, AddTimeRestartsTheTurn) {
  suddenDeath(1, 0, 0);
  clock.switchSide(1);
  wait(9 * kSecond);
  // The 9 seconds already run are discarded rather than charged: 60 + 30 = 90 s, and one second
  // later the clock shows 89 s.
  clock.addTime(1, 30 * kSecond);
  EXPECT_EQ(clock.timeMs[1], 90 * kSecond);
  EXPECT_EQ(clock.elapsedMs, 0u);
  wait(kSecond);
  EXPECT_EQ(clock.formatSideTime(1), "00:01:29");
}

// A time set on a clock is what it shows at once, in every mode, for the
// running side and the waiting one, paused or not; from there the running
// clock goes on and the waiting one stands, and the turn is charged from the
// time set when it ends.
TEST_F(GameClock, ASetTimeIsShownAtOnceAndGoesOnFromThere) {
  struct Case {
    const char* name;
    THorloge::Mode mode;
    bool paused;
    int side;                // whose time is set; red runs
    std::uint32_t set;       // the time set, after red's turn ran 19 s
    std::uint32_t after5s;   // what that side shows 5 s later
    std::uint32_t charged;   // that side's time once red has moved
  };
  // Counting up adds the 5 s (40 becomes 45) and the other modes subtract them (19 becomes 14).
  // The 7 s case sets less than the 19 s the turn has already run, so the shown time cannot be a
  // stored total plus the whole turn unless that total could go negative.
  const Case cases[] = {
      {"counting up, the running side", THorloge::CountUp, false, 0, 40 * kSecond, 45 * kSecond, 45 * kSecond},
      {"counting up, a time below the turn's", THorloge::CountUp, false, 0, 7 * kSecond, 12 * kSecond, 12 * kSecond},
      {"counting up, the waiting side", THorloge::CountUp, false, 1, 48 * kSecond, 48 * kSecond, 48 * kSecond},
      {"counting up, paused", THorloge::CountUp, true, 0, 40 * kSecond, 40 * kSecond, 40 * kSecond},
      {"sudden death, the running side", THorloge::SuddenDeath, false, 0, 19 * kSecond, 14 * kSecond, 14 * kSecond},
      {"sudden death, the waiting side", THorloge::SuddenDeath, false, 1, 48 * kSecond, 48 * kSecond, 48 * kSecond},
      {"sudden death, paused", THorloge::SuddenDeath, true, 0, 19 * kSecond, 19 * kSecond, 19 * kSecond},
      {"sudden death, paused, the waiting side", THorloge::SuddenDeath, true, 1, 48 * kSecond, 48 * kSecond, 48 * kSecond},
      {"periods, the running side", THorloge::Periods, false, 0, 90 * kSecond, 85 * kSecond, 85 * kSecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.mode == THorloge::SuddenDeath) suddenDeath(5, 0, 0);
    if (c.mode == THorloge::Periods) periods(40, 20, 20);
    if (c.mode == THorloge::CountUp) {
      clock.mode = THorloge::CountUp;
      clock.reset();
    }
    // The tick count goes back for every case, so the turn has to be timed from the switch that
    // follows, not from an earlier case's ticks.
    host.ticks = 1000;
    clock.switchSide(0);
    wait(19 * kSecond);
    if (c.paused) clock.pause();
    clock.setShownTime(c.side, c.set, host.ticks);
    EXPECT_EQ(clock.displayedTime(c.side), c.set);
    wait(5 * kSecond);
    EXPECT_EQ(clock.displayedTime(c.side), c.after5s);
    // No ticks pass between resuming and switching, so the charged time must equal the one shown 5
    // s after the setting.
    if (c.paused) clock.resume();
    clock.switchSide(1);
    EXPECT_EQ(clock.displayedTime(c.side), c.charged);
  }
}

TEST_F(GameClock, ResetRestartsEachMode) {
  struct Case {
    std::uint16_t mode;
    std::uint32_t expected;
  };
  for (const Case c : {Case{THorloge::CountUp, 0}, Case{THorloge::SuddenDeath, 125 * kSecond},
                       Case{THorloge::Periods, 2280 * kSecond}}) {
    THorloge fresh;
    fresh.baseMinutes = 2;
    fresh.baseSeconds = 5;
    // Stale values go in first, so a field that reset() leaves untouched fails the checks below.
    // Sudden death must give 2 * 60 + 5 = 125 s.
    fresh.timeMs[0] = fresh.timeMs[1] = 777;
    fresh.period2Flag = 1;
    fresh.runningSide = 1;
    fresh.mode = c.mode;
    fresh.reset();
    EXPECT_EQ(fresh.timeMs[0], c.expected);
    EXPECT_EQ(fresh.timeMs[1], c.expected);
    EXPECT_EQ(fresh.period2Flag, 0u);
    EXPECT_EQ(fresh.runningSide, -1);
    // The ply count is set in all three modes, here from the move limits of a newly constructed
    // clock.
    EXPECT_EQ(fresh.pliesLeft, 100);
  }
}

TEST(ClockTexts, HoursMinutesSeconds) {
  THorloge clock;
  // The extra 999 ms must be cut off, not rounded up to 6 seconds.
  clock.timeMs[0] = (3600 + 120 + 5) * kSecond + 999;
  clock.timeMs[1] = 100 * 3600 * kSecond;
  int h, m, s;
  clock.getHMS(0, h, m, s);
  // Packs the three parts into one number: 1 * 10000 + 2 * 100 + 5 = 10205.
  EXPECT_EQ(h * 10000 + m * 100 + s, 10205);
  EXPECT_EQ(clock.formatSideTime(0), "01:02:05");
  // Hours neither wrap at 24 nor stop at two digits.
  EXPECT_EQ(clock.formatSideTime(1), "100:00:00");
}

TEST(ClockTexts, ParseHMS) {
  struct Case {
    const char* text;
    int h, m, s;
  } const cases[] = {
      {"1:02:05", 1, 2, 5}, {" 12: 7:30", 12, 7, 30}, {"0:45", 0, 45, 0}, {"3", 3, 0, 0},
      {"", 0, 0, 0},        {"x:y:z", 0, 0, 0},       {"-1:+2:3s", -1, 2, 3}, {"1:2:3:4", 1, 2, 3},
  };
  for (const auto& c : cases) {
    // Prefilled with 99 to prove that all three outputs are written even for empty text. The
    // result is 1 for unreadable text too, so it does not tell a caller whether the input was
    // valid.
    int h = 99, m = 99, s = 99;
    EXPECT_EQ(THorloge::parseHMS(c.text, h, m, s), 1);
    EXPECT_EQ(h, c.h) << c.text;
    EXPECT_EQ(m, c.m) << c.text;
    EXPECT_EQ(s, c.s) << c.text;
  }
}

}  // namespace
}  // namespace cc
