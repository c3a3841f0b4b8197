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

namespace cc {

CDatabase database;
std::filesystem::path newDatabasePath;

namespace {

namespace fs = std::filesystem;

bool writeNewDatabase(const fs::path& path) {
  std::vector<std::uint8_t> header;
  putU32(header, kDatabaseMagic);
  putU32(header, kDatabaseVersion);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  out.close();
  return static_cast<bool>(out);
}

// 1 a database, 0 some other file, -1 a file that cannot be read.
int isDatabaseFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  std::uint8_t magic[4];
  if (!in.read(reinterpret_cast<char*>(magic), sizeof magic)) return 0;
  ByteCursor cursor(magic);
  std::uint32_t value = 0;
  cursor.u32(value);
  return value == kDatabaseMagic ? 1 : 0;
}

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
  if (reader.failed()) return false;
  encoded.assign(reader.data(), reader.data() + reader.size());
  return true;
}

int CDatabase::createDatabase() {
  if (!writeNewDatabase(databasePath)) return 0;
  index.clear();
  currentGame = 0;
  return 1;
}

void CDatabase::scanDatabase() {
  index.clear();
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(databasePath, ec);
  if (ec) return;
  std::ifstream in(databasePath, std::ios::binary);
  if (!in || !in.ignore(kDatabaseHeaderSize)) return;
  // Offsets are kept in 32 bits, as the file's readers always had them.
  const std::uintmax_t end = std::min<std::uintmax_t>(size, std::numeric_limits<std::uint32_t>::max());
  std::uintmax_t offset = kDatabaseHeaderSize;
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
}

bool CDatabase::readRecord(std::istream& in, std::uintmax_t& position, std::int32_t n,
                           std::vector<std::uint8_t>& bytes) const {
  const DatabaseIndexEntry& entry = index[static_cast<std::size_t>(n)];
  const std::uintmax_t start = entry.offset + kRecordHeadSize;
  if (position + kRecordHeadSize == start) {
    in.ignore(kRecordHeadSize);  // the next record's head: no seek, which drops the buffer
  } else if (position != start) {
    in.clear();
    if (!in.seekg(static_cast<std::streamoff>(start))) return false;
  }
  bytes.resize(entry.length - kRecordHeadSize);
  position = start + bytes.size();
  if (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return true;
  position = std::numeric_limits<std::uintmax_t>::max();
  return false;
}

int CDatabase::appendGameToDatabase(const GameHeader& header) {
  if (newDatabasePath.empty()) {
    if (!gameDataFolder.is_absolute()) return 1;
    std::error_code ignored;
    fs::create_directories(gameDataFolder, ignored);
    newDatabasePath = gameDataFolder / kDefaultDatabaseName;
  }
  const fs::path path = newDatabasePath;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    const int kind = isDatabaseFile(path);
    if (kind < 0) return 3;
    if (kind == 0) return 2;
  } else if (!writeNewDatabase(path)) {
    return 1;
  }
  // An index of another file would point into this one.
  if (databasePath != path) {
    databasePath = path;
    scanDatabase();
  }

  const std::vector<std::uint8_t> encoded = encodeDatabaseGame(captureDatabaseGame(header));
  if (encoded.size() > kDatabaseRecordSize) return 4;
  const CGzipWriter compressed(encoded.data(), static_cast<long long>(encoded.size()));
  const std::size_t length = compressed.size() + kRecordHeadSize;
  if (compressed.error() != 1 || length > std::numeric_limits<std::uint16_t>::max()) return 4;

  const std::uintmax_t offset = fs::file_size(path, ec);
  if (ec || offset > std::numeric_limits<std::uint32_t>::max() - length) return 3;
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return 3;
  const std::uint8_t head[kRecordHeadSize] = {static_cast<std::uint8_t>(length),
                                               static_cast<std::uint8_t>(length >> 8), 0};
  out.write(reinterpret_cast<const char*>(head), sizeof head);
  out.write(reinterpret_cast<const char*>(compressed.data()), compressed.size());
  out.close();
  if (!out) {
    // Half a record would hide every game appended after it.
    fs::resize_file(path, offset, ec);
    return 3;
  }
  index.push_back({static_cast<std::uint16_t>(length), 0, static_cast<std::uint32_t>(offset)});
  return 0;
}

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
  moveComments[0].mark = stored.gameMark;
  header = gameHeader;
  moveCount = static_cast<std::uint32_t>(gameLength);
  return 1;
}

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
    entry.header = readable ? stored.game.header : defaultGameHeader;
    entry.moveCount = readable ? stored.storedMoveCount : 0;
    entry.readable = readable;
    visit(n, entry);
  }
}

int CDatabase::setDeleted(std::int32_t n, bool deleted) {
  if (n < 0 || n >= count()) return 0;
  DatabaseIndexEntry& entry = index[static_cast<std::size_t>(n)];
  std::fstream file(databasePath, std::ios::binary | std::ios::in | std::ios::out);
  if (!file) return 0;
  const auto flags = static_cast<std::uint8_t>(deleted ? entry.flags | kDeletedFlag : entry.flags & ~kDeletedFlag);
  file.seekp(static_cast<std::streamoff>(entry.offset) + 2);
  file.write(reinterpret_cast<const char*>(&flags), 1);
  file.close();
  if (!file) return 0;
  entry.flags = flags;
  return 1;
}

}  // namespace cc
