// The running search's state: its mode, the reason and flag by which a
// command stops it, its node counters, time limits and time control.
// Everything lives on the one interface thread; the programs read it through
// search_view.h.
#pragma once

#include <cstdint>

#include "cc_engine/search/search_values.h"

namespace cc {

// What the program and the running search tell each other: the program reads
// whether a search runs and in which mode, and a command that must stop it
// sets the reason and the flag that every node reads.
struct SearchControl {
  ProgramState programState = StateIdle;
  // Read by the finish steps once the search has unwound.
  StopReason stopReason = StopNone;
  // Non-zero makes every search node return at once; while it is set nothing
  // is stored in the hash or learning tables and no iteration result is kept.
  std::uint32_t abortFlag = 0;
  std::uint32_t nodePollStep = kDefaultNodePollStep;
};
extern SearchControl searchControl;

// Lowers abortFlag unless a command's stop request is pending: that request
// must stop the search and reach the step that ends it.
inline void clearAbortUnlessRequested() {
  if (searchControl.stopReason == StopNone) searchControl.abortFlag = 0;
}

// Node counters of the running search (kNodeWrap).
extern std::uint32_t nodeCount;
extern std::uint32_t nodeWrapCount;
extern std::uint32_t nodePollMark;

// Limits of the running search, in milliseconds of the host's tick count.
extern std::uint32_t searchStartTick;
extern std::uint32_t timeBudget;
extern std::uint32_t moveTimeLimit;  // the working copy of msPerMove

// The settings the program hands to the search through the engine's
// options: its time control and level, and how freely it prunes. They are
// set between searches and read by every search; a fixture keeps them whole.
struct SearchSettings {
  TimeControlMode timeControlMode = TimePerMove;
  std::int32_t searchLevel = 4;  // depth of the fixed-depth mode, -2..12 or 127
  std::uint32_t msPerMove = 2000;
  // The "ExactTime" setting: never extend the time per move.
  std::uint32_t exactTime = 0;
  // The "UseSelection" setting: reduce late quiet moves.
  std::uint32_t selectiveSearch = 1;
};
extern SearchSettings searchSettings;

}  // namespace cc
