// One comment and one move mark of a ply as a value, the marks, and the
// number of plies that carry one; entry 0 of the game's table holds the
// comment on the whole game.
#pragma once

#include <cstdint>
#include <span>

namespace cc {

enum MoveMark : std::uint8_t { MarkNone = 0, MarkBlunder, MarkMistake, MarkEven, MarkGood, MarkBrilliant };

// The text is read only: its buffer is the engine's, changed through the
// game record's commands.
struct MoveComment {
  MoveMark mark;
  const char* text;  // zero-terminated comment, or null
};

constexpr int kCommentPlies = 1230;  // one per ply of the game record

// Appends the mark's text ("??", "?", "=", "!", "!!") to the zero-terminated
// text held in `text`, as far as the buffer has room; other marks append nothing.
void appendMoveMark(std::span<char> text, int mark);

}  // namespace cc
