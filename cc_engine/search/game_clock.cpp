/*
 * Keeps two sides' time in milliseconds, counting up, or counting down with an increment and, in
 * one mode, refills by periods of moves. After reset no side runs; an unpaused switchSide then
 * charges the turn that ends to its side and begins the next. A running side's stored time leaves
 * out the current turn, which elapsedMs holds and displayedTime adds or subtracts, so
 * refreshElapsed has to come before a reading that should be current. While the clock runs,
 * startTick is the tick the turn counts from; while paused, it holds the elapsed time.
 */
#include "cc_engine/search/game_clock.h"

#include <algorithm>
#include <limits>

#include "cc_engine/engine_host.h"

namespace cc {

THorloge gameClock;

namespace {

constexpr std::uint32_t kMaxMs = std::numeric_limits<std::uint32_t>::max();

// Stored times saturate instead of wrapping, whatever the settings hold.
std::uint32_t saturate(std::uint64_t ms) { return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, kMaxMs)); }
std::uint32_t secondsToMs(std::uint64_t seconds) { return saturate(seconds * 1000); }

// A period of 0 moves would leave nothing to count down (and a plies-left
// count that only goes negative); it lasts one move instead.
std::int32_t periodPlies(std::uint32_t moves) {
  // Two plies to a move: 40 moves give 80. The doubling is done in 64 bits, so a huge setting
  // meets the cap below instead of wrapping.
  const std::uint64_t plies = std::uint64_t{std::max<std::uint32_t>(moves, 1)} * 2;
  return static_cast<std::int32_t>(std::min<std::uint64_t>(plies, std::numeric_limits<std::int32_t>::max()));
}

std::string twoDigits(std::uint32_t v) {
  std::string text = std::to_string(v);
  if (v < 10) text.insert(text.begin(), '0');
  return text;
}

// atoi's reading: blanks, an optional sign, digits; 0 when there are none.
int readNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // Held at the int maximum after each digit, so a long run of digits cannot overflow the 64-bit
  // value.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::numeric_limits<int>::max());
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

void THorloge::reset() {
  pliesLeft = periodPlies(period1Moves);
  paused = period1Flag = period2Flag = period3Flag = 0;
  switch (mode) {
    case CountUp: timeMs[0] = timeMs[1] = 0; break;
    case SuddenDeath:
      timeMs[0] = timeMs[1] = secondsToMs(std::uint64_t{baseMinutes} * 60 + baseSeconds);
      break;
    case Periods: timeMs[0] = timeMs[1] = secondsToMs(period1Seconds); break;
    default: break;
  }
  elapsedMs = lastElapsedMs = 0;
  // No side is running, so the first switchSide charges nobody.
  runningSide = -1;
}

void THorloge::startPeriod(std::uint32_t seconds, std::uint32_t moves) {
  // Added straight to both sides: going through addTime would restart the
  // turn's timing and let the move that ends the period go uncharged.
  for (auto& t : timeMs) t = saturate(std::uint64_t{t} + secondsToMs(seconds));
  pliesLeft = periodPlies(moves);
}

void THorloge::startTurn(std::uint32_t now) {
  elapsedMs = 0;
  // A paused clock keeps the new turn's elapsed time (0) where the tick would go.
  startTick = paused ? 0 : now;
}

void THorloge::switchSide(int side) {
  const std::uint32_t now = host().tickCount();
  if (mode == Periods) {
    if (pliesLeft > 0) --pliesLeft;
    // The ply that brings the count to 0 refills both sides at once; after the second period, the
    // third one's time and moves are used again and again.
    if (pliesLeft == 0) {
      if (period2Flag == 0) {
        startPeriod(period2Seconds, period2Moves);
        period2Flag = 1;
      } else {
        startPeriod(period3Seconds, period3Moves);
      }
    }
  } else {
    pliesLeft = 0;
  }

  // A switch under pause charges no time and grants no increment, though the ply count above has
  // still gone down.
  if (runningSide >= 0 && paused) {
    lastElapsedMs = elapsedMs;
    runningSide = side;
    startTurn(now);
    return;
  }
  // Unsigned subtraction stays right when the tick count wraps: from 4294967290 to 4 is 10 ms.
  if (!paused) elapsedMs = now - startTick;

  const int finished = runningSide;
  if (mode == CountUp) {
    lastElapsedMs = 0;
    if (finished >= 0) {
      lastElapsedMs = elapsedMs;
      timeMs[finished] = saturate(std::uint64_t{timeMs[finished]} + elapsedMs);
    }
    runningSide = side;
    startTurn(now);
    return;
  }
  // Stops at 0: 3000 ms less a 5000 ms turn leaves 0, not a wrapped value.
  if (finished >= 0) timeMs[finished] -= std::min(timeMs[finished], elapsedMs);
  runningSide = side;
  if (side == 0 || side == 1)
    timeMs[side] = saturate(std::uint64_t{timeMs[side]} + secondsToMs(incrementSeconds));
  lastElapsedMs = 0;
  startTurn(now);
}

