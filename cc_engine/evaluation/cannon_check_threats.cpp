#include "cc_engine/evaluation/cannon_check_threats.h"

#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/evaluation/threat_award.h"
#include "cc_engine/evaluation/threat_geometry.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/movement_rules.h"
#include "cc_engine/position/movers.h"

namespace cc {
namespace {

constexpr int kFileD = 3, kFileE = 4, kFileF = 5;

// Sets S's threat and scores it: a mate-sized score in place of the running
// one when S is to move, 350 more otherwise.
template <Side S>
void unstoppable(ScoreRecord& record, Move move, std::int32_t& score) {
  threatFlagOf<S>(record) = 1;
  threatMoveOf<S>(record) = move;
  if (sideToMove == S) score = 3500;
  else score += 350;
}

// Cannon a of S faces the king on the line with nothing between, far enough
// away to need a screen that is not next to the king.
template <Side S, Line L>
bool takesPart(PieceIndex cannon, Square king) {
  const Square a = posPiece[cannon];
  if (a == 0 || !canSlideTo(cannon, king)) return false;
  if constexpr (L == Line::Rank) return rankOf(a) == rankOf(king) && fileDistance(a, king) >= 2;
  else return columnOf(a) == columnOf(king) && ranksForward<S>(a, king) >= 2;
}

// Every given flight square holds an enemy piece (`holdsOk`) or is covered.
template <Side S, typename Holds>
bool flightSquaresCovered(Square f1, Square f2, Holds holdsOk) {
  for (Square f : {f1, f2}) {
    if (f == 0) continue;
    if (!holdsOk(board[f]) && attackerWithKing<S>(f) == 0) return false;
  }
  return true;
}

// A king on a side file of its palace boxed in by both advisors of its file,
// the cannon on the other wing.
template <Side S>
std::int32_t pinnedKingBonus(Square a, Square king) {
  constexpr Side O = opponent(S);
  if (majorCount[S] < 3) return 0;
  const bool fWing = king == redFormSquare<S>(kFileF, 8) && fileOf(a) <= kFileD &&
                     isAdvisorOf<O>(redFormSquare<S>(kFileF, 9)) &&
                     isAdvisorOf<O>(redFormSquare<S>(kFileF, 7));
  const bool dWing = king == redFormSquare<S>(kFileD, 8) && fileOf(a) >= kFileF &&
                     isAdvisorOf<O>(redFormSquare<S>(kFileD, 9)) &&
                     isAdvisorOf<O>(redFormSquare<S>(kFileD, 7));
  if (!fWing && !dWing) return 0;
  const Square centre = redFormSquare<S>(kFileE, 8);
  const bool chariotToCentre = canSlideTo(pieceOf<S>(piece::RedChariot1), centre) ||
                               canSlideTo(pieceOf<S>(piece::RedChariot2), centre);
  return chariotToCentre ? 300 : 150;
}

// The other cannon b moves onto the line as the screen (or as the rear cannon).
template <Side S, Line L>
void secondCannonScreen(PieceIndex other, Square a, Square king, Square f1, Square f2,
                        ScoreRecord& record, std::int32_t& score) {
  constexpr Side O = opponent(S);
  const PieceIndex enemyKing = pieceOf<O>(piece::RedKing);
  const Square b = posPiece[other];
  if (countOf<S>(kind::RedCannon) < 2 || b == 0) return;
  Square x = 0;
  if constexpr (L == Line::Rank) findFileCrossSquare(other, enemyKing, x);
  else findRankCrossSquare(other, enemyKing, x);
  if (x == 0) return;
  if (isNextToKing<O>(x) && attackedBy<S>(x) == 0) return;
  if (findPinner(other) != 0) return;

  LiftedPiece lifted(b);
  if (!flightSquaresCovered<S>(f1, f2, [](PieceIndex p) { return belongsTo(p, O); }))
    return;
  if (!isLineClear(a, x)) return;
  const bool xBeyond = L == Line::Rank ? fileDistance(x, king) > fileDistance(a, king)
                                       : rankDistance(x, king) > rankDistance(a, king);
  // The rear cannon must not be taken (b is tested on x without standing there).
  if (findCapturerOf<O>(xBeyond ? x : a) != 0) return;
  score += 25;
  if (canInterpose<O>(x, a)) score += 50;
  else unstoppable<S>(record, makeMoveValue(b, x), score);
}

// A horse of S jumps to x, two squares from the king toward cannon a, as the
// screen; sq1 is the square between it and the king.
template <Side S, Line L>
void horseScreen(Square a, Square king, ScoreRecord& record, std::int32_t& score) {
  constexpr Side O = opponent(S);
  if (countOf<S>(kind::RedHorse) == 0) return;
  const int distance = L == Line::Rank ? fileDistance(a, king) : rankDistance(a, king);
  if (distance < 3) return;
  const int step = stepToward(king, a, L);
  const Square sq1 = king + step, x = king + 2 * step;
  for (PieceIndex h : {pieceOf<S>(piece::RedHorse1), pieceOf<S>(piece::RedHorse2)}) {
    const Square hs = posPiece[h];
    if (hs == 0) continue;
    if (!horseJumpsTo(hs, x) || findPinner(h) != 0) continue;

    LiftedPiece lifted(hs);
    if constexpr (L == Line::Rank) {
      if (findCapturerOf<O>(a) != 0 || canInterpose<O>(x, a)) {
        score += 25;
      } else if (const PieceIndex blocker = findMoverTo<O>(sq1); blocker == 0) {
        unstoppable<S>(record, makeMoveValue(hs, x), score);
      } else {
        score += isPieceOf<O>(blocker, ptype::Chariot) ? 300 : 25;
      }
    } else {
      if (findCapturerOf<O>(a) != 0 || findMoverTo<O>(sq1) != 0 || canInterpose<O>(x, a))
        score += 25;
      else
        unstoppable<S>(record, makeMoveValue(hs, x), score);
    }
  }
}

// On the file: a chariot of S crossing onto the king's file in front of
// cannon a closes the king in.
template <Side S>
void chariotInFront(Square a, Square king, Square f1, Square f2, ScoreRecord& record,
                    std::int32_t& score) {
  constexpr Side O = opponent(S);
  const int chariots = countOf<S>(kind::RedChariot);
  if (chariots <= 0) return;
  score += 25 * chariots;
  for (PieceIndex c : {pieceOf<S>(piece::RedChariot1), pieceOf<S>(piece::RedChariot2)}) {
    const Square cs = posPiece[c];
    if (cs == 0 || ranksForward<S>(cs, king) < 2) continue;
    const Square x = squareAt(fileOf(king), rankOf(cs));
    // x must lie between the king and the cannon, reached along the rank.
    if (ranksForward<S>(a, x) <= 0 || !isLineClear(cs, x)) continue;
    {
      LiftedPiece lifted(cs);
      const bool covered = flightSquaresCovered<S>(f1, f2, [](PieceIndex p) {
        return isPieceOf<O>(p, ptype::Chariot) || isPieceOf<O>(p, ptype::Cannon);
      });
      if (covered) {
        if (!canInterpose<O>(x, king)) {
          score += 350;
          threatFlagOf<S>(record) = 1;
          threatMoveOf<S>(record) = makeMoveValue(cs, x);
        } else {
          score += 200;
        }
      }
    }
    // With f2 = 0 the second test reads square 0, which is always empty.
    if ((isAdvisorOf<O>(f1) && board[f2] == 0) || (isAdvisorOf<O>(f2) && board[f1] == 0))
      score += 100;
  }
}

template <Side S, Line L>
std::int32_t cannonThreat(Square f1, Square f2, ScoreRecord& record) {
  constexpr Side O = opponent(S);
  if (sideToMove == S && threatFlagOf<S>(record) != 0) return 0;
  const Square king = kingSquareOf<O>();
  const PieceIndex c1 = pieceOf<S>(piece::RedCannon1), c2 = pieceOf<S>(piece::RedCannon2);
  std::int32_t score = 0;
  for (auto [cannon, other] : {std::pair{c1, c2}, std::pair{c2, c1}}) {
    if (!takesPart<S, L>(cannon, king)) continue;
    const Square a = posPiece[cannon];
    if constexpr (L == Line::Rank) score += pinnedKingBonus<S>(a, king);
    secondCannonScreen<S, L>(other, a, king, f1, f2, record, score);
    if constexpr (L == Line::File) chariotInFront<S>(a, king, f1, f2, record, score);
    horseScreen<S, L>(a, king, record, score);
  }
  return score;
}

}  // namespace

template <Side S>
std::int32_t evalCannonRankThreat(Square f1, Square f2, ScoreRecord& record) {
  return cannonThreat<S, Line::Rank>(f1, f2, record);
}

template <Side S>
std::int32_t evalCannonFileThreat(Square f1, Square f2, ScoreRecord& record) {
  return cannonThreat<S, Line::File>(f1, f2, record);
}

template <Side S>
std::int32_t evalCannonMateThreat(Square gap, Square target, Square bonus, ScoreRecord& record) {
  constexpr Side O = opponent(S);
  // Only the first award of an evaluation is mate-sized: like the line
  // threats, the jump gives nothing once S, to move, has its threat.
  if (sideToMove == S && threatFlagOf<S>(record) != 0) return 0;
  if (!isPlayingSquare(gap) || !isPlayingSquare(target)) return 0;
  if (board[gap] != 0 || board[target] != 0) return 0;
  std::int32_t score = 0;
  for (PieceIndex c : {pieceOf<S>(piece::RedCannon1), pieceOf<S>(piece::RedCannon2)}) {
    const Square cs = posPiece[c];
    if (cs == 0 || !canSlideTo(c, target) || findPinner(c) != 0) continue;
    LiftedPiece lifted(cs);
    if (findCapturerOf<O>(target) != 0) continue;
    score += 50;
    if (findMoverTo<O>(gap) != 0) continue;
    unstoppable<S>(record, makeMoveValue(cs, target), score);
    const PieceIndex held = isPlayingSquare(bonus) ? board[bonus] : 0;
    if constexpr (S == Black) {
      // Black's counts any red piece there, the red king included.
      if (belongsTo(held, O)) score += 100;
    } else {
      // Red's bonus square never counts the black king.
      if (belongsTo(held, O) && held != piece::BlackKing) score += 100;
    }
  }
  return score;
}

#define CC_CANNON_THREATS(S)                                                              \
  template std::int32_t evalCannonRankThreat<S>(Square, Square, ScoreRecord&);            \
  template std::int32_t evalCannonFileThreat<S>(Square, Square, ScoreRecord&);            \
  template std::int32_t evalCannonMateThreat<S>(Square, Square, Square, ScoreRecord&);
CC_CANNON_THREATS(Red)
CC_CANNON_THREATS(Black)
#undef CC_CANNON_THREATS

}  // namespace cc
