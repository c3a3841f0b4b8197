// How many pages of a range of memory the process holds in RAM: a table that
// was never written holds none.
#pragma once

#include <cstddef>

namespace cc::test {

// Pages of [start, start + bytes) in memory now; the range is widened to
// whole pages. Returns the page count itself when the system cannot say.
std::size_t residentPages(const void* start, std::size_t bytes);

}  // namespace cc::test
