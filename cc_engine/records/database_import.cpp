#include "cc_engine/records/game_database.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/open_game_file.h"

namespace cc {

ImportResult importGameFiles(std::span<const std::filesystem::path> files, const ImportProgress& progress) {
  ImportResult result;
  result.filesFound = static_cast<int>(files.size());
  // The file stays open from one game to the next, and the index follows
  // each one stored: the file is neither reopened nor walked again per game.
  for (const std::filesystem::path& file : files) {
    // Each game is read as the load command reads it, so that the game just
    // read is the current game and stored as it stands.
    if (openGameFile(file, 0) == OpenGameLoaded) {
      const GameHeader header = gameHeader;
      const int stored = database.appendGameToDatabase(header);
      if (stored == kStored) {
        ++result.gamesStored;
      } else {
        if (result.storeFailure == 0) result.storeFailure = stored;
        // Only a game too long for a record is this game's fault; any other
        // refusal would refuse every game after it.
        if (stored != kStoreTooLong) {
          ++result.filesDone;
          if (progress) progress(result.filesDone, result.filesFound);
          break;
        }
      }
    }
    ++result.filesDone;
    if (progress && !progress(result.filesDone, result.filesFound)) break;
  }
  return result;
}

}  // namespace cc
