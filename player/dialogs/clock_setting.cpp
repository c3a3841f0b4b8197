/*
 * Turns typed clock texts into capped milliseconds and sets them on the game clock, both sides
 * against the same nowMs.
 */
#include "player/dialogs/clock_setting.h"

#include <algorithm>

#include "cc_engine/game/game_clock_view.h"
#include "cc_engine/game/game_clock_commands.h"

namespace zm {

std::uint32_t clockTextMs(std::string_view text) {
  int hours = 0, minutes = 0, seconds = 0;
  cc::THorloge::parseHMS(text.substr(0, kClockTextLimit), hours, minutes, seconds);
  // Summed in 64 bits so that large hours reach the cap unwrapped: 1, 30, 0 give 5400 seconds,
  // while 100, 0, 0 are cut to 359999000 ms.
  const std::int64_t total = (std::int64_t{std::max(hours, 0)} * 60 + std::max(minutes, 0)) * 60 +
                             std::max(seconds, 0);
  return static_cast<std::uint32_t>(std::min<std::int64_t>(total * 1000, kLongestClockMs));
}

void applyClockTexts(std::optional<std::string_view> redText, std::optional<std::string_view> blackText,
                     std::uint32_t nowMs) {
  if (redText) cc::setClockTime(cc::Red, clockTextMs(*redText), nowMs);
  if (blackText) cc::setClockTime(cc::Black, clockTextMs(*blackText), nowMs);
}

}  // namespace zm
