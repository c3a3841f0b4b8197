// Where a test's mouse aims on the board: the centre of a square or of a
// setup palette cell, in the canvas's pixels.
#pragma once

#include "cc_engine/position/types.h"
#include "player/board/board_geometry.h"
#include "tests/support/positions.h"

namespace zm::test {

inline PixelPoint squareCentre(const BoardGeometry& g, const char* square) {
  const cc::Square s = cc::test::sq(square);
  const PixelPoint corner = squareToPixel(g, cc::fileOf(s), cc::rankOf(s));
  return {corner.x + g.cell / 2, corner.y + g.cell / 2};
}

inline PixelPoint paletteCentre(const BoardGeometry& g, bool black, int row) {
  const PixelPoint at = paletteCell(g, black, row);
  return {at.x + g.cell / 2, at.y + g.cell / 2};
}

}  // namespace zm::test
