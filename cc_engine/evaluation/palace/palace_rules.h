// Rules that every palace attack evaluator shares, for either king.
//
// An evaluator judges the attack of side S (the attacker) on the king of the
// other side O standing on one fixed palace square. It reads the working
// position and the record's zone counts, adds its terms to S's sum (a few
// terms go to O's sum), may set S's threat flag and threat move, and leaves
// the position exactly as it found it. Everything here is written once for
// the attacking side S: S = Red for the black king's evaluators, S = Black for
// the red king's.
//
// What is here:
//   - square names as literals ("e9"_sq), and rankMirrored for code that
//     names squares in one colour's view;
//   - PalaceCounts: the counters the terms read, taken once per evaluation;
//   - piece tests on squares (holds, holdsPieceOf, isEmptyOrHeldBy);
//   - the threat award (awardThreat, threat_award.h) under its usual name;
//   - the four line threats of chariots and cannons, the cannon conditions
//     that guard the two cannon threats, and the cannon jump behind a horse;
//   - the open horse routes to the enemy king and the covered-square test;
//   - firstPieceFrom: the first piece met walking a line.
//
// Probes that move pieces use LiftedPiece and TrialMove (probe_moves.h): they
// restore board, kinds, piece squares and occupancy on every way out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cc_engine/evaluation/cannon_check_threats.h"
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/position/score_record.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/evaluation/threat_award.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/movement_rules.h"
#include "cc_engine/position/types.h"

