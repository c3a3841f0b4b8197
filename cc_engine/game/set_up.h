// The set-up commands: a position composed on the board becomes the start of
// a new game. The board itself is edited square by square beforehand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "cc_engine/position/types.h"

namespace cc {

// Piece `p` leaves the board; its square is emptied if it still holds it.
void takePieceOff(PieceIndex p);
// Piece `p` stands on `s`, and the square it stood on is emptied.
void setPieceOn(PieceIndex p, Square s);

// The counters and the game board follow the pieces put on and taken off.
void settleSetupBoard();

// For each piece kind but the kings (slots 1..6 red, 8..13 black), the
// highest piece index of that kind that is off the board, else 0.
void piecesOffTheBoard(std::int32_t (&out)[14]);
// The first piece found checking the king of the side that waits while
// `side` is to move; the kings facing each other count as a check. 0: none.
PieceIndex waitingKingCheckedBy(Side side);

// The board check of a position read from text, as if `side` were to move;
// the side to move is left as it is.
bool boardSoundFor(Side side);

// The game record starts at the position on the board: its plies are
// dropped, the search's records start at its first, and the ponder move is
// forgotten.
void detachPositionFromGame();

// Composing begins over the game on the board: the game keeps its moves, its
// ply and its length until the composed position replaces it or the game
// comes back; only the move the engine pondered on is forgotten.
void beginComposingOverGame();

// The colours exchanged, or the board mirrored left to right, on the
// composed position alone: no stored move of the game leads to it.
void exchangeComposedColours();
void mirrorComposedPosition();

// The game's own position at its ply while a position is composed over it.
// What reads the whole game walks its moves from that position, never from
// the composed one.
class GamePositionAside {
 public:
  // Taken from the board, which shows the game's position now.
  GamePositionAside();
  ~GamePositionAside();
  GamePositionAside(const GamePositionAside&) = delete;
  GamePositionAside& operator=(const GamePositionAside&) = delete;
  // Runs `read` with the game's position on the board, then puts the
  // composed position back as it was.
  void withGameOnBoard(const std::function<void()>& read) const;

 private:
  struct Position;
  std::unique_ptr<Position> game_;
};

// The position on the board, with `side` to move, starts a new game: the
// counts, the key and the piece-square score are computed afresh, nothing of
// the game it replaces stays (comments, opening), and the clock restarts.
void startGameFromBoard(Side side);

}  // namespace cc
