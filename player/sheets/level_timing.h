// What the level and timing sheet collects: one of four time controls and its
// numbers. The sheet only edits these values; the custom level command fills
// them from the engine before the sheet runs and applies them afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zm {

// The sheet's edits, by the control numbers the sheet's layout uses.
enum TimingControl : int {
  kGameMinutesEdit = 1009,
  kGameSecondsEdit = 1010,
  kSecondsPerMoveEdit = 1011,
  kFixedDepthEdit = 1012,
  kIncrementEdit = 1146,
  kExactBox = 1134,
  kPeriod1MovesEdit = 1013,
  kPeriod1SecondsEdit = 1014,
  kPeriod2MovesEdit = 1016,
  kPeriod2SecondsEdit = 1021,
  kPeriod3MovesEdit = 1023,
  kPeriod3SecondsEdit = 1024,
  kTimePerMoveRadio = 1017,
  kFixedDepthRadio = 1018,
  kGameTimeRadio = 1015,
  kPeriodsRadio = 1019,
};

struct TimingPageData {
  std::int32_t gameMinutes = 5;
  std::int32_t gameSeconds = 0;
  std::int32_t secondsPerMove = 5;
  std::int32_t fixedDepth = 5;
  std::int32_t incrementSeconds = 0;
  std::int32_t exact = 0;
  std::int32_t mode = 1;  // cc::TimeControlMode; anything else applies nothing
  // The clock's period fields in their order: moves, seconds, flag, three times.
  // The flags have no field and pass through unchanged.
  std::array<std::int32_t, 9> periods{};

  bool operator==(const TimingPageData&) const = default;
};

// The values the sheet opens with: the current mode's numbers from the engine
// and the clock, the other modes' defaults, the clock's stored periods.
TimingPageData currentTimingPageData();

// The edit of the first value of the chosen mode that the engine cannot run
// with, and what to tell the user (UTF-8, in the interface's language); none
// when every value of the mode is usable. Values of the other modes are never
// applied, so they are not judged.
struct TimingRangeFault {
  int control;
  std::string prompt;
};
std::optional<TimingRangeFault> timingRangeFault(const TimingPageData& data);

// The number an edit holds: blanks around an optionally signed decimal
// integer that fits 32 bits; none for any other text (the sheet then asks for
// an integer and stays open).
std::optional<std::int32_t> parseTimingInteger(std::string_view text);

// Which radio button shows a mode, and the edits a mode enables.
int radioOfMode(std::int32_t mode);
bool controlEnabledInMode(int control, std::int32_t mode);

}  // namespace zm
