/*
 * Runs the session's commands on the one shared database object and turns its numeric results into
 * the codes callers read. Opening checks the file first and then sets the path; marking, purging
 * and resetting are refused unless a database is open. Storing and importing skip that test and
 * recompute the open flag from the path afterwards.
 */
#include "cc_engine/game/database_session.h"

#include <fstream>
#include <system_error>

#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/game_header.h"

namespace cc {

namespace {

namespace fs = std::filesystem;

// Set by openDatabase and recomputed after a store or an import; a path alone does not make
// databaseOpen true.
bool fileOpen = false;

}  // namespace

DatabaseStatus databaseInUse() { return database.status(); }

bool acceptableDatabaseFile(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Asked before ec, because fs::status may set ec for a missing file too, and such a file is
  // acceptable.
  if (status.type() == fs::file_type::not_found) return true;
  if (ec || !fs::is_regular_file(status)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // An empty file takes the header with the first game; one cut inside the
  // magic is a damaged database, opened so that the damage is shown.
  unsigned char magic[4] = {};
  // A short read is expected here: gcount gives the bytes really present, and with none the loop
  // below accepts the file.
  const auto got = static_cast<std::size_t>(in.read(reinterpret_cast<char*>(magic), sizeof magic).gcount());
  // Compared low byte first: byte 1 of the file must equal bits 8 to 15 of the magic.
  bool magicRight = true;
  for (std::size_t i = 0; i < got; ++i)
    magicRight = magicRight && magic[i] == static_cast<unsigned char>(kDatabaseMagic >> (8 * i));
  if (magicRight) return true;
  // A database whose header was changed still shows the games it holds.
  CDatabase probe;
  // The scan runs on a local object, so `database` is not given the path of a file that may yet be
  // refused.
  probe.setDatabasePath(path);
  probe.scanDatabase();
  return probe.condition() != DatabaseCondition::NotADatabase && probe.condition() != DatabaseCondition::Unreadable;
}

bool openDatabase(const fs::path& path) {
  if (!acceptableDatabaseFile(path)) {
    // A refused file also closes the database that was in use until now.
    closeDatabase();
    return false;
  }
  newDatabasePath = path;
  database.setDatabasePath(path);
  fileOpen = true;
  return true;
}

void closeDatabase() {
  newDatabasePath.clear();
  database.setDatabasePath(fs::path());
  database.index.clear();
  fileOpen = false;
}

bool databaseOpen() { return fileOpen && !database.databasePath.empty(); }

void listDatabase(const DatabaseRowVisitor& visit) {
  if (databaseOpen()) database.visitDatabaseGames(visit);
}

DatabaseStoreCode storeCurrentGame() {
  // A copy: the header is encoded while the game may go on changing.
  const GameHeader header = gameHeader;
  const auto code = static_cast<DatabaseStoreCode>(database.appendGameToDatabase(header));
  // A stored game may have created the file, or gone to the default one.
  fileOpen = !database.databasePath.empty();
  return code;
}

DatabaseChangeCode confirmListedGame(std::int32_t number) {
  return static_cast<DatabaseChangeCode>(database.confirmListedGame(number));
}

DatabaseChangeCode loadGameFromDatabase(std::int32_t number) {
  const DatabaseChangeCode listed = confirmListedGame(number);
  // A list that was read again is reported as such, since `number` may now stand for another game.
  if (listed != kChangeDone) return listed;
  GameHeader header{};
  std::uint32_t moves = 0;
  // The call needs somewhere to put the header and move count, but both are dropped here; only
  // success is passed on.
  return database.loadDatabaseGame(number, header, moves, 1) != 0 ? kChangeDone : kChangeFailed;
}

DatabaseChangeCode previewListedGame(std::int32_t number, DatabasePreview& preview) {
  const DatabaseChangeCode listed = confirmListedGame(number);
  if (listed != kChangeDone) return listed;
  return database.loadDatabasePreview(number, preview) != 0 ? kChangeDone : kChangeFailed;
}

void chooseDatabaseGame(std::int32_t number) { database.currentGame = number; }

bool previewGameFromDatabase(std::int32_t number, DatabasePreview& preview) {
  return database.loadDatabasePreview(number, preview) != 0;
}

DatabaseChangeCode markDatabaseGame(std::int32_t number, bool deleted) {
  if (!databaseOpen()) return kChangeFailed;
  return static_cast<DatabaseChangeCode>(deleted ? database.deleteDatabaseGame(number)
                                                 : database.undeleteDatabaseGame(number));
}

DatabaseChangeCode purgeDatabaseInUse() {
  return databaseOpen() ? static_cast<DatabaseChangeCode>(database.purgeDatabase()) : kChangeFailed;
}

DatabaseChangeCode resetDatabaseInUse() {
  return databaseOpen() ? static_cast<DatabaseChangeCode>(database.createDatabase()) : kChangeFailed;
}

ImportResult importIntoDatabase(std::span<const fs::path> files, const ImportProgress& progress) {
  const ImportResult result = importGameFiles(files, progress);
  fileOpen = !database.databasePath.empty();
  return result;
}

}  // namespace cc
