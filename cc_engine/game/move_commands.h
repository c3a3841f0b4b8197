// The user's moves and the walk through the stored game, as the programs give
// them between searches; the game board follows each command that moves.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// ---- what a program asks before it moves -----------------------------------

// The movement rule for the game's side to move on the game board, and room
// left in the game; the own king and facing kings are judged when the move
// is recorded.
bool userMoveAllowed(Move move);
// The side to move of the working position is in check.
bool sideToMoveInCheck();
// The working position's arrays agree; otherwise what is wrong is logged.
bool positionArraysAgree();

// ---- moves -----------------------------------------------------------------

// The move made and recorded, with its texts, as the game's next ply, and the
// move the engine pondered on dropped; false, and nothing changed, when it
// would leave the own king in check or the kings facing, or the game is full.
bool recordUserMove(Move move);
// The user played the move the engine ponders on: the ponder search goes on
// as the engine's own search.
void takePonderHit();
// A move read from pasted text, played as a game file's moves are; false
// when the position refuses it.
bool playPastedMove(Move move);

// ---- the walk through the stored game --------------------------------------
// Taking back and replaying drop the move the engine ponders on, whether or
// not a move could be walked.

// False at the game's start.
bool takeBackOneMove();
void takeBackToGameStart();
// False at the end of the stored moves or at one that cannot be played.
bool replayOneMove();
// From the game's start, `ply` plies replayed, or as many as can be.
void walkGameTo(std::int32_t ply);
// Every stored move replayed that can be.
void replayToGameEnd();
// Stored moves replayed while the game stands before `ply`.
void replayGameUpTo(std::int32_t ply);

// ---- the game as a whole ---------------------------------------------------

// The start position, no moves, header, comments and clock afresh.
void startNewGame();
// Every position of the game mirrored left to right.
void mirrorGameLeftRight();
// Red and black exchanged in every position of the game.
void exchangeGameColours();
// The game board the windows paint becomes the working position.
void showPositionOnGameBoard();

}  // namespace cc
