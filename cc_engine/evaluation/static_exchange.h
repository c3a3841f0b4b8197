// Static exchange evaluation: the captures on one square played out on the
// working board, each side taking with its least valuable legal attacker.
// The exchange moves are light (board, piece squares, kind board, occupancy
// words and their own undo records only: no key, counter or score), so every
// function here leaves the position exactly as it found it.
#pragma once

#include <array>
#include <cstdint>

#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/position/types.h"

namespace cc {

// What a piece is worth in an exchange, by piece index (not the ordering values
// of the move generators).
inline constexpr auto seePieceValue = detail::byPiece([](int p) {
  switch (pieceType[p]) {
    case ptype::King: return 10000;
    case ptype::Advisor: return 200;
    case ptype::Elephant: return 200;
    case ptype::Horse: return 400;
    case ptype::Cannon: return 400;
    case ptype::Chariot: return 800;
    default: return 100;
  }
});

// Undo records of the exchange moves. While an exchange runs plyRecordBase
// points at the entry for gamePly, so the captures land here and never in the
// game's or the search's records. An exchange inside the search writes at
// gamePly + searchPly + exchange depth, so this has gameRecord's capacity.
extern PlyRecord seeRecords[kPlyRecordCapacity];
// The evaluation's name for the same array.
inline constexpr auto& exchangeScratchRecords = seeRecords;

// Points the ply cursor at the exchange records for as long as it lives, and
// puts back what it found.
class ExchangeRecordsScope : ScopedPlyCursor {
 public:
  ExchangeRecordsScope() : ScopedPlyCursor(seeRecords + gamePly, searchPly) {}
};

// Attacker stage value once a side has no attacker left.
constexpr int kSeeNoAttacker = 20;
// Result of an exchange whose first capture is illegal or impossible.
constexpr std::int32_t kSeeIllegal = -3200000;

// The next attacker of `square` among the side's pieces, least valuable kind
// first; `stage` starts at 0 and ends at kSeeNoAttacker with a result of 0.
Square seeNextAttacker(Side side, Square square, int& stage);
// The same restricted to pawns and chariots, and to chariots alone.
Square seeNextAttackerPawnRook(Side side, Square square, int& stage);
Square seeNextAttackerRook(Side side, Square square, int& stage);

// Plays from -> to for `side` and returns 1, or returns 0 with nothing
// changed when the move exposes the side's king or faces the kings, or cannot
// be an exchange move at all (squares off the board, an empty from-square, a
// target held by the mover's own side or by a king).
int seeMakeCapture(Square from, Square to, Side side);
void seeUnmakeCapture();

// Best gain of `side` when it may start capturing on `square`; never below 0.
std::int32_t seeSwap(Side side, Square square);

// Exchange value, for the side to move, of the move; a quiet move captures
// nothing. kSeeIllegal when the move itself is illegal.
std::int32_t seeMove(Move move);
// Exchange value of `side` taking on `square` with its least valuable legal
// attacker first; kSeeIllegal when it has none.
std::int32_t seeSquare(Square square, Side side);
// Exchange value of the capture on `square` by the piece on `from`.
std::int32_t seeSquare2(Square square, Side side, Square from);

// Whether `side` wins `square` by a capture sequence started by its pawns and
// chariots (chariots only for the rook form), every other recapture being
// answered by the opponent's least valuable legal attacker. `counter` grows by
// the captures of `side` tried. plyRecordBase must already point at the
// exchange records (ExchangeRecordsScope).
int seeCountRestricted(Side side, Square square, std::int32_t& counter);
int seeCountRook(Side side, Square square, std::int32_t& counter);

}  // namespace cc
