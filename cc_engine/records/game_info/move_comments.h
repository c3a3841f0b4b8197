// One comment and one move mark per ply of the game; entry 0 holds the comment
// on the whole game. The table owns the text buffers: only the functions below
// allocate, write or free them, while readers and the user interface write `mark`.
#pragma once

#include <cstdint>

#include "cc_engine/records/game_info/move_comment_type.h"

namespace cc {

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

}  // namespace cc
