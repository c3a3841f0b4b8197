/*
 * Searches the root moves once with a given window and depth and records what it finds. searchRoot
 * works on the rootMoves list, which must be built beforehand; it orders the list, lets the
 * endgame library answer if it can, then makes, searches and unmakes the moves in turn. A score
 * above alpha is corrected by the shape of its line; if it still beats alpha, the move heads the
 * root line, is logged and goes into the hash table. Logging a line also seeds the pickers, so the
 * next search starts along it.
 */
#include <cstring>
#include <string>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/library_position.h"
#include "cc_engine/search/endgame_library.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/time_poll.h"
#include "cc_engine/search/transposition_table.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

IterationRecord iterationLog[kMaxIterationRecords];
std::int32_t iterationCount = 0;
std::uint32_t iterationLogChanged = 0;
std::int8_t lineStartBoard[kSquareTableSize];
Move lineStartMove = 0;
Move lastLineMove = 0, lastLineReply = 0;
std::uint32_t forcedMoveFound = 0;
std::int32_t lastSearchScore = -1;
std::uint32_t searchScoreChanged = 0;
Move currentRootMove = 0;
std::uint32_t currentRootIndex = 0;
std::uint32_t learningAllowed = 1;
std::int32_t timeExtensionCount = 0;

// While pondering, the lines start after the predicted move, which gameBoard does not show yet, so
// that move is kept beside the board. ponderHit calls this again once the move is on the board,
// and lineStartMove becomes 0.
void keepLineStart() {
  std::memcpy(lineStartBoard, gameBoard, sizeof lineStartBoard);
  lineStartMove = searchControl.programState == StatePonder ? ponderMove : 0;
}

// For a line found at the root, `kind` is the score itself and `value` the depth in plies. The
// named kinds share the same number range, which is why they are told from scores by size.
void logIteration(std::int32_t kind, std::int32_t value) {
  if (iterationCount >= kMaxIterationRecords) return;
  IterationRecord& rec = iterationLog[iterationCount];
  rec.kind = kind;
  rec.nodes = nodeCount;
  rec.libraryProbes = libraryProbeCount;
  rec.nodeWraps = nodeWrapCount;
  rec.value = value;
  rec.seconds = static_cast<float>(host().tickCount() - searchStartTick) * 0.001f;
  rec.pvLength = 0;
  if (kind < kLogFailLow) {
    const int length = pvLength[0] < 0 ? 0 : pvLength[0] > kIterationLineLength ? kIterationLineLength : pvLength[0];
    for (int i = 0; i < length; ++i) rec.pv[i] = pvTable[0][i];
    rec.pvLength = static_cast<std::int16_t>(length);
    seedPickersFromLine();
    if (kind < kLogFailHigh) {
      lastLineMove = pvTable[0][0];
      lastLineReply = pvTable[0][1];
    }
  }
  ++iterationCount;
  iterationLogChanged = 1;
  host().refresh(Refresh::Thinking);
  if (!searchControl.abortFlag) host().refresh(Refresh::ComputedMoves);
}

