/*
 * Parses the move texts of the 21 numbered openings into move lists, which the opening tests play
 * out from the start position.
 */
#include "tests/records/opening_lines.h"

#include <string>

#include "tests/support/positions.h"

namespace cc::test {

namespace {

// "h2e2 h9g7" -> the two moves.
std::vector<Move> movesOf(const std::string& text) {
  std::vector<Move> moves;
  // Four characters of move and one separator make a step of five: "h2e2 h9g7" has length 9, so i
  // takes 0 and 5, then stops at 10.
  for (std::size_t i = 0; i + 4 <= text.size(); i += 5) {
    const std::string from = text.substr(i, 2), to = text.substr(i + 2, 2);
    moves.push_back(makeMoveValue(sq(from.c_str()), sq(to.c_str())));
  }
  return moves;
}

}  // namespace

const std::vector<OpeningLine>& openingLines() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<OpeningLine> lines = {
      {1, movesOf("h2e2")},
      {2, movesOf("c3c4")},
      {3, movesOf("c3c4 g6g5")},
      {4, movesOf("c0e2")},
      {5, movesOf("b2e2 h7e7")},
      {6, movesOf("b2e2 b7e7")},
      {7, movesOf("h2e2 h9g7 h0g2 b9c7")},
      {8, movesOf("b2f2")},
      {9, movesOf("c3c4 b7c7")},
      {10, movesOf("d0e1")},
      {11, movesOf("c3c4 h9g7")},
      {12, movesOf("b0c2")},
      {13, movesOf("b2d2")},
      {14, movesOf("b0a2")},
      {15, movesOf("b2g2")},
      {16, movesOf("b2c2")},
      {17, movesOf("b2b4")},
      {18, movesOf("i3i4")},
      {19, movesOf("e3e4")},
      {20, movesOf("e0e1")},
      {21, movesOf("g0i2")},
  };
  return lines;
}

}  // namespace cc::test
