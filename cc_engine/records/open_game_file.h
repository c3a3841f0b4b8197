// Opening a game file of any format the program reads, chosen by the name's
// extension, for the load command, the start-up, the database import and the
// book builder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "cc_engine/records/open_game_result.h"

namespace cc {

// Replaces the current game by the file's; `full` is handed to the reader's
// new game. The path may arrive in double quotes, as from a command line. The
// extension is everything after the last dot, in any case, so a dot in a
// folder name with an extension-less file below it gives OpenGameNoReader.
// A file that cannot be read leaves the game as it was, and so do an empty
// file, an XML file too large to be a game, a text file with nothing of a
// game in it, a game whose first move is refused, and one whose position
// fails the board check (logged as "***** Invalid Board !"). A damaged file
// otherwise keeps the moves read before the damage, except an MXQ file that
// is no MXQ file, which leaves a new game. ".txt" is the coordinate text the
// save command writes.
OpenGameResult openGameFile(const std::filesystem::path& path, std::uint32_t full);

// The extensions openGameFile has a reader for, in lower case.
std::vector<std::string_view> readableExtensions();

}  // namespace cc
