// The game database: one ".zvd" file holding any number of games, each one a
// compressed record behind a three-byte head. Games are appended and never
// rewritten in place: deleting and undeleting flip one flag byte, and purging
// writes the kept records to a new file that then replaces the old one.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "cc_engine/position/ply_record.h"
#include "cc_engine/position/types.h"
#include "cc_engine/records/binary_games/binary_game_data.h"
#include "cc_engine/records/database/database_values.h"
#include "cc_engine/records/game_info/game_header_type.h"
#include "platform/shared_file.h"

namespace zm::platform {
class FileReplacement;
}

namespace cc {

constexpr std::uint32_t kDatabaseMagic = 888888888;  // 0x34FB5E38
constexpr std::uint32_t kDatabaseVersion = 1;
constexpr std::size_t kDatabaseHeaderSize = 8;
constexpr std::size_t kRecordHeadSize = 3;  // u16 length, u8 flags
constexpr std::uint8_t kDeletedFlag = 0x01;
// The largest encoded game; the reader refuses anything that inflates beyond.
constexpr std::size_t kDatabaseRecordSize = 65000;

// ---- one game as a record holds it ------------------------------------------

// A stored game: the fields it shares with the game files, plus the mark on
// the game as a whole that only the database keeps.
struct DatabaseGame {
  BinaryGame game;
  std::uint8_t gameMark = 0;
  std::uint32_t storedMoveCount = 0;  // as the record says, before any move is refused
  // Moves stored with their scores (12 bytes each): a move that cannot be
  // played is passed over when the game loads, where the short records end.
  bool scoredMoves = false;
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

// The board, pieces, side and moves `game` shows, with the moves applied
// straight to the board; for the browser's preview, never the current game.
void previewDatabaseGame(const DatabaseGame& game, DatabasePreview& preview);

// ---- the file ------------------------------------------------------------

struct DatabaseIndexEntry {
  std::uint16_t length;  // of the record, head included
  std::uint8_t flags;
  std::uint32_t offset;  // of the record head
  // The record's last eight bytes, the gzip trailer: the CRC and the size of
  // its game, which tell it from another game that a file written over in
  // place may hold at the same offset.
  std::uint64_t check = 0;
};

// How long a change waits for another program that holds the file, before it
// gives up and says why.
inline constexpr std::chrono::milliseconds kDatabaseLockWait{10000};

// A database file that other programs may read and change at the same time.
// Every change is made under an exclusive lock on the file the path names at
// that moment, and reads take a shared one. The file a scan read stays open
// until the next, so games are loaded from the very file their list came
// from, whatever another program renamed over its name since.
class CDatabase {
 public:
  CDatabase() = default;
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;
  virtual ~CDatabase() = default;

  std::int32_t count() const { return static_cast<std::int32_t>(index.size()); }
  // The records whose header reads: the games the user can reach.
  std::int32_t readableCount() const { return readable_; }

  // A new path forgets what was read of the old one; the index stays until
  // the next scan.
  void setDatabasePath(const std::filesystem::path& path);

  // An empty database (the file header alone) at databasePath: a
  // DatabaseChangeCode.
  int createDatabase();

  // Reads the index afresh and sets condition(); empty when the file cannot
  // be opened, is no database or of another version. Each record is read
  // whole: its head's length holds exactly one complete gzip member. Past
  // bytes that are no such record the walk looks for the next record that
  // reads whole and goes on from there: the file is then Damaged, stores and
  // purges are refused, and the games found beyond stay within reach.
  void scanDatabase();
  DatabaseCondition condition() const { return condition_; }
  // Where the first bytes that are no whole record begin; the end of the
  // file when it is whole.
  std::uint64_t damageOffset() const { return damageOffset_; }
  std::uint32_t fileVersion() const { return fileVersion_; }
  // Why the last scan could not read the file, as the system said it.
  const std::string& readFailure() const { return readFailure_; }

