/*
 * Edits the working position piece by piece and makes it the start of a game, or swaps it with the
 * game's own position while one is composed. Placing or removing a piece touches only board and
 * posPiece, so settleSetupBoard has to follow before counts or the game board are relied on.
 * startGameFromBoard and GamePositionAside also recompute the key and the piece-square score.
 */
#include "cc_engine/game/set_up.h"

#include <cstring>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/board_transforms.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/game_clock.h"

namespace cc {

void takePieceOff(PieceIndex p) {
  // setPieceOn leaves a displaced piece's posPiece alone: after 7 is set on the square of 5,
  // posPiece[5] still names that square, and taking 5 off must not erase 7.
  if (isPlayingSquare(posPiece[p]) && board[posPiece[p]] == p) board[posPiece[p]] = 0;
  posPiece[p] = 0;
}

void setPieceOn(PieceIndex p, Square s) {
  if (isPlayingSquare(posPiece[p]) && board[posPiece[p]] == p) board[posPiece[p]] = 0;
  // Written after the old square is cleared, so a piece set on the square it already holds stays
  // there.
  board[s] = static_cast<std::int8_t>(p);
  posPiece[p] = s;
}

void settleSetupBoard() {
  recountPieces();
  refreshGameBoard();
}

void piecesOffTheBoard(std::int32_t (&out)[14]) { findCapturedPieces(out); }

PieceIndex waitingKingCheckedBy(Side side) {
  return side == Red ? kingCheckedBy<Black>() : kingCheckedBy<Red>();
}

bool boardSoundFor(Side side) {
  const std::uint32_t composedSide = sideToMove;
  sideToMove = side;
  const bool sound = checkFenBoard() != 0;
  sideToMove = composedSide;
  return sound;
}

void detachPositionFromGame() {
  gamePly = gameLength = 0;
  restPlyCursorOnGame();
  gameStartSide = sideToMove;
  ponderMove = 0;
}

void beginComposingOverGame() {
  ponderMove = 0;
  refreshGameBoard();
}

void exchangeComposedColours() { revertColorsOfPosition(); }

void mirrorComposedPosition() { mirrorPositionAlone(); }

struct GamePositionAside::Position {
  std::int8_t board[kSquareTableSize];
  std::int32_t posPiece[kPieceSlots];
  std::uint32_t sideToMove;

  static Position ofBoard() {
    Position p{};
    std::memcpy(p.board, cc::board, sizeof p.board);
    std::memcpy(p.posPiece, cc::posPiece, sizeof p.posPiece);
    p.sideToMove = cc::sideToMove;
    return p;
  }
  // The counts, the key and the score follow the pieces, so that a walk
  // from here takes back and replays as the game did.
  void putOnBoard() const {
    // Plain names here are the saved copy; those with cc:: are the live position.
    std::memcpy(cc::board, board, sizeof board);
    std::memcpy(cc::posPiece, posPiece, sizeof posPiece);
    cc::sideToMove = sideToMove;
    recountPieces();
    computePositionKey();
    pieceSquareScore = computePieceSquareScore();
    restPlyCursorOnGame();
    refreshGameBoard();
  }
};

GamePositionAside::GamePositionAside() : game_(std::make_unique<Position>(Position::ofBoard())) {}

GamePositionAside::~GamePositionAside() = default;

void GamePositionAside::withGameOnBoard(const std::function<void()>& read) const {
  // Captured at each call, so edits made since the last one survive. gamePly is not saved, so
  // `read` must end on the ply it began at.
  const Position composed = Position::ofBoard();
  game_->putOnBoard();
  read();
  composed.putOnBoard();
}

void startGameFromBoard(Side side) {
  // Set before detachPositionFromGame, which copies sideToMove into gameStartSide.
  gameStartSide = sideToMove = gameSideToMove = side;
  detachPositionFromGame();
  quietMoveCount = 0;
  recountPieces();
  computePositionKey();
  pieceSquareScore = computePieceSquareScore();
  refreshGameBoard();
  // Nothing of the game that was replaced belongs to the new one.
  initMoveComments();
  currentOpening = 0;
  gameClock.reset();
}

}  // namespace cc
