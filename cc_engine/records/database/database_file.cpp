#include <algorithm>
#include <cstring>
#include <limits>
#include <system_error>

#include "cc_engine/engine_host.h"
#include "cc_engine/little_endian.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/database_lock.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/database/gzip_codec.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "platform/replace_file.h"

namespace cc {

CDatabase database;
std::filesystem::path newDatabasePath;

namespace {

namespace fs = std::filesystem;

DecodeResult readStoredGame(std::span<const std::uint8_t> compressed, DatabaseGame& stored, bool headerOnly) {
  std::vector<std::uint8_t> encoded;
  if (!inflateRecord(compressed, encoded)) return DecodeResult::Damaged;
  const DecodeResult result = decodeDatabaseGame(encoded, stored, headerOnly);
  if (result == DecodeResult::UnknownVersion) appendLogLine("Error while loading zvd game : unknown version\r\n");
  return result;
}

}  // namespace

bool inflateRecord(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& encoded) {
  if (compressed.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  const CGzipReader reader(compressed.data(), static_cast<std::uint32_t>(compressed.size()),
                           static_cast<std::uint32_t>(kDatabaseRecordSize));
  // One member, and nothing behind it: bytes after the member are those of a
  // record the length byte swallowed, or damage.
  if (reader.error() != 1 || reader.members() != 1 || reader.consumed() != compressed.size()) return false;
  encoded.assign(reader.data(), reader.data() + reader.size());
  return true;
}

void CDatabase::setDatabasePath(const fs::path& path) {
  if (path == databasePath) return;
  file_.close();
  databasePath = path;
  condition_ = DatabaseCondition::Missing;
  scannedEnd_ = 0;
  damageOffset_ = 0;
  fileVersion_ = 0;
  scanned_ = {};
  listed_ = {};
  listRead_ = false;
  listedCount_ = 0;
  listInIndex_ = true;
  readFailure_.clear();
}

bool CDatabase::lockForChange(bool create) {
  if (databasePath.empty()) {
    failureReason_ = kNoFileChosenReason;
    return false;
  }
  // A file made by this very change (the first stored game) is locked like
  // any other, before it takes its header.
  const bool reopen = !file_.isOpen() || file_.path() != databasePath || (create && !zm::platform::stampOf(databasePath).exists);
  if (reopen && !file_.open(databasePath, create)) {
    failureReason_ = file_.error();
    return false;
  }
  if (!file_.lock(zm::platform::LockKind::Exclusive, waitForOthers(), create)) {
    failureReason_ = file_.error();
    return false;
  }
  return true;
}

bool CDatabase::unchangedSinceList() const {
  if (listRead_ && !listInIndex_) return false;
  const zm::platform::FileStamp now = file_.stamp();
  const zm::platform::FileStamp& list = listRead_ ? listed_ : scanned_;
  // Missing when it was listed and empty now: nothing was listed, nothing is lost.
  if (!list.exists) return now.size == 0;
  return now == list;
}

void CDatabase::rereadList() {
  readIndex(nullptr);
  listIsIndex();
}

void CDatabase::listIsIndex() {
  listed_ = scanned_;
  listedCount_ = count();
  listInIndex_ = true;
}

bool CDatabase::writeNewDatabase() {
  std::vector<std::uint8_t> header;
  putU32(header, kDatabaseMagic);
  putU32(header, kDatabaseVersion);
  zm::platform::FileReplacement out(databasePath);
  if (!out.write(header.data(), header.size()) || !out.commit()) {
    failureReason_ = out.error();
    return false;
  }
  followReplacement(out);
  return true;
}

void CDatabase::followReplacement(zm::platform::FileReplacement& out) {
  // The new file was made under its own lock, and the name points at it
  // now: it is held from here on, and the replaced one let go.
  bool exclusive = false;
  if (const int fd = out.takeFile(exclusive); fd >= 0) file_.adopt(fd, exclusive);
  if (!file_.lock(zm::platform::LockKind::Exclusive, waitForOthers())) {
    failureReason_ = file_.error();
    condition_ = DatabaseCondition::Unreadable;
    index.clear();
    scanned_ = {};
    return;
  }
  readIndex(nullptr);
}

int CDatabase::createDatabase() {
  failureReason_.clear();
  if (databasePath.empty() || !lockForChange(true)) return kChangeFailed;
  const Unlock unlock(file_);
  if (!unchangedSinceList()) {
    rereadList();
    return kChangeListReread;
  }
  if (!writeNewDatabase()) return kChangeFailed;
  // The user's own change: the list shown next is of the new file.
  listIsIndex();
  currentGame = 0;
  return kChangeDone;
}

void CDatabase::scanDatabase() { scan(nullptr); }

void CDatabase::scan(const DatabaseRowVisitor* visit) {
  forgetIndex();
  readFailure_.clear();
  scanned_ = {};
  listed_ = {};
  listRead_ = true;
  listedCount_ = 0;
  listInIndex_ = true;
  condition_ = DatabaseCondition::Missing;
  if (!zm::platform::stampOf(databasePath).exists) {
    file_.close();
    return;
  }
  condition_ = DatabaseCondition::Unreadable;
  if ((!file_.isOpen() || file_.path() != databasePath) && !file_.open(databasePath, false)) {
    readFailure_ = file_.error();
    return;
  }
  // Never while another program is half-way through a change: its record
  // would look cut short.
  if (!file_.lock(zm::platform::LockKind::Shared, waitForOthers())) {
    readFailure_ = file_.error();
    return;
  }
  const Unlock unlock(file_);
  readIndex(visit);
  listIsIndex();
}

int CDatabase::prepareAppend() {
  const zm::platform::FileStamp now = file_.stamp();
  // Within one file the programs only append records and flip flags, but
  // anyone may copy another database over it in place. The index is kept,
  // and only the records appended since are walked, while the file held
  // open is the one it was read from and each of its records still stands
  // there as it was read. Any other file, whatever number the file system
  // gave it, is read afresh.
  const bool indexKept = scanned_.sameOpening(now) && condition_ == DatabaseCondition::Whole &&
                         scannedEnd_ == scanned_.size && now.size >= scannedEnd_ && (now == scanned_ || indexStands());
  // The list keeps its numbers while it is the kept index's first records
  // and the file is the listed one, grown at most; else it is out of date.
  const zm::platform::FileStamp& list = listRead_ ? listed_ : scanned_;
  listFollowsStore_ =
      indexKept && (!listRead_ || listInIndex_) && list.sameOpening(now) && now.size >= list.size;
  if (indexKept) {
    readAppendedRecords();
  } else {
    // A file just as it was listed reads as the list did.
    const bool asListed = now == list;
    readIndex(nullptr);
    if (!asListed) listInIndex_ = false;
  }
  for (int tries = 0; tries < 2; ++tries) {
    switch (condition_) {
      case DatabaseCondition::Missing:
      case DatabaseCondition::Empty:
        // Nothing to lose: the file gets its header first.
        if (tries != 0 || !writeNewDatabase()) return kStoreCannotCreate;
        continue;
      case DatabaseCondition::Whole:
        // A list of no games numbers the file's games right as long as it
        // holds none but those this store adds.
        if (listedCount_ == 0 && index.empty()) listFollowsStore_ = listInIndex_ = true;
        return kStored;
      case DatabaseCondition::Damaged: return kStoreDamaged;
      case DatabaseCondition::NotADatabase: return kStoreNotADatabase;
      case DatabaseCondition::UnknownVersion: return kStoreUnknownVersion;
      case DatabaseCondition::Unreadable: break;
    }
    break;
  }
  return kStoreCannotAppend;
}

int CDatabase::appendRecord(const std::uint8_t* data, std::size_t size) {
  const std::size_t length = size + kRecordHeadSize;
  const std::uint64_t offset = scannedEnd_;
  if (length > std::numeric_limits<std::uint16_t>::max()) return kStoreTooLong;
  if (offset > std::numeric_limits<std::uint32_t>::max() - length) {
    failureReason_ = kLargestSizeReason;
    return kStoreCannotAppend;
  }
  std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0};
  record.insert(record.end(), data, data + size);
  bool written = file_.write(offset, record.data(), record.size());
  if (!written) failureReason_ = file_.error();
  // What the next scan will find there, before the game is said to be stored.
  if (written) {
    std::vector<std::uint8_t> back(record.size());
    written = file_.read(offset, back.data(), back.size()) == back.size() && back == record;
    if (!written) failureReason_ = kReadBackDiffersReason;
  }
  if (!written) {
    // Half a record would hide every game appended after it.
    file_.truncate(offset);
    scanned_ = file_.stamp();
    if (listFollowsStore_) listed_ = scanned_;
    return kStoreCannotAppend;
  }
  index.push_back({static_cast<std::uint16_t>(length), 0, static_cast<std::uint32_t>(offset),
                   recordCheck({data, size})});
  ++readable_;
  scannedEnd_ = damageOffset_ = offset + length;
  scanned_ = file_.stamp();
  if (listFollowsStore_) listed_ = scanned_;
  return kStored;
}

int CDatabase::appendGameToDatabase(const GameHeader& header) {
  failureReason_.clear();
  if (newDatabasePath.empty()) {
    if (!gameDataFolder.is_absolute()) return kStoreCannotCreate;
    std::error_code ignored;
    fs::create_directories(gameDataFolder, ignored);
    newDatabasePath = gameDataFolder / kDefaultDatabaseName;
  }
  // Encoded before the file is locked, so that another program waits for
  // the write alone.
  const std::vector<std::uint8_t> encoded = encodeDatabaseGame(captureDatabaseGame(header));
  if (encoded.size() > kDatabaseRecordSize) return kStoreTooLong;
  const CGzipWriter compressed(encoded.data(), static_cast<long long>(encoded.size()));
  if (compressed.error() != 1) return kStoreTooLong;

  setDatabasePath(newDatabasePath);
  const bool existed = zm::platform::stampOf(databasePath).exists;
  if (!lockForChange(true)) return existed ? kStoreCannotAppend : kStoreCannotCreate;
  const Unlock unlock(file_);
  const int ready = prepareAppend();
  if (ready != kStored) return ready;
  return appendRecord(compressed.data(), compressed.size());
}

bool CDatabase::readRecord(std::int32_t n, std::vector<std::uint8_t>& bytes) const {
  const DatabaseIndexEntry& entry = index[static_cast<std::size_t>(n)];
  bytes.resize(entry.length - kRecordHeadSize);
  return file_.read(entry.offset + kRecordHeadSize, bytes.data(), bytes.size()) == bytes.size();
}

int CDatabase::confirmListedGame(std::int32_t n) {
  failureReason_.clear();
  if (n < 0 || n >= count()) return kChangeFailed;
  if (!zm::platform::stampOf(databasePath).exists || !file_.isOpen() || file_.path() != databasePath) {
    scan(nullptr);
    return kChangeListReread;
  }
  // The file the name points to now: a purge renames a new one over it. No
  // lock is waited for: no program moves a record within a file, so a
  // record that stands now stands for the read that follows.
  if (!file_.pathNamesOpenFile() && !file_.open(databasePath, false)) {
    failureReason_ = file_.error();
    return kChangeFailed;
  }
  // A store that read the index afresh left the list's numbers behind.
  const bool indexIsList = !listRead_ || listInIndex_;
  if (indexIsList && (unchangedSinceList() || listedRecordStands(n))) return kChangeDone;
  scan(nullptr);
  return kChangeListReread;
}

int CDatabase::loadDatabaseGame(std::int32_t n, GameHeader& header, std::uint32_t& moveCount, int load) {
  if (n < 0 || n >= count()) return 0;
  std::vector<std::uint8_t> compressed;
  if (!readRecord(n, compressed)) return 0;
  DatabaseGame stored;
  if (readStoredGame(compressed, stored, !load) != DecodeResult::Ok) return 0;
  if (!load) {
    header = stored.game.header;
    moveCount = stored.storedMoveCount;
    return 1;
  }
  // The board check needs the working position; should the record's
  // position fail it, the game the user had comes back.
  const KeptGame previous;
  const RefusedStoredMove refused =
      stored.scoredMoves ? RefusedStoredMove::PassedOver : RefusedStoredMove::EndsTheGame;
  if (!installBinaryGame(stored.game, 1, refused)) {
    previous.restore();
    return 0;
  }
  moveComments[0].mark = static_cast<MoveMark>(stored.gameMark);
  header = gameHeader;
  moveCount = static_cast<std::uint32_t>(gameLength);
  return 1;
}

int CDatabase::loadDatabasePreview(std::int32_t n, DatabasePreview& preview) {
  if (n < 0 || n >= count()) return 0;
  std::vector<std::uint8_t> compressed;
  if (!readRecord(n, compressed)) return 0;
  DatabaseGame stored;
  if (readStoredGame(compressed, stored, false) != DecodeResult::Ok) return 0;
  previewDatabaseGame(stored, preview);
  return 1;
}

std::vector<DatabaseListEntry> CDatabase::listDatabaseGames() {
  std::vector<DatabaseListEntry> rows;
  visitDatabaseGames([&rows](std::int32_t, const DatabaseListEntry& entry) { rows.push_back(entry); });
  return rows;
}

void CDatabase::visitDatabaseGames(const DatabaseRowVisitor& visit) { scan(&visit); }

int CDatabase::setDeleted(std::int32_t n, bool deleted) {
  failureReason_.clear();
  if (n < 0 || n >= count() || !lockForChange(false)) return kChangeFailed;
  const Unlock unlock(file_);
  // Record n of an older list may be another game now, or the middle of
  // one: and so it may in a file written over in place, whatever its stamp.
  if (!unchangedSinceList() || !listedRecordStands(n)) {
    rereadList();
    return kChangeListReread;
  }
  DatabaseIndexEntry& entry = index[static_cast<std::size_t>(n)];
  std::uint8_t flags = entry.flags;
  file_.read(entry.offset + 2, &flags, 1);
  flags = static_cast<std::uint8_t>(deleted ? flags | kDeletedFlag : flags & ~kDeletedFlag);
  if (!file_.write(entry.offset + 2, &flags, 1)) {
    failureReason_ = file_.error();
    return kChangeFailed;
  }
  entry.flags = flags;
  scanned_ = file_.stamp();
  listed_ = scanned_;
  return kChangeDone;
}

DatabaseStatus CDatabase::status() const {
  return {databasePath, newDatabasePath, condition_, damageOffset_, fileVersion_, readFailure_, failureReason_,
          count(), readable_, currentGame};
}

std::string databaseConditionText(const DatabaseStatus& db) {
  const std::string name = db.databasePath.string();
  switch (db.condition) {
    case DatabaseCondition::Damaged:
      return std::to_string(db.readableCount) + " games could be read; the file is damaged after byte " +
             std::to_string(db.damageOffset);
    case DatabaseCondition::NotADatabase: return name + " is not a game database";
    case DatabaseCondition::UnknownVersion:
      return name + " is a game database of version " + std::to_string(db.fileVersion) +
             ", which this program cannot read";
    case DatabaseCondition::Unreadable:
      return name + " cannot be read" + (db.readFailure.empty() ? "" : ": " + db.readFailure);
    case DatabaseCondition::Missing:
    case DatabaseCondition::Empty:
    case DatabaseCondition::Whole: break;
  }
  return {};
}

std::string databaseStoreFailureText(int code, const DatabaseStatus& db) {
  const std::string name = (db.databasePath.empty() ? db.newDatabasePath : db.databasePath).string();
  const std::string because = db.failureReason.empty() ? "" : ": " + db.failureReason;
  switch (code) {
    case kStored: return {};
    case kStoreCannotCreate:
      return name.empty() ? "The game cannot be stored: there is no folder for the database"
                          : "The game cannot be stored: " + name + " cannot be created" + because;
    case kStoreCannotAppend: return "The game cannot be stored in " + name + because;
    case kStoreTooLong: return "The game cannot be stored: it is too long for a database record";
    default: break;
  }
  const std::string condition = databaseConditionText(db);
  return "The game cannot be stored. " + (condition.empty() ? name + " is not a game database" : condition);
}

std::string databasePurgeFailureText(const DatabaseStatus& db) {
  const std::string condition = databaseConditionText(db);
  if (!condition.empty()) return "The database was not purged. " + condition;
  return "The database was not purged, and the file is as it was" +
         (db.failureReason.empty() ? std::string() : ": " + db.failureReason);
}

}  // namespace cc
