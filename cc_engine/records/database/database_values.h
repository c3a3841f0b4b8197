// The game database's values as the programs see them: a list row, a
// record's preview, the file's condition, the codes and reasons of its
// changes, an import's count, and what the database in use stands at, with
// the log texts worded from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cc_engine/position/ply_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// The database in the data folder that a store creates when none was chosen.
inline constexpr const char* kDefaultDatabaseName = "Default.zvd";

// What the last scan found the file to be. Only a whole file is written to:
// behind damage a new record might be out of the walk's reach, and a purge
// would drop what the walk could not read.
enum class DatabaseCondition : std::uint8_t {
  Missing,         // no file yet: the first stored game creates it
  Empty,           // 0 bytes: the first stored game writes the file header first
  Whole,           // every record read whole, up to the end of the file
  Damaged,         // bytes that are no whole record, the first at damageOffset
  NotADatabase,    // some other kind of file
  UnknownVersion,  // a database of a version this program cannot read
  Unreadable,      // the file cannot be opened or read
};

// One row of the games list: of the header only what a row shows and sorts
// by, as the record's bytes. A list of half a million games holding whole
// headers would take most of a gigabyte.
struct DatabaseListEntry {
  std::string event, round, date, redPlayer, blackPlayer;
  std::uint16_t opening = 0;
  std::uint8_t result = 0;
  std::uint32_t moveCount = 0;
  bool readable = false;  // false: the record is of an unknown version or does not decode
  bool deleted = false;
};
// Hears each row of a list as the walk reaches its record; the entry lives
// for the call only, so that a list of many games never holds every header.
using DatabaseRowVisitor = std::function<void(std::int32_t n, const DatabaseListEntry& entry)>;

// The board, pieces, side and moves a record shows, with the moves applied
// straight to the board; for the browser's preview, never the current game.
struct DatabasePreview {
  std::int8_t board[kSquareTableSize] = {};
  std::int32_t posPiece[kPieceSlots] = {};
  std::uint32_t side = 0;
  std::vector<PlyRecord> plies;  // move, captured piece, score and depth
  std::string comment;           // on the whole game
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

// Codes of the changes that act on the games of the list (flags, purge,
// reset), and of reading a game of the list for the board or the preview.
enum DatabaseChangeCode : int {
  kChangeFailed = 0,
  kChangeDone = 1,
  // The file is no longer as the list was read from it (another program
  // changed it): the index was read again and nothing was changed or read,
  // since the user chose from a list that was out of date.
  kChangeListReread = 2,
};

// The database's own reasons for a failed change (failureReason()), beside
// the system's; the programs put them in the user's language.
inline constexpr const char* kNoFileChosenReason = "no file was chosen";
inline constexpr const char* kLargestSizeReason = "the file has reached its largest size";
inline constexpr const char* kReadBackDiffersReason = "the record did not read back as it was written";
inline constexpr const char* kDatabaseNotReadReason = "the database could not be read";
inline constexpr const char* kNewFileNotWrittenReason = "the new file could not be written";

struct ImportResult {
  int filesFound = 0;
  int filesDone = 0;
  int gamesStored = 0;
  int storeFailure = 0;  // the first code appendGameToDatabase refused with, 0 for none
};
// Hears (done, found) after every file; false stops the import there.
using ImportProgress = std::function<bool(int filesDone, int filesFound)>;

// What a database stands at: its file, what the last scan found it to be,
// its games, and why the last change failed.
struct DatabaseStatus {
  std::filesystem::path databasePath;
  // The file the next store goes to while none is in use; empty for the data
  // folder's kDefaultDatabaseName.
  std::filesystem::path newDatabasePath;
  DatabaseCondition condition = DatabaseCondition::Missing;
  // Where the first bytes that are no whole record begin; the end of the file
  // when it is whole.
  std::uint64_t damageOffset = 0;
  std::uint32_t fileVersion = 0;
  // Why the last scan could not read the file, as the system said it.
  std::string readFailure;
  // Why the last change failed: the system's own words, or one of the
  // database's reasons above.
  std::string failureReason;
  std::int32_t count = 0;          // records of the index
  std::int32_t readableCount = 0;  // the records whose header reads: the games the user can reach
  std::int32_t currentGame = 0;    // the game the game flow loads after a search
};

// What the file's condition means for the user; empty for a file that is
// whole, missing or empty.
std::string databaseConditionText(const DatabaseStatus& db);
// Why a game was not stored (a code of appendGameToDatabase); empty for 0.
std::string databaseStoreFailureText(int code, const DatabaseStatus& db);
// Why a purge did not happen.
std::string databasePurgeFailureText(const DatabaseStatus& db);

}  // namespace cc
