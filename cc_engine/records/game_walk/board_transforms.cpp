#include "cc_engine/records/game_walk/board_transforms.h"

#include <cstring>

#include "cc_engine/engine_host.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/game_walk/game_walk.h"

namespace cc {

namespace {

enum class Transform { Colours, Mirror };

template <Transform T>
Square transformSquare(Square s) {
  if constexpr (T == Transform::Colours)
    return squareAt(fileOf(s), 9 - rankOf(s));  // the rank turns, the file stays
  else
    return mirrorSquare[s];
}

template <Transform T>
PieceIndex transformPiece(PieceIndex p) {
  if constexpr (T == Transform::Colours)
    return p <= 16 ? p + 16 : p - 16;  // the same piece of the other side
  else
    return p;
}

// A null move (0) and whatever a file stored that is no move stay as they are:
// replaying refuses them either way.
template <Transform T>
Move transformMove(Move m) {
  if (!isPlayingMove(m)) return m;
  return makeMoveValue(transformSquare<T>(moveFrom(m)), transformSquare<T>(moveTo(m)));
}

void checkTransformedBoard() {
  if (!checkBoard()) appendLogLine("***** Invalid Board !\r\n");
}

// Rewrites the position at the current ply from posPiece. A piece whose square
// is no playing square is left off the board.
template <Transform T>
void transformPosition() {
  std::int32_t squares[kPieceSlots] = {};
  for (PieceIndex p = 1; p < kPieceSlots; ++p)
    if (isPlayingSquare(posPiece[p])) squares[transformPiece<T>(p)] = transformSquare<T>(posPiece[p]);
  std::memcpy(posPiece, squares, sizeof posPiece);
  std::memset(board, 0, sizeof board);
  for (PieceIndex p = 1; p < kPieceSlots; ++p)
    if (posPiece[p] != 0) board[posPiece[p]] = static_cast<std::int8_t>(p);
  if constexpr (T == Transform::Colours) sideToMove ^= 1;
  // Counted afresh: with the colours exchanged the counters change sides.
  recountPieces();
  computePositionKey();
  pieceSquareScore = computePieceSquareScore();
}

// The stored records hold captured pieces and keys of the old game, which a
// later take-back would put back. So the transform goes back to the game's
// first position, rewrites it and the stored moves, and replays the whole game
// to rewrite every record before it returns to the ply where the game stood.
template <Transform T>
void transformGame() {
  const int ply = gamePly;
  takeBackAll();
  transformPosition<T>();
  if constexpr (T == Transform::Colours) gameStartSide ^= 1;
  for (int k = 0; k < gameLength; ++k) gameRecord[k].move = transformMove<T>(gameRecord[k].move);
  while (gamePly < gameLength && replayMove()) {
  }
  gameLength = gamePly;
  while (gamePly > ply && takeBackMove()) {
  }
  refreshGameBoard();
  checkTransformedBoard();
}

// A position composed over a game is no position of that game: the game's
// moves, its first mover and its ply stay as they are.
template <Transform T>
void transformPositionAlone() {
  transformPosition<T>();
  refreshGameBoard();
  checkTransformedBoard();
}

}  // namespace

void revertColors() { transformGame<Transform::Colours>(); }

void mirrorPosition() { transformGame<Transform::Mirror>(); }

void revertColorsOfPosition() { transformPositionAlone<Transform::Colours>(); }

void mirrorPositionAlone() { transformPositionAlone<Transform::Mirror>(); }

}  // namespace cc
