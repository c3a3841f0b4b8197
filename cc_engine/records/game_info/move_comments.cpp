#include "cc_engine/records/game_info/move_comments.h"

#include <cstring>
#include <new>

#include "cc_engine/engine_host.h"

namespace cc {

MoveComment moveComments[kCommentPlies];
std::uint32_t moveCommentsInitialised;
std::uint32_t moveCommentsAllocated;

namespace {

// The writable buffer behind each entry's text, which the entry only reads.
struct CommentBuffer {
  char* bytes;
  std::uint32_t capacity;  // 0 when there is none
};
CommentBuffer commentBuffers[kCommentPlies];

void clearEntry(int ply) {
  delete[] commentBuffers[ply].bytes;
  commentBuffers[ply] = CommentBuffer{};
  moveComments[ply] = MoveComment{};
}

// Marks are written without any buffer being allocated, so every clearing
// walks the whole table rather than only after an allocation: a new game must
// never inherit the marks of the last one.
void clearAll() {
  for (int ply = 0; ply < kCommentPlies; ++ply) clearEntry(ply);
}

}  // namespace

// The table is static, so it starts out empty; freeing on the first call as
// well keeps a comment stored before it from leaking.
void initMoveComments() {
  clearAll();
  moveCommentsInitialised = 1;
}

void freeMoveComments(int ply) {
  if (ply == -1)
    clearAll();
  else if (ply >= 0 && ply < kCommentPlies)
    clearEntry(ply);
}

void setMoveComment(int ply, const char* text) {
  if (ply < 0 || ply >= kCommentPlies) return;
  if (!text) text = "";
  CommentBuffer& c = commentBuffers[ply];
  const std::size_t len = std::strlen(text);
  if (len + 1 >= c.capacity) {
    delete[] c.bytes;
    c.bytes = nullptr;
    c.capacity = 0;
    moveComments[ply].text = nullptr;
    const std::size_t size = 1024 * (len / 1024) + 1025;
    char* buffer = size <= UINT32_MAX ? new (std::nothrow) char[size] : nullptr;
    if (!buffer) {
      appendLogLine("Out of memory: the move comment was not stored");
      return;
    }
    c.bytes = buffer;
    c.capacity = static_cast<std::uint32_t>(size);
    moveComments[ply].text = buffer;
  }
  std::memcpy(c.bytes, text, len + 1);
  moveCommentsAllocated = 1;
}

void appendMoveMark(std::span<char> text, int mark) {
  static constexpr const char* kMarkText[] = {"", "??", "?", "=", "!", "!!"};
  if (mark < MarkBlunder || mark > MarkBrilliant || text.empty()) return;
  const char* end = static_cast<const char*>(std::memchr(text.data(), '\0', text.size()));
  if (!end) return;  // not a terminated text: nothing safe to append to
  std::size_t len = static_cast<std::size_t>(end - text.data());
  for (const char* m = kMarkText[mark]; *m && len + 1 < text.size(); ++m) text[len++] = *m;
  text[len] = '\0';
}

}  // namespace cc
