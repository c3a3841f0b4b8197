// Databases and game files for the browser's tests, written by the program's
// own code into a folder of this test process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"

namespace zm::test {

// The standard start position with an empty game and header, red to move.
void startDatabaseTestGame();

// Game n of a test database: seeded random moves (n % 7 * 3 plies), players
// from a short list with one Chinese name in GBK, result n % 4, round
// n % 12 + 1, event "Event " + n % 5 and a comment on the whole game.
void makeTestGame(int n);

// After a test: no database open or waiting to open, the engine idle and not
// asked to stop.
void forgetTestDatabase();

// A database of `games` such games; the database globals are left pointing
// at nothing.
void writeTestDatabase(const std::filesystem::path& path, int games);

using cc::test::fileBytes;

// A fresh folder under the temporary folder, removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zm::test
