// The chess clock of both sides, as a value: counting up when no game time is
// set, down under sudden death with an increment or under tournament periods
// of moves. Times are milliseconds of the host's tick count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cc {

class THorloge {
 public:
  enum Mode : std::uint16_t { CountUp = 0, SuddenDeath = 2, Periods = 4 };

  // While paused, startTick holds the running turn's elapsed time instead of
  // a tick count.
  std::uint32_t paused = 0;
  std::uint32_t period1Moves = 50;
  std::uint32_t period1Seconds = 2280;
  std::uint32_t period1Flag = 0;
  std::uint32_t period2Moves = 200;
  std::uint32_t period2Seconds = 240;  // added when the second period starts
  std::uint32_t period2Flag = 0;       // 1 once the second period has started
  std::uint32_t period3Moves = 200;    // every later period
  std::uint32_t period3Seconds = 240;
  std::uint32_t period3Flag = 0;
  std::uint32_t baseMinutes = 0;  // sudden death, per side
  std::uint32_t baseSeconds = 0;
  std::uint16_t mode = CountUp;
  std::int32_t pliesLeft = 0;     // in the current period; 0 outside Periods
  std::int32_t runningSide = -1;  // -1 until the first move of the game
  std::uint32_t timeMs[2] = {0, 0};  // used (CountUp) or left (the others)
  std::uint32_t incrementSeconds = 0;
  std::uint32_t elapsedMs = 0;      // of the running turn, kept current by its users
  std::uint32_t lastElapsedMs = 0;  // of the previous turn (CountUp only)
  std::uint32_t startTick = 0;

  // Restarts under the current mode and fields; no side runs.
  void reset();
  // A move has been made and `side` is to move now: charges the finished
  // turn, adds the time of a new period or the increment, starts the turn.
  void switchSide(int side);
  void addTime(int side, std::uint32_t ms);

  void pause();
  void resume();
  // Brings elapsedMs up to `now` unless paused.
  void refreshElapsed(std::uint32_t now);
  // The side's clock shows `ms` at `now` and goes on from there, paused or
  // running: the running turn's time so far is counted into the side's time,
  // which the display adds (or takes off) again. A counting-up clock set
  // below the turn's own time counts the turn from the time set.
  void setShownTime(int side, std::uint32_t ms, std::uint32_t now);

  // What the clock of `side` shows.
  std::uint32_t displayedTime(int side) const;
  void getHMS(int side, int& hours, int& minutes, int& seconds) const;
  // hh:mm:ss of the side's clock.
  std::string formatSideTime(int side) const;
  // mm:ss of the running turn when `side` runs, else of the previous turn.
  std::string formatTime(int side) const;
  // Splits "hours:minutes:seconds"; missing parts read 0. Always 1.
  static int parseHMS(std::string_view text, int& hours, int& minutes, int& seconds);

 private:
  void startPeriod(std::uint32_t seconds, std::uint32_t moves);
  void startTurn(std::uint32_t now);
};

}  // namespace cc
