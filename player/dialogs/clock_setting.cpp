#include "player/dialogs/clock_setting.h"

#include <algorithm>

#include "cc_engine/search/game_clock.h"

namespace zm {

std::uint32_t clockTextMs(std::string_view text) {
  int hours = 0, minutes = 0, seconds = 0;
  cc::THorloge::parseHMS(text.substr(0, kClockTextLimit), hours, minutes, seconds);
  const std::int64_t total = (std::int64_t{std::max(hours, 0)} * 60 + std::max(minutes, 0)) * 60 +
                             std::max(seconds, 0);
  return static_cast<std::uint32_t>(std::min<std::int64_t>(total * 1000, kLongestClockMs));
}

void applyClockTexts(cc::THorloge& clock, std::string_view redText, std::string_view blackText,
                     std::uint32_t nowMs) {
  clock.timeMs[0] = clockTextMs(redText);
  clock.timeMs[1] = clockTextMs(blackText);
  if (!clock.paused) clock.elapsedMs = nowMs - clock.startTick;
}

}  // namespace zm
