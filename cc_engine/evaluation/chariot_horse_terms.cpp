#include "cc_engine/evaluation/chariot_horse_terms.h"

#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/evaluation/pinned_pieces.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/line_tests.h"

namespace cc {

namespace {

template <Side S>
bool holds(int file, int rank, PieceKind redKind, Side owner) {
  return holdsKind<S>(file, rank, redKind, owner);
}

template <Side S>
bool isEmptyAt(int file, int rank) {
  return board[redFormSquare<S>(file, rank)] == 0;
}

// Zone labels as red's copy names them: black's copy reads the zone of the
// other half (boardZone 1..3 become 4..6, flankZone 1 and 2 become 4 and 8).
template <Side S>
constexpr int boardZoneFor(int zone) {
  if constexpr (S == Black) return zone + 3;  // black attacks in red's half
  else return zone;
}
template <Side S>
constexpr int flankZoneFor(int zone) {
  if constexpr (S == Black) return zone * 4;  // black attacks red's back ranks
  else return zone;
}

// A chariot on a file with an enemy cannon in front of it and an enemy horse
// behind the cannon: the horse hangs once the cannon moves.
template <Side S>
void chariotSkewersCannon(FullEvalState& e) {
  constexpr Side O = opponent(S);
  for (PieceIndex chariot : pairOf<S>(piece::RedChariot1)) {
    const Square from = posPiece[chariot];
    if (from == 0) continue;
    for (PieceIndex cannon : pairOf<O>(piece::RedCannon1)) {
      const Square cs = posPiece[cannon];
      if (cs == 0 || !shareFile(from, cs) || ranksForward<S>(from, cs) <= 0 || !canSlideTo(chariot, cs))
        continue;
      for (PieceIndex horse : pairOf<O>(piece::RedHorse1)) {
        const Square hs = posPiece[horse];
        if (hs == 0 || !shareFile(cs, hs) || ranksForward<S>(cs, hs) <= 0 || !cannonCanCapture(hs, chariot))
          continue;
        e.sum<S>() += attackerIgnoring<O>(hs, -1) == 0 ? 150 : 50;
      }
    }
  }
}

// An enemy horse on the third rank of its own wing file, in front of S's
// cannon, its own pawn jammed against S's pawn.
template <Side S>
void horseBeforeCannon(FullEvalState& e, int file) {
  constexpr Side O = opponent(S);
  if (!holds<S>(file, 7, kind::RedHorse, O) || !holds<S>(file, 2, kind::RedCannon, S)) return;
  if (!holds<S>(file, 6, kind::RedPawn, O) || attackedBy<O>(redFormSquare<S>(file, 7)) != 0) return;
  const bool toMove = sideToMove == S;
  if (isEmptyAt<S>(file, 3) && isEmptyAt<S>(file, 4) && holds<S>(file, 5, kind::RedPawn, S)) {
    e.sum<S>() += toMove ? 150 : 75;
  } else if (isEmptyAt<S>(file, 3) && isEmptyAt<S>(file, 5) && holds<S>(file, 4, kind::RedPawn, S)) {
    const Square fifth = redFormSquare<S>(file, 5);
    const auto [c1, c2] = pairOf<O>(piece::RedChariot1);
    if (!canSlideTo(c1, fifth) && !canSlideTo(c2, fifth)) e.sum<S>() += toMove ? 100 : 50;
  }
}

// An enemy chariot shut in on S's third rank beside S's elephants.
template <Side S>
void trappedChariot(FullEvalState& e, int file) {
  constexpr Side O = opponent(S);
  if (holds<S>(file, 2, kind::RedChariot, O) && !isEmptyAt<S>(file, 3) &&
      holds<S>(FileE, 1, kind::RedAdvisor, S) && holds<S>(file, 0, kind::RedElephant, S) &&
      holds<S>(FileE, 2, kind::RedElephant, S))
    e.sum<S>() += 100;
}

template <Side S>
void phaseTerms(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &own = e.mat<S>(), &enemy = e.mat<O>();
  if (own.chariots > 0 && enemy.cannons > 0 && enemy.horses > 0) chariotSkewersCannon<S>(e);
  if (e.phase == 2)
    for (int file : {FileB, FileH})
      if (holds<S>(file, 3, kind::RedCannon, O) && holds<S>(file, 4, kind::RedHorse, S)) e.sum<S>() += 25;
  if (own.majors > 3 && enemy.majors > 3 && enemy.horses > 0 && own.cannons > 0) {
    horseBeforeCannon<S>(e, FileC);
    horseBeforeCannon<S>(e, FileG);
  }
  if (enemy.chariots > 0 && own.elephants == 2 && own.advisors > 0) {
    trappedChariot<S>(e, FileC);
    trappedChariot<S>(e, FileG);
  }
}

// Two chariots against a king on the f-file (or, mirrored left to right, the
// d-file): the wing the king went to.
template <Side S, bool DFile>
void chariotsOnKingsWing(FullEvalState& e, Square king) {
  constexpr Side O = opponent(S);
  constexpr int wing = DFile ? 1 : 2;  // fileSide of the king's wing
  const int flank = flankZoneFor<S>(DFile ? 2 : 1), zone = boardZoneFor<S>(DFile ? 1 : 3);
  const Square c1 = posPiece[pieceOf<S>(piece::RedChariot1)], c2 = posPiece[pieceOf<S>(piece::RedChariot2)];
  const bool on1 = fileSide[c1] == wing, on2 = fileSide[c2] == wing;
  e.sum<S>() += 25 * (on1 + on2);
  if (on1 && on2) {
    e.sum<S>() += 50 + 100 * (2 - e.mat<O>().elephants) / 4;
    if (flankZone[c1] == flank && flankZone[c2] == flank) {
      int z = 0;
      for (PieceIndex defender : pairOf<O>(piece::RedChariot1)) {
        const Square sq = posPiece[defender];
        if (sq != 0 && boardZone[sq] == zone) z += 150;
      }
      e.sum<S>() += 300 - z;
      if (fileOf(c1) != fileOf(c2)) e.sum<S>() += 100 * (300 - z) / 300;
    }
  }
  // A cannon beyond both chariots, toward the edge, on the king's rank.
  auto beyond = [](Square a, Square b) { return DFile ? fileOf(a) < fileOf(b) : fileOf(a) > fileOf(b); };
  for (PieceIndex cannon : pairOf<S>(piece::RedCannon1)) {
    const Square sq = posPiece[cannon];
    if (sq != 0 && boardZone[sq] == zone && shareRank(sq, king) && beyond(sq, c1) && beyond(sq, c2)) {
      e.sum<S>() += 100;
      return;
    }
  }
}

template <Side S>
void pinnedEnemyPieces(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial& enemy = e.mat<O>();
  // The pins are found once for all six pieces; mostly there are none.
  const PinList pins = findPins(O);
  if (pins.count == 0) return;
  if (enemy.horses > 0)
    for (PieceIndex p : pairOf<O>(piece::RedHorse1)) e.sum<S>() += evalPinnedPiece<O>(p, pins);
  if (enemy.cannons > 0)
    for (PieceIndex p : pairOf<O>(piece::RedCannon1)) e.sum<S>() += evalPinnedPiece<O>(p, pins);
  if (enemy.chariots > 0)
    for (PieceIndex p : pairOf<O>(piece::RedChariot1)) e.sum<S>() += evalPinnedPiece<O>(p, pins);
}

// An enemy horse on the edge, by what stands one step inward from it.
template <Side S>
int edgeHorse(FullEvalState& e, Square sq) {
  constexpr Side O = opponent(S);
  const Square inward = edgeInwardSquare[sq];
  if (inward == 0) return 0;
  const PieceIndex p = board[inward];
  const bool fewMajors = e.mat<O>().majors < 5;
  if (p == 0) return 33;
  if (!isPieceOf<S>(p, ptype::Chariot)) return 40 + (fewMajors ? 50 : 0);
  // An elephant that can come to cover the horse's way out.
  auto elephantOn = [](int file) {
    return holds<S>(file, 9, kind::RedElephant, O) || holds<S>(file, 5, kind::RedElephant, O);
  };
  const bool covered = (sq == redFormSquare<S>(FileI, 7) && elephantOn(FileG)) ||
                       (sq == redFormSquare<S>(FileA, 7) && elephantOn(FileC));
  return 75 + (fewMajors && !covered ? 100 : 0);
}

// What hems one enemy horse in: the edge, S's pawns below it, pieces around.
template <Side S>
int hemmedHorse(FullEvalState& e, Square sq) {
  const int file = fileOf(sq), rank = ownRank<S>(sq);
  auto near = [&](int df, int dr) { return endgame::squareFor<S>(file + df, rank + dr); };
  auto taken = [&](int df, int dr) { return board[near(df, dr)] != 0 ? 1 : 0; };
  auto ownPawn = [&](int df, int dr) { return holdsKindOf<S>(near(df, dr), kind::RedPawn); };
  int v = edgeHorse<S>(e, sq);
  if (ownPawn(0, -2)) v += 33;
  if (ownPawn(0, -1)) v += 66;
  v += 25 * (taken(1, 0) + taken(-1, 0) + 2 * (rank >= 2 ? taken(0, -1) : 0)) +
       20 * (rank <= 7 ? taken(0, 1) : 0);
  if (rank < 7 || !hasPawns<S>()) return v;
  // On its back three ranks, S's pawns close in on its way out.
  const int row = 9 - rank;
  if (ownPawn(-2, -2)) v += 50 + (file == FileI ? 149 - 33 * row : 0);
  if (ownPawn(2, -2)) v += 50 + (file == FileA ? 149 - 33 * row : 0);
  if (ownPawn(0, -2)) v += 33 * (4 - row);
  if (ownPawn(0, -1)) v += 225 - 50 * row;
  return v;
}

// An enemy horse in the corner of its own side, with S's horse covering both
// its ways out; `edge` is the a- or i-file, `out` the file of S's horse and
// `beside` the file between them.
template <Side S>
int cornerHorseCaught(int edge, int beside, int out) {
  constexpr Side O = opponent(S);
  int v = 0;
  const int bonus[] = {100, 75, 50};
  for (int rank : {9, 8, 7})
    if (holds<S>(edge, rank, kind::RedHorse, O) && holds<S>(out, rank - 3, kind::RedHorse, S) &&
        isEmptyAt<S>(out, rank - 2) && isEmptyAt<S>(beside, rank - 3))
      v += bonus[9 - rank];
  return v;
}

// An enemy horse that came down to S's second or third rank: `file` is c or g,
// `inner` the file of the advisor's corner beside it and `outer` the next
// file toward the edge.
template <Side S>
int horseOnSecondRank(int file, int inner, int outer) {
  constexpr Side O = opponent(S);
  int v = 0;
  if (holds<S>(file, 2, kind::RedHorse, O)) {
    if (holds<S>(file, 3, kind::RedPawn, S)) v += 50;
    if (holds<S>(FileE, 2, kind::RedElephant, S) && holds<S>(file, 0, kind::RedElephant, S) &&
        holds<S>(FileE, 1, kind::RedAdvisor, S) && holds<S>(inner, 0, kind::RedAdvisor, S))
      v += 50;
  }
  if (holds<S>(file, 1, kind::RedHorse, O) && holds<S>(file, 0, kind::RedElephant, S) &&
      isEmptyAt<S>(outer, 1) && isEmptyAt<S>(inner, 1))
    v += 25 + 25 * !isEmptyAt<S>(file, 2);
  return v;
}

template <Side S>
void enemyHorses(FullEvalState& e) {
  constexpr Side O = opponent(S);
  if (e.mat<O>().horses == 0) return;
  // The square patterns below want a horse at home or deep in S's half.
  bool atHome = false, deep = false;
  for (PieceIndex horse : pairOf<O>(piece::RedHorse1)) {
    const Square sq = posPiece[horse];
    if (sq == 0) continue;
    e.sum<S>() += hemmedHorse<S>(e, sq);
    atHome |= ownRank<S>(sq) >= 7;
    deep |= ownRank<S>(sq) <= 2;
  }
  if (atHome) {
    if (holds<S>(FileC, 6, kind::RedPawn, S) && holds<S>(FileB, 9, kind::RedHorse, O)) e.sum<S>() += 50;
    if (holds<S>(FileG, 6, kind::RedPawn, S) && holds<S>(FileH, 9, kind::RedHorse, O)) e.sum<S>() += 50;
    if (e.mat<S>().horses > 0)
      e.sum<S>() += cornerHorseCaught<S>(FileA, FileC, FileD) + cornerHorseCaught<S>(FileI, FileG, FileF);
  }
  if (deep) {
    if (e.mat<S>().horses > 0)
      for (int file : {FileI, FileA})
        if (holds<S>(file, 1, kind::RedHorse, O) && !isEmptyAt<S>(file, 2))
          e.sum<S>() += 20 + 50 * holds<S>(file, 2, kind::RedElephant, S);
    e.sum<S>() += horseOnSecondRank<S>(FileC, FileD, FileB) + horseOnSecondRank<S>(FileG, FileF, FileH);
  }
}

// The place of a square along a line that both share: its rank on a file,
// its file on a rank.
int placeAlong(Square sq, bool onFile) { return onFile ? rankOf(sq) : fileOf(sq); }

// S's cannon behind an enemy horse with the enemy chariot behind that; and
// S's chariot, with its cannon behind, over an enemy cannon onto the enemy
// chariot.
template <Side S>
void cannonBatteries(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &own = e.mat<S>(), &enemy = e.mat<O>();
  if (enemy.chariots > 0 && enemy.horses > 0) {
    for (PieceIndex cannon : pairOf<S>(piece::RedCannon1)) {
      const Square q = posPiece[cannon];
      if (q == 0) continue;
      for (PieceIndex horse : pairOf<O>(piece::RedHorse1)) {
        const Square h = posPiece[horse];
        if (h == 0 || (!shareFile(q, h) && !shareRank(q, h))) continue;
        for (PieceIndex chariot : pairOf<O>(piece::RedChariot1)) {
          const Square t = posPiece[chariot];
          if (t == 0) continue;
          if (shareFile(q, h) && shareFile(h, t) && ranksForward<S>(q, h) > 0 && ranksForward<S>(h, t) > 0)
            e.sum<S>() += 100;
          if (shareRank(q, h) && shareRank(h, t) &&
              (fileOf(q) - fileOf(h)) * (fileOf(h) - fileOf(t)) > 0)
            e.sum<S>() += 100;
        }
      }
    }
  }
  if (own.chariots == 0 || enemy.chariots == 0 || enemy.cannons == 0) return;
  // The chariot must bear on the enemy chariot over one screen before the
  // cannons are looked at.
  for (PieceIndex chariot : pairOf<S>(piece::RedChariot1)) {
    const Square p = posPiece[chariot];
    if (p == 0) continue;
    for (PieceIndex behind : pairOf<O>(piece::RedChariot1)) {
      const Square t = posPiece[behind];
      if (t == 0 || !cannonCanCapture(t, chariot)) continue;
      const bool onFile = shareFile(p, t);
      auto onLine = [&](Square x) { return onFile ? shareFile(x, p) : shareRank(x, p); };
      for (PieceIndex target : pairOf<O>(piece::RedCannon1)) {
        const Square s = posPiece[target];
        if (s == 0 || !onLine(s)) continue;
        for (PieceIndex cannon : pairOf<S>(piece::RedCannon1)) {
          const Square q = posPiece[cannon];
          if (q == 0 || !onLine(q)) continue;
          const int a = placeAlong(q, onFile), b = placeAlong(p, onFile), c = placeAlong(s, onFile),
                    d = placeAlong(t, onFile);
          const bool inOrder = (a < b && b < c && c < d) || (a > b && b > c && c > d);
          if (inOrder && seeSquare(s, S) > 100) e.sum<S>() += 150;
        }
      }
    }
  }
}

}  // namespace

template <Side S>
void evalChariotHorsePinTerms(FullEvalState& e) {
  constexpr Side O = opponent(S);
  if (e.phase > 0) phaseTerms<S>(e);
  const Square king = kingSquareOf<O>();
  if (e.mat<S>().chariots == 2 && king != 0) {
    if (fileOf(king) == FileF) chariotsOnKingsWing<S, false>(e, king);
    else if (fileOf(king) == FileD) chariotsOnKingsWing<S, true>(e, king);
  }
  pinnedEnemyPieces<S>(e);
  enemyHorses<S>(e);
  if (e.mat<S>().cannons > 0) cannonBatteries<S>(e);
  evalAttackOnKingShortOfAdvisors<S>(e);
}

template void evalChariotHorsePinTerms<Red>(FullEvalState&);
template void evalChariotHorsePinTerms<Black>(FullEvalState&);

}  // namespace cc
