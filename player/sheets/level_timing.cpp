/*
 * Converts between the engine's clock and options and the plain numbers of the timing page, and
 * holds the rules for them without touching a window. currentTimingPageData takes the starting
 * values from the engine. Typed text goes through parseTimingInteger first and the finished set
 * through timingRangeFault, which names the control at fault and the prompt to show. The two
 * functions at the end tie each mode to its radio button and its fields.
 */
#include "player/sheets/level_timing.h"

#include <charconv>
#include <cstdio>

#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/game_clock_view.h"
#include "cc_engine/game/search_view.h"
#include "player/frame/frame_settings.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

// Deeper than this the search has no plies left; the engine's milliseconds
// must fit 32 bits; a period holds fewer moves than the game may have.
constexpr std::int32_t kDeepestLevel = 127;
constexpr std::int32_t kLongestSeconds = static_cast<std::int32_t>(kSecondsLimit);
constexpr std::int32_t kMostPeriodMoves = 999;

// Both bounds are allowed. A depth of 127 passes, while 128 gives a fault whose prompt names 1 and
// 127.
std::optional<TimingRangeFault> outside(int control, std::int32_t value, std::int32_t low,
                                        std::int32_t high) {
  if (value >= low && value <= high) return std::nullopt;
  return TimingRangeFault{control, wxString::Format(displayText(txtEnterAnIntegerBetween), low, high).utf8_string()};
}

}  // namespace

TimingPageData currentTimingPageData() {
  const cc::THorloge& clock = cc::gameClockView();
  const cc::EngineOptions options = cc::engineOptions();
  // Numbers that belong to a mode other than the current one keep the values TimingPageData starts
  // with.
  TimingPageData data;
  data.exact = static_cast<std::int32_t>(options.exactTime);
  // Three words to a period: moves, seconds, flag. Period p, from 0, starts at word 3 * p, and the
  // page's field table and timingRangeFault count on this layout. They are filled in every mode.
  data.periods = {static_cast<std::int32_t>(clock.period1Moves), static_cast<std::int32_t>(clock.period1Seconds),
                  static_cast<std::int32_t>(clock.period1Flag),  static_cast<std::int32_t>(clock.period2Moves),
                  static_cast<std::int32_t>(clock.period2Seconds), static_cast<std::int32_t>(clock.period2Flag),
                  static_cast<std::int32_t>(clock.period3Moves), static_cast<std::int32_t>(clock.period3Seconds),
                  static_cast<std::int32_t>(clock.period3Flag)};
  data.mode = static_cast<std::int32_t>(options.timeControlMode);
  switch (options.timeControlMode) {
    case cc::TimePerMove:
      // Whole seconds only: 2500 ms is shown as 2.
      data.secondsPerMove = static_cast<std::int32_t>(options.msPerMove / 1000);
      break;
    case cc::FixedDepth:
      data.fixedDepth = options.searchLevel;
      break;
    case cc::GameTime:
      data.gameMinutes = static_cast<std::int32_t>(clock.baseMinutes);
      data.gameSeconds = static_cast<std::int32_t>(clock.baseSeconds);
      data.incrementSeconds = static_cast<std::int32_t>(clock.incrementSeconds);
      break;
    default:
      break;
  }
  return data;
}

// Checks just the chosen mode's numbers and reports the first fault, so the user is led to one
// field at a time.
std::optional<TimingRangeFault> timingRangeFault(const TimingPageData& d) {
  switch (d.mode) {
    case cc::TimePerMove:
      return outside(kSecondsPerMoveEdit, d.secondsPerMove, 1, kLongestSeconds);
    case cc::FixedDepth:
      return outside(kFixedDepthEdit, d.fixedDepth, 1, kDeepestLevel);
    case cc::GameTime: {
      if (auto fault = outside(kGameMinutesEdit, d.gameMinutes, 0, kLongestSeconds / 60)) return fault;
      if (auto fault = outside(kGameSecondsEdit, d.gameSeconds, 0, kLongestSeconds)) return fault;
      // Minutes and seconds may each be near the limit by themselves, so the sum is made in 64
      // bits and then held to the same limit. 1 minute and 30 seconds give 90.
      const std::int64_t total = std::int64_t{d.gameMinutes} * 60 + d.gameSeconds;
      // A game of no time would be lost on the first tick.
      if (total < 1) return TimingRangeFault{kGameMinutesEdit, displayText(txtEnterAGameTimeAboveZero).utf8_string()};
      if (total > kLongestSeconds) {
        return TimingRangeFault{
            kGameMinutesEdit, wxString::Format(displayText(txtEnterAGameTimeOfAtMost), kLongestSeconds / 60).utf8_string()};
      }
      return outside(kIncrementEdit, d.incrementSeconds, 0, kLongestSeconds);
    }
    case cc::MovesPerPeriod: {
      constexpr int kEdits[3][2] = {{kPeriod1MovesEdit, kPeriod1SecondsEdit},
                                    {kPeriod2MovesEdit, kPeriod2SecondsEdit},
                                    {kPeriod3MovesEdit, kPeriod3SecondsEdit}};
      for (int p = 0; p < 3; ++p) {
        // For p = 1 this reads words 3 and 4, the second period's moves and seconds. The flag in
        // word 5 is not judged. All three periods must be filled in.
        if (auto fault = outside(kEdits[p][0], d.periods[3 * p], 1, kMostPeriodMoves)) return fault;
        if (auto fault = outside(kEdits[p][1], d.periods[3 * p + 1], 1, kLongestSeconds)) return fault;
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::int32_t> parseTimingInteger(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars takes a minus but no plus, so one plus is dropped here: "+5" gives 5. "+-5"
  // keeps its plus and is refused, and so is a plus alone.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the letter and is refused, as is a number too
  // large for 32 bits. A negative number is accepted here and left to the range check.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Must agree with the order of kRadios on the page, which turns a button back into its mode. 0
// means that no button belongs to the mode.
int radioOfMode(std::int32_t mode) {
  switch (mode) {
    case cc::TimePerMove: return kTimePerMoveRadio;
    case cc::FixedDepth: return kFixedDepthRadio;
    case cc::GameTime: return kGameTimeRadio;
    case cc::MovesPerPeriod: return kPeriodsRadio;
    default: return 0;
  }
}

bool controlEnabledInMode(int control, std::int32_t mode) {
  switch (control) {
    case kSecondsPerMoveEdit:
    case kExactBox:
      return mode == cc::TimePerMove;
    case kFixedDepthEdit:
      return mode == cc::FixedDepth;
    case kGameMinutesEdit:
    case kGameSecondsEdit:
    case kIncrementEdit:
      return mode == cc::GameTime;
    case kPeriod1MovesEdit:
    case kPeriod1SecondsEdit:
    case kPeriod2MovesEdit:
    case kPeriod2SecondsEdit:
    case kPeriod3MovesEdit:
    case kPeriod3SecondsEdit:
      return mode == cc::MovesPerPeriod;
    default:
      // Controls not named above do not depend on the mode and stay enabled.
      return true;
  }
}

}  // namespace zm
