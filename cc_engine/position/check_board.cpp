#include <cstdio>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/legality.h"

namespace cc {

namespace {

template <typename... Args>
void logFormatted(const char* format, Args... args) {
  char text[96];
  std::snprintf(text, sizeof text, format, args...);
  appendLogLine(text);
}

int badBoardSetup() {
  appendLogLine("Bad board setup\r\n");
  return 0;
}

}  // namespace

int checkBoard() {
  for (PieceIndex p = 1; p < kPieceSlots; ++p) {
    const Square s = posPiece[p];
    if (s == 0) continue;
    // Only squares inside the board table can be looked at.
    if (s < 0 || s >= kSquareTableSize) return badBoardSetup();
    if (!onBoard[s] || board[s] != p) {
      logFormatted("posPiece[%d]==%d, board[%d]==%d", p, s, s, board[s]);
      appendLogLine("\r\n");
      return 0;
    }
  }
  // Every square of the table, not only those a piece may stand on: a stray
  // value anywhere would be read as a piece index.
  for (Square s = 0; s < kSquareTableSize; ++s)
    if (board[s] < 0 || board[s] > 32) {
      logFormatted("board[%d]==%d", s, board[s]);
      appendLogLine("\r\n");
      return 0;
    }
  for (Square s = 1; s < 192; ++s) {
    const PieceIndex p = board[s];
    if (p == 0 && boardPiece[s] != 0) {
      logFormatted("board[%d]= %d boardPiece[%d]= %d", s, p, s, boardPiece[s]);
      appendLogLine("\r\n");
      return 0;
    }
    if (p != 0 && boardPiece[s] != pieceKind[p]) {
      logFormatted("board[%i]==%d and boardPiece[%d]=%d inconsistency !\r\n", s, p, s, boardPiece[s]);
      appendLogLine("\r\n");
      return 0;
    }
  }
  // A piece written on a second square with its kind as well passes the kind
  // test above, but its posPiece names only one of the two squares.
  for (Square s = 0; s < kSquareTableSize; ++s) {
    const PieceIndex p = board[s];
    if (p != 0 && posPiece[p] != s) {
      logFormatted("posPiece[%d]==%d, board[%d]==%d", p, posPiece[p], s, p);
      appendLogLine("\r\n");
      return 0;
    }
  }
  // Both kings must stand on the board, and the side that has just moved may
  // not be left in check: the side to move would take its king.
  if (posPiece[piece::RedKing] == 0 || posPiece[piece::BlackKing] == 0) return badBoardSetup();
  if ((sideToMove == Red ? blackKingCheckedBy() : redKingCheckedBy()) != 0) {
    appendLogLine("Side not to move is in check !\r\n");
    return 0;
  }
  return 1;
}

}  // namespace cc
