#include <algorithm>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/endgame_library.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/move_pickers.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/table_prefetch.h"
#include "cc_engine/search/time_poll.h"
#include "cc_engine/search/transposition_table.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

std::int32_t quiescenceStartPly = 0;
std::uint32_t inNullSearch = 0;
std::uint8_t nullFailed[kPlyRecordCapacity];

namespace {

// Below this a side is losing too much for pruning and reductions to be safe.
constexpr std::int32_t kHopeless = -6000;
// Futility cuts only while the opponent's attack adds up to less than this,
constexpr std::int32_t kFutilityAttackLimit = 900;
// and only from a static score below this: nearer a win it is not trusted.
constexpr std::int32_t kFutilityEvalCeiling = 6000;
// A null move is tried only while beta lies within this of zero; near mate
// scores its fail-high proves nothing.
constexpr std::int32_t kNullMoveBetaLimit = 5999;
// Scores of moves that do not lose to a mate or a library loss.
constexpr std::int32_t kSurvives = -kLibraryBound;

std::uint8_t threatFlagOf(const ScoreRecord& r, std::uint32_t side) {
  return side == Red ? r.redThreat : r.blackThreat;
}
Move threatMoveOf(const ScoreRecord& r, std::uint32_t side) {
  return side == Red ? r.redThreatMove : r.blackThreatMove;
}
// The sum of the side's attack terms against the other king.
std::int32_t attackSumOf(const ScoreRecord& r, std::uint32_t side) {
  return side == Red ? r.redSum : r.blackSum;
}
bool bothThreatsClear(const ScoreRecord& r) { return r.redThreat == 0 && r.blackThreat == 0; }

// Runs `search` as a subsearch in which no null move is made, and puts the
// flag back as it was: these subsearches nest.
template <typename F>
std::int32_t withoutNullMoves(F search) {
  const std::uint32_t saved = inNullSearch;
  inNullSearch = 1;
  const std::int32_t v = search();
  inNullSearch = saved;
  return v;
}

void rewardCutoff(MovePicker& picker, Move move, bool inCheck) {
  if (move != picker.killer1) {
    picker.killer2 = picker.killer1;
    picker.killer1 = move;
  }
  if (inCheck) return;
  const PieceKind kind = boardPiece[moveFrom(move)];
  ++historyGood[kind][pairIndex(moveFrom(move), moveTo(move))];
  if (followPv) return;
  // The moves tried before it in vain; the last entry is the cutoff itself.
  for (int j = 0; j + 1 < picker.triedCount; ++j) {
    const Move m = picker.tried[j];
    if (board[moveTo(m)] != 0) continue;
    ++historyTried[boardPiece[moveFrom(m)]][pairIndex(moveFrom(m), moveTo(m))];
  }
}

}  // namespace

