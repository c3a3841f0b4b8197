#include "cc_engine/evaluation/chariot_check_threats.h"

#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/threat_award.h"
#include "cc_engine/evaluation/threat_geometry.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/movement_rules.h"
#include "cc_engine/position/movers.h"

namespace cc {
namespace {

constexpr int kFileC = 2, kFileD = 3, kFileE = 4, kFileF = 5, kFileG = 6;

// The square from which chariot c of S would check the enemy king along the
// king's rank (file); 0 when there is none.
template <Side S, Line L>
Square attackSquare(PieceIndex chariot) {
  Square t = 0;
  if constexpr (L == Line::Rank) findRankAttackSquare(pieceOf<opponent(S)>(piece::RedKing), chariot, t);
  else findFileAttackSquare(pieceOf<opponent(S)>(piece::RedKing), chariot, t);
  return t;
}

// Whether flight square f is closed to the king checked from t: one of the
// king's own pieces stands there (a horse only when it is shut in), or S
// covers the square.
template <Side S, Line L>
bool flightSquareCovered(Square f, bool first, Square t, Square king) {
  constexpr Side O = opponent(S);
  const PieceIndex p = board[f];
  if (belongsTo(p, O)) {
    if (pieceType[p] != ptype::Horse) return true;
    if constexpr (L == Line::Rank) {
      // A horse beside the king is blocked in by the checking chariot.
      if (t == king + 16 || t == king - 16) return true;
    } else {
      // Only the first flight square of a file check looks at a horse: it is
      // stuck when the chariot is next to the king, or when the square beside
      // it on its file, toward the chariot's rank, is taken.
      if (first) {
        if (t == king + 1 || t == king - 1) return true;
        const Square beside = rankOf(t) > rankOf(f) ? f - 1 : f + 1;
        if (board[beside] != 0) return true;
      }
    }
  }
  return attackerWithKing<S>(f) != 0;
}

// The advisor tests: an enemy advisor that could make room for the king, or
// cover the flight square, unless S covers it anyway or the advisor is pinned.
template <Side S, Line L>
bool advisorsHold(Square t, Square king, Square f1, Square f2) {
  constexpr Side O = opponent(S);
  const Square centre = redFormSquare<S>(kFileE, 8);
  bool centreTest;
  if constexpr (L == Line::Rank) {
    centreTest = f1 == centre || (f1 == redFormSquare<S>(kFileF, 8) && fileOf(t) <= kFileC) ||
                 (f1 == redFormSquare<S>(kFileD, 8) && fileOf(t) >= kFileG);
  } else {
    const Square back = redFormSquare<S>(kFileE, 9);
    const PieceIndex onBack = board[back];
    centreTest = f1 == centre || (f1 == back && !belongsTo(onBack, O));
  }
  if (centreTest && isAdvisorOf<O>(centre) && findPinner(board[centre]) == 0) {
    bool covered;
    {
      LiftedPiece advisor(centre);
      covered = attackerWithKing<S>(f1) != 0;
    }
    if (!covered) return false;
  }
  if constexpr (L == Line::Rank) {
    // The corner advisors on the side away from the chariot.
    const bool iSide = fileOf(t) > fileOf(king), aSide = fileOf(t) < fileOf(king);
    for (Square f : {f1, f2}) {
      if (f == 0 || !isAdvisorOf<O>(f)) continue;
      const bool dCorner = f == redFormSquare<S>(kFileD, 9) || f == redFormSquare<S>(kFileD, 7);
      const bool fCorner = f == redFormSquare<S>(kFileF, 9) || f == redFormSquare<S>(kFileF, 7);
      if ((dCorner && iSide) || (fCorner && aSide))
        if (attackerWithKing<S>(f) == 0 && findPinner(board[f]) == 0) return false;
    }
  }
  return true;
}

// The cannon of S (10 before 11) on t's file with a clear line to t.
template <Side S>
bool cannonBacksUp(Square t) {
  for (PieceIndex c : {pieceOf<S>(piece::RedCannon1), pieceOf<S>(piece::RedCannon2)}) {
    const Square sq = posPiece[c];
    if (sq != 0 && columnOf(sq) == columnOf(t) && canSlideTo(c, t)) return true;
  }
  return false;
}

// A cannon of S on the king's file that would fire over the chariot on t.
template <Side S>
bool cannonBattery(Square king) {
  for (PieceIndex c : {pieceOf<S>(piece::RedCannon1), pieceOf<S>(piece::RedCannon2)}) {
    const Square sq = posPiece[c];
    if (sq != 0 && columnOf(sq) == columnOf(king) && cannonCanCapture(king, c)) return true;
  }
  return false;
}

template <Side S, Line L>
void chariotLineThreat(PieceIndex chariot, Square f1, Square f2, ScoreRecord& record,
                       std::int32_t& score) {
  constexpr Side O = opponent(S);
  const Square s = posPiece[chariot];
  const Square t = attackSquare<S, L>(chariot);
  if (t == 0 || !isMoveSafe(s, t)) return;
  const Square king = kingSquareOf<O>();

  TrialMove trial(s, t);
  bool mustBeSafe = true;
  if constexpr (L == Line::File) {
    // Behind a cannon battery the chariot may be taken: the cannon then mates.
    mustBeSafe = isNextToKing<O>(t) || !cannonBattery<S>(king);
  }
  if (mustBeSafe) {
    if (findCapturerOf<O>(t) != 0) return;
    if (isNextToKing<O>(t) && attackerWithKing<S>(t) == 0) return;
  }
  score += L == Line::Rank ? 50 : 25;

  if (f1 != 0 && !flightSquareCovered<S, L>(f1, true, t, king)) return;
  if (f2 != 0 && !flightSquareCovered<S, L>(f2, false, t, king)) return;
  if (!advisorsHold<S, L>(t, king, f1, f2)) return;

  // The finder's out entry carries nothing the threat uses.
  PieceIndex interposer = 0;
  if (findGuardedInterposer<O>(interposer, t, king)) {
    score += 50;
    if (cannonBacksUp<S>(t)) score += 100;
    return;
  }
  threatFlagOf<S>(record) = 1;
  if (score >= 3500) {
    score += 100;
  } else {
    score += sideToMove == S ? 3500 : 350;
    threatMoveOf<S>(record) = makeMoveValue(s, t);
  }
}

template <Side S, Line L>
std::int32_t chariotThreat(Square f1, Square f2, ScoreRecord& record) {
  if (sideToMove == S && threatFlagOf<S>(record) != 0) return 0;
  if (countOf<S>(kind::RedChariot) == 0) return 0;
  std::int32_t score = 0;
  for (PieceIndex c : {pieceOf<S>(piece::RedChariot1), pieceOf<S>(piece::RedChariot2)})
    if (posPiece[c] != 0) chariotLineThreat<S, L>(c, f1, f2, record, score);
  return score;
}

}  // namespace

template <Side S>
int chariotHasUnblockableCheck(PieceIndex chariot) {
  constexpr Side O = opponent(S);
  if (!isPieceOf<S>(chariot, ptype::Chariot)) return 0;
  const Square s = posPiece[chariot];
  if (s == 0) return 0;
  const Square t = attackSquare<S, Line::Rank>(chariot);
  if (t == 0) return 0;
  const Square king = kingSquareOf<O>();
  if (palaceSquares[t] && (t == king + 16 || t == king - 16)) return 0;
  if (findPinner(chariot) != 0) return 0;

  LiftedPiece lifted(s);
  // On an enemy-held t the enemy piece stays and the chariot stays lifted.
  const bool placed = board[t] == 0;
  if (placed) putPiece(t, chariot);
  const int result = findCapturerOf<O>(t) == 0 && canInterpose<O>(t, king) == 0 ? 1 : 0;
  if (placed) removePiece(t);
  return result;
}

template <Side S>
std::int32_t evalChariotCheckRoutes() {
  constexpr Side O = opponent(S);
  if (countOf<S>(kind::RedChariot) == 0) return 0;
  std::int32_t sum = 0;
  for (PieceIndex c : {pieceOf<S>(piece::RedChariot1), pieceOf<S>(piece::RedChariot2)}) {
    if (posPiece[c] == 0) continue;
    const Square t = attackSquare<S, Line::Rank>(c);
    if (t == 0) continue;
    sum += 50;
    if (findCapturerOf<O>(t) == 0) sum += 100;
  }
  if (sum != 0) sum += (2 - countOf<O>(kind::RedAdvisor)) * 50;
  return sum;
}

template <Side S>
std::int32_t evalChariotRankThreat(Square f1, Square f2, ScoreRecord& record) {
  return chariotThreat<S, Line::Rank>(f1, f2, record);
}

template <Side S>
std::int32_t evalChariotFileThreat(Square f1, Square f2, ScoreRecord& record) {
  return chariotThreat<S, Line::File>(f1, f2, record);
}

#define CC_CHARIOT_THREATS(S)                                                             \
  template int chariotHasUnblockableCheck<S>(PieceIndex);                                 \
  template std::int32_t evalChariotCheckRoutes<S>();                                      \
  template std::int32_t evalChariotRankThreat<S>(Square, Square, ScoreRecord&);           \
  template std::int32_t evalChariotFileThreat<S>(Square, Square, ScoreRecord&);
CC_CHARIOT_THREATS(Red)
CC_CHARIOT_THREATS(Black)
#undef CC_CHARIOT_THREATS

}  // namespace cc
