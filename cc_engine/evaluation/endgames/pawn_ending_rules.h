// The board as the pawn-ending rules read it. A rule is written once, for the
// colours as the rule names them ("red" R against "black" B); its twin is the
// same rule with R and B exchanged, reading every square across the river.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/line_tests.h"

namespace cc::pawn_ending {

using namespace endgame;
using Names = std::initializer_list<const char*>;

// 4 and 6 on the a-d and f-i wings of red's back three ranks, 1 and 3 on
// black's; file e belongs to neither wing.
inline constexpr auto homeWingZone = detail::labelSquares([](int file, int rank) {
  if (file == kCentralFile || (rank > 2 && rank < 7)) return 0;
  if (rank <= 2) return file < kCentralFile ? 4 : 6;
  return file < kCentralFile ? 1 : 3;
});

template <Side R>
struct Rules {
  static constexpr Side B = opponent(R);

  SideMaterial red = materialOf<R>(), black = materialOf<B>();
  // Pawns that have crossed into the enemy half but not reached its back rank.
  int nr = countPawnsNotOnLastRank<R>(), nb = countPawnsNotOnLastRank<B>();
  Square rk = kingSquareOf<R>(), bk = kingSquareOf<B>();

  static bool redPawn(Names n) { return holdsAny<R>(n, R, ptype::Pawn); }
  static bool blackPawn(Names n) { return holdsAny<R>(n, B, ptype::Pawn); }
  static bool redAdvisor(Names n) { return holdsAny<R>(n, R, ptype::Advisor); }
  static bool blackAdvisor(Names n) { return holdsAny<R>(n, B, ptype::Advisor); }
  static bool redElephant(Names n) { return holdsAny<R>(n, R, ptype::Elephant); }
  static bool blackElephant(Names n) { return holdsAny<R>(n, B, ptype::Elephant); }
  static bool empty(Names n) { return allEmpty<R>(n); }

  bool rkOn(Names n) const { return onAny(rk, n); }
  bool bkOn(Names n) const { return onAny(bk, n); }
  bool bkOnFile(char file) const { return bk != 0 && fileOf(bk) == file - 'a'; }
  // The black king on the target's file with nothing between them.
  bool bkBehind(const char* target) const { return isFileClear(bk, namedSquare<R>(target)) != 0; }
  // The black king looks down the d- or f-file as far as its palace's front
  // corner: standing on it, or behind it with the squares between empty.
  bool bkSeesDown(char file) const {
    const char front[] = {file, '7', 0}, middle[] = {file, '8', 0}, back[] = {file, '9', 0};
    return bkOn({front}) || (bkOn({middle}) && empty({front})) || (bkOn({back}) && empty({middle, front}));
  }
  bool blackToMove() const { return sideToMove == static_cast<std::uint32_t>(B); }

  // Black pawns on ranks m to 5, red pawns on ranks 4 to 9 - m (as the rule
  // counts ranks).
  static int blackPawnsFrom(int m) {
    return countPawns<B>([m](Square sq) { return pawnRankOf<B>(sq) > m; });
  }
  static int redPawnsFrom(int m) {
    return countPawns<R>([m](Square sq) { return pawnRankOf<R>(sq) > m; });
  }
  static int blackPawnsOnRank(int rank) {
    return countPawns<B>([rank](Square sq) { return rankFor<R>(sq) == rank; });
  }

 private:
  static bool onAny(Square sq, Names n) {
    for (const char* name : n)
      if (sq != 0 && sq == namedSquare<R>(name)) return true;
    return false;
  }
};

// The value the win takes for the black king on file d, e or f; 0 elsewhere.
template <Side R>
std::int32_t byBlackKingFile(const Rules<R>& x, std::int32_t onD, std::int32_t onE, std::int32_t onF) {
  return x.bkOnFile('d') ? onD : x.bkOnFile('e') ? onE : x.bkOnFile('f') ? onF : 0;
}

// The rules for pawns of one side only across the river, R defending: true
// when they wrote a verdict.
template <Side R>
bool evalOneSidedAdvance(EndgameResult& result);

}  // namespace cc::pawn_ending