  // A DatabaseStoreCode: 0 stored; 1 the file cannot be created; 2 it is not
  // a database; 3 it cannot be appended to (the record was not written whole
  // or did not read back as written, or another program held the file too
  // long; the file is then cut back to where it ended); 4 the game does not
  // fit a record; 5 the file is damaged; 6 it is of another version. The file
  // is newDatabasePath (the data folder's "Default.zvd" when empty), which
  // becomes databasePath. Records another program appended meanwhile are
  // read into the index first.
  int appendGameToDatabase(const GameHeader& header);

  // Whether game `n` of the user's list is still there to be read: the file
  // is unchanged since the list was read, or the file the path names now
  // holds the record whole at its listed place, as listed; a
  // DatabaseChangeCode. When another program purged, emptied or wrote the
  // file over so that it does not, the list is read again
  // (kChangeListReread) and the game is not to be read by its number.
  int confirmListedGame(std::int32_t n);

  // 1 read, 0 when `n` is no record, the file cannot be read or the record is
  // of an unknown version or does not decode. Read from the file the index
  // came from, as it stands: confirmListedGame first tells whether that is
  // still the game the list shows. `load` 1 makes it the current
  // game, and `header` then receives gameHeader; the current game is kept
  // when the record fails. With `load` 0 only the header and the move count
  // are read.
  int loadDatabaseGame(std::int32_t n, GameHeader& header, std::uint32_t& moveCount, int load);

  // 1 when record `n` was read into `preview`, else 0; the game is not touched.
  int loadDatabasePreview(std::int32_t n, DatabasePreview& preview);

  // Reads the file afresh, as scanDatabase does, and every record's header in
  // the same pass, in file order.
  std::vector<DatabaseListEntry> listDatabaseGames();
  void visitDatabaseGames(const DatabaseRowVisitor& visit);

  // A DatabaseChangeCode: the flag byte of record `n` was written, or not, or
  // the file changed since the last scan.
  int deleteDatabaseGame(std::int32_t n) { return setDeleted(n, true); }
  int undeleteDatabaseGame(std::int32_t n) { return setDeleted(n, false); }

  // Writes the records that are not deleted through the programs' one write
  // rule (platform/replace_file.h), then scans the new file; a
  // DatabaseChangeCode. It fails when the file is not Whole, and the old file
  // is then left as it was (failureReason() says why).
  int purgeDatabase();

  // Why the last change failed: the system's own words, or one of the
  // database's reasons below.
  const std::string& failureReason() const { return failureReason_; }

  // All of the above, with newDatabasePath, as a value.
  DatabaseStatus status() const;

  std::int32_t currentGame = 0;  // the game the game flow loads after a search
  std::vector<DatabaseIndexEntry> index;
  std::filesystem::path databasePath;

 private:
  class FileWindow;

  int setDeleted(std::int32_t n, bool deleted);
  // Opens and locks the file databasePath names for a change; false, with
  // failureReason_, when that fails.
  bool lockForChange(bool create);
  // Whether the file is the one, and as it was, when the user's list was
  // read (or as this program's own changes of it left it since).
  bool unchangedSinceList() const;
  // Whether record `entry` of the index stands at its place in the open
  // file as it was read: its head says its length (and, `withFlags`, its
  // flags) and it ends in its trailer; `whole`: its member inflates too.
  bool recordStands(FileWindow& window, const DatabaseIndexEntry& entry, bool withFlags, bool whole);
  // Whether every record of the index stands so, its flags too.
  bool indexStands();
  // The index read afresh for a change refused: the user chooses again from
  // the list read now.
  void rereadList();
  // The list is the index as it stands.
  void listIsIndex();
  // Whether record `n` of the index stands whole at its place in the open
  // file, the game it was read as.
  bool listedRecordStands(std::int32_t n);
  // Brings the index up to the locked file for a store; a store code.
  int prepareAppend();
  // Writes one record at the end of the walk and reads it back.
  int appendRecord(const std::uint8_t* data, std::size_t size);
  // The file header alone, renamed over the name through the programs' one
  // write rule, so that a failed write leaves what was there; then followed.
  // False, with failureReason_, when it was not written.
  bool writeNewDatabase();
  // After `out` renamed a new file over the name, the new one is held in
  // place of the old, under the lock it was made under, and read.
  void followReplacement(zm::platform::FileReplacement& out);
  // An empty index, and nothing known of where the file ends.
  void forgetIndex();
  // The whole index anew from the open (and locked) file.
  void readIndex(const DatabaseRowVisitor* visit);
  // The records another program appended behind those of the index.
  void readAppendedRecords();
  // The condition once the walk has reached `end` of a file of `size` bytes.
  void endWalk(std::uint64_t end, std::uint64_t size);
  void scan(const DatabaseRowVisitor* visit);
  // The records from `from` (a record boundary) to `end`, behind the index.
  void walkRecords(FileWindow& window, std::uint64_t from, std::uint64_t end, const DatabaseRowVisitor* visit);
  // The length of the record at `offset` when it reads whole, else 0;
  // encoded_ then holds its game, `flags` its flags and `check` its trailer.
  std::uint16_t wholeRecordAt(FileWindow& window, std::uint64_t offset, std::uint64_t end, std::uint8_t& flags,
                              std::uint64_t& check);
  // The next offset from `from` on where a record reads whole, or `end`.
  std::uint64_t nextWholeRecord(FileWindow& window, std::uint64_t from, std::uint64_t end);
  // The compressed bytes of record `n`.
  bool readRecord(std::int32_t n, std::vector<std::uint8_t>& bytes) const;

