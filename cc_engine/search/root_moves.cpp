#include <cstdint>
#include <cstring>
#include <utility>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

RootMove rootMoves[kMaxRootMoves];
std::int32_t rootMoveCount = 0;

void buildRootMoves(Move excluded) {
  std::memset(rootMoves, 0, sizeof rootMoves);
  generateAllMoves();
  const MovePicker& picker = movePicker[searchPly];
  rootMoveCount = picker.moveCount < kMaxRootMoves ? picker.moveCount : kMaxRootMoves;
  for (int i = 0; i < rootMoveCount; ++i) {
    const Move m = picker.moves[i].move;
    rootMoves[i].move = m == excluded ? 0 : m;
  }
}

void scoreRootMoves() {
  PlyRecord& root = plyRecordBase[searchPly];
  root.extension = root.reduction = 0;
  root.checker = root.captured = 0;
  root.threatFlag = 0;
  // The first scoring is a sorting aid; the library waits for the real search.
  const std::uint32_t savedLibrary = endgameLibrary.useEndgameLibrary;
  endgameLibrary.useEndgameLibrary = 0;
  quiescenceStartPly = 1;
  const PieceIndex checker = checkerOfSideToMove();
  // Every move is scored, so a stop lets each search run whole; but the clock
  // never stops this first scoring, so a stop seen here came from a command
  // (ponder switched off, stop the analysis) and must reach the deepening.
  std::uint32_t stopSeen = 0;
  for (int i = 0; i < rootMoveCount; ++i) {
    RootMove& r = rootMoves[i];
    r.score = 0;
    r.seeValue = 0;
    if (r.move == 0) continue;
    if (!makeMove(r.move, checker)) {
      r.score = kUnsearchedScore;
      continue;
    }
    r.pv[0] = 0;
    stopSeen |= searchControl.abortFlag;
    clearAbortUnlessRequested();
    // The lowest fixed level plays on the captures alone.
    const bool capturesOnly = searchSettings.timeControlMode == FixedDepth && searchSettings.searchLevel == 1;
    r.score = capturesOnly ? -quiesce(-MATE_SCORE, MATE_SCORE) : -alphaBeta(-MATE_SCORE, MATE_SCORE, kOnePly, 0);
    r.givesNoCheck = checkerOfSideToMove() == 0 ? 1 : 0;
    unmakeMove();
  }
  endgameLibrary.useEndgameLibrary = savedLibrary;
  if (stopSeen) searchControl.abortFlag = 1;
}

namespace {

// Strict: a before b. Entries that tie keep the order the last search left
// them in.
bool goesBefore(const RootMove& a, const RootMove& b) {
  if (a.scoreDepth != b.scoreDepth) return a.scoreDepth > b.scoreDepth;
  const std::int64_t sa = std::int64_t{a.score} + 25 * a.givesNoCheck;
  const std::int64_t sb = std::int64_t{b.score} + 25 * b.givesNoCheck;
  if (sa != sb) return sa > sb;
  const std::int64_t ea = std::int64_t{a.seeValue} + 25 * a.givesNoCheck;
  const std::int64_t eb = std::int64_t{b.seeValue} + 25 * b.givesNoCheck;
  return ea > eb;
}

}  // namespace

void orderRootMoves() {
  int front = 0;
  int leaders = 0;
  for (int k = iterationCount - 1; k >= 0 && leaders < 3; --k) {
    const IterationRecord& rec = iterationLog[k];
    if (rec.kind == kLogFailLow || rec.kind == kLogIterationEnd || rec.pvLength <= 0) continue;
    ++leaders;
    for (int i = front; i < rootMoveCount; ++i) {
      if (rootMoves[i].move != 0 && rootMoves[i].move == rec.pv[0]) {
        std::swap(rootMoves[i], rootMoves[front]);
        ++front;
        break;
      }
    }
  }
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = front; i + 1 < rootMoveCount; ++i) {
      if (goesBefore(rootMoves[i + 1], rootMoves[i])) {
        std::swap(rootMoves[i], rootMoves[i + 1]);
        swapped = true;
      }
    }
  }
}

int hasLegalRootMove() {
  const PieceIndex checker = checkerOfSideToMove();
  for (int i = 0; i < rootMoveCount; ++i) {
    if (rootMoves[i].move == 0 || !makeMove(rootMoves[i].move, checker)) continue;
    unmakeMove();
    return 1;
  }
  return 0;
}

}  // namespace cc
