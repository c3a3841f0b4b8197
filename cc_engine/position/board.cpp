/*
 * Holds the working position and derives its redundant views from board, which stores a piece
 * index per square. Code that rewrites board directly must bring boardPiece, the occupancy words
 * and the counters back in step through the functions here. After placeStartPieces, recountPieces
 * still has to run before the counters can be used.
 */
#include "cc_engine/position/board.h"

#include <cstring>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"

namespace cc {

std::int8_t board[kSquareTableSize];
std::int8_t boardPiece[kSquareTableSize];
std::int32_t posPiece[kPieceSlots];
std::uint32_t sideToMove;

std::int32_t pieceCountOfKind[14];
std::int32_t spareCounter;
std::int32_t majorCount[2];
std::int32_t* kindCounter[kind::Count];
std::int32_t* majorCounter[kind::Count];
std::int32_t kindPhaseWeight[kind::Count];
std::int32_t phaseMaterial[2];
std::int32_t pieceSquareScore;
std::int32_t quietMoveCount;

void rebuildBoardPiece() {
  std::memset(boardPiece, 0, sizeof boardPiece);
  // Squares 192..207 lie beyond file a and are never occupied.
  for (int sq = 0; sq < 192; ++sq)
    if (board[sq] != 0) boardPiece[sq] = static_cast<std::int8_t>(pieceKind[board[sq]]);
}

void recountPieces() {
  // Kinds 1 to 7 are red and 8 to 14 black, while 0 is an empty square. Each kind gets a valid
  // pointer, so updates through these tables need no test for empty squares or minor pieces.
  for (int k = 0; k < kind::Count; ++k) {
    kindCounter[k] = k == 0 ? &spareCounter : &pieceCountOfKind[k - 1];
    const bool redMajor = k >= kind::RedHorse && k <= kind::RedChariot;
    const bool blackMajor = k >= kind::BlackHorse && k <= kind::BlackChariot;
    majorCounter[k] = redMajor ? &majorCount[Red] : blackMajor ? &majorCount[Black] : &spareCounter;
    const int type = k > 7 ? k - 7 : k;
    kindPhaseWeight[k] = type == ptype::Chariot                         ? 10
                         : (type == ptype::Horse || type == ptype::Cannon) ? 5
                                                                           : 0;
  }
  std::memset(pieceCountOfKind, 0, sizeof pieceCountOfKind);
  std::memset(boardPiece, 0, sizeof boardPiece);
  for (int sq = kFirstPlayingSquare; sq <= 0xB0; ++sq) {
    if (board[sq] == 0) continue;
    const int k = pieceKind[board[sq]];
    boardPiece[sq] = static_cast<std::int8_t>(k);
    ++*kindCounter[k];
  }
  // The occupancy words are rebuilt only now, when board has been read and boardPiece is complete.
  rebuildOccupancy();
  for (Side s : {Red, Black}) {
    // count points at the side's first entry, so the red kind numbers index both sides.
    const int* count = &pieceCountOfKind[kindBase(s)];
    majorCount[s] = count[kind::RedHorse - 1] + count[kind::RedCannon - 1] +
                    count[kind::RedChariot - 1];
    phaseMaterial[s] = 0;
    // A side with all its pieces gets 40: two horses and two cannons at 5 each, two chariots at 10
    // each.
    for (int k = kind::RedPawn; k <= kind::RedKing; ++k)
      phaseMaterial[s] += kindPhaseWeight[k + kindBase(s)] * count[k - 1];
  }
}

void placeStartPieces() {
  std::memset(board, 0, sizeof board);
  std::memset(boardPiece, 0, sizeof boardPiece);
  std::memset(startBoard, 0, sizeof startBoard);
  std::memset(posPiece, 0, sizeof posPiece);
  // Slot 0 is skipped because index 0 means an empty square.
  for (int p = 1; p < kPieceSlots; ++p) {
    const Square s = startSquare[p];
    board[s] = static_cast<std::int8_t>(p);
    startBoard[s] = static_cast<std::int8_t>(p);
    posPiece[p] = s;
    boardPiece[s] = static_cast<std::int8_t>(pieceKind[p]);
  }
}

}  // namespace cc
