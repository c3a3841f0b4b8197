// One comment and one move mark per ply of the game; entry 0 holds the comment
// on the whole game. The table owns the text buffers: only the functions below
// allocate or free them, while readers and the user interface write `mark`.
#pragma once

#include <cstdint>
#include <span>

namespace cc {

enum MoveMark : std::uint8_t { MarkNone = 0, MarkBlunder, MarkMistake, MarkEven, MarkGood, MarkBrilliant };

struct MoveComment {
  std::uint32_t capacity;  // bytes of the text buffer, 0 when there is none
  std::uint8_t mark;       // a MoveMark
  char* text;              // zero-terminated comment, or null
};

constexpr int kCommentPlies = 1230;  // one per ply of the game record

extern MoveComment moveComments[kCommentPlies];
extern std::uint32_t moveCommentsInitialised;
extern std::uint32_t moveCommentsAllocated;  // some buffer was ever allocated

// First call: an empty table. Later calls: every text freed, every mark cleared.
void initMoveComments();
// ply -1: every entry; 0..1229: that entry (text, capacity and mark). Other
// values change nothing.
void freeMoveComments(int ply);
// Copies `text` (null reads as empty) into the entry of `ply`, keeping its
// mark; plies outside 0..1229 are ignored.
void setMoveComment(int ply, const char* text);
// Appends the mark's text ("??", "?", "=", "!", "!!") to the zero-terminated
// text held in `text`, as far as the buffer has room; other marks append nothing.
void appendMoveMark(std::span<char> text, int mark);

}  // namespace cc
