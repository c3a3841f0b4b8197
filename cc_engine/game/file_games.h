// The games of one game file, for the commands that take each of them.
#pragma once

#include <filesystem>
#include <memory>

#include "cc_engine/records/open_game_result.h"

namespace cc {

class GameFileGames;

// The games of one game file, read once and opened one by one as
// openGameFromFile opens a file: a PGN file commonly holds many games one
// after another, a file of any other kind holds one.
class FileGames {
 public:
  explicit FileGames(const std::filesystem::path& path);
  ~FileGames();
  FileGames(const FileGames&) = delete;
  FileGames& operator=(const FileGames&) = delete;

  // At least 1: a file that cannot be read is one game, whose opening says why.
  int count() const;
  // Game `game` (0 for the first) replaces the current game; `full` as for
  // openGameFromFile.
  OpenGameResult open(int game, bool full) const;

 private:
  std::unique_ptr<const GameFileGames> games_;
};

}  // namespace cc
