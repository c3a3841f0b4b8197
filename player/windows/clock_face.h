// The clock window's face: both sides' times as seven-segment digits with
// their names, framed and bevelled. Every coordinate is a fraction of the
// face's size, so a resized window rescales the whole face.
#pragma once

#include <array>
#include <cstdint>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

namespace cc {
class THorloge;
}

namespace zm {

enum Segment : int { kTop, kUpperLeft, kUpperRight, kLowerLeft, kLowerRight, kBottom, kMiddle };
inline constexpr int kSegmentCount = 7;

// The segments lit for a digit, one bit per Segment; none for any value that
// is not a digit (the tens of 100 hours and up), so no table is read past.
unsigned litSegments(int value);

// A segment's polygon in a 40 x 66 digit cell.
struct SegmentShape {
  int count;
  std::array<wxPoint, 6> points;
};

// Where digit `position` (1..6: hours, minutes, seconds, tens first) of `row`
// (1 top, 2 bottom) starts on a face of w x h pixels.
wxPoint digitOrigin(int position, int row, int w, int h);
// A template point of the cell scaled onto the face.
wxPoint scaledSegmentPoint(wxPoint point, wxPoint origin, int w, int h);

// The side shown in the top row: red when the board is rotated.
inline int topClockSide(bool rotation) { return rotation ? 0 : 1; }


inline constexpr std::uint8_t kDigitGrey = 20;

// Draws the face of `clock` at w x h (each at least 1).
wxBitmap drawClockFace(const cc::THorloge& clock, bool rotation, std::uint32_t boardType, int w, int h);

}  // namespace zm
