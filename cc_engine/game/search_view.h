// What the programs read of the running search: its state and stop reason,
// the move pondered on, the move chosen and its expected answer, its
// progress and node counts, its time limits and time control, and the
// iteration log. Every field is const: the search changes only through the
// door's commands and its own steps.
#pragma once

#include <cstdint>
#include <span>

#include "cc_engine/position/types.h"
#include "cc_engine/search/iteration_record.h"
#include "cc_engine/search/search_values.h"

namespace cc {

struct SearchView {
  const ProgramState& state;
  const StopReason& stopReason;
  const Move& ponderMove;  // 0 = none
  // The line the search holds: the move it chose (kNoMoveChosen while none
  // is) and the answer it expects.
  const Move& bestMove;
  const Move& bestReply;
  // Progress: the iteration's depth in plies, the root move being searched.
  const std::int32_t& iterationDepth;
  const std::int32_t& rootMoveCount;
  const Move& currentRootMove;
  const std::uint32_t& currentRootIndex;
  // nodeWrapCount * kNodeWrap + nodeCount nodes so far.
  const std::uint32_t& nodeCount;
  const std::uint32_t& nodeWrapCount;
  // Milliseconds of the host's tick count.
  const std::uint32_t& startTick;
  const std::uint32_t& timeBudget;
  const TimeControlMode& timeControlMode;
  const std::int32_t& searchLevel;  // depth of the fixed-depth mode
  const std::uint32_t& msPerMove;
  std::span<const IterationRecord, kMaxIterationRecords> iterationLog;
  const std::int32_t& iterationCount;
  const std::uint32_t& iterationLogChanged;  // set whenever a record is added
};

const SearchView& searchView();

}  // namespace cc
