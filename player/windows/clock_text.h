// The mini clock's texts: each row's side name, clock, turn time and the
// plies left in the current period.
#pragma once

#include <array>
#include <string>

#include "player/text/translated_text.h"

namespace cc {
class THorloge;
}

namespace zm {

struct MiniClockTexts {
  // Index 0 is the top row, 1 the bottom row.
  std::array<int, 2> sides;
  std::array<std::string, 2> clocks;  // hh:mm:ss
  std::array<std::string, 2> turns;   // mm:ss
  std::string moves;                  // "Moves = %d"
};

MiniClockTexts miniClockTexts(const cc::THorloge& clock, bool rotation);

// A side's name as the clocks show it.
const TranslatedText& clockSideName(int side);

}  // namespace zm
