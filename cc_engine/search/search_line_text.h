// One line of the thinking window's log per iteration record: a new best
// line, a fail high or low, or the end of an iteration with its node count.
// The window prints the record's moves after it (pvToText).
#pragma once

#include <cstddef>

#include "cc_engine/search/root_search.h"

namespace cc {

constexpr std::size_t kSearchLineTextSize = 256;
// Overwritten by every formatSearchLine.
extern char searchLineText[kSearchLineTextSize];

void formatSearchLine(IterationRecord record);

}  // namespace cc
