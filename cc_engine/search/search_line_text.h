// One line of the thinking window's log per iteration record: a new best
// line, a fail high or low, or the end of an iteration with its node count.
// The window prints the record's moves after it (pvToText).
#pragma once

#include <cstddef>

#include "cc_engine/search/iteration_record.h"

namespace cc {

constexpr std::size_t kSearchLineTextSize = 256;

// The text stays in one buffer, overwritten by the next call.
const char* formatSearchLine(IterationRecord record);

}  // namespace cc
