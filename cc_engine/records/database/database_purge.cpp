#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cc_engine/records/database/database_lock.h"
#include "cc_engine/records/database/game_database.h"
#include "platform/replace_file.h"

namespace cc {

namespace {

bool isDeleted(const DatabaseIndexEntry& entry) { return (entry.flags & kDeletedFlag) != 0; }

// The same game at the same place; the flags are the file's to say.
bool sameRecord(const DatabaseIndexEntry& a, const DatabaseIndexEntry& b) {
  return a.offset == b.offset && a.length == b.length && a.check == b.check;
}

// The file header as it stands, then every kept record in order; `readFailed`
// tells a failed read from a failed write.
bool writeKeptRecords(const zm::platform::SharedFile& in, zm::platform::FileReplacement& out,
                      const std::vector<DatabaseIndexEntry>& index, bool& readFailed) {
  std::vector<char> bytes(kDatabaseHeaderSize);
  readFailed = in.read(0, bytes.data(), bytes.size()) != bytes.size();
  if (readFailed || !out.write(bytes.data(), bytes.size())) return false;
  for (const DatabaseIndexEntry& entry : index) {
    if (isDeleted(entry)) continue;
    bytes.resize(entry.length);
    readFailed = in.read(entry.offset, bytes.data(), bytes.size()) != bytes.size();
    if (readFailed || !out.write(bytes.data(), bytes.size())) return false;
  }
  return true;
}

}  // namespace

int CDatabase::purgeDatabase() {
  failureReason_.clear();
  if (databasePath.empty()) {
    failureReason_ = kNoFileChosenReason;
    return kChangeFailed;
  }
  if (!zm::platform::stampOf(databasePath).exists) {
    scanDatabase();
    failureReason_ = std::strerror(ENOENT);
    return kChangeFailed;
  }
  if (!lockForChange(false)) return kChangeFailed;
  const Unlock unlock(file_);
  // A game the user saw deleted may be another one now.
  if (!unchangedSinceList()) {
    rereadList();
    return kChangeListReread;
  }
  // The flags and every record as the file holds them under the lock: bytes
  // the walk cannot read whole are never dropped.
  const std::vector<DatabaseIndexEntry> listed = std::move(index);
  readIndex(nullptr);
  if (condition_ != DatabaseCondition::Whole) return kChangeFailed;
  // A file written over in place since holds other games, whatever its
  // stamp says: the user saw none of them deleted.
  if (!std::equal(listed.begin(), listed.end(), index.begin(), index.end(), sameRecord)) {
    listIsIndex();
    return kChangeListReread;
  }
  if (std::none_of(index.begin(), index.end(), isDeleted)) return kChangeDone;
  // The kept games go to a new file first (the one write rule): until it is
  // whole and renamed over the database, a failure at any point loses nothing.
  zm::platform::FileReplacement out(databasePath);
  bool readFailed = false;
  if (!writeKeptRecords(file_, out, index, readFailed) || !out.commit()) {
    failureReason_ = !out.ok()   ? out.error()
                     : readFailed ? kDatabaseNotReadReason
                                  : kNewFileNotWrittenReason;
    return kChangeFailed;
  }
  followReplacement(out);
  // The user's own change: the list shown next is of the new file.
  listIsIndex();
  return kChangeDone;
}

}  // namespace cc