namespace {

Move reversed(Move m) { return makeMoveValue(moveTo(m), moveFrom(m)); }

// The line below the root move, from row 1 of the table.
void keepRootLine(RootMove& r) {
  // The copy stops one short of kRootLineLength to leave room for the closing 0. A child without a
  // line leaves just that 0.
  int n = 0;
  for (int j = 1; j < pvLength[1] && j < kSearchPlies && n < kRootLineLength - 1; ++j) r.pv[n++] = pvTable[1][j];
  r.pv[n] = 0;
}

// Corrections of a root move's new score by the shape of the line below it.
std::int32_t correctRootScore(Move move, std::int32_t v, std::int32_t alpha, std::int32_t beta,
                              PieceIndex rootChecker) {
  // Row 1 starts at column 1, so an `end` of 4 means three moves: the reply, our next move and the
  // reply to that.
  const int end = pvLength[1];
  const Move reply = end >= 2 ? pvTable[1][1] : 0;
  const Move again = end >= 3 ? pvTable[1][2] : 0;
  const Move replyAgain = end >= 4 ? pvTable[1][3] : 0;
  // The caller has already unmade the move, so an occupied target square means a capture.
  const bool capture = board[moveTo(move)] != 0;
  const std::int32_t size = v < 0 ? -v : v;

  // Both sides shuffle back and forth: the line only repeats the position.
  if (v < beta && rootChecker == 0 && end >= 4 && again == reversed(move) && reply != 0 &&
      replyAgain == reversed(reply) && board[moveTo(pvTable[0][1])] == 0 && !capture && size <= 3094744) {
    if (makeMove(move, rootChecker)) {
      // The move is made only to see whether it gives check. A shuffle without check scored 300
      // drops to -200, while one scored within 49 of zero takes the contempt value.
      if (checkerOfSideToMove() != 0) v -= 2500;
      else if (size <= 49) v = sideToMove == Red ? contemptRed : contemptBlack;
      else v -= 500;
      unmakeMove();
    }
  }

  // The reply takes the piece that just moved and we do not take back.
  if (v > alpha && v < beta && size <= 3099744 && end >= 2 && moveTo(reply) == moveTo(move) && !capture &&
      (end < 3 || moveTo(again) != moveTo(move)))
    v -= end >= 3 ? 33 : 50;
  return v;
}

// Asks the outside library about the root. 1 with the score when its answer
// (and move) ends the search; 0 when the normal search must run.
int libraryAnswersRoot(int ply, std::int32_t& score) {
  if (!mayProbeLibraryAtRoot(ply)) return 0;
  appendLogLine("Availtable says : EG position reached !");
  bestMove = 0;
  const std::int32_t answer = probeLibraryAtRoot();
  if (answer == kLibraryUnknown) {
    appendLogLine("DLLForthEntry returns -1 !");
    return 0;
  }
  appendLogLine("------");
  appendLogLine("Pos =  " + std::to_string(answer));
  // Without a legal move the side to move has lost, whatever the library answered.
  if (!hasLegalRootMove()) {
    bestMove = 0;
    logIteration(-MATE_SCORE, 1);
    score = -MATE_SCORE;
    return 1;
  }
  appendLogLine("Last n-1 move = " + std::to_string(libraryLastMove()));
  const Move move = libraryRootMove();
  // A score without a move cannot be played, so the normal search runs instead.
  if (move == 0) return 0;
  appendLogLine("EG Move found !...");
  setSingleMoveLine(ply, move);
  // A library draw is a draw: no score of the library's win band.
  score = libraryScoreAtRoot(answer, ply);
  logIteration(score, 1);
  return 1;
}

}  // namespace

