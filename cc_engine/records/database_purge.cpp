#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "cc_engine/records/game_database.h"
#include "platform/replace_file.h"

namespace cc {

DatabaseWriteFunction purgeWrite = [](zm::platform::FileReplacement& out, const void* bytes, std::size_t n) {
  return out.write(bytes, n);
};

namespace {

bool isDeleted(const DatabaseIndexEntry& entry) { return (entry.flags & kDeletedFlag) != 0; }

// The file header as it stands, then every kept record in order.
bool writeKeptRecords(std::istream& in, zm::platform::FileReplacement& out,
                      const std::vector<DatabaseIndexEntry>& index) {
  std::vector<char> bytes(kDatabaseHeaderSize);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
      !purgeWrite(out, bytes.data(), bytes.size()))
    return false;
  for (const DatabaseIndexEntry& entry : index) {
    if (isDeleted(entry)) continue;
    bytes.resize(entry.length);
    if (!in.seekg(entry.offset) || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
        !purgeWrite(out, bytes.data(), bytes.size()))
      return false;
  }
  return true;
}

}  // namespace

int CDatabase::purgeDatabase() {
  failureReason_.clear();
  appendFile_.reset();
  // The flags and the end as the file stands now: a record appended since
  // the last scan is kept like any other, and bytes the walk cannot read are
  // never dropped.
  scanDatabase();
  if (condition_ != DatabaseCondition::Whole) return 0;
  if (std::none_of(index.begin(), index.end(), isDeleted)) return 1;
  // The kept games go to a new file first (the one write rule): until it is
  // whole and renamed over the database, a failure at any point loses nothing.
  errno = 0;
  std::ifstream in(databasePath, std::ios::binary);
  if (!in) {
    failureReason_ = std::strerror(errno ? errno : EIO);
    return 0;
  }
  zm::platform::FileReplacement out(databasePath);
  if (!writeKeptRecords(in, out, index) || !out.commit()) {
    failureReason_ = !out.ok() ? out.error()
                     : in       ? "the new file could not be written"
                                : "the database could not be read";
    return 0;
  }
  scanDatabase();
  return 1;
}

}  // namespace cc
