#include <cstring>

#include "cc_engine/engine_host.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/endgame_library.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

namespace {

constexpr std::int32_t kFullWindow = MATE_SCORE;

std::uint32_t elapsedMs() { return host().tickCount() - searchStartTick; }

// A failed window buys time unless the time per move is exact.
void extendTime(std::uint32_t divisor) {
  moveTimeLimit += searchSettings.msPerMove / divisor;
  timeBudget += timeBudget / divisor;
}

// Half-width of the next window, by depth.
std::int32_t windowHalf(std::int32_t d) { return d <= 6 ? 80 : d <= 10 ? 50 : 45; }
// Odd and even iterations score apart; the window follows the parity.
std::int32_t parityShift(std::int32_t d) { return d <= 9 ? 35 : d <= 13 ? 30 : 15; }

// Plies from the root to the mate a mate score stands for.
std::int32_t mateDistance(std::int32_t s) { return MATE_SCORE - (s < 0 ? -s : s); }

bool clockGame() {
  return searchSettings.timeControlMode == GameTime || searchSettings.timeControlMode == MovesPerPeriod;
}

// The shortest mate for the side to move that a completed iteration proved,
// with that iteration's line. A deeper iteration cuts and extends its tree
// differently and may come back with only a longer mate; the shorter one
// stays the answer.
class ShortestMate {
 public:
  void offer(std::int32_t score, std::int32_t depth) {
    if (score <= kMateBound || score <= score_) return;
    score_ = score;
    depth_ = depth;
    length_ = pvLength[0] < 0 ? 0 : pvLength[0] > kSearchPlies ? kSearchPlies : pvLength[0];
    std::memcpy(line_, pvTable[0], sizeof(Move) * static_cast<std::size_t>(length_));
  }
  bool found() const { return score_ != 0; }
  std::int32_t distance() const { return mateDistance(score_); }
  // Puts the kept mate back when the search ends on a longer one.
  void restoreOver(std::int32_t score) {
    if (!found() || score <= kMateBound || score >= score_) return;
    std::memcpy(pvTable[0], line_, sizeof(Move) * static_cast<std::size_t>(length_));
    pvLength[0] = length_;
    lastSearchScore = score_;
    logIteration(score_, depth_);
  }

 private:
  std::int32_t score_ = 0, depth_ = 0, length_ = 0;
  Move line_[kSearchPlies] = {};
};

}  // namespace

void prepareSearch(Move excluded) {
  clearHistoryTables();
  seedHistoryTables();
  for (MovePicker& p : movePicker) p.killer1 = p.killer2 = p.hashMove = p.pvMove = 0;
  restPlyCursorOnGame();
  nodeCount = nodeWrapCount = nodePollMark = 0;
  forcedMoveFound = 0;
  libraryProbeCount = 0;
  lastSearchScore = -1;
  searchScoreChanged = 0;
  iterationCount = 0;
  keepLineStart();
  clearPrincipalVariation();
  lastLineMove = lastLineReply = 0;
  followPv = 0;
  inNullSearch = 0;
  buildRootMoves(excluded);
  // Both before the first poll: a stop from an earlier search must not end
  // this one, and one asked from here on must reach its end.
  searchControl.stopReason = StopNone;
  searchControl.abortFlag = 0;
  searchStartTick = host().tickCount();
  pieceSquareScore = computePieceSquareScore();
  iterationDepth = 1;
  scoreRootMoves();
  for (MovePicker& p : movePicker) p.pvMove = 0;
  iterationDepth = 1;
}

