/*
 * Pairs tables with the text to log when one fails, and hands each list to logAsymmetricSquares,
 * which compares every entry with its mirror square. One list can hold tables of a single entry
 * type only: 32-bit values in the first, bytes in the second.
 */
#include "cc_engine/position/tables/symmetry_self_test.h"

#include "cc_engine/position/tables/base_tables.h"
#include "cc_engine/position/tables/pattern_tables.h"

namespace cc {

// The texts keep their historical spelling, and the horse's endgame table
// shares the chariot's: log readers and their scripts know them so.
void selfTestBaseTables() {
  // The size must match the rows: a larger one would leave null table pointers for the check to
  // dereference.
  static constexpr std::array<SymmetryCheck<std::int32_t>, 11> checks = {{
      {&pstChariot, "***** Chariot symetry error\r\n"},
      {&pstChariotEG, "***** Chariot EG symetry error\r\n"},
      {&pstKnightEG, "***** Chariot EG symetry error\r\n"},
      {&pstKnight, "***** Knight symetry error\r\n"},
      {&pstElephant, "***** Elephant symetry error\r\n"},
      {&pstKing, "***** King symetry error\r\n"},
      {&pstKingEG, "***** King EG symetry error\r\n"},
      {&pstPawn, "***** Pawn symetry error\r\n"},
      {&pstPawnAlt, "***** Pawn symetry error\r\n"},
      {&pstCanon, "***** Canon symetry error\r\n"},
      {&pstCanonEG, "***** Canon EG symetry error\r\n"},
  }};
  logAsymmetricSquares(checks);
}

void selfTestPatternTables() {
  // Row order is also the order of the log lines within a square.
  static constexpr std::array<SymmetryCheck<std::uint8_t>, 4> checks = {{
      {&posPinableForBlack, "***** posPinableForBlack symetry error\r\n"},
      {&posPinableForRed, "***** posPinableForRed symetry error\r\n"},
      {&dangerous_Black_Pawns, "***** dangerous_Black_Pawns symetry error\r\n"},
      {&dangerous_Red_Pawns1, "***** dangerous_Red_Pawns1 symetry error\r\n"},
  }};
  logAsymmetricSquares(checks);
}

}  // namespace cc
