/*
 * Applies the programs' edits directly to the global game record, header and comment table, which
 * the views read. These commands redraw nothing themselves.
 */
#include "cc_engine/game/game_record_commands.h"

#include "cc_engine/game/game_record_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/openings.h"

namespace cc {

void endGameAtCurrentPly() { gameLength = gamePly; }

void extendGameTo(std::int32_t ply) {
  // Only ever lengthens the game: with 12 moves stored, ply 15 makes it 15 if the record reaches
  // that far, while ply 12 or less changes nothing.
  if (ply > gameLength && ply <= kGamePlies) gameLength = ply;
}

void markGameStart() { gameStartSide = sideToMove; }

void setGameHeader(const GameHeader& header) { gameHeader = header; }

void setGameHeaderText(char (GameHeader::*field)[kHeaderTextSize], const char* text) {
  copyHeaderText(gameHeader.*field, text);
}

void setGameResult(GameResult result) { gameHeader.result = result; }

void setMoveMark(std::int32_t ply, MoveMark mark) {
  if (ply >= 0 && ply < kCommentPlies) moveComments[ply].mark = mark;
}

void setMoveCommentText(std::int32_t ply, const char* text) { setMoveComment(ply, text); }

void clearMoveComment(std::int32_t ply) {
  // -1 would clear every entry: that is the other command's.
  if (ply >= 0) freeMoveComments(ply);
}

void clearAllMoveComments() { freeMoveComments(-1); }

void recogniseGameOpening() {
  const std::uint32_t searching = sideToMove;
  // The recognition depends on the working side to move as well as the board passed in, so the
  // search's value is put back right after it.
  sideToMove = gameSideToMove & 1;
  const std::uint16_t opening = identifyOpening(gameBoard);
  sideToMove = searching;
  if (opening != 0) currentOpening = opening;
}

}  // namespace cc
