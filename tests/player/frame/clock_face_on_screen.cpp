/*
 * Draws the expected face afresh at the window's client size and compares it with the window's
 * image from the screen.
 */
#include "tests/player/frame/clock_face_on_screen.h"

#include <algorithm>

#include "cc_engine/game/game_clock_view.h"
#include "player/windows/clock_face.h"
#include "player/windows/digital_clock_window.h"
#include "tests/player/frame/server_window.h"

namespace zm::test {

bool clockShowsBoardType(const CDigitalClock& clock, std::uint32_t boardType) {
  const wxSize size = clock.GetClientSize();
  const wxImage expected =
      drawClockFace(cc::gameClockView(), clock.rotation(), boardType, size.x, size.y).ConvertToImage();
  const wxImage shown = screenImageOf(&clock);
  // The checks run first because std::equal reads 3 bytes a pixel from both buffers, 15000 for 100
  // by 50; an invalid or differently sized image gives false.
  return shown.IsOk() && shown.GetSize() == expected.GetSize() &&
         std::equal(shown.GetData(), shown.GetData() + 3 * size.x * size.y, expected.GetData());
}

}  // namespace zm::test
