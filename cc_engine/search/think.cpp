#include "cc_engine/search/think.h"

#include <algorithm>
#include <cstring>

#include "cc_engine/engine_host.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/keys/search_state.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/time_poll.h"
#include "cc_engine/search/weak_levels.h"

namespace cc {

std::uint32_t ponderEnabled = 0;
PlyRecord gameRecordBackup[kGamePlies];
PlyRecord savedGameRecord[kGamePlies];

namespace {

// A budget no search reaches: the search ends by depth or by a command.
constexpr std::uint32_t kUnlimited = 1000000000;
// Pondering and permanent analysis run until the user acts.
constexpr std::uint32_t kNoMoveTimeLimit = 4000000000u;
constexpr std::uint32_t kHintMs = 1000;
constexpr std::int32_t kHintLastDepth = 119;
// The ponder search at a fixed depth keeps deepening until the move comes.
constexpr std::int32_t kPonderFixedDepthLevel = 128;

bool usesGameClock(std::uint32_t tc) { return tc == GameTime || tc == MovesPerPeriod; }

void becomeIdle() {
  programState = kIdle;
  host().setCursor(Cursor::Arrow);
  host().updateToolbars();
}

bool isPlayableRootMove(Move m) {
  if (m == 0 || m == kNoMoveChosen || !makeMove(m, checkerOfSideToMove())) return false;
  unmakeMove();
  return true;
}

// A search stopped before its first root move, or run at a level that chooses
// nothing, still has a move to play when the position has one: the best of
// the scored list. Only a position without a legal move is a lost game.
void fallBackToBestRootMove() {
  if (bestMove != 0 && bestMove != kNoMoveChosen) return;
  orderRootMoves();
  for (int i = 0; i < rootMoveCount; ++i) {
    if (rootMoves[i].score == kUnsearchedScore) continue;
    if (isPlayableRootMove(rootMoves[i].move)) {
      bestMove = rootMoves[i].move;
      return;
    }
  }
}

}  // namespace

std::uint32_t thinkTimeBudget(std::uint32_t mode, std::int32_t& level) {
  const std::uint32_t tc = timeControlMode;
  if (mode == ThinkPonder && tc == FixedDepth) level = kPonderFixedDepthLevel;
  const bool fromClock =
      mode == ThinkPonder || ((mode == ThinkComputerMove || mode == ThinkGameAnalysis) && usesGameClock(tc));
  if (!fromClock || tc == FixedDepth) return tc == FixedDepth ? kUnlimited : msPerMove;

  const std::uint32_t r = gameClock.displayedTime(static_cast<int>(sideToMove));
  const std::uint32_t p = ponderEnabled ? 1 : 0;
  std::uint32_t budget;
  if (tc == MovesPerPeriod) {
    // Unsigned on purpose: a count gone negative reads as a long period.
    const std::uint32_t m = (static_cast<std::uint32_t>(gameClock.pliesLeft) + 1) / 2;
    budget = m <= 30 ? r / (m + 1) : r / 28;
  } else {
    // Time saved by pondering is spent on the own moves.
    budget = r * p / 40 + r / 26;
  }
  // The middle game decides most games: it gets a larger share.
  if (gamePly >= 31 && gamePly <= 60) budget = r / 22 + 3 * p;
  return budget;
}

void think(std::uint32_t mode, Move excluded) {
  // Nothing to ponder on: not even the busy state is shown.
  if (mode == ThinkPonder && ponderMove == 0) return;

  iterationDepth = 1;
  initEvaluation();

  // A request left over from an earlier search must not stop this one, and
  // one posted from now on must survive until the search has unwound.
  stopReason = StopNone;
  abortFlag = 0;
  nodeCount = 0;
  programState = mode;
  host().setCursor(mode == ThinkComputerMove ? Cursor::Wait : Cursor::Arrow);
  host().updateToolbars();

  if (timeControlMode == TimePerMove || usesGameClock(timeControlMode)) searchLevel = 127;
  const bool ownMove = mode == ThinkComputerMove || mode == ThinkGameAnalysis;
  host().clearThinkingLog(ownMove ? ThinkingLog::Upper : ThinkingLog::Lower);
  moveTimeLimit = msPerMove;

  std::int32_t level = searchLevel;
  timeExtensionCount = 0;
  prepareSearch(excluded);
  checkTime();

  // The user may have played or taken back meanwhile.
  if (mode == ThinkPonder && ponderMove == 0) {
    becomeIdle();
    return;
  }
  if (mode == ThinkPonder || mode == ThinkPermanentAnalysis) moveTimeLimit = kNoMoveTimeLimit;

  std::memcpy(gameRecordBackup, gameRecord, sizeof gameRecordBackup);
  timeBudget = thinkTimeBudget(mode, level);

  chooseWeakMove(level);
  if (level >= 1) iterativeDeepening(level);
  fallBackToBestRootMove();

  if (stopReason == StopExit) {
    host().closeProgram();
    return;
  }
  becomeIdle();
}

void thinkForHint() {
  if (programState != kIdle) return;
  const std::uint32_t savedTimeControl = timeControlMode;
  stopReason = StopNone;
  abortFlag = 0;
  initEvaluation();
  const std::int32_t kept = std::clamp(gameLength, 0, kGamePlies);
  std::copy(gameRecord, gameRecord + kept, savedGameRecord);
  ponderMove = 0;

  programState = kHintState;
  timeControlMode = TimePerMove;
  prepareSearch(0);
  bestMove = kNoMoveChosen;
  moveTimeLimit = kHintMs;
  searchStartTick = host().tickCount();
  for (std::int32_t d = 1; d <= kHintLastDepth; ++d) {
    iterationDepth = d;
    followPv = d > 1;
    const std::int32_t s = searchRoot(-MATE_SCORE, MATE_SCORE, d * kOnePly);
    if (abortFlag) break;
    logIteration(kLogIterationEnd, d);
    seedPickersFromLine();
    // A mate or no move at all: deeper searches cannot change the answer.
    if (isMateScore(s)) break;
  }
  if (isPlayableRootMove(bestMove)) ponderMove = bestMove;

  clearAbortUnlessRequested();
  programState = kIdle;
  timeControlMode = savedTimeControl;
  std::copy(savedGameRecord, savedGameRecord + kept, gameRecord);
}

}  // namespace cc
