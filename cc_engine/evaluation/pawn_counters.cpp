#include "cc_engine/evaluation/pawn_counters.h"

#include "cc_engine/evaluation/pawn_side.h"

namespace cc {
namespace {

constexpr int kFileA = 0, kFileC = 2, kFileE = 4, kFileG = 6, kFileI = 8;

// Ranks are given from S's side: rank 0 is S's back rank.
template <Side S>
Square squareOf(int file, int rank) {
  if constexpr (S == Black) return squareAt(file, 9 - rank);  // black: ranks read from the top
  else return squareAt(file, rank);
}

template <Side S>
bool holds(int file, int rank, int redKind, Side owner) {
  if (file < 0 || file > 8) return false;
  return boardPiece[squareOf<S>(file, rank)] == redKind + kindBase(owner);
}

// Whether the pawn of S on one of the start files a, c, e, g, i is held back:
// an enemy pawn in front of it, or, from its start rank, an enemy pawn on the
// neighbouring file just across the river, or on files c and g an enemy
// elephant guarding the pawn's way. The centre elephant serves file c first.
template <Side S>
bool heldBack(int file, bool& centreElephantUsed) {
  constexpr Side O = opponent(S);
  const bool onStart = holds<S>(file, 3, kind::RedPawn, S);
  if (!onStart && !holds<S>(file, 4, kind::RedPawn, S)) return false;
  if (holds<S>(file, 6, kind::RedPawn, O) || holds<S>(file, 5, kind::RedPawn, O)) return true;
  // On the edge files only the inner neighbour exists.
  if (onStart && (holds<S>(file - 1, 4, kind::RedPawn, O) || holds<S>(file + 1, 4, kind::RedPawn, O)))
    return true;
  if (file != kFileC && file != kFileG) return false;
  const int edgeFile = file == kFileC ? kFileA : kFileI;
  if (holds<S>(edgeFile, 7, kind::RedElephant, O)) return true;
  if (!centreElephantUsed && holds<S>(kFileE, 7, kind::RedElephant, O)) {
    centreElephantUsed = true;
    return true;
  }
  return false;
}

}  // namespace

template <Side S>
int countPawnsAbove(int n) {
  if (!hasPawns<S>()) return 0;
  int count = countPawns<S>([n](Square sq) { return pawnRankOf<S>(sq) > n; });
  bool centreElephantUsed = false;
  for (int file : {kFileA, kFileC, kFileE, kFileG, kFileI})
    if (heldBack<S>(file, centreElephantUsed)) --count;
  return count;
}

template <Side S>
int countPawnsNotOnLastRank() {
  return countPawns<S>([](Square sq) { return pawnRankOf<S>(sq) > 1; });
}

template int countPawnsAbove<Red>(int);
template int countPawnsAbove<Black>(int);
template int countPawnsNotOnLastRank<Red>();
template int countPawnsNotOnLastRank<Black>();

}  // namespace cc
