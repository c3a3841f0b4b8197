// Walking the game record: taking moves back, replaying the stored ones with
// their move texts and the opening recognition, and the captured pieces for
// the display. Each leaves searchPly at 0, plyRecordBase at gameRecord +
// gamePly and gameBoard equal to board.
//
// They belong with the position but call the move texts and the opening
// recognition, so they live here to keep the targets free of cycles.
#pragma once

#include <cstdint>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// 1 when a move was taken back, 0 at the game's first position. The stored
// moves stay, so gameLength keeps its value.
int takeBackMove();

// Takes back every move, to the game's first position.
void takeBackAll();

// 1 when the next stored move was played; 0 when there is none, or it cannot
// be played (its from-square holds no piece of the side to move, its target
// one of that side's pieces, or makeMove refuses it), and then the game
// position is unchanged.
int replayMove();

// Plays `move` for the side to move as the game's move at gamePly: it must
// keep the movement rule on the working board (it may come from a file or the
// user) and makeMove must accept it. The record gets its four move texts and
// counts as the user's move (no score, depth or engine flags); gamePly grows
// by one. gameLength and gameBoard are left to the caller, who knows whether
// the move is shown and whether it ends the stored game. 0 when refused, or
// when the game record is full; nothing has changed then.
int recordGameMove(Move move);

// The four move texts of `record`, whose move `piece` has just made.
void writeMoveTexts(PlyRecord& record, int piece);

// For each piece kind but the kings (slots 1..6 red, 8..13 black), the highest
// piece index of that kind that is off the board, else 0; slots 0 and 7 are 0.
void findCapturedPieces(std::int32_t (&out)[14]);

}  // namespace cc
