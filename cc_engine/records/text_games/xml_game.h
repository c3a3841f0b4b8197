// Games in the XML form: <game><movelist><main><move>h2e2</move>... with each
// move as from-square and to-square ("h2e2"). Read only; no header is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "cc_engine/records/text_games/text_file.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace cc {

// The largest file read. A game of the longest the record holds, each move
// with a long comment, fits many times over; the whole document is parsed
// into a tree several times its size, so a bigger file is refused unread.
constexpr std::size_t kXmlFileBytes = 1 << 20;

// Replaces the current game by the file's moves. A file that cannot be
// loaded or is no well-formed XML (TextReadCannotOpen), and one far bigger
// than any game (TextReadTooLarge), leave the game alone.
TextReadResult loadXmlGame(const std::filesystem::path& path, std::uint32_t full);

// A new game of mode `full` with the document's moves, standing at its last
// move. An empty or malformed move element, or a move the position refuses,
// ends the game before it (TextReadRefusedMove, logged).
TextReadResult readXmlGame(std::uint32_t full, const tinyxml2::XMLDocument& document);

}  // namespace cc
