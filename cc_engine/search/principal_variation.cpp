/*
 * Holds the line table and hands the root's row to the move pickers.
 */
#include "cc_engine/search/principal_variation.h"

#include <cstring>

#include "cc_engine/position/move_picker.h"

namespace cc {

Move pvTable[kSearchPlies][kSearchPlies];
std::int32_t pvLength[kSearchPlies];

void seedPickersFromLine() {
  // The length is clamped because it bounds the index into row 0.
  const int length = pvLength[0] < 0 ? 0 : pvLength[0] > kSearchPlies ? kSearchPlies : pvLength[0];
  for (int i = 0; i < kSearchPlies; ++i) movePicker[i].pvMove = i < length ? pvTable[0][i] : 0;
}

void clearPrincipalVariation() {
  std::memset(pvTable, 0, sizeof pvTable);
  std::memset(pvLength, 0, sizeof pvLength);
}

}  // namespace cc
