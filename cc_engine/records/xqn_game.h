// Games in XQN text: PGN-like tag lines, then one numbered move pair a line,
// in coordinates ("h2-e2", ranks from 0 or from 1) or in Chinese (GBK, or a
// UTF-8 file). Read only.
#pragma once

#include <cstdint>
#include <filesystem>

#include "cc_engine/records/text_file.h"

namespace cc {

// Replaces the current game by the file's: players (in pinyin when the name
// table knows them), date, result and moves, standing at the last move. A
// file that cannot be opened or decoded leaves the game alone. A move the
// position refuses ends the game before it (TextReadRefusedMove, logged).
TextReadResult readXqnGame(const std::filesystem::path& path, std::uint32_t full);

}  // namespace cc