namespace cc {

// ---- square names ------------------------------------------------------------
namespace square_names {

// "e9"_sq: file a..i, rank 0..9 (rank 0 is red's back rank). A malformed name
// does not compile.
consteval Square operator""_sq(const char* name, std::size_t length) {
  if (length != 2 || name[0] < 'a' || name[0] > 'i' || name[1] < '0' || name[1] > '9')
    throw "square names are a file a..i and a rank 0..9";
  return squareAt(name[0] - 'a', name[1] - '0');
}

}  // namespace square_names

// The square of the same file on rank 9 - rank; 0 stays 0.
constexpr Square rankMirrored(Square s) { return s == 0 ? 0 : squareAt(fileOf(s), 9 - rankOf(s)); }

// ---- counters ----------------------------------------------------------------

// What the terms read of the material, from the attacker S's view. The record
// counts were filled by the calling evaluation before the call.
struct PalaceCounts {
  int pawnsInZone;   // S's pawns near the enemy palace (redPawnsInZone for red)
  int horsesOnPost;  // S's horses on their attacking posts (redKnightsOnPost)
  int chariots, cannons, horses, pawns;  // S's
  int advisors, elephants;               // the defender's
  int defChariots, defCannons;           // the defender's
  int majors, defMajors;                 // majorCount of S and of the defender
};

template <Side S>
PalaceCounts palaceCounts(const ScoreRecord& record) {
  constexpr Side O = opponent(S);
  PalaceCounts c;
  if constexpr (S == Red) {
    c.pawnsInZone = record.redPawnsInZone;
    c.horsesOnPost = record.redKnightsOnPost;
  } else {
    c.pawnsInZone = record.blackPawnsInZone;
    c.horsesOnPost = record.blackKnightsOnPost;
  }
  c.chariots = countOf<S>(kind::RedChariot);
  c.cannons = countOf<S>(kind::RedCannon);
  c.horses = countOf<S>(kind::RedHorse);
  c.pawns = countOf<S>(kind::RedPawn);
  c.advisors = countOf<O>(kind::RedAdvisor);
  c.elephants = countOf<O>(kind::RedElephant);
  c.defChariots = countOf<O>(kind::RedChariot);
  c.defCannons = countOf<O>(kind::RedCannon);
  c.majors = majorCount[S];
  c.defMajors = majorCount[O];
  return c;
}

// ---- piece tests ---------------------------------------------------------------

// A piece of Owner of type `type` (ptype::...) stands on sq.
template <Side Owner>
bool holds(Square sq, int type) {
  return isPlayingSquare(sq) && boardPiece[sq] == type + kindBase(Owner);
}
// Any piece of Owner stands on sq.
template <Side Owner>
bool holdsPieceOf(Square sq) {
  return isPlayingSquare(sq) && belongsTo(board[sq], Owner);
}
// sq is a playing square that is empty or holds a piece of Owner.
template <Side Owner>
bool isEmptyOrHeldBy(Square sq) {
  return isPlayingSquare(sq) && (board[sq] == 0 || belongsTo(board[sq], Owner));
}

// The square of the first piece met from `from` (included) stepping by `step`
// (+1 one rank toward red's back rank, -1 toward black's, +16 one file toward
// a, -16 toward i); 0 when the line leaves the board first.
inline Square firstPieceFrom(Square from, int step) {
  for (Square s = from; isPlayingSquare(s); s += step)
    if (board[s] != 0) return s;
  return 0;
}

// ---- threats ---------------------------------------------------------------------

// The award of a threat of S against the enemy king: 3500 to S's sum for the
// first award of the evaluation with S to move, 350 otherwise; the flag is
// set, and a non-zero move replaces the stored threat move. A step that
// "sets its score" after an award keeps this rule: no second 3500.
template <Side S>
void palaceThreat(ScoreRecord& record, Move move = 0) {
  awardThreat<S>(record, move);
}

// S has two cannons on different ranks, neither on the enemy's back two ranks
// (red: both on ranks 0..7; black: both on ranks 2..9).
template <Side S>
bool cannonsReadyForFileThreat(const PalaceCounts& c) {
  if (c.cannons != 2) return false;
  const Square a = posPiece[pieceOf<S>(piece::RedCannon1)];
  const Square b = posPiece[pieceOf<S>(piece::RedCannon2)];
  if (a == 0 || b == 0 || rankOf(a) == rankOf(b)) return false;
  auto nearOwnSide = [](Square s) {
    if constexpr (S == Red) return rankOf(s) <= 7;
    else return rankOf(s) >= 2;  // black's ranks mirrored
  };
  return nearOwnSide(a) && nearOwnSide(b);
}

// Two cannons of S on different files, both on files a..d or both on f..i.
template <Side S>
bool cannonsReadyForRankThreat(const PalaceCounts& c) {
  if (c.cannons != 2) return false;
  const Square a = posPiece[pieceOf<S>(piece::RedCannon1)];
  const Square b = posPiece[pieceOf<S>(piece::RedCannon2)];
  if (a == 0 || b == 0 || fileOf(a) == fileOf(b)) return false;
  const int fa = fileOf(a), fb = fileOf(b);
  return (fa <= 3 && fb <= 3) || (fa >= 5 && fb >= 5);
}

// The cannon threat along the king's file, called only under the cannon
// condition: (the evaluator's horse condition and a cannon) or two cannons
// ready; its result goes to S's sum. f2 may be 0.
template <Side S>
void addCannonFileThreat(ScoreRecord& record, const PalaceCounts& c, bool horseCondition,
                         Square f1, Square f2) {
  if ((horseCondition && c.cannons >= 1) || cannonsReadyForFileThreat<S>(c))
    sumOf<S>(record) += evalCannonFileThreat<S>(f1, f2, record);
}

// The same along the king's rank.
template <Side S>
void addCannonRankThreat(ScoreRecord& record, const PalaceCounts& c, bool horseCondition,
                         Square f1, Square f2) {
  if ((horseCondition && c.cannons >= 1) || cannonsReadyForRankThreat<S>(c))
    sumOf<S>(record) += evalCannonRankThreat<S>(f1, f2, record);
}

// The chariot threats along the king's rank and file (no condition: callers
// test that S has a chariot where their terms say so).
template <Side S>
void addChariotRankThreat(ScoreRecord& record, Square f1, Square f2) {
  sumOf<S>(record) += evalChariotRankThreat<S>(f1, f2, record);
}
template <Side S>
void addChariotFileThreat(ScoreRecord& record, Square f1, Square f2) {
  sumOf<S>(record) += evalChariotFileThreat<S>(f1, f2, record);
}

// The cannon jump behind a horse screen: when S has a horse on its post count
// and a cannon, and a horse of S stands on `horseSquare`, S's sum gains
// evalCannonMateThreat(gap, target, bonus).
template <Side S>
void addCannonJump(ScoreRecord& record, const PalaceCounts& c, Square horseSquare, Square gap,
                   Square target, Square bonus) {
  if (c.horsesOnPost == 0 || c.cannons == 0) return;
  if (!holds<S>(horseSquare, ptype::Horse)) return;
  sumOf<S>(record) += evalCannonMateThreat<S>(gap, target, bonus, record);
}

// ---- horse routes --------------------------------------------------------------------

// One open route of a horse of S toward the enemy king: the horse moves
// from -> routeSquare and would check from there over checkLeg.
struct HorseRoute {
  PieceIndex horse;
  Square from, routeSquare, checkLeg;
};

// Calls f(route) for horses 1 then 2 of S and each of their two routes to the
// enemy king whose route square is empty or enemy-held, whose two legs are
// empty and whose horse is not pinned.
template <Side S, typename F>
void forEachOpenHorseRoute(F f) {
  constexpr Side O = opponent(S);
  const Square king = kingSquareOf<O>();
  if (king == 0) return;
  for (PieceIndex h : {pieceOf<S>(piece::RedHorse1), pieceOf<S>(piece::RedHorse2)}) {
    const Square from = posPiece[h];
    if (from == 0) continue;
    const int pair = pairIndex(from, king);
    const Move moves[2] = {horseRoute1[pair], horseRoute2[pair]};
    const Square leg1[2] = {horseRoute1Leg1[pair], horseRoute2Leg1[pair]};
    const Square leg2[2] = {horseRoute1Leg2[pair], horseRoute2Leg2[pair]};
    for (int i = 0; i < 2; ++i) {
      if (moves[i] == 0) continue;
      const Square m = moveTo(moves[i]);
      if (!isEmptyOrHeldBy<O>(m)) continue;
      if (board[leg1[i]] != 0 || board[leg2[i]] != 0) continue;
      if (findPinner(h) != 0) continue;
      f(HorseRoute{h, from, m, leg2[i]});
    }
  }
}

// A flight square of the enemy king that it cannot use: an enemy piece of the
// king's own side stands there, S attacks it, or S's king faces it on an open
// file.
template <Side S>
bool isCoveredFlightSquare(Square sq) {
  constexpr Side O = opponent(S);
  if (holdsPieceOf<O>(sq) || attackedBy<S>(sq) != 0) return true;
  const Square ownKing = kingSquareOf<S>();
  return ownKing != 0 && ownKing != sq && isFileClear(ownKing, sq);
}

}  // namespace cc
