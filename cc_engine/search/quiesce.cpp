/*
 * Searches on from a leaf until the position is calm and returns a score from the side to move's
 * view. Cheap answers come first and can end the node: nearest possible mate, repetition, learned
 * scores, hash table, endgame library. After them a side in check tries its evasions, while any
 * other side takes its static evaluation as a floor and tries captures and, within limits, quiet
 * checks. Each child runs the same function with the window negated and swapped.
 */
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/search/engine_state.h"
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
#include "cc_engine/position/evasions.h"

namespace cc {

std::int32_t quiesce(std::int32_t alpha, std::int32_t beta) {
  const PieceIndex handed = takeHandedChecker();
  countNode();
  const int ply = searchPly;
  // The line is emptied before any early return, so that the parent's extendLine copies nothing
  // stale.
  pvLength[ply] = ply;
  if (ply >= kMaxSearchPly) {
    ScoreRecord scratch;
    return evaluator(scratch);
  }
  if (searchControl.abortFlag) return 0;

  // No mate found below can be nearer than one at the next ply.
  const std::int32_t nearestMate = MATE_SCORE - 1 - ply;
  // At ply 4 the cap is MATE_SCORE - 5, which is what a mated child's 5 - MATE_SCORE becomes when
  // negated.
  if (nearestMate < beta) beta = nearestMate;
  if (nearestMate <= alpha) return nearestMate;

  const PieceIndex checker = handed >= 0 ? handed : checkerOfSideToMove();
  plyRecordBase[ply + 1].eval.total = kNoEvaluation;
  MovePicker& picker = movePicker[ply];
  picker.checker = static_cast<std::uint32_t>(checker);

  std::int32_t ruled;
  if (repetitionEndsNode(checker, ruled)) return ruled;
  if (learnedScoreEndsNode(0, ruled)) return ruled;

  // While the old line is followed the table is not asked, so the line is walked and not cut
  // short.
  if (!followPv) {
    if (const HashEntry* entry = probeHash(); entry != nullptr && entry->depth >= 1) {
      const std::int32_t s = scoreFromTable(entry->score, ply);
      const std::uint8_t bound = entry->flags & (kHashExact | kHashLower | kHashUpper);
      if (bound == kHashExact) {
        setSingleMoveLine(ply, entry->move);
        return s;
      }
      // A one-sided bound narrows the window and ends the node only when it closes. In a window of
      // 10 to 50, a lower bound of 60 returns 60, while one of 30 leaves 30 to 50 to search.
      if (bound == kHashLower && s > alpha) alpha = s;
      if (bound == kHashUpper && s < beta) beta = s;
      if (alpha >= beta) {
        setSingleMoveLine(ply, entry->move);
        return alpha;
      }
    }
  }

  if (mayProbeLibrary(ply)) {
    const std::int32_t answer = probeLibrary();
    if (answer != kLibraryUnknown) {
      // Here the distance counts even after a capture.
      const std::int32_t s = libraryScoreBelowRoot(answer, ply, false);
      storeHash(s, kLibraryDepth, 0, -MATE_SCORE, MATE_SCORE, 0);
      return s;
    }
  }

  std::int32_t best = -MATE_SCORE;
  std::int32_t standPat = 0;
  Move (*next)();
  if (checker != 0) {
    // In check there is no standing pat: every answer to the check is tried.
    picker.stage = stage::PvMove;
    next = nextMoveInCheck;
  } else {
    standPat = evaluateNode(plyRecordBase[ply].eval);
    // Standing pat assumes that some move can be played, so this cutoff first makes sure that one
    // exists.
    if (alpha > -kMateBound && standPat >= beta) return hasLegalMove() ? standPat : ply - MATE_SCORE;
    best = standPat;
    if (standPat > alpha) alpha = standPat;
    // With iterationDepth 6 and quiescenceStartPly 10, checks are tried up to ply 11; deeper nodes
    // off the old line get captures only.
    const bool withChecks = followPv || ply <= iterationDepth + 2 || ply <= quiescenceStartPly + 1;
    next = withChecks ? nextQuiescenceMove : nextQuiescenceCapture;
    startQuiescencePicker();
  }

  int searched = 0;
  for (Move move; (move = next()) != 0;) {
    if (checker == 0 && best > -kMateBound && beta < kMateBound) {
      // A capture of a piece no more valuable than the capturer, or a quiet
      // check, must not lose material in the exchange.
      const PieceIndex victim = board[moveTo(move)];
      const PieceIndex mover = board[moveFrom(move)];
      if (pieceOrderValue[victim] <= pieceOrderValue[mover] && seeMove(move) < 0) continue;
    }
    prefetchTablesAfter(move);
    if (!makeMove(move, checker)) continue;
    const std::int32_t v = -quiesce(-beta, -alpha);
    unmakeMove();
    // The stop is tested after the unmake, so the board is restored and the interrupted child's
    // score is dropped.
    if (searchControl.abortFlag) return beta;
    if (v > alpha) {
      extendLine(ply, move);
      if (v >= beta) return v;
      alpha = v;
    }
    if (v > best) best = v;
    ++searched;
  }

  if (searchControl.abortFlag) return beta;
  // Skipped and illegal moves are not counted, so 0 here means that nothing was searched, not that
  // nothing is legal.
  if (searched > 0) return best;
  if (checker != 0) return ply - MATE_SCORE;
  // Nothing worth trying: quiet, unless the side cannot move at all, which
  // loses as a mate does.
  return hasLegalMove() ? standPat : ply - MATE_SCORE;
}

}  // namespace cc