std::int32_t alphaBeta(std::int32_t alpha, std::int32_t beta, std::int32_t depth16, int nullAllowed) {
  const PieceIndex handed = takeHandedChecker();
  countNode();
  if (searchControl.abortFlag) return beta;
  const int ply = searchPly;
  if (ply >= kMaxSearchPly) {
    ScoreRecord scratch;
    return evaluateMaterial(scratch);
  }
  const std::int32_t alpha0 = alpha;  // as the caller asked, for the stores
  const int h = gamePly + ply;
  PlyRecord& record = plyRecordBase[ply];
  MovePicker& picker = movePicker[ply];
  const std::uint32_t us = sideToMove;
  const std::uint32_t them = us ^ 1;

  const PieceIndex checker = handed >= 0 ? handed : checkerOfSideToMove();
  const bool inCheck = checker != 0;
  picker.checker = static_cast<std::uint32_t>(checker);

  pvLength[ply] = ply;
  std::int32_t ruled;
  if (repetitionEndsNode(checker, ruled)) return ruled;

  // No mate found below can be nearer than one at the next ply.
  const std::int32_t nearestMate = MATE_SCORE - 1 - ply;
  if (nearestMate < beta) beta = nearestMate;
  if (nearestMate <= alpha) return nearestMate;

  nullFailed[h] = 0;
  std::int32_t extension = 0;
  std::uint8_t danger = 0;
  bool dangerous = false;
  bool nullOk = nullAllowed != 0;
  plyRecordBase[ply + 1].eval.total = kNoEvaluation;

  if (inCheck) {
    // Far beyond the iteration's depth a check is no longer extended, only
    // kept from pruning.
    if (ply > 2 * iterationDepth + 12 && !followPv) dangerous = true;
    else extension = kOnePly;
  }
  record.extension = extension;
  record.threatFlag = 0;

  if (learnedScoreEndsNode(extension + depth16, ruled)) return ruled;

  Move hashMove = 0;
  if (const HashEntry* entry = probeHash()) {
    hashMove = entry->move;
    const std::int32_t s = scoreFromTable(entry->score, ply);
    const std::uint8_t bound = entry->flags & (kHashExact | kHashLower | kHashUpper);
    const std::int32_t stored16 = entry->depth * kOnePly;
    if (!followPv && stored16 >= extension + depth16) {
      if (bound == kHashExact) {
        setSingleMoveLine(ply, entry->move);
        return s;
      }
      if (bound == kHashLower) alpha = std::max(alpha, s);
      if (bound == kHashUpper) {
        beta = std::min(beta, s);
        nullOk = false;
      }
      if (alpha >= beta) {
        setSingleMoveLine(ply, entry->move);
        return alpha;
      }
    } else if (nullOk && stored16 >= extension + depth16 - 2 * kOnePly &&
               (bound == kHashExact || (bound == kHashUpper && s < beta))) {
      nullOk = false;  // the table says the null move would fail
    }
    if (entry->depth != 0 && (entry->flags & kHashMarked) != 0) {
      dangerous = true;
      danger = 1;
      nullOk = false;
    }
  }
  record.threatFlag = danger;

  if (mayProbeLibrary(ply)) {
    const std::int32_t answer = probeLibrary();
    if (answer != kLibraryUnknown) {
      const std::int32_t s = libraryScoreBelowRoot(answer, ply, reachedByCapture());
      storeHash(s, kLibraryDepth, 0, -MATE_SCORE, MATE_SCORE, 0);
      return s;
    }
  }

  std::int32_t staticEval = kNoEvaluation;
  bool evaluated = false;
  if (!inCheck && !followPv) {
    ScoreRecord& eval = record.eval;
    staticEval = evaluateNode(eval);
    evaluated = true;
    if (danger == 0 && threatFlagOf(eval, them) != 0) {
      danger = 1;
      record.threatFlag = 1;
      dangerous = true;
      nullOk = false;
    }
    if (inNullSearch == 0 && nullOk) {
      const std::int32_t majors = majorCount[us];
      const std::int32_t remaining = extension + depth16;
      const bool previousQuiet = h < 1 || bothThreatsClear(gameRecord[h - 1].eval);
      if (((majors >= 2 && remaining <= 3 * kOnePly) || (majors == 1 && remaining <= 2 * kOnePly)) &&
          alpha > kHopeless && danger == 0 && threatFlagOf(eval, them) == 0 &&
          attackSumOf(eval, them) < kFutilityAttackLimit && previousQuiet) {
        const std::int32_t margin = depthMargin(remaining);
        if (staticEval - margin >= beta && staticEval < kFutilityEvalCeiling) return staticEval - margin;
      }

      const std::int32_t d = std::max(0, remaining);
      const bool nullAllowedHere = threatFlagOf(eval, them) == 0 && depth16 >= 2 * kOnePly && danger == 0 &&
                                   beta >= -kNullMoveBetaLimit && beta <= kNullMoveBetaLimit && staticEval > beta &&
                                   majors != 0 && !(majors <= 3 && depth16 < 5 * kOnePly) &&
                                   !(inNullSearch && d <= 4 * kOnePly);
      if (nullAllowedHere) {
        const std::int32_t reduction = staticEval - beta > 200 ? d / 3 + 2 * kOnePly : 4 * kOnePly;
        const std::uint32_t savedFollow = followPv;
        prefetchTables(positionKey.lock(), them);
        makeNullMove();
        const std::int32_t nd = d - reduction;
        std::int32_t v;
        if (nd >= kOnePly) {
          v = -withoutNullMoves([&] { return alphaBeta(-beta, 1 - beta, nd, 0); });
        } else {
          quiescenceStartPly = searchPly;
          v = -quiesce(-beta, 1 - beta);
        }
        --searchPly;
        sideToMove ^= 1;
        followPv = savedFollow;
        if (searchControl.abortFlag) return beta;

        if (v >= beta) {
          if ((majors <= 3 && d >= 5 * kOnePly) || (majors <= 4 && d >= 6 * kOnePly)) {
            // Few pieces: zugzwang is real, so the pass is checked by a
            // shallower search of our own moves.
            if (d - 4 * kOnePly < kOnePly) quiescenceStartPly = ply;
            const std::int32_t w = alphaBeta(beta - 1, beta, std::max(d - 4 * kOnePly, kOnePly), 0);
            if (searchControl.abortFlag) return beta;
            if (w >= kMateBound || w <= -kMateBound) return w;
            if (w >= beta) return beta;
            // The verification call reset this node's record; ours again.
            record.extension = extension;
            record.threatFlag = danger;
            record.eval.total = staticEval;
          } else {
            extendLine(ply, 0);
            return v >= kMateBound ? beta : v;
          }
        } else if (v < -kMateBound) {
          danger = 1;
          record.threatFlag = 1;
          dangerous = true;
        } else if (d <= 5 * kOnePly && v + 200 < staticEval) {
          nullFailed[h] = 1;
          if (h >= 3 && nullFailed[h - 2] && !nullFailed[h - 3]) dangerous = true;
        }
      }
    }
  }

  if (extension >= kOnePly && ply > 5) {
    const std::int32_t p = depth16 / kOnePly + ply;
    if (p > 3 * iterationDepth) extension = 0;
    else if (p > 3 * iterationDepth / 2) extension = kOnePly;
  }
  extension = std::min(extension, 24);
  record.extension = extension;

  if (!followPv && hashMove == 0 && extension + depth16 >= 5 * kOnePly) {
    // Internal deepening: a shallower search finds a first move to try.
    const std::int32_t v =
        withoutNullMoves([&] { return alphaBeta(alpha, beta, extension + depth16 - 4 * kOnePly, 0); });
    if (searchControl.abortFlag) return beta;
    record.extension = extension;
    record.threatFlag = danger;
    if (pvLength[ply] > ply && pvTable[ply][ply] != 0) {
      hashMove = pvTable[ply][ply];
      for (int j = ply; j < pvLength[ply]; ++j) movePicker[j].pvMove = pvTable[ply][j];
      if (pvLength[ply] < kSearchPlies) movePicker[pvLength[ply]].pvMove = 0;
      if (v >= kMateBound || v <= -kMateBound) return v;
      followPv = 1;
    }
  }

  const bool hashMoveCaptures = hashMove != 0 && board[moveTo(hashMove)] != 0;
  startNextMove(hashMove, evaluated ? threatMoveOf(record.eval, us) : 0);
  pvTable[ply][ply] = 0;
  pvLength[ply] = ply;
  int searched = 0;  // capped at 3: only "none", "one" and "more" matter
  int survivors = 0;
  bool alphaRaised = false;
  std::int32_t best = -MATE_SCORE;
  Move bestMoveHere = 0;
  const std::int32_t remaining = extension + depth16;
  const bool ourThreatClear = !evaluated || threatFlagOf(record.eval, us) == 0;

  for (Move move; (move = nextMove()) != 0;) {
    if (!inCheck && depth16 > kOnePly && picker.stage == stage::NextCapture) {
      const PieceIndex victim = board[moveTo(move)];
      const PieceIndex mover = board[moveFrom(move)];
      const std::int32_t x = seePieceValue[victim] >= seePieceValue[mover]
                                 ? seePieceValue[victim] - seePieceValue[mover]
                                 : seeMove(move);
      if (x == kSeeIllegal) continue;
      if (x < 0) {
        // Losing captures wait until every quiet move has had its turn.
        if (picker.deferredCount < kDeferredListCapacity) picker.deferred[picker.deferredCount++] = {move, x + 50};
        continue;
      }
    }
    if (!makeMove(move, checker)) continue;

    // The checker of the position made, when worked out here, goes down to
    // the child instead of being found again there.
    PieceIndex childChecker = -1;
    bool givesCheck = inCheck || picker.stage == stage::NextQuietCheck;
    if (!givesCheck) {
      childChecker = checkerOfSideToMove();
      givesCheck = childChecker != 0;
    }
    const bool threat = isThreatMove(move) != 0;
    const std::int32_t x0 = extension;
    const bool lateStage = picker.stage >= stage::NextQuietMove;
    const bool quiet = quietMoveCount > 0;  // counts from the move just made

    if (!inCheck && depth16 >= 0 && remaining <= 3 * kOnePly && !threat && !followPv && quiet && !givesCheck &&
        ply >= 3 && best > kHopeless && bothThreatsClear(record.eval) &&
        (h < 1 || bothThreatsClear(gameRecord[h - 1].eval)) && x0 == 0 && lateStage &&
        survivors >= lateMoveLimit[remaining / kOnePly]) {
      unmakeMove();
      continue;
    }

    std::int32_t reduction = 0;
    if (searchSettings.selectiveSearch && !inCheck && remaining >= 3 * kOnePly && !givesCheck && !followPv &&
        survivors >= (remaining <= 5 * kOnePly ? 3 : 2) && ourThreatClear && best > kHopeless && lateStage) {
      reduction = kOnePly;
      if (remaining >= 6 * kOnePly && survivors >= 6) reduction = 2 * kOnePly;
      if (quiet) {
        if (remaining >= 9 * kOnePly && survivors >= 8) reduction = 3 * kOnePly;
        if (!threat && remaining >= 12 * kOnePly && survivors >= (hashMoveCaptures ? 8 : 10))
          reduction = (remaining / kOnePly / 3) * kOnePly;
      }
    }
    record.reduction = reduction;

    const std::int32_t nd = x0 - reduction + depth16;
    const std::int32_t np = std::max(0, nd / kOnePly);
    if (!inCheck && !followPv && !givesCheck && quiet && survivors >= 1 && !threat && np < 6 &&
        iterationDepth / 2 <= ply + 1 && evaluated && staticEval + 300 * np + 100 < alpha && best > kHopeless &&
        lateStage && ourThreatClear) {
      unmakeMove();
      continue;
    }

    // Only now, with the move past the pruning above: a prefetch that misses
    // the address cache waits for its page walk, too dear to spend on a move
    // that is taken back unsearched.
    prefetchTables(positionKey.lock(), sideToMove);
    const std::int32_t full = depth16 - kOnePly + x0 + (x0 == 0 && dangerous ? kOnePly : 0);
    auto child = [&](std::int32_t a, std::int32_t b, std::int32_t d16) {
      handCheckerToChild(childChecker);
      return -alphaBeta(a, b, d16, 1);
    };
    std::int32_t v;
    if (nd < 2 * kOnePly) {
      quiescenceStartPly = searchPly;
      handCheckerToChild(childChecker);
      v = -quiesce(-beta, -alpha);
      if (v > alpha && (reduction > 0 || dangerous) && v < kMateBound) v = child(-beta, -alpha, full);
    } else if (survivors >= 1 && alphaRaised && alpha > -kMateBound && beta < kMateBound) {
      v = child(-alpha - 1, -alpha, nd - kOnePly);
      if (v > alpha && v < kMateBound) v = child(-beta, -alpha, full);
    } else {
      v = child(-beta, -alpha, nd - kOnePly);
      if (v > alpha && searchSettings.selectiveSearch && reduction > 0) v = child(-beta, -alpha, full);
    }
    unmakeMove();
    searched = std::min(searched + 1, 3);
    if (v > kSurvives) ++survivors;
    if (searchControl.abortFlag) return beta;

    if (v > best) {
      best = v;
      bestMoveHere = move;
    }
    if (v > alpha) {
      extendLine(ply, move);
      storeHash(v, depth16 / kOnePly, move, alpha, beta, danger);
      if (v >= beta) {
        if (board[moveTo(move)] == 0) rewardCutoff(picker, move, inCheck);
        return v;
      }
      alpha = v;
      alphaRaised = true;
    }
  }

  if (searchControl.abortFlag) return beta;
  if (searched == 0) {
    // No legal move: mated, and a stalemated side loses as well.
    const std::int32_t s = ply - MATE_SCORE;
    storeHash(s, depth16 / kOnePly, bestMoveHere, -MATE_SCORE, MATE_SCORE, danger);
    return s;
  }

  if (survivors == 1 && best >= -(kMateBound - 1) && best <= kMateBound - 1 && best > alpha0 &&
      record.reSearchFlag == 0 && ply <= iterationDepth + 2) {
    // One reply only: it is searched a ply deeper, once.
    record.reSearchFlag = 1;
    best = alphaBeta(alpha0, beta, depth16 + kOnePly, 0);
    record.reSearchFlag = 0;
    if (searchControl.abortFlag) return best;
  }

  if (depth16 >= kOnePly) storeHash(best, depth16 / kOnePly, bestMoveHere, alpha0, beta, danger);
  return best;
}

}  // namespace cc
