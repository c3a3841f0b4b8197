/*
 * Holds the records shared by game and search, and copies the working position into the snapshot.
 */
#include "cc_engine/position/game_record.h"

#include <cstring>

#include "cc_engine/position/board.h"

namespace cc {

PlyRecord gameRecord[kPlyRecordCapacity];
std::int32_t gamePly;
std::int32_t gameLength;
PlyRecord* plyRecordBase = gameRecord;
std::int32_t searchPly;
std::int8_t gameBoard[kSquareTableSize];
std::uint32_t gameSideToMove;
std::int8_t startBoard[kSquareTableSize];
std::uint32_t gameStartSide;
std::uint32_t handicap;
PlyRecord gameRecordBackup[kGamePlies];
PlyRecord savedGameRecord[kGamePlies];

void refreshGameBoard() {
  // The byte count comes from the snapshot, so board must keep the same element type and size.
  std::memcpy(gameBoard, board, sizeof gameBoard);
  gameSideToMove = sideToMove;
}

}  // namespace cc
