/*
 * Prices a pin for the side that holds it. Both public forms go through pinnedPieceValue and
 * differ only in where the pinner comes from: a fresh search or a list found beforehand. Cheap
 * tests on owner and square come first, then the type of the pinned piece selects the formula. The
 * horse and cannon formulas also use the exchange value of the square, and the cannon one briefly
 * lifts the piece from the board.
 */
#include "cc_engine/evaluation/pinned_pieces.h"

#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/movement_rules.h"
#include "cc_engine/position/pieces_between.h"

namespace cc {
namespace {

template <Side S>
const auto& pinnableSquares() {
  if constexpr (S == Black) return posPinableForBlack;  // black's own table
  else return posPinableForRed;
}

// 100 * condition / 3, the third of a pawn that the side to move earns.
std::int32_t thirdIf(bool condition) { return 100 * (condition ? 1 : 0) / 3; }

template <Side S>
std::int32_t pinnedChariot(PieceIndex chariot, PieceIndex pinner) {
  constexpr Side O = opponent(S);
  if (!isPieceOf<O>(pinner, ptype::Cannon)) return 150;
  // Through a screen that is not the other chariot, the pinned chariot can
  // neither take the cannon nor give way.
  const PieceIndex screen = firstPieceBetween(posPiece[pinner], posPiece[chariot]);
  // No piece between, or the side's own other chariot as the screen, leaves only the basic 150.
  if (screen == 0 || isPieceOf<S>(screen, ptype::Chariot)) return 150;
  return majorCount[S] <= 2 ? 350 : 250;
}

template <Side S>
std::int32_t pinnedHorse(PieceIndex horse, PieceIndex pinner) {
  constexpr Side O = opponent(S);
  const int mine = majorCount[S], theirs = majorCount[O];
  // With one major against one and a chariot as pinner, this gives 66 + 33 + 50 * (1 + 0 + 2) =
  // 249; a cannon as pinner makes it 299.
  std::int32_t score = 66 + thirdIf(mine <= 1) +
                       50 * ((mine <= theirs ? 1 : 0) + (isPieceOf<O>(pinner, ptype::Cannon) ? 1 : 0) +
                             2 * (mine == 1 && theirs >= 1 ? 1 : 0));
  const Square sq = posPiece[horse];
  if (mine == 1 && isNextToKing<O>(sq)) {
    score += 100;
    if (countOf<S>(kind::RedPawn) == 0) score += 100;
  }
  const std::int32_t v = seeSquare(sq, O);
  // Only a clear gain counts: 150 adds nothing, 200 adds 50.
  if (v > 150) score += v / 4;
  return score;
}

template <Side S>
std::int32_t pinnedCannon(PieceIndex cannon, PieceIndex pinner) {
  constexpr Side O = opponent(S);
  const Square sq = posPiece[cannon];
  const bool theyMove = sideToMove == O;
  if (isPieceOf<O>(pinner, ptype::Horse)) return 50 + thirdIf(theyMove);
  if (isPieceOf<O>(pinner, ptype::Chariot)) {
    std::int32_t v = seeSquare(sq, O);
    // A losing exchange must not reduce the value of the pin. A gain of 200 with the pinning side
    // to move gives 75 + 50 + 33 = 158.
    if (v < 0) v = 0;
    return 75 + v / 4 + thirdIf(theyMove);
  }
  if (!isPieceOf<O>(pinner, ptype::Cannon)) return 0;

  if (!cannonCanCapture(posPiece[pinner], cannon)) {
    const bool kingFile = columnOf(sq) == columnOf(kingSquareOf<S>());
    // Neighbouring squares on a file differ by 1, so this asks whether the cannon is hemmed in
    // both in front and behind.
    return kingFile && board[sq - 1] != 0 && board[sq + 1] != 0 ? 150 : 100;
  }
  std::int32_t score = 50;
  bool exposed;
  {
    // Taking the cannon away shows what it was shielding. The scope ends before seeSquare below,
    // which needs the cannon back on its square.
    LiftedPiece lifted(sq);
    const bool kingsWouldFace = canSlideTo(pieceOf<O>(piece::RedKing), kingSquareOf<S>()) != 0;
    if (kingsWouldFace) score += 50;
    exposed = kingsWouldFace || kingChariotCheck<S>() != 0;
  }
  if (!exposed) return score;
  // The most this path gives is 50 + 50 + 200 = 300, when the kings would face each other and the
  // exchange wins at least 200.
  return score + (seeSquare(sq, O) >= 200 ? 200 : 50);
}

// `findPinnerOf` is asked only about a piece that stands where a pin counts.
template <Side S, typename FindPinner>
std::int32_t pinnedPieceValue(PieceIndex p, FindPinner findPinnerOf) {
  if (!belongsTo(p, S)) return 0;
  const Square sq = posPiece[p];
  const auto& pinnable = pinnableSquares<S>();
  // An empty slot is rejected before its square is used as an index, and the pinner is sought only
  // after both tests pass.
  if (sq == 0 || !pinnable[sq]) return 0;
  const PieceIndex pinner = findPinnerOf(p);
  if (pinner == 0) return 0;
  switch (pieceType[p]) {
    case ptype::Chariot: return pinnedChariot<S>(p, pinner);
    case ptype::Horse: return pinnedHorse<S>(p, pinner);
    case ptype::Cannon: return pinnedCannon<S>(p, pinner);
    default: return 0;
  }
}

}  // namespace

template <Side S>
std::int32_t evalPinnedPiece(PieceIndex p) {
  return pinnedPieceValue<S>(p, findPinner);
}

template <Side S>
std::int32_t evalPinnedPiece(PieceIndex p, const PinList& pins) {
  // The list is only read, so it must describe the present board; a list from before a move would
  // name stale pinners.
  return pinnedPieceValue<S>(p, [&pins](PieceIndex q) { return pins.pinnerOf(q); });
}

template std::int32_t evalPinnedPiece<Red>(PieceIndex);
template std::int32_t evalPinnedPiece<Black>(PieceIndex);
template std::int32_t evalPinnedPiece<Red>(PieceIndex, const PinList&);
template std::int32_t evalPinnedPiece<Black>(PieceIndex, const PinList&);

}  // namespace cc