void THorloge::addTime(int side, std::uint32_t ms) {
  if (side == 0 || side == 1) timeMs[side] = saturate(std::uint64_t{timeMs[side]} + ms);
  lastElapsedMs = 0;
  startTurn(host().tickCount());
}

void THorloge::pause() {
  if (paused) return;
  paused = 1;
  startTick = elapsedMs;
}

void THorloge::resume() {
  if (!paused) return;
  paused = 0;
  elapsedMs = startTick;
  // Back-dates the start so that the pause is left out: 4000 ms elapsed at tick 10000 gives a
  // start of 6000.
  startTick = host().tickCount() - elapsedMs;
}

void THorloge::refreshElapsed(std::uint32_t now) {
  if (!paused) elapsedMs = now - startTick;
}

void THorloge::setShownTime(int side, std::uint32_t ms, std::uint32_t now) {
  if (side != 0 && side != 1) return;
  refreshElapsed(now);
  if (runningSide != side) {
    timeMs[side] = ms;
  } else if (mode != CountUp) {
    // displayedTime takes the elapsed part off again: to show 60000 with 5000 elapsed, 65000 is
    // stored.
    timeMs[side] = saturate(std::uint64_t{ms} + elapsedMs);
  } else if (ms >= elapsedMs) {
    timeMs[side] = ms - elapsedMs;
  } else {
    // The turn alone is already longer than the time to show, so it is shortened to ms and its
    // start moved to match.
    timeMs[side] = 0;
    elapsedMs = ms;
    startTick = paused ? ms : now - ms;
  }
}

std::uint32_t THorloge::displayedTime(int side) const {
  if (side != 0 && side != 1) return 0;
  const std::uint32_t t = timeMs[side];
  const bool running = runningSide == side;
  if (mode == CountUp) return running ? saturate(std::uint64_t{t} + elapsedMs) : t;
  return running ? t - std::min(t, elapsedMs) : t;
}

void THorloge::getHMS(int side, int& hours, int& minutes, int& seconds) const {
  const std::uint32_t t = displayedTime(side);
  const std::uint32_t h = t / 3600000;
  // For 3725000 ms: 1 hour, 62 - 60 = 2 minutes, 3725 - 3720 = 5 seconds.
  const std::uint32_t m = t / 60000 - 60 * h;
  hours = static_cast<int>(h);
  minutes = static_cast<int>(m);
  seconds = static_cast<int>(t / 1000 - 60 * (60 * h + m));
}

std::string THorloge::formatSideTime(int side) const {
  int h, m, s;
  getHMS(side, h, m, s);
  return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

std::string THorloge::formatTime(int side) const {
  const std::uint32_t t = runningSide < 0 ? 0 : runningSide == side ? elapsedMs : lastElapsedMs;
  return twoDigits(t / 60000 % 60) + ":" + twoDigits(t / 1000 % 60);
}

// The leading part is the hours even when it stands alone: "5" is five hours, "1:30" an hour and a
// half. Missing parts read as 0.
int THorloge::parseHMS(std::string_view text, int& hours, int& minutes, int& seconds) {
  const std::size_t first = text.find(':');
  hours = readNumber(text.substr(0, first));
  minutes = seconds = 0;
  if (first == std::string_view::npos) return 1;
  text.remove_prefix(first + 1);
  const std::size_t second = text.find(':');
  minutes = readNumber(text.substr(0, second));
  if (second != std::string_view::npos) seconds = readNumber(text.substr(second + 1));
  return 1;
}

}  // namespace cc
