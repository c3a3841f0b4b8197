// The working position that the game and the search share, and the counters
// that the move functions keep in step with it.
#pragma once

#include <cstdint>

#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/types.h"

namespace cc {

// ---- the working position --------------------------------------------------
extern std::int8_t board[kSquareTableSize];       // piece index on each square
extern std::int8_t boardPiece[kSquareTableSize];  // piece kind on each square
extern std::int32_t posPiece[kPieceSlots];        // square of each piece, 0 = off
extern std::uint32_t sideToMove;

// ---- counters, kept by makeMove/unmakeMove ---------------------------------
// Entry k-1 counts kind k; spareCounter absorbs the kinds without a counter so
// that a capture can decrement through the pointer tables without a test.
extern std::int32_t pieceCountOfKind[14];
extern std::int32_t spareCounter;
extern std::int32_t majorCount[2];  // horses + cannons + chariots, by side
extern std::int32_t* kindCounter[kind::Count];
extern std::int32_t* majorCounter[kind::Count];
extern std::int32_t kindPhaseWeight[kind::Count];
extern std::int32_t phaseMaterial[2];
extern std::int32_t pieceSquareScore;  // red's table sum minus black's
extern std::int32_t quietMoveCount;    // moves since the last capture

// boardPiece from board, after board was rewritten square by square.
void rebuildBoardPiece();

// Points the counter tables, sets the phase weights and recounts boardPiece,
// the occupancy words and every counter from board (the counting step of the
// evaluation set-up).
void recountPieces();

// Empties board, boardPiece, posPiece and startBoard and puts all 32 pieces on
// their start squares; counters and occupancy are left to the caller.
void placeStartPieces();

}  // namespace cc
