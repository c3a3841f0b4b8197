// What the comment window shows and what its popup changes, without a window:
// the line of the move that led to the shown position, the move marks and
// the clearing of every comment.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/game_info/move_comment_type.h"


namespace zm {

// The move line of the position after `shownPly` plies of `plies` (the
// game's, from its first): "*" at the start, else the move's number, dots
// when black made it, its text in the user's notation and its mark. Bytes:
// GBK for the Chinese notations.
std::string commentMoveLine(std::span<const cc::PlyRecord> plies, int shownPly, std::uint32_t startSide,
                            int mark);

// The same for the game in progress at the shown ply, with that ply's mark.
std::string gameCommentMoveLine();

// The comment of the shown ply as stored (code-page bytes), empty when none.
std::string shownPlyComment();

// The marks popup: command 100 + mark sets that mark (100 clears it), 106
// clears every comment and mark.
inline constexpr int kMarkCommandBase = 100;
inline constexpr int kResetCommentsCommand = 106;
struct MarkItem {
  int command;
  const char* label;
};
inline constexpr std::array<MarkItem, 6> kMarkItems = {{
    {100, "\" \""}, {101, "??"}, {102, "?"}, {103, "="}, {104, "!"}, {105, "!!"},
}};

// A move carries a mark only once the game has moved.
bool markCommandEnabled();

// Gives the move that led to the shown position `mark` (0 none, 1 "??" .. 5
// "!!"); nothing at the game's start. Every window that shows marks is
// refreshed.
void setShownPlyMark(int mark);

// Clears the comment and the mark of every ply and the comment on the whole
// game, whichever ply is shown, and refreshes every window that shows them.
void resetAllComments();

}  // namespace zm
