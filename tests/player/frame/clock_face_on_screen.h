// What the clock window shows on the X server, against the face its board
// type gives (a file of its own: the clock face's names and the board's
// geometry's cannot meet in one unit).
#pragma once

#include <cstdint>

namespace zm {
class CDigitalClock;
}

namespace zm::test {

// The clock window shows, pixel for pixel, the face of the game clock now on
// the picture or colour of `boardType`.
bool clockShowsBoardType(const CDigitalClock& clock, std::uint32_t boardType);

}  // namespace zm::test
