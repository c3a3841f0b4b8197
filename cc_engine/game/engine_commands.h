// Commands a program gives the engine besides its options: a search stopped,
// the user's move handed over, the search's state reset, the language set.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"
#include "cc_engine/search/search_values.h"

namespace cc {

// Every search node returns at once until the stop is cancelled or the next
// search starts; nothing the stopped search found is stored. With a reason,
// the step after the search reads why it was stopped. A program state no
// search of the engine runs in (above the hint state) falls back to idle. A
// stop to take back or replay moves drops the move the engine ponders on.
void stopSearch();
void stopSearch(StopReason reason);
// The stop and its reason are both dropped.
void cancelStop();

// Nodes between two polls of the clock and the host's events: the board
// input polls more often while the user holds a piece.
void setNodePollStep(std::uint32_t nodes);

// The user's move, made while a ponder search or the permanent analysis
// runs; the step after the search plays it.
void handUserMove(Move move);

// The search log has been shown as it stands.
void markIterationLogShown();

// The interface's language: the engine names openings in it.
void setLanguage(std::uint32_t language);

}  // namespace cc
