// Games in PGN: tag pairs, then the moves either in WXF text (letters or
// Chinese) or, when a "Variant" tag is present, in algebraic form ("Ce2",
// "Rxe5", "Hbc2", pawns as "e4" or "ef4"). Read only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "cc_engine/position/types.h"
#include "cc_engine/records/text_games/text_file.h"

namespace cc {

// Replaces the current game by the file's, standing at its last move. A file
// that cannot be opened or decoded leaves the game alone. A set-up position
// the engine cannot play on gives a new game (TextReadBadPosition); both that
// and a refused move are logged (TextReadRefusedMove). Remarks in braces,
// ";" comments, variations, annotations and marks are passed over; a result
// ends the moves, and so do the next game's tags.
TextReadResult readPgnGame(const std::filesystem::path& path, std::uint32_t full);

// The text of a PGN file as readPgnGame reads it, for the games within it
// (pgn_file_games.h).
TextReadResult readPgnFileText(const std::filesystem::path& path, std::string& text);
// The game whose text begins `text` (the file's text from that game's start
// on) replaces the current game, as readPgnGame replaces it by a file's
// first game; `path` is the file it came from.
TextReadResult readPgnGameText(std::string_view text, const std::filesystem::path& path, std::uint32_t full);

// Plays the movetext `text` on the current game; `algebraic` picks the
// dialect. WXF movetext is read as the moves of a WXF file are
// (parseTextGame): after a refused move, reading goes on where the file's
// numbering shows the game's place again. In algebraic movetext a refused
// move ends the game before it. Both read the file's moves in order, each
// for the side that makes it (movetext_read.h). The game is left at its last
// move.
TextReadResult parsePgnMoves(std::string_view text, bool algebraic, int* lastMove = nullptr);

}  // namespace cc
