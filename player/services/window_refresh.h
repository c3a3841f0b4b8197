// What the engine and the commands refresh after a change. Each window puts
// its own refresh here while it is open and takes it away when it is
// destroyed, so a refresh never reaches a window that is gone and the engine
// never needs to know which windows exist.
#pragma once

#include <functional>

#include "cc_engine/engine_host.h"

namespace zm {

enum class RefreshTarget {
  Board,  // the board canvas; it skips the repaint while a piece is held
  MoveList,
  Comments,
  EvaluationGraph,
  Thinking,
  Clocks,
  GameStatus,
  ComputedMoves,  // the board draws the arrows of the engine's moves again
};
inline constexpr int kRefreshTargetCount = 8;

using RefreshHandler = std::function<void()>;

// An empty handler forgets the target's window.
void setRefreshHandler(RefreshTarget target, RefreshHandler handler);
bool hasRefreshHandler(RefreshTarget target);

// Refreshes one target when its window is open.
void refreshTarget(RefreshTarget target);

// After every game-level change: the move list, the comments and the graph.
void refreshMoveWindows();
void refreshBoard();

// The thinking window empties one of its logs when a search starts.
using ThinkingLogClearer = std::function<void(cc::ThinkingLog which)>;
void setThinkingLogClearer(ThinkingLogClearer clearer);
void clearThinkingLog(cc::ThinkingLog which);

}  // namespace zm
