// A side's material at a glance, for the terms that weigh whole material
// configurations. Read from the counters that moves keep, never from the board.
#pragma once

#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/threat_geometry.h"

namespace cc {

struct SideMaterial {
  int pawns, advisors, elephants, horses, cannons, chariots;
  int majors;  // horses + cannons + chariots
  int weight;  // phase material: 10 per chariot, 5 per horse or cannon

  int guards() const { return advisors + elephants; }
  bool hasFullGuards() const { return advisors == 2 && elephants == 2; }
};

template <Side S>
SideMaterial materialOf() {
  return SideMaterial{countOf<S>(kind::RedPawn),    countOf<S>(kind::RedAdvisor),
                      countOf<S>(kind::RedElephant), countOf<S>(kind::RedHorse),
                      countOf<S>(kind::RedCannon),  countOf<S>(kind::RedChariot),
                      majorCount[S],                phaseMaterial[S]};
}

enum FileName : int { FileA, FileB, FileC, FileD, FileE, FileF, FileG, FileH, FileI };

// The rank of a square as side S sees it: 0 on S's back rank.
template <Side S>
constexpr int ownRank(Square sq) {
  if constexpr (S == Black) return 9 - rankOf(sq);
  else return rankOf(sq);
}

// Whether the square named in S's form (as red names it; black's twin reads
// the rank mirrored) holds the piece kind of `owner` that
// the red kind names.
template <Side S>
bool holdsKind(int file, int rank, PieceKind redKind, Side owner) {
  return boardPiece[redFormSquare<S>(file, rank)] == redKind + kindBase(owner);
}

}  // namespace cc
