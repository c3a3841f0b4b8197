/*
 * Counts resident pages by asking mincore about the whole pages that cover a range.
 */
#include "tests/support/resident_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace cc::test {

std::size_t residentPages(const void* start, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // mincore refuses an address that is not on a page boundary.
  const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
  // With 4096-byte pages, 0x1000 bytes from 0x1010 give first 0x1000 and end 0x2010, which touch 2
  // pages.
  const std::size_t pages = (end - first + page - 1) / page;
  std::vector<unsigned char> in(pages);
  if (::mincore(reinterpret_cast<void*>(first), end - first, in.data()) != 0) return pages;
  std::size_t count = 0;
  for (const unsigned char flags : in) count += flags & 1;
  return count;
}

}  // namespace cc::test
