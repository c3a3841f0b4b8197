// Composing a position on the engine's working board: the pieces that can
// still be added, their home squares, emptying the board, the drops of the
// mouse, and the judgement of the finished position. Plain functions over the
// working position; the board's picture follows from gameBoard.
//
// Every edit leaves board, boardPiece, posPiece, the counters and the
// occupancy words in agreement, so the transforms and the checks can run at
// any moment of a setup.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "cc_engine/position/types.h"

namespace zm {

// A piece kind of one side as the add commands name it: `type` is the
// side-free type (cc::ptype), never the king.
struct SetupKind {
  cc::Side side = cc::Red;
  int type = cc::ptype::Pawn;
  bool operator==(const SetupKind&) const = default;
};

// The first piece index of the kind that is off the board; none when every
// piece of the kind is placed.
std::optional<cc::PieceIndex> freeSlotOf(SetupKind kind);

// Where the next piece of the kind goes: the first empty home square in
// order of preference, else, for pawns, horses, cannons and chariots, the
// first empty square scanning file a from rank 0 upwards, then file b, and
// so on; none when there is no such square.
std::optional<cc::Square> setupSquareFor(SetupKind kind);

// Puts the next piece of the kind on its square. The square, or none when
// the kind has no piece left or no square to take it (nothing changes then).
std::optional<cc::Square> addSetupPiece(SetupKind kind);

// Takes every piece but the two kings off the board.
void emptySetupBoard();

// The palette: for each kind slot (1..6 red, 8..13 black, cc::kind order)
// a piece that can still be added, else 0.
std::array<std::int32_t, 14> piecesToAdd();

// A piece let go in setup mode: `piece` came from `from` (none for the
// palette) and was released over `to` (none off the board). Off the board a
// piece of the board leaves it, but a king stays; a drop on a king, or of a
// king outside its palace, is refused; otherwise the piece goes there and
// whatever stood there leaves the board. True when the board changed.
bool dropSetupPiece(cc::PieceIndex piece, std::optional<cc::Square> from,
                    std::optional<cc::Square> to);

// Why a composed position cannot be played with `side` to move.
enum class SetupVerdict {
  Playable,
  BadBoard,           // arrays disagree, or a king is missing or out of its palace
  WaitingSideInCheck, // the side that is not to move is in check, or the kings face
};
SetupVerdict judgeSetupPosition(cc::Side side);

// After every edit: the working position's derived arrays recounted, the
// snapshot the board shows refreshed.
void afterSetupEdit();

}  // namespace zm
