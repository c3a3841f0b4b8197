// The triangular principal variation: row p holds the best line found from
// ply p, in columns p .. pvLength[p] - 1. The root's row is the engine's
// answer.
#pragma once

#include <cstdint>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/types.h"

namespace cc {

extern Move pvTable[kSearchPlies][kSearchPlies];
extern std::int32_t pvLength[kSearchPlies];

// The move the search chose at the root; kNoMoveChosen while none is.
inline Move& bestMove = pvTable[0][0];
// The answer the search expects to it.
inline Move& bestReply = pvTable[0][1];

// `move` followed by the line found below it becomes the line of `ply`. A
// child that returned before writing its line leaves at most a stale length,
// so the length is kept inside the row.
inline void extendLine(int ply, Move move) {
  pvTable[ply][ply] = move;
  int end = ply + 1;
  if (ply + 1 < kSearchPlies) {
    end = pvLength[ply + 1];
    if (end < ply + 1) end = ply + 1;
    if (end > kSearchPlies) end = kSearchPlies;
    for (int j = ply + 1; j < end; ++j) pvTable[ply][j] = pvTable[ply + 1][j];
  }
  pvLength[ply] = end;
}

// A line of one move, for answers taken from a table.
inline void setSingleMoveLine(int ply, Move move) {
  pvTable[ply][ply] = move;
  pvLength[ply] = ply + 1;
}

// The root's line becomes every picker's pvMove (ply i gets move i, the
// plies past its end none), so that the next search follows it first.
void seedPickersFromLine();

// Empties every row.
void clearPrincipalVariation();

}  // namespace cc
