#include "cc_engine/game/think.h"

#include <algorithm>
#include <cstring>

#include "cc_engine/engine_host.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/search/book_choice.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/time_poll.h"
#include "cc_engine/search/weak_levels.h"

namespace cc {

void becomeIdle() {
  searchControl.programState = StateIdle;
  host().setCursor(Cursor::Arrow);
  host().updateToolbars();
}

namespace {

// A budget no search reaches: the search ends by depth or by a command.
constexpr std::uint32_t kUnlimited = 1000000000;
// Pondering and permanent analysis run until the user acts.
constexpr std::uint32_t kNoMoveTimeLimit = 4000000000u;
constexpr std::uint32_t kHintMs = 1000;
constexpr std::int32_t kHintLastDepth = 119;
// The ponder search at a fixed depth keeps deepening until the move comes.
constexpr std::int32_t kPonderFixedDepthLevel = 128;
// Plies of the game in which a recent book move earns the larger budget.
constexpr std::int32_t kAfterBookFirstPly = 7, kAfterBookLastPly = 50;

bool usesGameClock(std::uint32_t tc) { return tc == GameTime || tc == MovesPerPeriod; }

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

// One of the engine's last three moves came from a book.
bool leftBookRecently() {
  if (gamePly < kAfterBookFirstPly || gamePly > kAfterBookLastPly) return false;
  for (int back = 2; back <= 6; back += 2)
    if (gameRecord[gamePly - back].byBook) return true;
  return false;
}

// ---- the searches asked for by the steps after a search -------------------
//
// A step after a search may start the next one (pondering after the engine's
// move, permanent analysis after every move, the engine's move after the
// user's). Run on the stack of the step that asks, a long game would nest one
// search in the other without end; instead the outermost think runs them in
// turn, in the order they would have run nested: what a step asks for runs
// before what earlier steps asked for.

struct SearchRequest {
  ThinkMode mode;
  Move excluded;
  bool onlyWhileAnalysing;  // skipped unless permanentAnalysis is on by then
  bool operator==(const SearchRequest&) const = default;
};

constexpr int kMaxAskedPerStep = 4;
constexpr int kMaxPendingSearches = 16;
SearchRequest asked[kMaxAskedPerStep];
int askedCount = 0;
SearchRequest pending[kMaxPendingSearches];  // a stack: the next one on top
int pendingCount = 0;
bool thinkRunning = false;

void ask(const SearchRequest& r) {
  if (askedCount < kMaxAskedPerStep) asked[askedCount++] = r;
}

void push(const SearchRequest& r) {
  // A second conditional analysis in a row would only find it already done.
  if (r.onlyWhileAnalysing && pendingCount > 0 && pending[pendingCount - 1] == r) return;
  if (pendingCount == kMaxPendingSearches) {
    // The oldest request is the least likely still to matter.
    std::copy(pending + 1, pending + pendingCount, pending);
    --pendingCount;
  }
  pending[pendingCount++] = r;
}

void pushAsked() {
  for (int i = askedCount - 1; i >= 0; --i) push(asked[i]);
  askedCount = 0;
}

// The book step of the engine's own move: true when a book move was played.
bool playFromBook(Move excluded) {
  restPlyCursorOnGame();
  const Move move = playableBookMove(excluded);
  if (move == 0) return false;
  clearPrincipalVariation();
  setSingleMoveLine(0, move);
  if (GameFlow* flow = installedGameFlow()) {
    flow->playBookMove(move);
    ask({ThinkPermanentAnalysis, 0, true});
  } else {
    becomeIdle();
  }
  return true;
}

// One search and the step after it. False when the program is closing: the
// game has been saved and nothing more may run.
bool searchAndFinish(ThinkMode mode, Move excluded) {
  // Nothing to ponder on: not even the busy state is shown.
  if (mode == ThinkPonder && ponderMove == 0) return true;

  iterationDepth = 1;
  initEvaluation();
  if (gamePly >= 1) gameRecord[gamePly - 1].byBook = 0;
  if (mode == ThinkComputerMove && playFromBook(excluded)) return true;

  // A request left over from an earlier search must not stop this one, and
  // one posted from now on must survive until the search has unwound.
  searchControl.stopReason = StopNone;
  searchControl.abortFlag = 0;
  nodeCount = 0;
  searchControl.programState = stateOf(mode);
  host().setCursor(mode == ThinkComputerMove ? Cursor::Wait : Cursor::Arrow);
  host().updateToolbars();

  SearchSettings& settings = searchSettings;
  if (settings.timeControlMode == TimePerMove || usesGameClock(settings.timeControlMode)) settings.searchLevel = 127;
  const bool ownMove = mode == ThinkComputerMove || mode == ThinkGameAnalysis;
  host().clearThinkingLog(ownMove ? ThinkingLog::Upper : ThinkingLog::Lower);
  moveTimeLimit = settings.msPerMove;

  std::int32_t level = settings.searchLevel;
  timeExtensionCount = 0;
  // Before the root moves are scored: that writes the search's plies over
  // the game's stored continuation.
  std::memcpy(gameRecordBackup, gameRecord, sizeof gameRecordBackup);
  prepareSearch(excluded);
  checkTime();

  // The user may have played or taken back meanwhile.
  if (mode == ThinkPonder && ponderMove == 0) {
    becomeIdle();
    return true;
  }
  if (mode == ThinkPonder || mode == ThinkPermanentAnalysis) moveTimeLimit = kNoMoveTimeLimit;

  timeBudget = thinkTimeBudget(mode, level, &timeExtensionCount);

  chooseWeakMove(level);
  if (level >= 1) iterativeDeepening(level);
  fallBackToBestRootMove();

  GameFlow* flow = installedGameFlow();
  if (searchControl.stopReason == StopExit) {
    if (flow) flow->saveBeforeExit(searchControl.programState);
    searchControl.programState = StateIdle;
    host().closeProgram();
    return false;
  }
  if (flow) flow->finishSearch(searchControl.programState, learningAllowed);
  else becomeIdle();
  return true;
}

}  // namespace

std::uint32_t thinkTimeBudget(ThinkMode mode, std::int32_t& level, std::int32_t* extensions) {
  if (extensions) *extensions = 0;
  const std::uint32_t tc = searchSettings.timeControlMode;
  if (mode == ThinkPonder && tc == FixedDepth) level = kPonderFixedDepthLevel;
  const bool fromClock =
      mode == ThinkPonder || ((mode == ThinkComputerMove || mode == ThinkGameAnalysis) && usesGameClock(tc));
  if (!fromClock || tc == FixedDepth) return tc == FixedDepth ? kUnlimited : searchSettings.msPerMove;

  const std::uint32_t r = gameClock.displayedTime(static_cast<int>(sideToMove));
  const std::uint32_t p = gameFlowOptions.ponderEnabled ? 1 : 0;
  std::uint32_t budget;
  if (tc == MovesPerPeriod) {
    // Unsigned on purpose: a count gone negative reads as a long period.
    const std::uint32_t m = (static_cast<std::uint32_t>(gameClock.pliesLeft) + 1) / 2;
    budget = m <= 30 ? r / (m + 1) : r / 28;
  } else {
    // Time saved by pondering is spent on the own moves.
    budget = r * p / 40 + r / 26;
  }
  if (leftBookRecently()) {
    // The first moves out of the book set the game's course: more time, and
    // fewer extensions on top of it.
    budget = r / 18 + 3 * p;
    if (extensions) *extensions = 2;
  } else if (gamePly >= 31 && gamePly <= 60) {
    // The middle game decides most games: it gets a larger share.
    budget = r / 22 + 3 * p;
  }
  return budget;
}

void think(ThinkMode mode, Move excluded) {
  if (thinkRunning) {
    ask({mode, excluded, false});
    return;
  }
  thinkRunning = true;
  askedCount = pendingCount = 0;
  SearchRequest next{mode, excluded, false};
  for (;;) {
    if (!next.onlyWhileAnalysing || gameFlowOptions.permanentAnalysis) {
      if (!searchAndFinish(next.mode, next.excluded)) {
        askedCount = pendingCount = 0;
        break;
      }
    }
    pushAsked();
    if (pendingCount == 0) break;
    next = pending[--pendingCount];
  }
  thinkRunning = false;
  // Every step ends idle but those that start a search; the last search's
  // step has run, so nothing may stay busy.
  if (searchControl.programState != StateIdle) becomeIdle();
}

void analyseAfterwardsIfOn() {
  if (thinkRunning) ask({ThinkPermanentAnalysis, 0, true});
  else if (gameFlowOptions.permanentAnalysis) think(ThinkPermanentAnalysis, 0);
}

void thinkForHint() {
  if (searchControl.programState != StateIdle) return;
  const TimeControlMode savedTimeControl = searchSettings.timeControlMode;
  searchControl.stopReason = StopNone;
  searchControl.abortFlag = 0;
  initEvaluation();
  const std::int32_t kept = std::clamp(gameLength, 0, kGamePlies);
  std::copy(gameRecord, gameRecord + kept, savedGameRecord);
  ponderMove = 0;

  // A position the books know is answered from them, at once.
  restPlyCursorOnGame();
  if (const Move book = playableBookMove(0)) {
    ponderMove = book;
    searchSettings.timeControlMode = savedTimeControl;
    // The trial wrote over the record of the stored move at this ply.
    std::copy(savedGameRecord, savedGameRecord + kept, gameRecord);
    return;
  }

  searchControl.programState = StateHint;
  searchSettings.timeControlMode = TimePerMove;
  prepareSearch(0);
  bestMove = kNoMoveChosen;
  moveTimeLimit = kHintMs;
  searchStartTick = host().tickCount();
  for (std::int32_t d = 1; d <= kHintLastDepth; ++d) {
    iterationDepth = d;
    followPv = d > 1;
    const std::int32_t s = searchRoot(-MATE_SCORE, MATE_SCORE, d * kOnePly);
    if (searchControl.abortFlag) break;
    logIteration(kLogIterationEnd, d);
    seedPickersFromLine();
    // A mate or no move at all: deeper searches cannot change the answer.
    if (isMateScore(s)) break;
  }
  if (isPlayableRootMove(bestMove)) ponderMove = bestMove;

  clearAbortUnlessRequested();
  searchControl.programState = StateIdle;
  searchSettings.timeControlMode = savedTimeControl;
  std::copy(savedGameRecord, savedGameRecord + kept, gameRecord);
  if (searchControl.stopReason == StopExit) {
    // Closed during the hint: the game is whole again and can be saved.
    if (GameFlow* flow = installedGameFlow()) flow->saveBeforeExit(StateIdle);
    host().closeProgram();
  }
}

}  // namespace cc
