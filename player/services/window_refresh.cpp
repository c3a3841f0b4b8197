/*
 * Keeps one callable slot per refresh target and a separate one for clearing a thinking log, and
 * calls whatever a slot holds at that moment. An empty slot turns the call into nothing, so
 * callers need not test first.
 */
#include "player/services/window_refresh.h"

#include <array>
#include <utility>


namespace zm {

namespace {

std::array<RefreshHandler, kRefreshTargetCount>& handlers() {
  static std::array<RefreshHandler, kRefreshTargetCount> table;
  return table;
}

// The enumerator is the index, so kRefreshTargetCount must grow with the enum: ComputedMoves is 7,
// the last of 8 slots.
RefreshHandler& handlerOf(RefreshTarget target) {
  return handlers()[static_cast<std::size_t>(target)];
}

ThinkingLogClearer& thinkingLogClearer() {
  static ThinkingLogClearer clearer;
  return clearer;
}

}  // namespace

void setRefreshHandler(RefreshTarget target, RefreshHandler handler) {
  handlerOf(target) = std::move(handler);
}

bool hasRefreshHandler(RefreshTarget target) { return static_cast<bool>(handlerOf(target)); }

void refreshTarget(RefreshTarget target) {
  // A copy: the handler may close its window, which clears the slot.
  if (const RefreshHandler handler = handlerOf(target)) handler();
}

void refreshMoveWindows() {
  refreshTarget(RefreshTarget::MoveList);
  refreshTarget(RefreshTarget::Comments);
  refreshTarget(RefreshTarget::EvaluationGraph);
}

void refreshBoard() { refreshTarget(RefreshTarget::Board); }

void setThinkingLogClearer(ThinkingLogClearer clearer) { thinkingLogClearer() = std::move(clearer); }

void clearThinkingLog(cc::ThinkingLog which) {
  // Called through a copy, so the slot may be replaced while the clearer runs.
  if (const ThinkingLogClearer clearer = thinkingLogClearer()) clearer(which);
}

}  // namespace zm
