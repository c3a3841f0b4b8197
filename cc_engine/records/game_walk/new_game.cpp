#include "cc_engine/records/game_walk/new_game.h"

#include <cstring>

#include "cc_engine/engine_host.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/position/handicap.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"

namespace cc {

void newGame(std::uint32_t full) {
  currentOpening = 0;
  initEngineOnce();
  // The comments are freed here once; the header is restored below without
  // freeing them a second time.
  initMoveComments();
  quietMoveCount = 0;
  std::memset(gameRecord, 0, sizeof gameRecord);
  placeStartPieces();
  // After startBoard is written, so that it keeps the full position, and
  // before the set-up counts the pieces and the key is computed.
  setupHandicap();
  // The evaluation's set-up reads the occupancy words of the new position.
  rebuildOccupancy();
  initEvaluation();
  if (full) std::memcpy(gameBoard, board, sizeof gameBoard);
  gameStartSide = Red;
  sideToMove = Red;
  gameSideToMove = Red;
  gamePly = gameLength = 0;
  restPlyCursorOnGame();
  if (full) clearHashTables();
  ponderMove = 0;
  computePositionKey();
  searchControl.programState = StateIdle;
  host().setCursor(Cursor::Arrow);
  host().updateToolbars();
  if (full) {
    clearHistoryTables();
    seedHistoryTables();
    gameClock.reset();
  }
  lastGamePath.clear();
  gameHeader = defaultGameHeader;
  hashAge = 0;
}

void newGameToRead(std::uint32_t full) {
  handicap = 0;
  newGame(full);
  resetGameHeader();
  gameHeader.hasInfo = 1;
}

}  // namespace cc
