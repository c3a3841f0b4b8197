// Commands on the game record that the programs give between searches: where
// the stored game ends, its header, comments and marks, and its opening.
#pragma once

#include <cstdint>

#include "cc_engine/records/game_info/game_header_type.h"
#include "cc_engine/records/game_info/move_comment_type.h"

namespace cc {

// The stored game ends at the game's ply: the moves after it are dropped.
void endGameAtCurrentPly();

// The stored game reaches `ply` again when its moves are still stored (a ply
// past the game's length but within the record); otherwise nothing changes.
void extendGameTo(std::int32_t ply);

void setGameHeader(const GameHeader& header);
// One text field of the header (such as &GameHeader::event), cut to 127 bytes.
void setGameHeaderText(char (GameHeader::*field)[kHeaderTextSize], const char* text);
void setGameResult(GameResult result);

// The mark of the move that led to `ply`; a ply outside the comment table
// changes nothing.
void setMoveMark(std::int32_t ply, MoveMark mark);

// The comment of `ply` (entry 0: the comment on the whole game), keeping its
// mark; a ply outside the table changes nothing.
void setMoveCommentText(std::int32_t ply, const char* text);
// The comment and mark of `ply` dropped, or of every ply.
void clearMoveComment(std::int32_t ply);
void clearAllMoveComments();

// The opening of the game's position, when it is one, becomes the current
// opening. The working position's side to move may be a search's: the game's
// side is lent for the recognition.
void recogniseGameOpening();

}  // namespace cc
