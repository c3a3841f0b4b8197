// Games in the XML form: <game><movelist><main><move>h2e2</move>... with each
// move as from-square and to-square ("h2e2"). Read only; no header is kept.
#pragma once

#include <cstdint>
#include <filesystem>

#include "cc_engine/records/text_file.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace cc {

// Replaces the current game by the file's moves. A file that cannot be
// loaded or is no well-formed XML (TextReadCannotOpen) leaves the game alone.
TextReadResult loadXmlGame(const std::filesystem::path& path, std::uint32_t full);

// A new game of mode `full` with the document's moves, standing at its last
// move. An empty or malformed move element, or a move the position refuses,
// ends the game before it (TextReadRefusedMove, logged).
TextReadResult readXmlGame(std::uint32_t full, const tinyxml2::XMLDocument& document);

}  // namespace cc
