/*
 * Keeps games in one file: a header, then records that each carry their own length, a flag byte
 * and a compressed game. scanDatabase walks the file once and leaves the index, the condition and
 * scannedEnd_, on which the other methods rest. Loading, previewing and listing find a record
 * through the index, inflate it and decode it. Storing runs prepareAppend first, then writes at
 * scannedEnd_ and extends the index by the new record, so the file need not be walked again.
 * Failures come back as codes, which the functions at the end turn into sentences for the user.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_game.h"
#include "cc_engine/records/game_database.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/gzip_codec.h"
#include "cc_engine/little_endian.h"
#include "platform/replace_file.h"

namespace cc {

CDatabase database;
// Where appendGameToDatabase stores; while empty, the first store fills it with the default name
// in the game data folder.
std::filesystem::path newDatabasePath;

namespace {

namespace fs = std::filesystem;

// The file header alone, put in place through the programs' one write rule,
// so that a failed write leaves what was there; `why` gets the reason.
bool writeNewDatabase(const fs::path& path, std::string& why) {
  std::vector<std::uint8_t> header;
  putU32(header, kDatabaseMagic);
  putU32(header, kDatabaseVersion);
  return zm::platform::replaceFile(
      path, std::string_view(reinterpret_cast<const char*>(header.data()), header.size()), &why);
}

// A failed stream need not set errno, hence the general text. The caller clears errno before its
// file work, or an older error would be named here.
std::string systemReason() {
  const int error = errno;
  return error != 0 ? std::strerror(error) : "the file could not be written";
}

// A record that does not inflate counts as Damaged. `headerOnly` spares decoding work alone; the
// record is inflated whole either way.
DecodeResult readStoredGame(std::span<const std::uint8_t> compressed, DatabaseGame& stored, bool headerOnly) {
  std::vector<std::uint8_t> encoded;
  if (!inflateRecord(compressed, encoded)) return DecodeResult::Damaged;
  const DecodeResult result = decodeDatabaseGame(encoded, stored, headerOnly);
  if (result == DecodeResult::UnknownVersion) appendLogLine("Error while loading zvd game : unknown version\r\n");
  return result;
}

}  // namespace

// The output is capped at kDatabaseRecordSize, the same limit appendGameToDatabase checks before
// it compresses, so a stored game always fits. A record that does not start as gzip passes through
// as it is. On failure `encoded` is left untouched, and what was decoded up to then is dropped.
bool inflateRecord(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& encoded) {
  if (compressed.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  const CGzipReader reader(compressed.data(), static_cast<std::uint32_t>(compressed.size()),
                           static_cast<std::uint32_t>(kDatabaseRecordSize));
  if (reader.failed()) return false;
  encoded.assign(reader.data(), reader.data() + reader.size());
  return true;
}

// Setting the same path again changes nothing, not even a held append stream. For a new path
// nothing is read yet: the condition becomes Missing, which is not Whole, so a following store
// scans the file before it appends.
void CDatabase::setDatabasePath(const fs::path& path) {
  if (path == databasePath) return;
  appendFile_.reset();
  databasePath = path;
  condition_ = DatabaseCondition::Missing;
  scannedEnd_ = 0;
  fileVersion_ = 0;
}

// The append stream is dropped first, since it belongs to the file about to be replaced. If the
// write fails, the method returns before the scan, and index and condition stay as they were.
int CDatabase::createDatabase() {
  appendFile_.reset();
  if (databasePath.empty()) return 0;
  if (!writeNewDatabase(databasePath, failureReason_)) return 0;
  scanDatabase();
  currentGame = 0;
  return 1;
}

// Rebuilds the index from the file and sorts the file into one of the conditions. The results are
// reset first, so a return part way leaves no entries from an earlier scan.
void CDatabase::scanDatabase() {
  index.clear();
  scannedEnd_ = 0;
  fileVersion_ = 0;
  std::error_code ec;
  const fs::file_status status = fs::status(databasePath, ec);
  // Tested before `ec`, because a library may report a missing file through the error code as
  // well.
  if (status.type() == fs::file_type::not_found) {
    condition_ = DatabaseCondition::Missing;
    return;
  }
  // Set ahead of the checks, so that each plain return below means Unreadable; the other outcomes
  // overwrite it.
  condition_ = DatabaseCondition::Unreadable;
  if (ec || !fs::is_regular_file(status)) return;
  const std::uintmax_t size = fs::file_size(databasePath, ec);
  if (ec) return;
  if (size == 0) {
    condition_ = DatabaseCondition::Empty;
    return;
  }
  std::ifstream in(databasePath, std::ios::binary);
  if (!in) return;
  std::uint8_t header[kDatabaseHeaderSize] = {};
  const std::size_t got = static_cast<std::size_t>(
      in.read(reinterpret_cast<char*>(header), sizeof header).gcount());
  // Fewer bytes than the file is said to hold is a read failure, not a short file: 3 bytes read of
  // a 3-byte file go on to the magic check.
  if (got < std::min<std::uintmax_t>(size, sizeof header)) return;
  std::vector<std::uint8_t> magic;
  putU32(magic, kDatabaseMagic);
  // A file shorter than its header that starts as a database does is one cut
  // short: damaged at its start, never taken for another kind of file.
  if (std::memcmp(header, magic.data(), std::min(got, magic.size())) != 0) {
    condition_ = DatabaseCondition::NotADatabase;
    return;
  }
  if (got < kDatabaseHeaderSize) {
    condition_ = DatabaseCondition::Damaged;
    return;
  }
  // The version is kept even when it is not the known one, as databaseConditionText puts it into
  // its message.
  ByteCursor version(std::span<const std::uint8_t>(header + 4, 4));
  version.u32(fileVersion_);
  if (fileVersion_ != kDatabaseVersion) {
    condition_ = DatabaseCondition::UnknownVersion;
    return;
  }
  // Offsets are kept in 32 bits, as the file's readers always had them.
  const std::uintmax_t end = std::min<std::uintmax_t>(size, std::numeric_limits<std::uint32_t>::max());
  std::uintmax_t offset = kDatabaseHeaderSize;
  // Each head holds the record's length, low byte first and counting the head itself, then the
  // flags. Bytes 2C 01 give 0x012C = 300, so a record at offset 1000 is followed by one at 1300.
  while (offset + kRecordHeadSize <= end) {
    std::uint8_t head[kRecordHeadSize];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) break;
    const std::uint16_t length = static_cast<std::uint16_t>(head[0] | head[1] << 8);
    // A head shorter than itself would never move the walk on, and a record
    // past the end was cut short: either way nothing behind it can be trusted.
    if (length < kRecordHeadSize || offset + length > end) break;
    index.push_back({length, head[2], static_cast<std::uint32_t>(offset)});
    offset += length;
    if (!in.ignore(length - kRecordHeadSize)) break;
  }
  // The first byte the walk did not cover. Only a walk that ends exactly at the file's size makes
  // it Whole: one byte left over, or a file larger than 32-bit offsets reach, makes it Damaged.
  // The records indexed before that point stay readable.
  scannedEnd_ = offset;
  condition_ = offset == size ? DatabaseCondition::Whole : DatabaseCondition::Damaged;
}

// Reads the data of record `n` without its head. `position` is where the stream stands, carried by
// the caller from call to call, so that reading records in order needs no seeks. `n` must be a
// valid index; the callers check it.
bool CDatabase::readRecord(std::istream& in, std::uintmax_t& position, std::int32_t n,
                           std::vector<std::uint8_t>& bytes) const {
  const DatabaseIndexEntry& entry = index[static_cast<std::size_t>(n)];
  const std::uintmax_t start = entry.offset + kRecordHeadSize;
  // True when the stream stands at this record's head, as it does after the record before it was
  // read.
  if (position + kRecordHeadSize == start) {
    in.ignore(kRecordHeadSize);  // the next record's head: no seek, which drops the buffer
  } else if (position != start) {
    in.clear();
    if (!in.seekg(static_cast<std::streamoff>(start))) return false;
  }
  // Scan and append both keep the length at or above the head size, so this cannot wrap below
  // zero.
  bytes.resize(entry.length - kRecordHeadSize);
  position = start + bytes.size();
  if (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return true;
  position = std::numeric_limits<std::uintmax_t>::max();
  return false;
}

// Makes `path` the indexed file and brings it to a state where scannedEnd_ is the place for the
// next record. kStored here means ready; another value is the reason to pass on to the user.
int CDatabase::prepareAppend(const fs::path& path) {
  // An open file held for an import is the one indexed, and nothing else
  // writes to it meanwhile.
  if (appendFile_ && databasePath == path) return kStored;
  appendFile_.reset();
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // An index of another file, or of this one before someone else changed it,
  // would put the record where the walk does not reach.
  if (databasePath != path || condition_ != DatabaseCondition::Whole || ec || size != scannedEnd_) {
    databasePath = path;
    scanDatabase();
  }
  switch (condition_) {
    case DatabaseCondition::Missing:
    case DatabaseCondition::Empty:
      // Nothing to lose: the file gets its header first.
      if (!writeNewDatabase(path, failureReason_)) return kStoreCannotCreate;
      scanDatabase();
      return condition_ == DatabaseCondition::Whole ? kStored : kStoreCannotCreate;
    case DatabaseCondition::Whole: return kStored;
    // A record would be written at scannedEnd_, over the bytes behind the damage, so these files
    // are refused and left as they are.
    case DatabaseCondition::Damaged: return kStoreDamaged;
    case DatabaseCondition::NotADatabase: return kStoreNotADatabase;
    case DatabaseCondition::UnknownVersion: return kStoreUnknownVersion;
    case DatabaseCondition::Unreadable: break;
  }
  return kStoreCannotAppend;
}

// Writes one record at scannedEnd_, reads it back and only then enters it in the index. It relies
// on prepareAppend having returned kStored just before.
int CDatabase::appendRecord(const std::uint8_t* data, std::size_t size) {
  const std::size_t length = size + kRecordHeadSize;
  const std::uint64_t offset = scannedEnd_;
  // The length field has two bytes and counts the head too, so head and data together may take
  // 65535 bytes.
  if (length > std::numeric_limits<std::uint16_t>::max()) return kStoreTooLong;
  // The record's end must fit in 32 bits as well, or the next scan would stop before it.
  // Subtracting `length` from the limit is possible because it was checked just above.
  if (offset > std::numeric_limits<std::uint32_t>::max() - length) {
    failureReason_ = "the file has reached its largest size";
    return kStoreCannotAppend;
  }
  errno = 0;
  if (!appendFile_) {
    // Opening for both reading and writing keeps the contents and fails if the file is gone;
    // output alone would empty it.
    appendFile_ = std::make_unique<std::fstream>(databasePath, std::ios::binary | std::ios::in | std::ios::out);
    if (!*appendFile_) {
      failureReason_ = systemReason();
      appendFile_.reset();
      return kStoreCannotAppend;
    }
  }
  std::fstream& file = *appendFile_;
  // The head: length low byte, length high byte, no flags. A length of 300 is written as 2C 01 00.
  std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0};
  record.insert(record.end(), data, data + size);
  file.clear();
  // A held stream last read the previous record back, and a file stream has to be positioned
  // between reading and writing. The seek before the read below serves the same rule.
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  file.flush();
  bool written = static_cast<bool>(file);
  if (!written) failureReason_ = systemReason();
  // What the next scan will find there, before the game is said to be stored.
  if (written) {
    std::vector<std::uint8_t> back(record.size());
    file.seekg(static_cast<std::streamoff>(offset));
    written = file.read(reinterpret_cast<char*>(back.data()), static_cast<std::streamsize>(back.size())) &&
              back == record;
    if (!written) failureReason_ = "the record did not read back as it was written";
  }
  if (!written) {
    // Half a record would hide every game appended after it.
    appendFile_.reset();
    // The file is cut back to its old end, which index and scannedEnd_ still describe, as neither
    // has been moved yet. The stream is gone by now, so nothing buffered in it can be written
    // after the cut.
    std::error_code ec;
    fs::resize_file(databasePath, offset, ec);
    return kStoreCannotAppend;
  }
  if (!holdAppends_) {
    // Closed by hand because the destructor would hide a failure to write out the last bytes.
    file.close();
    const bool closed = static_cast<bool>(file);
    appendFile_.reset();
    if (!closed) {
      failureReason_ = systemReason();
      std::error_code ec;
      fs::resize_file(databasePath, offset, ec);
      return kStoreCannotAppend;
    }
  }
  // Both move together: prepareAppend compares scannedEnd_ with the file size, and the entry is
  // what makes the game loadable without a scan.
  index.push_back({static_cast<std::uint16_t>(length), 0, static_cast<std::uint32_t>(offset)});
  scannedEnd_ = offset + length;
  return kStored;
}

// Stores the current game with `header`. The file is made ready before the game is encoded, so an
// unusable file is reported first, and the record is checked against its size limit before it is
// compressed.
int CDatabase::appendGameToDatabase(const GameHeader& header) {
  failureReason_.clear();
  if (newDatabasePath.empty()) {
    if (!gameDataFolder.is_absolute()) return kStoreCannotCreate;
    std::error_code ignored;
    // The error can be ignored: if the folder is still missing, creating the file in prepareAppend
    // fails and reports it.
    fs::create_directories(gameDataFolder, ignored);
    newDatabasePath = gameDataFolder / kDefaultDatabaseName;
  }
  const int ready = prepareAppend(newDatabasePath);
  if (ready != kStored) return ready;

  const std::vector<std::uint8_t> encoded = encodeDatabaseGame(captureDatabaseGame(header));
  if (encoded.size() > kDatabaseRecordSize) return kStoreTooLong;
  const CGzipWriter compressed(encoded.data(), static_cast<long long>(encoded.size()));
  if (compressed.error() != 1) return kStoreTooLong;
  return appendRecord(compressed.data(), compressed.size());
}

// From here on appendRecord leaves its stream open, and prepareAppend accepts it without looking
// at the file size as long as the path stays the same. A run of stores then opens the file once;
// releaseAppends must end it.
void CDatabase::holdOpenForAppends() { holdAppends_ = true; }

void CDatabase::releaseAppends() {
  holdAppends_ = false;
  if (!appendFile_) return;
  appendFile_->close();
  const bool closed = static_cast<bool>(*appendFile_);
  appendFile_.reset();
  // Every record was read back through the stream; a close that fails can
  // only have lost what the system had not yet taken, so the file is read again.
  if (!closed) scanDatabase();
}

// With `load` 0 this reads only the header and move count and leaves the working game alone.
// Otherwise the record becomes the working game, and header and count are taken from there.
// Returns 0 for a bad index, an unreadable record or a refused position.
int CDatabase::loadDatabaseGame(std::int32_t n, GameHeader& header, std::uint32_t& moveCount, int load) {
  if (n < 0 || n >= count()) return 0;
  std::vector<std::uint8_t> compressed;
  {
    std::ifstream in(databasePath, std::ios::binary);
    std::uintmax_t position = 0;
    if (!in || !readRecord(in, position, n, compressed)) return 0;
  }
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
  if (!installBinaryGame(stored.game, 1)) {
    previous.restore();
    return 0;
  }
  // The mark is held beside the game in the record, not within it, so it is set apart from the
  // install and only once that has succeeded.
  moveComments[0].mark = stored.gameMark;
  header = gameHeader;
  moveCount = static_cast<std::uint32_t>(gameLength);
  return 1;
}

// Decodes the whole record, not just its header, but never installs it, so the working game stays
// untouched.
int CDatabase::loadDatabasePreview(std::int32_t n, DatabasePreview& preview) {
  if (n < 0 || n >= count()) return 0;
  std::vector<std::uint8_t> compressed;
  {
    std::ifstream in(databasePath, std::ios::binary);
    std::uintmax_t position = 0;
    if (!in || !readRecord(in, position, n, compressed)) return 0;
  }
  DatabaseGame stored;
  if (readStoredGame(compressed, stored, false) != DecodeResult::Ok) return 0;
  previewDatabaseGame(stored, preview);
  return 1;
}

std::vector<DatabaseListEntry> CDatabase::listDatabaseGames() {
  std::vector<DatabaseListEntry> rows;
  rows.reserve(index.size());
  visitDatabaseGames([&rows](std::int32_t, const DatabaseListEntry& entry) { rows.push_back(entry); });
  return rows;
}

// Calls `visit` once per index entry, in order, with the number loadDatabaseGame takes; entries
// flagged as deleted are included. One entry object is reused for all rows, so a visitor that
// keeps a row must copy it, as listDatabaseGames does.
void CDatabase::visitDatabaseGames(const std::function<void(std::int32_t n, const DatabaseListEntry& entry)>& visit) {
  std::ifstream in(databasePath, std::ios::binary);
  std::uintmax_t position = 0;
  std::vector<std::uint8_t> compressed;
  DatabaseGame stored;
  DatabaseListEntry entry;
  for (std::int32_t n = 0; n < count(); ++n) {
    // Each row is written once: a large database's list is mostly headers.
    const bool readable = in && readRecord(in, position, n, compressed) &&
                          readStoredGame(compressed, stored, true) == DecodeResult::Ok;
    // A record that cannot be decoded still gets its row, filled from the default header and
    // marked unreadable, so row numbers and index stay in step.
    const GameHeader& h = readable ? stored.game.header : defaultGameHeader;
    // A text that fills its whole field has no closing zero, so the length is bounded by the field
    // size.
    entry.event.assign(h.event, strnlen(h.event, kHeaderTextSize));
    entry.round.assign(h.round, strnlen(h.round, kHeaderTextSize));
    entry.date.assign(h.date, strnlen(h.date, kHeaderTextSize));
    entry.redPlayer.assign(h.redPlayer, strnlen(h.redPlayer, kHeaderTextSize));
    entry.blackPlayer.assign(h.blackPlayer, strnlen(h.blackPlayer, kHeaderTextSize));
    entry.opening = h.opening;
    entry.result = h.result;
    entry.moveCount = readable ? stored.storedMoveCount : 0;
    entry.readable = readable;
    visit(n, entry);
  }
}

// Only the flag byte changes, on disk and in the index. The record keeps its place and length, so
// offsets and scannedEnd_ stay valid and the mark can be taken back.
int CDatabase::setDeleted(std::int32_t n, bool deleted) {
  if (n < 0 || n >= count()) return 0;
  DatabaseIndexEntry& entry = index[static_cast<std::size_t>(n)];
  std::fstream file(databasePath, std::ios::binary | std::ios::in | std::ios::out);
  if (!file) return 0;
  const auto flags = static_cast<std::uint8_t>(deleted ? entry.flags | kDeletedFlag : entry.flags & ~kDeletedFlag);
  // The flags are the third byte of the head, behind the two length bytes.
  file.seekp(static_cast<std::streamoff>(entry.offset) + 2);
  file.write(reinterpret_cast<const char*>(&flags), 1);
  file.close();
  if (!file) return 0;
  // Changed only after the close succeeded, so the index does not show a flag the file may lack.
  entry.flags = flags;
  return 1;
}

// An empty result means the condition is no obstacle to report; the two functions below test for
// that.
std::string databaseConditionText(const CDatabase& db) {
  const std::string name = db.databasePath.string();
  switch (db.condition()) {
    case DatabaseCondition::Damaged:
      return std::to_string(db.count()) + " games could be read; the file is damaged after byte " +
             std::to_string(db.damageOffset());
    case DatabaseCondition::NotADatabase: return name + " is not a game database";
    case DatabaseCondition::UnknownVersion:
      return name + " is a game database of version " + std::to_string(db.fileVersion()) +
             ", which this program cannot read";
    case DatabaseCondition::Unreadable: return name + " cannot be read";
    case DatabaseCondition::Missing:
    case DatabaseCondition::Empty:
    case DatabaseCondition::Whole: break;
  }
  return {};
}

std::string databaseStoreFailureText(int code, const CDatabase& db) {
  // Before a database is set, the path meant for new games is the one to name.
  const std::string name = (db.databasePath.empty() ? newDatabasePath : db.databasePath).string();
  const std::string because = db.failureReason().empty() ? "" : ": " + db.failureReason();
  switch (code) {
    case kStored: return {};
    case kStoreCannotCreate:
      return name.empty() ? "The game cannot be stored: there is no folder for the database"
                          : "The game cannot be stored: " + name + " cannot be created" + because;
    case kStoreCannotAppend: return "The game cannot be stored in " + name + because;
    case kStoreTooLong: return "The game cannot be stored: it is too long for a database record";
    default: break;
  }
  // The remaining codes all concern the file's condition, so its text gives the reason; the
  // general wording covers a condition without one.
  const std::string condition = databaseConditionText(db);
  return "The game cannot be stored. " + (condition.empty() ? name + " is not a game database" : condition);
}

// The file's condition comes first; the failure reason is used only when the condition has nothing
// to tell.
std::string databasePurgeFailureText(const CDatabase& db) {
  const std::string condition = databaseConditionText(db);
  if (!condition.empty()) return "The database was not purged. " + condition;
  return "The database was not purged, and the file is as it was" +
         (db.failureReason().empty() ? std::string() : ": " + db.failureReason());
}

}  // namespace cc
