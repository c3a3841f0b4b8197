// The size of the text buffer behind a move comment, as the allocator holds
// it: the table gives buffers of 1024·k + 1 bytes, and the allocator hands
// out at most a few bytes more than it was asked for (fewer than 1024 for
// the comments of the tests).
#pragma once

#include <malloc.h>

#include <cstdint>

#include "cc_engine/records/game_info/move_comments.h"

namespace cc::test {

// 0 when the entry has no buffer; plies outside the table have none.
inline std::uint32_t commentBufferSize(int ply) {
  if (ply < 0 || ply >= kCommentPlies || moveComments[ply].text == nullptr) return 0;
  const std::size_t usable = ::malloc_usable_size(const_cast<char*>(moveComments[ply].text));
  return static_cast<std::uint32_t>((usable - 1) / 1024 * 1024 + 1);
}

}  // namespace cc::test
