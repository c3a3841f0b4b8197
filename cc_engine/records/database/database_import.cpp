#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/open_game_file.h"

namespace cc {

namespace {

// The game in progress while the files are read through it: the import's
// games go to the database, and the player's game comes back as it was.
class GameKeptThroughImport {
 public:
  GameKeptThroughImport() : header_(gameHeader), opening_(currentOpening) {}
  ~GameKeptThroughImport() {
    game_.restore();
    gameHeader = header_;
    currentOpening = opening_;
    refreshGameBoard();
  }
  GameKeptThroughImport(const GameKeptThroughImport&) = delete;
  GameKeptThroughImport& operator=(const GameKeptThroughImport&) = delete;

 private:
  const KeptGame game_;
  const GameHeader header_;
  const std::uint32_t opening_;
};

}  // namespace

ImportResult importGameFiles(std::span<const std::filesystem::path> files, const ImportProgress& progress) {
  const GameKeptThroughImport kept;
  ImportResult result;
  result.filesFound = static_cast<int>(files.size());
  // The file stays open from one game to the next, and the index follows
  // each one stored: the file is neither reopened nor walked again per game.
  for (const std::filesystem::path& file : files) {
    // Each game is read as the load command reads it and stored as the
    // current game then stands; a file of several games (PGN) gives each.
    const GameFileGames games(file);
    bool refused = false;
    for (int game = 0; game < games.count() && !refused; ++game) {
      if (games.open(game, 0) != OpenGameLoaded) continue;
      const GameHeader header = gameHeader;
      const int stored = database.appendGameToDatabase(header);
      if (stored == kStored) {
        ++result.gamesStored;
      } else {
        if (result.storeFailure == 0) result.storeFailure = stored;
        // Only a game too long for a record is this game's fault; any other
        // refusal would refuse every game after it.
        refused = stored != kStoreTooLong;
      }
    }
    if (refused) {
      ++result.filesDone;
      if (progress) progress(result.filesDone, result.filesFound);
      break;
    }
    ++result.filesDone;
    if (progress && !progress(result.filesDone, result.filesFound)) break;
  }
  return result;
}

}  // namespace cc
