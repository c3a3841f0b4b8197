// What the evaluators of red's attack on the black king off the central file
// share beyond the rules of every palace evaluator (palace_rules.h): the wing
// mirror of the d- and f-squares, red's attacking pieces and the questions
// they ask of a square. Private to the palace folder.
#pragma once

#include <cstdint>

#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/position/fixed_tables.h"

namespace cc::black_king {

// The wing of a king square off the central file. The f-squares are written
// once with the d-squares' names and read through the file mirror.
enum class Wing { D, F };

template <Wing W>
constexpr Square onWing(Square dSide) {
  if constexpr (W == Wing::F) return mirrorSquare[dSide];
  else return dSide;
}

inline constexpr PieceIndex kChariots[] = {piece::RedChariot1, piece::RedChariot2};
inline constexpr PieceIndex kHorses[] = {piece::RedHorse1, piece::RedHorse2};
inline constexpr PieceIndex kCannons[] = {piece::RedCannon1, piece::RedCannon2};

inline bool pawnOn(Square s) { return holds<Red>(s, ptype::Pawn); }
inline bool horseOn(Square s) { return holds<Red>(s, ptype::Horse); }
inline bool chariotOn(Square s) { return holds<Red>(s, ptype::Chariot); }

// The first value when red is to move, the second when black is.
inline std::int32_t byMover(std::int32_t redToMove, std::int32_t blackToMove) {
  return sideToMove == Red ? redToMove : blackToMove;
}

}  // namespace cc::black_king
