// The walk over a database file's records that builds the index. Every
// record is read whole; bytes that are no whole record are damage, and past
// them the walk looks for the next record that reads whole, so that one
// damaged byte never hides the games behind it.
#include <algorithm>
#include <cstring>
#include <limits>

#include "cc_engine/engine_host.h"
#include "cc_engine/little_endian.h"
#include "cc_engine/records/database/game_database.h"

namespace cc {

namespace {

// The smallest gzip member: its header, an empty last block, CRC and length.
constexpr std::size_t kSmallestMember = 10 + 2 + 8;
constexpr std::size_t kSmallestRecord = kRecordHeadSize + kSmallestMember;
// What a walk reads of the file at once: few reads for many small records.
constexpr std::size_t kWindowBytes = std::size_t{1} << 20;

constexpr std::uint8_t kGzipMagic[] = {0x1F, 0x8B};
constexpr std::uint8_t kDeflateMethod = 8;
constexpr std::uint8_t kReservedHeaderFlags = 0xE0;
// A gzip member ends in the CRC and the size of what it holds.
constexpr std::size_t kTrailerBytes = 8;

std::uint64_t recordTrailer(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = kTrailerBytes; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

std::uint64_t recordCheck(std::span<const std::uint8_t> member) {
  return member.size() < kTrailerBytes ? 0 : recordTrailer(member.data() + member.size() - kTrailerBytes);
}

namespace {

void fillRow(DatabaseListEntry& row, const DatabaseGame& stored, bool readable, std::uint8_t flags) {
  const GameHeader& h = readable ? stored.game.header : defaultGameHeader;
  row.event.assign(h.event, strnlen(h.event, kHeaderTextSize));
  row.round.assign(h.round, strnlen(h.round, kHeaderTextSize));
  row.date.assign(h.date, strnlen(h.date, kHeaderTextSize));
  row.redPlayer.assign(h.redPlayer, strnlen(h.redPlayer, kHeaderTextSize));
  row.blackPlayer.assign(h.blackPlayer, strnlen(h.blackPlayer, kHeaderTextSize));
  row.opening = h.opening;
  row.result = h.result;
  row.moveCount = readable ? stored.storedMoveCount : 0;
  row.readable = readable;
  row.deleted = (flags & kDeletedFlag) != 0;
}

}  // namespace

class CDatabase::FileWindow {
 public:
  FileWindow(const zm::platform::SharedFile& file, std::uint64_t end) : file_(file), end_(end) {}

  // `n` bytes from `offset`, or null when the walk's end comes first. The
  // bytes stay valid until the next call.
  const std::uint8_t* at(std::uint64_t offset, std::size_t n) {
    if (offset < start_ || offset - start_ > bytes_.size() || n > bytes_.size() - (offset - start_)) {
      if (offset > end_ || n > end_ - offset) return nullptr;
      fill(offset, std::max<std::uint64_t>(n, std::min<std::uint64_t>(kWindowBytes, end_ - offset)));
      if (bytes_.size() < n) return nullptr;
    }
    return bytes_.data() + (offset - start_);
  }

  // The bytes from `offset` on that one read brings: none at the end.
  std::span<const std::uint8_t> from(std::uint64_t offset) {
    if (!at(offset, 1)) return {};
    const std::size_t skip = static_cast<std::size_t>(offset - start_);
    return {bytes_.data() + skip, bytes_.size() - skip};
  }

 private:
  void fill(std::uint64_t offset, std::uint64_t n) {
    bytes_.resize(static_cast<std::size_t>(n));
    bytes_.resize(file_.read(offset, bytes_.data(), bytes_.size()));
    start_ = offset;
  }

  const zm::platform::SharedFile& file_;
  const std::uint64_t end_;
  std::uint64_t start_ = 0;
  std::vector<std::uint8_t> bytes_;
};

void CDatabase::forgetIndex() {
  index.clear();
  readable_ = 0;
  scannedEnd_ = 0;
  damageOffset_ = 0;
  fileVersion_ = 0;
}

void CDatabase::readIndex(const DatabaseRowVisitor* visit) {
  forgetIndex();
  scanned_ = file_.stamp();
  const std::uint64_t size = scanned_.size;
  if (size == 0) {
    condition_ = scanned_.exists ? DatabaseCondition::Empty : DatabaseCondition::Unreadable;
    return;
  }
  condition_ = DatabaseCondition::Unreadable;
  std::uint8_t header[kDatabaseHeaderSize] = {};
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof header));
  const std::size_t got = file_.read(0, header, want);
  if (got < want) return;
  std::vector<std::uint8_t> magic;
  putU32(magic, kDatabaseMagic);
  const bool magicRight = std::memcmp(header, magic.data(), std::min(got, magic.size())) == 0;
  // A file shorter than its header that starts as a database does is one cut
  // short: damaged at its start, never taken for another kind of file.
  if (got < kDatabaseHeaderSize) {
    condition_ = magicRight ? DatabaseCondition::Damaged : DatabaseCondition::NotADatabase;
    return;
  }
  ByteCursor version(std::span<const std::uint8_t>(header + 4, 4));
  version.u32(fileVersion_);
  const bool headerRight = magicRight && fileVersion_ == kDatabaseVersion;
  // Offsets are kept in 32 bits, as the file's readers always had them.
  const std::uint64_t end = std::min<std::uint64_t>(size, std::numeric_limits<std::uint32_t>::max());
  const auto walk = [&](const DatabaseRowVisitor* rows) {
    condition_ = DatabaseCondition::Whole;
    FileWindow window(file_, end);
    walkRecords(window, kDatabaseHeaderSize, end, rows);
    endWalk(end, size);
  };
  walk(headerRight ? visit : nullptr);
  if (headerRight) return;
  // A changed byte of the header hides no game whose record reads: it is
  // damage like any other, at the file's start. A file none of whose records
  // holds a game is some other file, or a database of another version.
  const std::uint32_t headerVersion = fileVersion_;
  if (readable_ == 0) {
    forgetIndex();
    fileVersion_ = headerVersion;
    condition_ = magicRight ? DatabaseCondition::UnknownVersion : DatabaseCondition::NotADatabase;
    return;
  }
  if (visit != nullptr) {
    forgetIndex();
    walk(visit);
    fileVersion_ = headerVersion;
  }
  condition_ = DatabaseCondition::Damaged;
  damageOffset_ = 0;
}

void CDatabase::readAppendedRecords() {
  const zm::platform::FileStamp now = file_.stamp();
  const std::uint64_t end = std::min<std::uint64_t>(now.size, std::numeric_limits<std::uint32_t>::max());
  if (end > scannedEnd_) {
    FileWindow window(file_, end);
    walkRecords(window, scannedEnd_, end, nullptr);
  }
  endWalk(std::max(end, scannedEnd_), now.size);
  scanned_ = now;
}

void CDatabase::endWalk(std::uint64_t end, std::uint64_t size) {
  scannedEnd_ = end;
  if (condition_ == DatabaseCondition::Whole && end < size) {
    condition_ = DatabaseCondition::Damaged;
    damageOffset_ = end;
  }
  if (condition_ == DatabaseCondition::Whole) damageOffset_ = end;
}

void CDatabase::walkRecords(FileWindow& window, std::uint64_t from, std::uint64_t end,
                            const DatabaseRowVisitor* visit) {
  DatabaseGame stored;
  DatabaseListEntry row;
  std::uint64_t offset = from;
  while (offset < end) {
    std::uint8_t flags = 0;
    std::uint64_t check = 0;
    const std::uint16_t length = wholeRecordAt(window, offset, end, flags, check);
    if (length == 0) {
      if (condition_ != DatabaseCondition::Damaged) {
        condition_ = DatabaseCondition::Damaged;
        damageOffset_ = offset;
      }
      offset = nextWholeRecord(window, offset + 1, end);
      continue;
    }
    const auto n = static_cast<std::int32_t>(index.size());
    index.push_back({length, flags, static_cast<std::uint32_t>(offset), check});
    offset += length;
    const DecodeResult result = decodeDatabaseGame(encoded_, stored, true);
    if (result == DecodeResult::Ok) ++readable_;
    if (!visit) continue;
    if (result == DecodeResult::UnknownVersion) appendLogLine("Error while loading zvd game : unknown version\r\n");
    fillRow(row, stored, result == DecodeResult::Ok, flags);
    (*visit)(n, row);
  }
}

std::uint16_t CDatabase::wholeRecordAt(FileWindow& window, std::uint64_t offset, std::uint64_t end,
                                       std::uint8_t& flags, std::uint64_t& check) {
  const std::uint8_t* head = window.at(offset, kRecordHeadSize);
  if (head == nullptr) return 0;
  const auto length = static_cast<std::uint16_t>(head[0] | head[1] << 8);
  flags = head[2];
  if (length < kSmallestRecord || length > end - offset) return 0;
  const std::uint8_t* data = window.at(offset + kRecordHeadSize, length - kRecordHeadSize);
  if (data == nullptr || !inflateRecord({data, length - kRecordHeadSize}, encoded_)) return 0;
  check = recordTrailer(data + length - kRecordHeadSize - kTrailerBytes);
  return length;
}

bool CDatabase::recordStands(FileWindow& window, const DatabaseIndexEntry& entry, bool withFlags, bool whole) {
  const std::uint8_t* head = window.at(entry.offset, kRecordHeadSize);
  if (head == nullptr || (head[0] | head[1] << 8) != entry.length || (withFlags && head[2] != entry.flags) ||
      entry.length < kSmallestRecord)
    return false;
  if (whole) {
    std::uint8_t flags = 0;
    std::uint64_t check = 0;
    return wholeRecordAt(window, entry.offset, entry.offset + entry.length, flags, check) == entry.length &&
           check == entry.check;
  }
  const std::uint8_t* trailer = window.at(entry.offset + entry.length - kTrailerBytes, kTrailerBytes);
  return trailer != nullptr && recordTrailer(trailer) == entry.check;
}

bool CDatabase::listedRecordStands(std::int32_t n) {
  FileWindow window(file_, std::min<std::uint64_t>(file_.stamp().size, std::numeric_limits<std::uint32_t>::max()));
  return recordStands(window, index[static_cast<std::size_t>(n)], false, true);
}

bool CDatabase::indexStands() {
  FileWindow window(file_, std::min<std::uint64_t>(file_.stamp().size, std::numeric_limits<std::uint32_t>::max()));
  return std::all_of(index.begin(), index.end(),
                     [&](const DatabaseIndexEntry& entry) { return recordStands(window, entry, true, false); });
}

std::uint64_t CDatabase::nextWholeRecord(FileWindow& window, std::uint64_t from, std::uint64_t end) {
  // A record's gzip member starts three bytes after its head: the walk looks
  // for the member's first byte and tries the head before it. Cheap tests
  // come first, so that only a likely record is inflated.
  std::uint64_t magic = from + kRecordHeadSize;
  while (magic < end && end - magic >= kSmallestMember) {
    const std::span<const std::uint8_t> bytes = window.from(magic);
    if (bytes.empty()) break;
    const void* hit = std::memchr(bytes.data(), kGzipMagic[0], bytes.size());
    if (hit == nullptr) {
      magic += bytes.size();
      continue;
    }
    magic += static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(hit) - bytes.data());
    const std::uint64_t offset = magic - kRecordHeadSize;
    ++magic;
    const std::uint8_t* head = window.at(offset, kRecordHeadSize + 4);
    if (head == nullptr) break;
    const auto length = static_cast<std::uint16_t>(head[0] | head[1] << 8);
    // A head the program writes: deleted or not, and no flag bit besides.
    if (head[2] > kDeletedFlag || head[4] != kGzipMagic[1] || head[5] != kDeflateMethod ||
        (head[6] & kReservedHeaderFlags) != 0 || length < kSmallestRecord || length > end - offset)
      continue;
    const std::uint8_t* trailer = window.at(offset + length - 4, 4);
    if (trailer == nullptr) continue;
    const std::uint32_t inflated = std::uint32_t{trailer[0]} | std::uint32_t{trailer[1]} << 8 |
                                   std::uint32_t{trailer[2]} << 16 | std::uint32_t{trailer[3]} << 24;
    std::uint8_t flags = 0;
    std::uint64_t check = 0;
    if (inflated <= kDatabaseRecordSize && wholeRecordAt(window, offset, end, flags, check) != 0) return offset;
  }
  return end;
}

}  // namespace cc
