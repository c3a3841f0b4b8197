// The ply records that the game and the search share, and the snapshot of the
// game position that the user interface reads while a search runs.
#pragma once

#include <cstdint>

#include "cc_engine/position/ply_record.h"
#include "cc_engine/position/types.h"
#include "cc_engine/position/keys/position_key.h"

namespace cc {

extern PlyRecord gameRecord[kPlyRecordCapacity];
extern std::int32_t gamePly;
extern std::int32_t gameLength;
extern PlyRecord* plyRecordBase;  // moved only through ply_cursor.h
extern std::int32_t searchPly;
extern std::int8_t gameBoard[kSquareTableSize];
extern std::uint32_t gameSideToMove;
extern std::int8_t startBoard[kSquareTableSize];
extern std::uint32_t gameStartSide;
extern std::uint32_t handicap;

// The game's records as they stood when the search started; the finish steps
// compare and restore from it.
extern PlyRecord gameRecordBackup[kGamePlies];
// The hint search keeps the game's records here while it runs.
extern PlyRecord savedGameRecord[kGamePlies];

// Copies board and sideToMove into the snapshot that the user interface reads.
void refreshGameBoard();

}  // namespace cc