  DatabaseCondition condition_ = DatabaseCondition::Missing;
  std::uint64_t scannedEnd_ = 0;
  std::uint64_t damageOffset_ = 0;
  std::int32_t readable_ = 0;
  std::uint32_t fileVersion_ = 0;
  std::string failureReason_;
  std::string readFailure_;
  zm::platform::SharedFile file_;
  // The file as the index was last read from it, or as this program's own
  // change left it since.
  zm::platform::FileStamp scanned_;
  // The file as the user's list was read from it, or as this program's own
  // changes of its games left it since. A store that had to read the index
  // afresh (another program replaced the file) leaves it behind, so that a
  // change chosen from that list is refused. Until a list is read, the index
  // is the list.
  zm::platform::FileStamp listed_;
  bool listRead_ = false;
  std::int32_t listedCount_ = 0;  // the games of the list
  // Whether the index's first listedCount_ records are the games of the
  // list: false once a store read the index afresh from a file that another
  // program had changed, until the list is read again.
  bool listInIndex_ = true;
  // Whether the store under way keeps the list's numbers (the file is the
  // listed one, its listed records unchanged, grown at most; or it held no
  // game before).
  bool listFollowsStore_ = false;
  // Reused by the walk, which reads each record whole.
  std::vector<std::uint8_t> encoded_;
};

extern CDatabase database;

// ---- importing game files --------------------------------------------------

// Opens each file as a game file, in the order given, and stores every game
// read, each game of a file of several (PGN) in the file's order; a file that
// holds no game is counted and passed over. The index
// follows every game stored, so the file is not walked again per game. A store
// the file refuses for any game (all but kStoreTooLong) ends the import. The
// games are read through the current game, which is given back as it was.
ImportResult importGameFiles(std::span<const std::filesystem::path> files, const ImportProgress& progress);
// The file the user chose in the browser; empty for the default one.
extern std::filesystem::path newDatabasePath;

// The log texts of database_values.h, of `db`.
inline std::string databaseConditionText(const CDatabase& db) { return databaseConditionText(db.status()); }
inline std::string databaseStoreFailureText(int code, const CDatabase& db) {
  return databaseStoreFailureText(code, db.status());
}
inline std::string databasePurgeFailureText(const CDatabase& db) { return databasePurgeFailureText(db.status()); }

// Inflates a record's compressed bytes; false unless they are exactly one
// gzip member that inflates cleanly to at most kDatabaseRecordSize bytes.
bool inflateRecord(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& encoded);
// The check of DatabaseIndexEntry: the last eight bytes of a record's member.
std::uint64_t recordCheck(std::span<const std::uint8_t> member);

}  // namespace cc
