// What the evaluators of black's attack on the red king share: the counts
// they read, square names, the questions they ask of a square, and the steps
// that several king squares use. Private to the palace folder.
#pragma once

#include <cstdint>

#include "cc_engine/evaluation/score_record.h"
#include "cc_engine/evaluation/threat_award.h"
#include "cc_engine/evaluation/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/pinner.h"
#include "cc_engine/position/types.h"

namespace cc {

// The nine evaluators of black's attack on a red king on each palace square.
void evalAttackOnRedKingE0(ScoreRecord& record);
void evalAttackOnRedKingE1(ScoreRecord& record);
void evalAttackOnRedKingE2(ScoreRecord& record);
void evalAttackOnRedKingD0(ScoreRecord& record);
void evalAttackOnRedKingD1(ScoreRecord& record);
void evalAttackOnRedKingD2(ScoreRecord& record);
void evalAttackOnRedKingF0(ScoreRecord& record);
void evalAttackOnRedKingF1(ScoreRecord& record);
void evalAttackOnRedKingF2(ScoreRecord& record);

namespace red_king {

// Squares by name, files a..i from red's left, rank 0 red's back rank.
namespace sq {
#define CC_RANKS(f, F)                                                                       \
  inline constexpr Square f##0 = squareAt(F, 0), f##1 = squareAt(F, 1), f##2 = squareAt(F, 2), \
                          f##3 = squareAt(F, 3), f##4 = squareAt(F, 4), f##5 = squareAt(F, 5), \
                          f##6 = squareAt(F, 6), f##7 = squareAt(F, 7), f##8 = squareAt(F, 8), \
                          f##9 = squareAt(F, 9);
CC_RANKS(a, 0)
CC_RANKS(b, 1)
CC_RANKS(c, 2)
CC_RANKS(d, 3)
CC_RANKS(e, 4)
CC_RANKS(f, 5)
CC_RANKS(g, 6)
CC_RANKS(h, 7)
CC_RANKS(i, 8)
#undef CC_RANKS
}  // namespace sq

// The wing of a king square off the central file. The f-squares are written
// once with the d-squares' names and read through the file mirror.
enum class Wing { D, F };

template <Wing W>
constexpr Square onWing(Square s) {
  if constexpr (W == Wing::F) return squareAt(8 - fileOf(s), rankOf(s));
  else return s;
}
template <Wing W>
constexpr bool fileOnWingSide(Square s, int fileFrom, int fileTo) {  // files named on the d-wing
  int f = fileOf(s);
  if constexpr (W == Wing::F) f = 8 - f;
  return f >= fileFrom && f <= fileTo;
}

// The counts every step reads, taken once at the start of a call.
struct Counts {
  int P;   // black pawns near red's palace (the record's count)
  int H;   // black horses on the posts around red's palace (the record's count)
  int bR, bC, bH;
  int bA, bE;
  int rA, rE, rR, rC;
  int majR, majB;
  bool blackToMove;
};
Counts readCounts(const ScoreRecord& record);

// ---- what stands where -------------------------------------------------------
inline bool isEmpty(Square s) { return board[s] == 0; }
inline bool holdsRed(Square s) { return board[s] >= 1 && board[s] <= 16; }
inline bool holdsBlack(Square s) { return board[s] >= 17; }
inline bool emptyOrRed(Square s) { return board[s] <= 16; }
inline bool kindOn(Square s, PieceKind k) { return boardPiece[s] == k; }
inline bool blackPawnOn(Square s) { return kindOn(s, kind::BlackPawn); }
inline bool blackHorseOn(Square s) { return kindOn(s, kind::BlackHorse); }
inline bool blackCannonOn(Square s) { return kindOn(s, kind::BlackCannon); }
inline bool blackChariotOn(Square s) { return kindOn(s, kind::BlackChariot); }
inline bool redAdvisorOn(Square s) { return kindOn(s, kind::RedAdvisor); }
inline bool redElephantOn(Square s) { return kindOn(s, kind::RedElephant); }
inline bool redHorseOn(Square s) { return kindOn(s, kind::RedHorse); }
inline bool redCannonOn(Square s) { return kindOn(s, kind::RedCannon); }
inline bool blackChariotOrPawnOn(Square s) { return blackChariotOn(s) || blackPawnOn(s); }

inline constexpr PieceIndex kBlackChariots[2] = {piece::BlackChariot1, piece::BlackChariot2};
inline constexpr PieceIndex kBlackCannons[2] = {piece::BlackCannon1, piece::BlackCannon2};
inline constexpr PieceIndex kBlackHorses[2] = {piece::BlackHorse1, piece::BlackHorse2};

// A black chariot (cannon) on the board that can slide to s over empty squares.
bool blackChariotCanSlideTo(Square s);
bool bothBlackChariotsCanSlideTo(Square s);
bool blackCannonCanSlideTo(Square s);
// A black cannon with exactly one screen between it and s.
bool blackCannonCanCaptureOn(Square s);
// The black king on s's file, not on s, nothing between them.
bool blackKingFaces(Square s);
// Black attacks s, or its king faces s along an open file.
bool blackAttacksOrFaces(Square s);
// A flight square the red king cannot use: held by red, attacked by black or
// faced by the black king.
bool isCovered(Square s);
// The first piece met from `from` (included) stepping by `step` until the
// board's edge, 0 when none.
PieceIndex firstPieceFrom(Square from, int step);

// ---- shared steps ------------------------------------------------------------
// A found mate threat: only the first in an evaluation, with black to move, is
// worth 3500; every later one, or one with red to move, 350.
inline void mateThreat(ScoreRecord& record, Move move = 0) { awardBlackThreat(record, move); }
inline Move move(Square from, Square to) { return makeMoveValue(from, to); }

// The cannon conditions; `horseTest` is the member's own horse test.
bool cannonFileCondition(bool horseTest, const Counts& c);
bool cannonRankCondition(bool horseTest, const Counts& c);

// The king's flight squares for the four line threats; 0 stands for none.
struct LineFlights {
  Square chariotRank[2], chariotFile[2], cannonRank[2], cannonFile[2];
};
// The two chariot threats, when black has a chariot.
void chariotLineThreats(const LineFlights& f, const Counts& c, ScoreRecord& record);
// The cannon file threat and then the cannon rank threat, each under its
// condition; the horse test of the members off e0 is that black has a horse.
void cannonLineThreats(const LineFlights& f, bool horseTest, const Counts& c, ScoreRecord& record);

// A cannon jump behind a horse screen: a black horse on `horse` lets a cannon
// slide to `landing` with `block` between it and the king.
void cannonJump(Square horse, Square block, Square landing, Square side, ScoreRecord& record);

// Calls f(horse, F, checkLeg) for each black horse on the board, not pinned,
// and each of its two routes to the red king whose check square F is empty or
// red and whose two legs are empty; the horse is still on its square.
template <typename Fn>
void forEachOpenHorseRoute(Fn f) {
  const Square king = posPiece[piece::RedKing];
  for (PieceIndex horse : kBlackHorses) {
    const Square from = posPiece[horse];
    if (from == 0 || findPinner(horse) != 0) continue;
    const int pair = pairIndex(from, king);
    const Move routes[2] = {horseRoute1[pair], horseRoute2[pair]};
    const Square approachLegs[2] = {horseRoute1Leg1[pair], horseRoute2Leg1[pair]};
    const Square checkLegs[2] = {horseRoute1Leg2[pair], horseRoute2Leg2[pair]};
    for (int i = 0; i < 2; ++i) {
      if (routes[i] == 0) continue;
      const Square to = moveTo(routes[i]);
      if (!emptyOrRed(to) || !isEmpty(approachLegs[i]) || !isEmpty(checkLegs[i])) continue;
      f(horse, to, checkLegs[i]);
    }
  }
}

}  // namespace red_king
}  // namespace cc
