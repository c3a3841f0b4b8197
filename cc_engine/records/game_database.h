// The game database: one ".zvd" file holding any number of games, each one a
// compressed record behind a three-byte head. Games are appended and never
// rewritten in place: deleting and undeleting flip one flag byte, and purging
// writes the kept records to a new file that then replaces the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/types.h"
#include "cc_engine/records/binary_game_data.h"
#include "cc_engine/records/game_info/game_header.h"
#include "platform/replace_file.h"

namespace cc {

constexpr std::uint32_t kDatabaseMagic = 888888888;  // 0x34FB5E38
constexpr std::uint32_t kDatabaseVersion = 1;
constexpr std::size_t kDatabaseHeaderSize = 8;
constexpr std::size_t kRecordHeadSize = 3;  // u16 length, u8 flags
constexpr std::uint8_t kDeletedFlag = 0x01;
// The largest encoded game; the reader refuses anything that inflates beyond.
constexpr std::size_t kDatabaseRecordSize = 65000;
inline constexpr const char* kDefaultDatabaseName = "Default.zvd";

// ---- one game as a record holds it ------------------------------------------

// A stored game: the fields it shares with the game files, plus the mark on
// the game as a whole that only the database keeps.
struct DatabaseGame {
  BinaryGame game;
  std::uint8_t gameMark = 0;
  std::uint32_t storedMoveCount = 0;  // as the record says, before any move is refused
};

// The current game and `header` as a record holds them. Works on copies of the
// game's snapshot and records, never on the working position, so a game can
// be stored while a search runs; the opening number is recognised anew.
DatabaseGame captureDatabaseGame(const GameHeader& header);

// The uncompressed record. Texts longer than the record's fields are cut.
std::vector<std::uint8_t> encodeDatabaseGame(const DatabaseGame& game);

// Every length is checked against the bytes that hold it. With `headerOnly`
// the position, moves and comments are not read (storedMoveCount is).
DecodeResult decodeDatabaseGame(std::span<const std::uint8_t> bytes, DatabaseGame& game, bool headerOnly);

// The board, pieces, side and moves a record shows, with the moves applied
// straight to the board; for the browser's preview, never the current game.
struct DatabasePreview {
  std::int8_t board[kSquareTableSize] = {};
  std::int32_t posPiece[kPieceSlots] = {};
  std::uint32_t side = 0;
  std::vector<PlyRecord> plies;  // move, captured piece, score and depth
  std::string comment;           // on the whole game
};
void previewDatabaseGame(const DatabaseGame& game, DatabasePreview& preview);

// ---- the file ------------------------------------------------------------

struct DatabaseIndexEntry {
  std::uint16_t length;  // of the record, head included
  std::uint8_t flags;
  std::uint32_t offset;  // of the record head
};

// One row of the games list: of the header only what a row shows and sorts
// by, as the record's bytes. A list of half a million games holding whole
// headers would take most of a gigabyte.
struct DatabaseListEntry {
  std::string event, round, date, redPlayer, blackPlayer;
  std::uint16_t opening = 0;
  std::uint8_t result = 0;
  std::uint32_t moveCount = 0;
  bool readable = false;  // false: the record is damaged or of an unknown version
};

// What the last scan found the file to be. Only a whole file is written to:
// behind damage a new record would be out of the walk's reach, and a purge
// would drop what the walk could not read.
enum class DatabaseCondition : std::uint8_t {
  Missing,         // no file yet: the first stored game creates it
  Empty,           // 0 bytes: the first stored game writes the file header first
  Whole,           // the walk reached the end of the file
  Damaged,         // the walk stopped before the end, at damageOffset
  NotADatabase,    // some other kind of file
  UnknownVersion,  // a database of a version this program cannot read
  Unreadable,      // the file cannot be opened or read
};

// Codes of appendGameToDatabase.
enum DatabaseStoreCode : int {
  kStored = 0,
  kStoreCannotCreate = 1,
  kStoreNotADatabase = 2,
  kStoreCannotAppend = 3,
  kStoreTooLong = 4,
  kStoreDamaged = 5,
  kStoreUnknownVersion = 6,
};

class CDatabase {
 public:
  CDatabase() = default;
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;
  virtual ~CDatabase() = default;

  std::int32_t count() const { return static_cast<std::int32_t>(index.size()); }

  // What a scan found goes with the old path; the index stays until the
  // next scan.
  void setDatabasePath(const std::filesystem::path& path);

  // An empty database (the file header alone) at databasePath. 1 done, 0 when
  // the file cannot be written.
  int createDatabase();

  // Rebuilds the index from the file and sets condition(); empty when the
  // file cannot be opened, is no database or of another version. The walk
  // ends at a record head shorter than itself or a record running past the
  // end of the file: the file is then Damaged there.
  void scanDatabase();
  DatabaseCondition condition() const { return condition_; }
  // Where the walk stopped: the end of the last record it could read.
  std::uint64_t damageOffset() const { return scannedEnd_; }
  std::uint32_t fileVersion() const { return fileVersion_; }

