/*
 * Scores a horse's chances of reaching, in one move, a square that bears on the enemy king. The
 * squares of horse and king pick up to two routes from tables; each one with a usable target and
 * empty legs is tried on the board and graded by whether the enemy can take the horse or fill the
 * second leg. An unstoppable route is stored in the record as the threat of S, and while S is to
 * move that flag makes later calls return 0.
 */
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/evaluation/threat_award.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/movement_rules.h"
#include "cc_engine/position/movers.h"

namespace cc {
namespace {

enum class RouteOutcome { Taken, Blocked, Unstoppable };

}  // namespace

template <Side S>
std::int32_t evalHorseCheckThreat(PieceIndex horse, ScoreRecord& record, Square skip1, Square skip2) {
  constexpr Side O = opponent(S);
  if (sideToMove == S && threatFlagOf<S>(record) != 0) return 0;
  if (!isPieceOf<S>(horse, ptype::Horse)) return 0;
  const Square from = posPiece[horse];
  if (from == 0 || findPinner(horse) != 0) return 0;
  const int pair = pairIndex(from, kingSquareOf<O>());

  struct Route {
    Move move;
    int approachLeg, checkLeg;
  };
  const Route routes[2] = {{horseRoute1[pair], horseRoute1Leg1[pair], horseRoute1Leg2[pair]},
                           {horseRoute2[pair], horseRoute2Leg1[pair], horseRoute2Leg2[pair]}};
  std::int32_t score = 0;
  int open = 0;
  for (const Route& route : routes) {
    if (route.move == 0) continue;
    const Square m = moveTo(route.move);
    if (m == skip1 || m == skip2) continue;
    if (belongsTo(board[m], S)) continue;
    if (board[route.approachLeg] != 0 || board[route.checkLeg] != 0) continue;
    ++open;
    score += 25;
    RouteOutcome outcome;
    {
      TrialMove trial(from, m);
      // Capture is asked about first, so a horse that can be taken keeps just the 25 for an open
      // route.
      outcome = findCapturerOf<O>(m) != 0            ? RouteOutcome::Taken
                : findMoverTo<O>(route.checkLeg) != 0 ? RouteOutcome::Blocked
                                                      : RouteOutcome::Unstoppable;
    }
    if (outcome == RouteOutcome::Unstoppable) {
      threatFlagOf<S>(record) = 1;
      threatMoveOf<S>(record) = makeMoveValue(from, m);
      // With S to move, 3500 replaces what was summed so far, yet later additions still count: a
      // blocked first route and an unstoppable second give 3500 + 75 = 3575.
      if (sideToMove == S) score = 3500;
      else score += 350;
    } else if (outcome == RouteOutcome::Blocked) {
      score += 100;
    }
  }
  if (open == 2) score += 75;
  return score;
}

template std::int32_t evalHorseCheckThreat<Red>(PieceIndex, ScoreRecord&, Square, Square);
template std::int32_t evalHorseCheckThreat<Black>(PieceIndex, ScoreRecord&, Square, Square);

}  // namespace cc
