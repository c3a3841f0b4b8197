// What the clock-setting dialog does to the game clock, without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zm {

// Characters of a clock text that are read.
inline constexpr std::size_t kClockTextLimit = 9;
// The clocks show two digits of hours: a time is at most 99:59:59.
inline constexpr std::uint32_t kLongestClockMs = (99u * 3600 + 59 * 60 + 59) * 1000;

// Milliseconds of "hours:minutes:seconds" (missing parts read 0, negative
// ones 0), at most kLongestClockMs.
std::uint32_t clockTextMs(std::string_view text);

// Sets the sides' times on the game clock from their texts, red first: each
// clock shows its text's time at `nowMs` and goes on from there. A side
// without a text (the user left it as it was) keeps its clock untouched.
void applyClockTexts(std::optional<std::string_view> redText, std::optional<std::string_view> blackText,
                     std::uint32_t nowMs);

}  // namespace zm