std::int32_t searchRoot(std::int32_t alpha, std::int32_t beta, std::int32_t depth16) {
  countNode();
  if (searchControl.abortFlag) return 0;
  const int ply = searchPly;
  // alpha rises during the loop; the bound as handed in is kept for the closing hash stores.
  const std::int32_t alpha0 = alpha;
  pvLength[ply] = ply;
  const PieceIndex rootChecker = checkerOfSideToMove();
  PlyRecord& root = plyRecordBase[ply];
  root.extension = 0;
  root.threatFlag = 0;
  nullFailed[gamePly + ply] = 0;
  const std::int32_t plies = depth16 / kOnePly;
  MovePicker& picker = movePicker[ply];
  picker.deferredCount = 0;
  picker.triedCount = 0;
  picker.returnedPvMove = 0;
  picker.threatMove = 0;
  orderRootMoves();

  std::int32_t libraryScore;
  if (libraryAnswersRoot(ply, libraryScore)) return libraryScore;

  int scored = 0;
  int searched = 0;
  for (int i = 0; i < rootMoveCount; ++i) {
    RootMove& r = rootMoves[i];
    // The exchange is valued before the move is made, on the root position. goesBefore uses it to
    // break ties between equal scores.
    if (depth16 <= kOnePly && r.move != 0) r.seeValue = seeMove(r.move);
    if (r.move == 0 || !makeMove(r.move, rootChecker)) continue;
    const Move move = r.move;
    currentRootMove = move;
    currentRootIndex = static_cast<std::uint32_t>(i);
    if (depth16 > 4 * kOnePly) host().refresh(Refresh::Thinking);
    ++searched;

    std::int32_t v;
    if (r.score < -kMateBound) {
      v = r.score;  // already known to lose to a mate
    } else if (depth16 <= kOnePly) {
      // The full window gives each move a score of its own instead of a bound, which the next
      // ordering can sort by.
      v = -alphaBeta(-MATE_SCORE, MATE_SCORE, depth16 - kOnePly, 0);
    } else if (rootChecker == 0 && scored >= 3 && alpha > -6000 && depth16 >= 6 * kOnePly && quietMoveCount > 0 &&
               checkerOfSideToMove() == 0) {
      // At a depth of 7 plies with six moves scored, the reduction is 2, so the first try runs at
      // 7 - 2 - 1 = 4 plies. Only a result above alpha is searched again at the full 6.
      std::int32_t reduction = scored >= 6 && depth16 >= 7 * kOnePly ? 2 * kOnePly : kOnePly;
      if (depth16 - reduction < kOnePly) reduction = depth16 - kOnePly;
      v = -alphaBeta(-alpha - 1, -alpha, depth16 - reduction - kOnePly, 0);
      if (v > alpha) v = -alphaBeta(-beta, -alpha, depth16 - kOnePly, 0);
    } else if (scored > 1) {
      // The one-point window only asks whether the move beats alpha. With alpha 30 and beta 80, an
      // answer of 31 or more but below 80 calls for a second search with the whole window.
      v = -alphaBeta(-alpha - 1, -alpha, depth16 - kOnePly, 0);
      if (v > alpha && v < beta) v = -alphaBeta(-beta, -alpha, depth16 - kOnePly, 0);
    } else {
      v = -alphaBeta(-beta, -alpha, depth16 - kOnePly, 0);
    }

    // Deeper down, a move that fails to beat alpha has only a bound, so it keeps its older score
    // and scoreDepth. goesBefore then sorts it behind the moves that were scored at this depth.
    if (depth16 <= kOnePly || v > alpha) {
      r.score = v;
      r.scoreDepth = iterationDepth;
    }
    unmakeMove();
    // Moves that lose to a mate are not counted, so they do not bring on the reductions and narrow
    // windows for later moves.
    if (v > -kMateBound) ++scored;

    // The correction can undo the success, so the test against alpha comes after it: with alpha
    // 20, a score of 60 less 50 is 10, and the move is passed over.
    if (v > alpha) v = correctRootScore(move, v, alpha, beta, rootChecker);
    // Leaving here keeps an interrupted score out of the line, the log and the hash table.
    if (searchControl.abortFlag) break;

    if (v <= alpha) {
      keepRootLine(r);
      continue;
    }
    extendLine(ply, move);
    if (pvLength[ply] <= ply) pvLength[ply] = ply + 1;
    lastSearchScore = v;
    keepRootLine(r);
    logIteration(v, plies);
    r.score = v;
    storeHash(v, plies, move, alpha, beta, 0);
    if (v >= beta) {
      // The history counts concern quiet moves only. The cutoff move is credited, and the quiet
      // moves ahead of it in the list are counted as tried.
      if (board[moveTo(move)] == 0) {
        const PieceKind kind = boardPiece[moveFrom(move)];
        ++historyGood[kind][pairIndex(moveFrom(move), moveTo(move))];
        if (rootChecker == 0 && !followPv) {
          for (int j = 0; j < i; ++j) {
            const Move m = rootMoves[j].move;
            if (m == 0 || board[moveTo(m)] != 0) continue;
            ++historyTried[boardPiece[moveFrom(m)]][pairIndex(moveFrom(m), moveTo(m))];
          }
        }
      }
      storeHash(v, plies, move, alpha0, beta, 0);
      return v;
    }
    alpha = v;
    // With iterationDepth 6 the limit is MATE_SCORE - 7, a mate at most seven plies from the root.
    if (v >= MATE_SCORE - 1 - iterationDepth) {
      // A mate this iteration cannot improve on.
      storeHash(v, plies, move, v, beta, 0);
      return v;
    }
  }

  if (scored <= 1) forcedMoveFound = 1;
  if (!searchControl.abortFlag) {
    // No root move could be made, which loses as a mate at this ply does.
    if (searched == 0) {
      lastSearchScore = ply - MATE_SCORE;
      return lastSearchScore;
    }
    // If no move beat alpha, alpha still equals alpha0 and the head of the row is the move it held
    // before the loop.
    storeHash(alpha, plies, pvTable[ply][ply], alpha0, beta, 0);
  }
  return alpha;
}

}  // namespace cc
