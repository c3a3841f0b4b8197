// A game database may be any file the user picks in the browser. Whatever it
// holds, the index stays inside the file, every record is listed, previewed
// and loaded without harm, a record that loads stands on a sound position and
// stores back as the same game, and one that does not leaves a sound game. A
// file the walk does not read to its end is never written: neither a store
// nor a purge changes a byte of it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/search/hash_memory.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/scratch_folder.h"

using namespace cc;

namespace {

constexpr int kLoadsPerInput = 1;

// Loading a record starts a new game, which clears the hash tables: the
// smallest ones keep each run quick.
void setUpOnce() {
  static const bool ready = [] {
    fuzz::setUpEngineOnce();
    sizeHashTables(1);
    return true;
  }();
  (void)ready;
}

// Records in file order, each inside the file and read whole: one gzip
// member that fills it. Gaps only in a damaged file, where the walk went on
// past bytes that are no record.
void checkIndex(const CDatabase& db, const std::uint8_t* data, std::uintmax_t size) {
  std::uintmax_t next = kDatabaseHeaderSize;
  std::vector<std::uint8_t> encoded;
  for (const DatabaseIndexEntry& e : db.index) {
    if (e.offset < next || e.length < kRecordHeadSize) fuzz::fail("the index goes back or holds a short record");
    if (e.offset != next && db.condition() != DatabaseCondition::Damaged) fuzz::fail("a whole file's index leaves a gap");
    if (e.offset + e.length > size) fuzz::fail("the index runs past the end of the file");
    if (!inflateRecord({data + e.offset + kRecordHeadSize, e.length - kRecordHeadSize}, encoded))
      fuzz::fail("an indexed record does not read whole");
    next = e.offset + e.length;
  }
  if (db.condition() == DatabaseCondition::Whole && next != size && !db.index.empty())
    fuzz::fail("a whole file's index ends before the end");
  if (db.readableCount() > db.count()) fuzz::fail("more games read than records");
}

bool sameBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ifstream in(file, std::ios::binary);
  const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return now.size() == size && std::equal(now.begin(), now.end(), reinterpret_cast<const char*>(data));
}

void checkNothingWrittenBehindDamage(CDatabase& db, const std::filesystem::path& file, const std::uint8_t* data,
                                     std::size_t size) {
  switch (db.condition()) {
    case DatabaseCondition::Whole:
      if (db.damageOffset() != size) fuzz::fail("a whole file's walk ends before the end");
      return;
    case DatabaseCondition::Missing:
    case DatabaseCondition::Empty: return;
    case DatabaseCondition::Damaged:
      if (db.damageOffset() >= size) fuzz::fail("damage at or past the end of the file");
      break;
    default: break;
  }
  if (db.purgeDatabase() != 0) fuzz::fail("a file the walk could not finish was purged");
  newDatabasePath = file;
  const int stored = db.appendGameToDatabase(gameHeader);
  newDatabasePath.clear();
  if (stored == kStored) fuzz::fail("a game was stored into a file the walk could not finish");
  if (!sameBytes(file, data, size)) fuzz::fail("a file the walk could not finish was changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  setUpOnce();
  static const std::filesystem::path file = fuzz::scratchFolder("database") / "games.zvd";
  fuzz::writeNewFile(file, data, size);

  CDatabase db;
  db.setDatabasePath(file);
  db.scanDatabase();
  checkIndex(db, data, size);
  const std::vector<DatabaseListEntry> rows = db.listDatabaseGames();
  if (rows.size() != db.index.size()) fuzz::fail("the list and the index differ");
  checkIndex(db, data, size);
  std::int32_t readable = 0;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    readable += rows[n].readable ? 1 : 0;
    if (rows[n].deleted != ((db.index[n].flags & kDeletedFlag) != 0)) fuzz::fail("a row shows another flag");
  }
  if (readable != db.readableCount()) fuzz::fail("the count said is not the count of games that read");

  // Every record is decoded whole by its preview; only the first record is
  // loaded, since each load starts a new game, which costs more than all the
  // rest of the input.
  int loads = 0;
  for (std::int32_t n = 0; n < db.count(); ++n) {
    DatabasePreview preview;
    const int previewed = db.loadDatabasePreview(n, preview);
    GameHeader header;
    std::uint32_t moveCount = 0;
    if (db.loadDatabaseGame(n, header, moveCount, 0) != (rows[static_cast<std::size_t>(n)].readable ? 1 : 0))
      fuzz::fail("the list and a header read disagree");
    if (loads == kLoadsPerInput) continue;
    ++loads;
    if (!db.loadDatabaseGame(n, gameHeader, moveCount, 1)) {
      if (!checkFenBoard()) fuzz::fail("a refused record leaves an unsound game behind");
      continue;
    }
    if (!previewed) fuzz::fail("a record that loads has no preview");
    if (!checkFenBoard()) fuzz::fail("a loaded record stands on an unsound position");

    // Stored again and read back, the game is the same.
    const DatabaseGame stored = captureDatabaseGame(gameHeader);
    DatabaseGame again;
    if (decodeDatabaseGame(encodeDatabaseGame(stored), again, false) != DecodeResult::Ok)
      fuzz::fail("a stored game does not read back");
    if (again.game.moves.size() != stored.game.moves.size() || again.game.currentPly != stored.game.currentPly ||
        again.game.startSide != stored.game.startSide || again.game.hasBoard != stored.game.hasBoard)
      fuzz::fail("a stored game reads back as another game");
    for (std::size_t i = 0; i < stored.game.moves.size(); ++i)
      if (again.game.moves[i].move != stored.game.moves[i].move ||
          again.game.moves[i].score != stored.game.moves[i].score)
        fuzz::fail("a stored game reads back with other moves");
  }
  checkNothingWrittenBehindDamage(db, file, data, size);
  return 0;
}
