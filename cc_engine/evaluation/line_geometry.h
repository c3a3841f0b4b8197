// Where a chariot or a cannon can go in one move to bear on a piece (usually
// a king) along a rank or a file. The check-threat terms, the palace
// evaluators and the fortress tests share these questions.
//
// A is the target piece, B the piece that is to bear on it. The crossing
// square of X's file and Y's rank takes the high nibble of X's square and the
// low nibble of Y's. A square is open for B when it is empty or holds a piece
// of the other side. Every out square is set to 0 first and written only when
// a square is found; when A or B is not on the board nothing is found.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// The square to which chariot B can move to attack A along A's rank: on a
// shared rank the single piece between them when it is B's enemy (B takes it);
// otherwise the crossing of B's file and A's rank when it is open for B, B's
// file is clear up to it and A's rank is clear from it to A.
void findRankAttackSquare(PieceIndex a, PieceIndex b, Square& out);

// The file twin: the single enemy screen on a shared file, else the crossing
// of A's file and B's rank, open for B, B's rank clear to it, A's file clear
// from it to A.
void findFileAttackSquare(PieceIndex a, PieceIndex b, Square& out);

// Both at once. On a shared line out1 is that line's single enemy screen and
// out2 is 0; otherwise out1 is the rank crossing and out2 the file crossing,
// each under the conditions above.
void findAttackSquares(PieceIndex a, PieceIndex b, Square& out1, Square& out2);

// The crossing case of findRankAttackSquare alone; nothing on a shared file.
void findChariotCrossSquare(PieceIndex a, PieceIndex b, Square& out);

// The empty crossing of B's file and A's rank from which A's rank is clear up
// to A; nothing when they share a line. B's own way there is not tested.
void findRankCrossSquare(PieceIndex a, PieceIndex b, Square& out);

// The empty crossing of A's file and B's rank from which A's file is clear up
// to A; nothing when they share a line. B's own way there is not tested.
void findFileCrossSquare(PieceIndex a, PieceIndex b, Square& out);

// The square on cannon A's file and B's rank from which A bears on B over one
// screen: empty, reached along a clear file, one piece between it and B; or,
// when B is a king, a piece of B's side there that A can take over one screen
// and that has exactly one piece between it and the king.
void findCannonCrossSquare(PieceIndex a, PieceIndex b, Square& out);

}  // namespace cc