void iterativeDeepening(std::int32_t level) {
  const std::int32_t last = level < 1 ? 0 : level > kMaxSearchPly ? kMaxSearchPly : level;
  std::int32_t alpha = -kFullWindow, beta = kFullWindow;
  ShortestMate shortest;
  // A reference: the program may change them while the search polls.
  const SearchSettings& settings = searchSettings;
  for (std::int32_t d = 1; d <= last; ++d) {
    iterationDepth = d;
    learningAllowed = 1;
    const std::int32_t depth16 = d * kOnePly;
    followPv = d > 1;
    std::int32_t s = searchRoot(alpha, beta, depth16);
    const std::int32_t A = alpha, B = beta;

    if (s <= alpha && !searchControl.abortFlag && (!forcedMoveFound || d <= 6)) {
      orderRootMoves();
      logIteration(kLogFailLow, s);
      const std::int32_t a2 = alpha >= -1500 ? alpha - 250 : -kFullWindow;
      if ((settings.exactTime == 0 || settings.timeControlMode == GameTime) && timeExtensionCount < 2) {
        if (s < alpha - 200) {
          extendTime(2);
          timeExtensionCount += 2;
        } else {
          extendTime(4);
          timeExtensionCount += 1;
        }
      }
      followPv = d > 1;
      s = searchRoot(a2, B, depth16);
      if (a2 > -kFullWindow && s <= a2 && !searchControl.abortFlag) {
        if (settings.exactTime == 0 && timeExtensionCount < 5) {
          extendTime(2);
          timeExtensionCount += 2;
        }
        logIteration(kLogFailLow, s);
        followPv = d > 1;
        s = searchRoot(-kFullWindow, a2, depth16);
      }
    }

    if (s >= beta && !searchControl.abortFlag && !forcedMoveFound) {
      orderRootMoves();
      learningAllowed = 0;
      logIteration(kLogFailHigh, s);
      seedPickersFromLine();
      const std::int32_t b2 = beta > 2000 ? kFullWindow : s + 100;
      followPv = d > 1;
      s = searchRoot(A, b2, depth16);
      if (b2 < kFullWindow && s >= b2 && !searchControl.abortFlag) {
        logIteration(kLogFailHigh, s);
        followPv = d > 1;
        s = searchRoot(b2, kFullWindow, depth16);
      }
    }

    if (lastSearchScore != s && !searchControl.abortFlag) {
      lastSearchScore = s;
      searchScoreChanged = 1;
    }

    const std::int32_t half = windowHalf(d);
    alpha = s - half - 10;
    beta = s + half;
    if (s > 120) beta += 20;
    if (s > 250) beta += 20;
    if (s < -120) alpha -= 20;
    if (s < -250) alpha -= 25;
    const std::int32_t shift = d % 2 == 1 ? -parityShift(d) : parityShift(d);
    alpha += shift;
    beta += shift;
    if (s > 3000) beta = kFullWindow;
    if (s < -3000) alpha = -kFullWindow;

    // Every iteration ends in the log, an aborted one too; only a completed
    // one proves a mate.
    logIteration(kLogIterationEnd, d);
    seedPickersFromLine();
    if (!searchControl.abortFlag) shortest.offer(s, d);

    // A mate ends the deepening once an iteration is deeper than the mate's
    // plies (the shortest one proved, when winning); until then a deeper
    // iteration may still find a shorter one.
    if (isMateScore(s) && d > (s > 0 && shortest.found() ? shortest.distance() : mateDistance(s))) break;
    if (searchControl.programState == StateComputerMove) {
      if (settings.timeControlMode == TimePerMove && settings.exactTime == 0 && elapsedMs() > moveTimeLimit) {
        searchControl.abortFlag = 1;
      }
      if (settings.timeControlMode == FixedDepth && settings.searchLevel > 0 && settings.searchLevel < d) {
        searchControl.abortFlag = 1;
        break;
      }
      if (clockGame() && elapsedMs() > timeBudget) searchControl.abortFlag = 1;
    } else if (searchControl.programState == StateGameAnalysis && settings.timeControlMode == TimePerMove &&
               elapsedMs() > moveTimeLimit) {
      searchControl.abortFlag = 1;
    }
    if (searchControl.abortFlag) break;
    if (forcedMoveFound && d > 5) {
      // Permanent analysis goes on whatever the position forces.
      if (searchControl.programState != StatePermanentAnalysis) break;
      forcedMoveFound = 0;
    }
    // The library's answer is final; a mate score lies beyond the library's
    // band and was judged above.
    if (endgameLibrary.dllForthEntry != nullptr && isLibraryScore(s) && !isMateScore(s)) break;
    if (searchControl.programState == StateComputerMove && clockGame() && elapsedMs() > 2 * timeBudget / 3) break;
  }
  shortest.restoreOver(lastSearchScore);
}

}  // namespace cc