  // A DatabaseStoreCode: 0 stored; 1 the file cannot be created; 2 it is not
  // a database; 3 it cannot be appended to (the record was not written whole
  // or did not read back as written; the file is then cut back to where it
  // ended); 4 the game does not fit a record; 5 the file is damaged; 6 it is
  // of another version. The file is newDatabasePath (the data folder's
  // "Default.zvd" when empty), which becomes databasePath. The file is
  // scanned again when it is not the one indexed or has changed size.
  int appendGameToDatabase(const GameHeader& header);

  // Between these two the file stays open for appends and is not probed
  // again per game: for an import of many games.
  void holdOpenForAppends();
  void releaseAppends();

  // 1 read, 0 when `n` is no record, the file cannot be read or the record is
  // damaged or of an unknown version. `load` 1 makes it the current game, and
  // `header` then receives gameHeader; the current game is kept when the
  // record fails. With `load` 0 only the header and the move count are read.
  int loadDatabaseGame(std::int32_t n, GameHeader& header, std::uint32_t& moveCount, int load);

  // 1 when record `n` was read into `preview`, else 0; the game is not touched.
  int loadDatabasePreview(std::int32_t n, DatabasePreview& preview);

  // Every record's header in one pass over the file, in index order.
  std::vector<DatabaseListEntry> listDatabaseGames();
  // The same, handed over one record at a time (the entry lives for the
  // call only): a list of many games never holds every header at once.
  void visitDatabaseGames(const std::function<void(std::int32_t n, const DatabaseListEntry& entry)>& visit);

  // 1 when the flag byte of record `n` was written; the index follows it.
  int deleteDatabaseGame(std::int32_t n) { return setDeleted(n, true); }
  int undeleteDatabaseGame(std::int32_t n) { return setDeleted(n, false); }

  // Scans the file afresh, writes the records that are not deleted through
  // the programs' one write rule (platform/replace_file.h), then rescans.
  // 1 done (or nothing to purge), 0 when it failed or the file is not Whole,
  // and the old file is then left as it was (failureReason() says why).
  int purgeDatabase();

  // Why the last append or purge failed to write, as the system said it.
  const std::string& failureReason() const { return failureReason_; }

  std::int32_t currentGame = 0;  // the game the game flow loads after a search
  std::vector<DatabaseIndexEntry> index;
  std::filesystem::path databasePath;

 private:
  int setDeleted(std::int32_t n, bool deleted);
  // Brings the file at `path` to a state that takes a record; a store code.
  int prepareAppend(const std::filesystem::path& path);
  // Writes one record at the end of the walk and reads it back.
  int appendRecord(const std::uint8_t* data, std::size_t size);

  DatabaseCondition condition_ = DatabaseCondition::Missing;
  std::uint64_t scannedEnd_ = 0;
  std::uint32_t fileVersion_ = 0;
  std::string failureReason_;
  bool holdAppends_ = false;
  std::unique_ptr<std::fstream> appendFile_;
  // The compressed bytes of record `n`; `position` follows the stream, so that
  // reading the records in order never seeks.
  bool readRecord(std::istream& in, std::uintmax_t& position, std::int32_t n, std::vector<std::uint8_t>& bytes) const;
};

extern CDatabase database;

// ---- importing game files --------------------------------------------------

struct ImportResult {
  int filesFound = 0;
  int filesDone = 0;
  int gamesStored = 0;
  int storeFailure = 0;  // the first code appendGameToDatabase refused with, 0 for none
};
// Hears (done, found) after every file; false stops the import there.
using ImportProgress = std::function<bool(int filesDone, int filesFound)>;

// Opens each file as a game file, in the order given, and stores every game
// read; a file that holds no game is counted and passed over. The database
// stays open across the games; the index follows every game stored. A store
// the file refuses for any game (all but kStoreTooLong) ends the import. The
// current game is then the last game read.
ImportResult importGameFiles(std::span<const std::filesystem::path> files, const ImportProgress& progress);
// The file the user chose in the browser; empty for the default one.
extern std::filesystem::path newDatabasePath;

// How purge writes its new file; tests put one here that fails part-way.
using DatabaseWriteFunction = std::function<bool(zm::platform::FileReplacement&, const void*, std::size_t)>;
extern DatabaseWriteFunction purgeWrite;

// What the file's condition means for the user; empty for a file that is
// whole, missing or empty.
std::string databaseConditionText(const CDatabase& db);
// Why a game was not stored (a code of appendGameToDatabase); empty for 0.
std::string databaseStoreFailureText(int code, const CDatabase& db);
// Why a purge did not happen.
std::string databasePurgeFailureText(const CDatabase& db);

// Inflates a record's compressed bytes; false when they do not inflate cleanly
// to at most kDatabaseRecordSize bytes.
bool inflateRecord(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& encoded);

}  // namespace cc
