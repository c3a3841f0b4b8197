// Game files in WXF text: keyword lines for the header, an optional FEN line,
// then numbered moves between "START{" and "}END" with marks and comments.
// The same reader takes the "wxf", "ccf" and "axf" files and the web pages
// that carry such text, with moves in letters or in Chinese (GBK, or UTF-8
// files). The writers save WXF or AXF, or the bare moves as coordinates.
#pragma once

#include <filesystem>
#include <string_view>

#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/text_games/text_file.h"

namespace cc {

// A file is read up to this many bytes; the rest is cut off. A comment keeps
// at most kTextCommentBytes (comment_text.h).
constexpr std::size_t kTextGameBytes = 39999;

// Replaces the current game by the file's (a new game of mode `full`, then
// the file's header, first position, moves and comments). A file that
// cannot be opened or decoded leaves the game as it was. The moves are read
// as movetext_read.h says: the file's moves in order, each for the side that
// makes it there. A move that the position refuses is logged, and the moves
// after it are passed over up to a number that shows the game's place again
// (TextReadRefusedMove); numbering that shows another place stops the
// reading, logged. A remark in braces runs to its "}" over lines; one that no
// later line closes before the end mark ends with its own line, and the log
// says so. A file longer than the bytes read is logged as cut after the last
// move read, one without its end mark as perhaps cut short. The game stands
// at its last move.
TextReadResult readTextGame(const std::filesystem::path& path, std::uint32_t full);

// Where a text starts: with the header of a file of its own, or already
// among the moves (the movetext of a PGN file, which has no end mark).
enum class TextSection { Header, Moves };

// Reads `text` into the game that a new game has just emptied; `lastMove`
// receives the file's number of the last move read.
TextReadResult parseTextGame(std::string_view text, TextSection from = TextSection::Header,
                             int* lastMove = nullptr);

// Writes the current game as WXF (axf 0) or AXF (axf 1); 0 when written,
// 1 when the file cannot be created or written. The game is left at its ply.
// Like every writer here it replaces the file whole (platform/replace_file.h):
// a failure leaves the old file as it was, and lastReplaceError() says why.
int writeWxfGame(const std::filesystem::path& path, const GameHeader& header, int axf);

// Writes one line per move of the game ("h2e2"), nothing else; 0 when
// written, 1 when the file cannot be created or written.
int writeCoordText(const std::filesystem::path& path, const GameHeader& header);

// Reads what writeCoordText writes: one move a line from the start position
// (blank lines and blanks around a move are let pass). A line that is no move
// the position takes ends the game before it (TextReadRefusedMove, logged).
TextReadResult readCoordText(const std::filesystem::path& path, std::uint32_t full);
TextReadResult parseCoordText(std::string_view text);

}  // namespace cc
