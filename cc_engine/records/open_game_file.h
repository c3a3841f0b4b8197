// Opening a game file of any format the program reads, chosen by the name's
// extension, for the load command, the start-up, the database import and the
// book builder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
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

// The games of one game file, read once and opened one by one, for those that
// take every game of a file (the database import, the book builder) and for
// the load command, which opens the first and says how many there are. A PGN
// file commonly holds many games; a file of any other kind holds one, and so
// does one that cannot be read (opening it then says why).
class GameFileGames {
 public:
  explicit GameFileGames(const std::filesystem::path& path);

  int count() const { return static_cast<int>(starts_.size()); }
  // Game `game` (0 for the first) replaces the current game as openGameFile
  // replaces it by a file's.
  OpenGameResult open(int game, std::uint32_t full) const;

 private:
  std::filesystem::path path_;
  std::string text_;  // a PGN file's text, read once for all its games
  std::vector<std::size_t> starts_{0};
};

// The extensions openGameFile has a reader for, in lower case.
std::vector<std::string_view> readableExtensions();

}  // namespace cc
