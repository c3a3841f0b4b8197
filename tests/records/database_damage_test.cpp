// A damaged, foreign or full database: nothing is written behind bytes the
// walk could not read, nothing it could not read is dropped, every refusal
// says why, and the games that could be read stay readable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/database/gzip_codec.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "tests/records/database_bytes.h"
#include "tests/records/record_files.h"
#include "tests/support/small_disk.h"
#include "tests/support/system_call_table.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::readBytes;
using test::writeBytes;


// What the list and the preview show of one indexed game.
struct SeenGame {
  std::string event;
  std::uint32_t moveCount;
  bool readable;
  std::vector<Move> moves;
  bool operator==(const SeenGame&) const = default;
};

class DatabaseDamage : public test::GameFolderTest {
 protected:
  static constexpr int kGames = 20;

  void SetUp() override {
    GameFolderTest::SetUp();
    gameDataFolder = folder_;
    forget();
  }
  void TearDown() override {
    forget();
    gameDataFolder.clear();
    GameFolderTest::TearDown();
  }
  static void forget() {
    newDatabasePath.clear();
    database.setDatabasePath({});
    database.index.clear();
    database.scanDatabase();
  }
  fs::path path() const { return folder_ / kDefaultDatabaseName; }

  // A short game of its own, told apart by its event.
  static void makeGame(int n, int plies) {
    newGame(1);
    test::playRandomGame(static_cast<std::uint32_t>(100 + n), plies);
    copyHeaderText(gameHeader.event, ("game " + std::to_string(n)).c_str());
  }
  // A database of `games` games through the program's own store.
  Bytes storeGames(const fs::path& file, int games = kGames) {
    newDatabasePath = file;
    for (int n = 0; n < games; ++n) {
      makeGame(n, 4 + n % 9);
      EXPECT_EQ(database.appendGameToDatabase(gameHeader), kStored);
    }
    return readBytes(file);
  }
  // Opens `file` afresh, as a restart would.
  static void reopen(const fs::path& file) {
    database.index.clear();
    database.setDatabasePath(file);
    newDatabasePath = file;
    database.scanDatabase();
  }
  static std::vector<SeenGame> seen() {
    std::vector<SeenGame> games;
    const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
    for (std::int32_t n = 0; n < static_cast<std::int32_t>(rows.size()); ++n) {
      const DatabaseListEntry& row = rows[static_cast<std::size_t>(n)];
      SeenGame g{row.event, row.moveCount, row.readable, {}};
      DatabasePreview preview;
      if (database.loadDatabasePreview(n, preview))
        for (const PlyRecord& r : preview.plies) g.moves.push_back(r.move);
      games.push_back(std::move(g));
    }
    return games;
  }
  static std::string damageText(std::size_t games, std::uint64_t at) {
    return std::to_string(games) + " games could be read; the file is damaged after byte " + std::to_string(at);
  }
  // A record that reads whole, one gzip member filling it, of a game whose
  // version byte this program does not read.
  static Bytes recordOfNoGame() {
    makeGame(77, 4);
    std::vector<std::uint8_t> encoded = encodeDatabaseGame(captureDatabaseGame(gameHeader));
    encoded[0] = 5;
    const CGzipWriter member(encoded.data(), static_cast<long long>(encoded.size()));
    const std::size_t length = member.size() + kRecordHeadSize;
    Bytes record = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0};
    record.insert(record.end(), member.data(), member.data() + member.size());
    return record;
  }
  // Every record's gzip member made unreadable from its first byte on.
  static Bytes withNoRecordWhole(Bytes bytes) {
    for (const DatabaseIndexEntry& e : database.index) bytes[e.offset + kRecordHeadSize] ^= 0xFF;
    return bytes;
  }
};

// Cut at many offsets: a cut inside a record refuses the store with the
// damage said, the file keeps every byte, and the games before the cut read
// as before. A cut between records is a whole, shorter file that takes the
// game, and the game is there after a restart.
TEST_F(DatabaseDamage, AStoreAfterACutRecordIsRefused) {
  const Bytes whole = storeGames(path());
  reopen(path());
  const std::vector<SeenGame> all = seen();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kGames));
  std::set<std::size_t> boundaries;
  for (const DatabaseIndexEntry& e : database.index) boundaries.insert(e.offset);

  std::vector<std::size_t> cuts = {1, 4, 7, 8, 9, 10, 11};
  for (std::size_t cut = 12; cut < whole.size(); cut += 13) cuts.push_back(cut);
  for (std::size_t b : boundaries) cuts.insert(cuts.end(), {b - 1, b, b + 1, b + 2, b + 3});
  for (const std::size_t cut : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const Bytes bytes(whole.begin(), whole.begin() + static_cast<long>(cut));
    writeBytes(path(), bytes);
    reopen(path());
    const std::vector<SeenGame> before = seen();
    ASSERT_TRUE(std::equal(before.begin(), before.end(), all.begin()));
    makeGame(99, 5);
    const int code = database.appendGameToDatabase(gameHeader);
    reopen(path());
    if (cut >= kDatabaseHeaderSize && (cut == kDatabaseHeaderSize || boundaries.count(cut) != 0)) {
      EXPECT_EQ(code, kStored);
      const std::vector<SeenGame> after = seen();
      ASSERT_EQ(after.size(), before.size() + 1);
      EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
      EXPECT_EQ(after.back().event, "game 99");
      EXPECT_TRUE(after.back().readable);
      continue;
    }
    EXPECT_EQ(code, kStoreDamaged);
    EXPECT_EQ(readBytes(path()), bytes);
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(database.condition(), DatabaseCondition::Damaged);
    const std::uint64_t at = before.empty() ? 0 : database.index.back().offset + database.index.back().length;
    const std::uint64_t expected = cut < kDatabaseHeaderSize ? 0 : std::max<std::uint64_t>(at, kDatabaseHeaderSize);
    EXPECT_EQ(database.damageOffset(), expected);
    EXPECT_EQ(databaseConditionText(database), damageText(before.size(), expected));
    EXPECT_EQ(databaseStoreFailureText(code, database), "The game cannot be stored. " + damageText(before.size(), expected));
  }
}

// One flipped length byte hides the games behind it from the walk: the file
// says so, and neither a purge nor a store touches a byte from the damage on.
// The games before it can still be deleted, read, and stored elsewhere.
TEST_F(DatabaseDamage, AFlippedLengthStopsPurgeAndStore) {
  const Bytes whole = storeGames(path());
  reopen(path());
  const std::vector<SeenGame> all = seen();
  const std::vector<DatabaseIndexEntry> records = database.index;
  int refused = 0;
  for (std::size_t r = 1; r < records.size(); ++r) {
    for (const int at : {0, 1}) {
      for (const std::uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
        SCOPED_TRACE("record " + std::to_string(r) + " byte " + std::to_string(at) + " xor " + std::to_string(flip));
        Bytes bytes = whole;
        bytes[records[r].offset + static_cast<std::size_t>(at)] ^= flip;
        writeBytes(path(), bytes);
        reopen(path());
        // A shorter length sends the walk into the middle of a record, where
        // it may go on for a while, or by chance land on the end again: the
        // file then reads as whole, with records that do not decode.
        if (database.condition() != DatabaseCondition::Damaged) continue;
        ++refused;
        const std::uint64_t damage = database.damageOffset();
        EXPECT_GE(damage, records[r].offset);
        const std::vector<SeenGame> before = seen();
        ASSERT_GE(before.size(), r);
        EXPECT_TRUE(std::equal(all.begin(), all.begin() + static_cast<long>(r), before.begin()));
        EXPECT_EQ(databaseConditionText(database), damageText(before.size(), damage));

        ASSERT_EQ(database.deleteDatabaseGame(0), 1);
        EXPECT_EQ(database.purgeDatabase(), 0);
        EXPECT_EQ(databasePurgeFailureText(database),
                  "The database was not purged. " + damageText(before.size(), damage));
        makeGame(99, 5);
        EXPECT_EQ(database.appendGameToDatabase(gameHeader), kStoreDamaged);
        Bytes expected = bytes;
        expected[records[0].offset + 2] |= kDeletedFlag;
        EXPECT_EQ(readBytes(path()), expected);
        reopen(path());
        EXPECT_EQ(seen(), before);
      }
    }
  }
  EXPECT_GT(refused, 50);
}

// What a damaged file must still show: the games whose own bytes are intact,
// in order and as stored, each loading as the current game; the count the
// user is told is theirs; a store and a purge are refused and leave every
// byte as it was.
class DamagedFile : public DatabaseDamage {
 protected:
  void SetUp() override {
    DatabaseDamage::SetUp();
    whole_ = storeGames(path(), kSmallGames);
    reopen(path());
    newDatabasePath = path();
    all_ = seen();
    records_ = database.index;
  }

  // The file's bytes replaced in place: a file cut to nothing and written
  // anew makes the file system write it out at once, thousands of times.
  void overwrite(const Bytes& bytes) {
    std::fstream(path(), std::ios::binary | std::ios::in | std::ios::out)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    fs::resize_file(path(), bytes.size());
  }

  void expectIntactGamesListed(const Bytes& bytes, const std::vector<int>& intact, bool wholeFile) {
    overwrite(bytes);
    // The list reads the file afresh, as it does for the browser.
    const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
    ASSERT_EQ(rows.size(), intact.size());
    for (std::size_t i = 0; i < intact.size(); ++i) {
      const SeenGame& want = all_[static_cast<std::size_t>(intact[i])];
      EXPECT_EQ(rows[i].event, want.event);
      EXPECT_EQ(rows[i].moveCount, want.moveCount);
      EXPECT_TRUE(rows[i].readable);
    }
    EXPECT_EQ(database.readableCount(), static_cast<std::int32_t>(intact.size()));
    if (wholeFile) {
      EXPECT_EQ(database.condition(), DatabaseCondition::Whole);
      return;
    }
    ASSERT_EQ(database.condition(), DatabaseCondition::Damaged);
    EXPECT_EQ(databaseConditionText(database), damageText(intact.size(), database.damageOffset()));
    // The game right behind the damage is within reach, as the current game.
    const auto behind = std::find_if(intact.begin(), intact.end(),
                                     [&](int n) { return records_[static_cast<std::size_t>(n)].offset >= database.damageOffset(); });
    if (behind != intact.end()) {
      const auto n = static_cast<std::int32_t>(behind - intact.begin());
      DatabasePreview preview;
      ASSERT_EQ(database.loadDatabasePreview(n, preview), 1);
      std::vector<Move> moves;
      for (const PlyRecord& ply : preview.plies) moves.push_back(ply.move);
      EXPECT_EQ(moves, all_[static_cast<std::size_t>(*behind)].moves);
      // Loading starts a new game, which costs more than all the rest: the
      // sampled variants load it.
      if (!checkRefusals_) return;
      std::uint32_t moveCount = 0;
      ASSERT_EQ(database.loadDatabaseGame(n, gameHeader, moveCount, 1), 1);
      EXPECT_EQ(gameHeader.event, all_[static_cast<std::size_t>(*behind)].event);
      EXPECT_EQ(moveCount, all_[static_cast<std::size_t>(*behind)].moveCount);
    }
    if (!checkRefusals_) return;
    EXPECT_EQ(database.purgeDatabase(), kChangeFailed);
    makeGame(99, 3);
    EXPECT_EQ(database.appendGameToDatabase(gameHeader), kStoreDamaged);
    EXPECT_EQ(readBytes(path()), bytes);
  }

  static std::uint16_t lengthAt(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
  }
  static void setLength(Bytes& bytes, std::size_t at, std::uint16_t length) {
    bytes[at] = static_cast<std::uint8_t>(length);
    bytes[at + 1] = static_cast<std::uint8_t>(length >> 8);
  }

  static constexpr int kSmallGames = 6;
  Bytes whole_;
  std::vector<SeenGame> all_;
  std::vector<DatabaseIndexEntry> records_;
  bool checkRefusals_ = true;  // and load the game behind the damage
};

// Every length byte of every record set to every value, and lengths that
// swallow the next record or two whole (the file then looks whole to a walk
// that trusts the heads): the damaged record is lost, every other game stays
// within reach.
TEST_F(DamagedFile, EveryLengthByteAtEveryValue) {
  int variants = 0, swallowing = 0;
  for (std::size_t r = 0; r < records_.size(); ++r) {
    const std::size_t at = records_[r].offset;
    std::vector<std::uint16_t> lengths;
    for (int v = 0; v < 256; ++v) {
      lengths.push_back(static_cast<std::uint16_t>((records_[r].length & 0xFF00) | v));
      lengths.push_back(static_cast<std::uint16_t>((records_[r].length & 0x00FF) | v << 8));
    }
    std::set<std::uint16_t> swallowed;
    std::uint16_t spanned = records_[r].length;
    for (std::size_t next = r + 1; next < records_.size() && next <= r + 2; ++next) {
      spanned = static_cast<std::uint16_t>(spanned + records_[next].length);
      lengths.push_back(spanned);
      swallowed.insert(spanned);
      ++swallowing;
    }
    std::vector<int> others;
    for (int n = 0; n < kSmallGames; ++n)
      if (static_cast<std::size_t>(n) != r) others.push_back(n);
    for (const std::uint16_t length : lengths) {
      if (length == records_[r].length) continue;
      SCOPED_TRACE("record " + std::to_string(r) + " length " + std::to_string(length));
      Bytes bytes = whole_;
      setLength(bytes, at, length);
      // The refusals and the load are the same for every length; a sample
      // keeps the test quick.
      checkRefusals_ = ++variants % 16 == 0 || swallowed.count(length) != 0;
      expectIntactGamesListed(bytes, others, false);
      ASSERT_EQ(database.damageOffset(), at);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(swallowing, kSmallGames);
}

// Cuts at every record head: the file ends there (or a few bytes on), or a
// piece from the head on is missing. A piece that ends on a record's head
// leaves a whole, shorter file.
TEST_F(DamagedFile, CutsAtEveryRecordHead) {
  for (std::size_t r = 0; r < records_.size(); ++r) {
    const std::size_t at = records_[r].offset;
    std::vector<int> before;
    for (int n = 0; n < static_cast<int>(r); ++n) before.push_back(n);
    for (std::size_t end = at; end <= at + kRecordHeadSize; ++end) {
      SCOPED_TRACE("the file ends at " + std::to_string(end));
      expectIntactGamesListed(Bytes(whole_.begin(), whole_.begin() + static_cast<long>(end)), before, end == at);
    }
    std::vector<std::size_t> pieces = {1, 2, 3, 4, 11, records_[r].length / 2u, records_[r].length - 1u,
                                       records_[r].length, records_[r].length + 1u};
    if (r + 1 < records_.size()) pieces.push_back(records_[r].length + records_[r + 1].length / 2u);
    for (const std::size_t piece : pieces) {
      if (at + piece > whole_.size()) continue;
      SCOPED_TRACE("record " + std::to_string(r) + " loses " + std::to_string(piece) + " bytes from its head");
      Bytes bytes = whole_;
      bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + piece));
      std::vector<int> intact = before;
      bool boundary = false;
      for (std::size_t n = r; n < records_.size(); ++n) {
        if (records_[n].offset >= at + piece) intact.push_back(static_cast<int>(n));
        boundary = boundary || records_[n].offset + records_[n].length == at + piece;
      }
      expectIntactGamesListed(bytes, intact, boundary);
      if (HasFatalFailure()) return;
    }
  }
}

// Two damaged places: the notice names the first, and the games between and
// behind them stay within reach.
TEST_F(DamagedFile, TheNoticeNamesTheFirstOfTwoDamagedPlaces) {
  for (std::size_t first = 0; first < records_.size(); ++first) {
    for (std::size_t second = first + 1; second < records_.size(); ++second) {
      SCOPED_TRACE("records " + std::to_string(first) + " and " + std::to_string(second));
      Bytes bytes = whole_;
      setLength(bytes, records_[first].offset, 2);
      setLength(bytes, records_[second].offset, 2);
      std::vector<int> intact;
      for (int n = 0; n < kSmallGames; ++n)
        if (n != static_cast<int>(first) && n != static_cast<int>(second)) intact.push_back(n);
      checkRefusals_ = first == 0 && second == 1;
      expectIntactGamesListed(bytes, intact, false);
      EXPECT_EQ(database.damageOffset(), records_[first].offset);
      if (HasFatalFailure()) return;
    }
  }
}

// A record that reads whole but holds no game this program reads is listed
// (as unreadable) and not counted among the games that could be read, in a
// whole file and in a damaged one.
TEST_F(DamagedFile, AWholeRecordOfNoGameIsNotCountedAmongTheGames) {
  const Bytes noGame = recordOfNoGame();
  const std::size_t middle = records_[3].offset;
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t noGameAt;  // its place in the list
    bool whole;
  };
  Bytes atTheEnd = whole_;
  atTheEnd.insert(atTheEnd.end(), noGame.begin(), noGame.end());
  Bytes inTheMiddle = whole_;
  inTheMiddle.insert(inTheMiddle.begin() + static_cast<long>(middle), noGame.begin(), noGame.end());
  Bytes beforeACut = atTheEnd;
  beforeACut.insert(beforeACut.end(), whole_.begin() + records_[1].offset, whole_.begin() + records_[1].offset + 9);
  const Case cases[] = {
      {"at the end", atTheEnd, records_.size(), true},
      {"in the middle", inTheMiddle, 3, true},
      {"before a cut record", beforeACut, records_.size(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overwrite(c.bytes);
    const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
    ASSERT_EQ(rows.size(), records_.size() + 1);
    EXPECT_FALSE(rows[c.noGameAt].readable);
    EXPECT_EQ(database.readableCount(), static_cast<std::int32_t>(records_.size()));
    EXPECT_EQ(database.condition(), c.whole ? DatabaseCondition::Whole : DatabaseCondition::Damaged);
    const std::string text = c.whole ? "" : damageText(records_.size(), whole_.size() + noGame.size());
    EXPECT_EQ(databaseConditionText(database), text);
  }
}

// The check after a store: bytes that read back other than written make the
// store fail, and the file is cut back to where it ended.
TEST_F(DatabaseDamage, AStoreThatReadsBackOtherwiseIsUndone) {
  const Bytes bytes = storeGames(path(), 4);
  for (const std::size_t wrong : {std::size_t{0}, std::size_t{2}, std::size_t{20}, std::size_t{1000}}) {
    SCOPED_TRACE("byte " + std::to_string(wrong) + " reads back changed");
    makeGame(99, 5);
    int code = kStored;
    {
      // The record goes where the file ends: what is read there reads changed.
      const auto end = static_cast<off_t>(readBytes(path()).size());
      const zm::platform::test::SystemCallsKept kept;
      auto& read = zm::platform::test::systemCalls().readAt;
      read = [end, wrong, working = read](int fd, void* into, std::size_t size, off_t offset) {
        const ssize_t got = working(fd, into, size, offset);
        if (offset == end && got > 0)
          static_cast<std::uint8_t*>(into)[std::min(wrong, static_cast<std::size_t>(got) - 1)] ^= 0x40;
        return got;
      };
      code = database.appendGameToDatabase(gameHeader);
    }
    EXPECT_EQ(code, kStoreCannotAppend);
    EXPECT_EQ(databaseStoreFailureText(code, database),
              "The game cannot be stored in " + path().string() + ": the record did not read back as it was written");
    EXPECT_EQ(readBytes(path()), bytes);
    EXPECT_EQ(database.count(), 4);
  }
  ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  reopen(path());
  const std::vector<SeenGame> games = seen();
  ASSERT_EQ(games.size(), 5u);
  EXPECT_EQ(games.back().event, "game 99");
}

// The games that can be read are loaded one by one and stored into another
// database, as the user saves them out of a damaged file.
TEST_F(DatabaseDamage, ReadableGamesMoveToAnotherDatabase) {
  Bytes bytes = storeGames(path());
  reopen(path());
  const std::vector<SeenGame> all = seen();
  const std::uint32_t cut = database.index[12].offset + 5;
  bytes.resize(cut);
  writeBytes(path(), bytes);
  reopen(path());
  ASSERT_EQ(database.count(), 12);

  const fs::path rescued = folder_ / "rescued.zvd";
  for (std::int32_t n = 0; n < 12; ++n) {
    reopen(path());
    std::uint32_t moveCount = 0;
    ASSERT_EQ(database.loadDatabaseGame(n, gameHeader, moveCount, 1), 1);
    newDatabasePath = rescued;
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  }
  reopen(rescued);
  EXPECT_EQ(database.condition(), DatabaseCondition::Whole);
  EXPECT_EQ(seen(), std::vector<SeenGame>(all.begin(), all.begin() + 12));
  EXPECT_EQ(readBytes(path()), bytes);
}

// The file header is checked where no game stands behind it: some other
// file is never listed nor written, another version is refused with its
// number, and an empty file takes the header with its first game.
TEST_F(DatabaseDamage, TheFileHeaderIsChecked) {
  const Bytes whole = storeGames(path());
  reopen(path());
  const Bytes noRecordWhole = withNoRecordWhole(whole);
  struct Case {
    const char* name;
    Bytes bytes;
    DatabaseCondition condition;
    int store;
    std::string text;
  };
  const auto withByte = [](Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  const Bytes header(whole.begin(), whole.begin() + kDatabaseHeaderSize);
  const std::string name = path().string();
  const std::string notADatabase = name + " is not a game database";
  const std::string version2 = name + " is a game database of version 2, which this program cannot read";
  const std::vector<Case> cases = {
      {"another magic, no game", withByte(header, 0, 0x39), DatabaseCondition::NotADatabase, kStoreNotADatabase,
       notADatabase},
      {"another magic, no record that reads", withByte(noRecordWhole, 0, 0x39), DatabaseCondition::NotADatabase,
       kStoreNotADatabase, notADatabase},
      {"text", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, DatabaseCondition::NotADatabase, kStoreNotADatabase,
       notADatabase},
      {"version 2, no game", withByte(header, 4, 2), DatabaseCondition::UnknownVersion, kStoreUnknownVersion,
       version2},
      {"version 2, no record that reads", withByte(noRecordWhole, 4, 2), DatabaseCondition::UnknownVersion,
       kStoreUnknownVersion, version2},
      {"half a magic", Bytes(whole.begin(), whole.begin() + 2), DatabaseCondition::Damaged, kStoreDamaged,
       damageText(0, 0)},
      {"no version", Bytes(whole.begin(), whole.begin() + 6), DatabaseCondition::Damaged, kStoreDamaged,
       damageText(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(path(), c.bytes);
    reopen(path());
    EXPECT_EQ(database.condition(), c.condition);
    EXPECT_EQ(database.count(), 0);
    EXPECT_EQ(databaseConditionText(database), c.text);
    makeGame(99, 3);
    const int code = database.appendGameToDatabase(gameHeader);
    EXPECT_EQ(code, c.store);
    EXPECT_EQ(databaseStoreFailureText(code, database), "The game cannot be stored. " + c.text);
    EXPECT_EQ(database.purgeDatabase(), 0);
    EXPECT_EQ(readBytes(path()), c.bytes);
  }

  writeBytes(path(), {});
  reopen(path());
  EXPECT_EQ(database.condition(), DatabaseCondition::Empty);
  EXPECT_EQ(databaseConditionText(database), "");
  makeGame(99, 3);
  ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  reopen(path());
  EXPECT_EQ(database.condition(), DatabaseCondition::Whole);
  ASSERT_EQ(database.count(), 1);
  EXPECT_EQ(seen()[0].event, "game 99");
  const Bytes now = readBytes(path());
  EXPECT_EQ(Bytes(whole.begin(), whole.begin() + 8), Bytes(now.begin(), now.begin() + 8));
}

// A record appended by someone else since the last scan is neither written
// over by a store nor dropped by a purge. A change chosen from the older list
// is refused once, with the index read again; a store after someone else's
// purge goes into the new file.
TEST_F(DatabaseDamage, ChangesSinceTheScanAreKept) {
  storeGames(path());
  reopen(path());
  CDatabase other;
  other.setDatabasePath(path());
  other.scanDatabase();
  makeGame(50, 6);
  newDatabasePath = path();
  ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  // `other` still holds the index of kGames games.
  ASSERT_EQ(other.count(), kGames);
  ASSERT_EQ(other.deleteDatabaseGame(0), kChangeListReread);
  ASSERT_EQ(other.count(), kGames + 1);
  ASSERT_EQ(other.deleteDatabaseGame(0), kChangeDone);
  ASSERT_EQ(other.purgeDatabase(), kChangeDone);
  makeGame(51, 6);
  ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  reopen(path());
  const std::vector<SeenGame> games = seen();
  ASSERT_EQ(games.size(), static_cast<std::size_t>(kGames + 1));
  EXPECT_EQ(games.front().event, "game 1");
  EXPECT_EQ(games[kGames - 1].event, "game 50");
  EXPECT_EQ(games.back().event, "game 51");
  EXPECT_EQ(database.condition(), DatabaseCondition::Whole);
}

// An import holds one descriptor on the database from its first game to its
// last, instead of opening the file per game.
TEST_F(DatabaseDamage, AnImportKeepsTheFileOpen) {
  std::vector<fs::path> files;
  for (int n = 0; n < 6; ++n) {
    files.push_back(file(std::to_string(n) + ".pgn"));
    std::ofstream(files.back()) << "[Variant \"Xiangqi\"]\n[Event \"import " << n << "\"]\n[Result \"0-0\"]\n\n1. Ce2 Hg7 2. Hg2 Rh9 *\n";
  }
  newDatabasePath = path();
  const auto openOnTheDatabase = [this] {
    std::set<std::string> fds;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const fs::path target = fs::read_symlink(entry.path(), ec);
      if (!ec && target == path()) fds.insert(entry.path().filename().string());
    }
    return fds;
  };
  std::vector<std::set<std::string>> seenFds;
  const ImportResult result = importGameFiles(files, [&](int, int) {
    seenFds.push_back(openOnTheDatabase());
    return true;
  });
  ASSERT_EQ(result.gamesStored, 6);
  ASSERT_EQ(seenFds.size(), 6u);
  EXPECT_EQ(seenFds.front().size(), 1u);
  for (const auto& fds : seenFds) EXPECT_EQ(fds, seenFds.front());
  // The one the open database keeps, so that its games are read from the
  // very file their list came from: nothing more stays open.
  EXPECT_EQ(openOnTheDatabase(), seenFds.front());
  reopen(path());
  const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
  ASSERT_EQ(rows.size(), 6u);
  for (const DatabaseListEntry& row : rows) {
    // "0-0" is a draw.
    EXPECT_EQ(row.result, 3);
    EXPECT_EQ(row.moveCount, 4u);
  }
  EXPECT_EQ(rows[5].event, "import 5");
}

// Into a damaged file an import stores nothing, stops at the first game and
// says why.
TEST_F(DatabaseDamage, AnImportIntoADamagedFileStops) {
  Bytes bytes = storeGames(path());
  bytes.resize(bytes.size() - 1);
  writeBytes(path(), bytes);
  std::vector<fs::path> files;
  for (int n = 0; n < 3; ++n) {
    files.push_back(file(std::to_string(n) + ".pgn"));
    std::ofstream(files.back()) << "[Variant \"Xiangqi\"]\n[Event \"import\"]\n\n1. Ce2 Hg7 *\n";
  }
  forget();
  newDatabasePath = path();
  const ImportResult result = importGameFiles(files, {});
  EXPECT_EQ(result.gamesStored, 0);
  EXPECT_EQ(result.storeFailure, kStoreDamaged);
  EXPECT_EQ(result.filesDone, 1);
  EXPECT_EQ(readBytes(path()), bytes);
}

// Each byte of the file header changed: the games behind it are listed and
// load as before, and the file counts as damaged from its start, so that
// stores and purges are refused and every byte is kept. One readable game is
// as much a database's as many.
TEST_F(DatabaseDamage, AChangedHeaderByteHidesNoGame) {
  for (const int games : {1, kGames}) {
    fs::remove(path());
    forget();
    const Bytes whole = storeGames(path(), games);
    reopen(path());
    const std::vector<SeenGame> all = seen();
    const std::string damage = damageText(static_cast<std::size_t>(games), 0);
    for (std::size_t at = 0; at < kDatabaseHeaderSize; ++at) {
      for (const std::uint8_t change : {0x01, 0x80, 0xFF}) {
        SCOPED_TRACE(std::to_string(games) + " games, byte " + std::to_string(at) + " xor " + std::to_string(change));
        Bytes bytes = whole;
        bytes[at] ^= change;
        writeBytes(path(), bytes);
        reopen(path());
        EXPECT_EQ(database.condition(), DatabaseCondition::Damaged);
        EXPECT_EQ(database.damageOffset(), 0u);
        EXPECT_EQ(databaseConditionText(database), damage);
        EXPECT_EQ(seen(), all);
        std::uint32_t moveCount = 0;
        ASSERT_EQ(database.loadDatabaseGame(games - 1, gameHeader, moveCount, 1), 1);
        EXPECT_STREQ(gameHeader.event, all.back().event.c_str());
        EXPECT_EQ(moveCount, all.back().moveCount);
        makeGame(99, 3);
        const int code = database.appendGameToDatabase(gameHeader);
        EXPECT_EQ(code, kStoreDamaged);
        EXPECT_EQ(databaseStoreFailureText(code, database), "The game cannot be stored. " + damage);
        EXPECT_EQ(database.purgeDatabase(), kChangeFailed);
        EXPECT_EQ(readBytes(path()), bytes);
      }
    }
  }
}

// A purge with no file to purge fails with the reason.
TEST_F(DatabaseDamage, APurgeWithoutAFileSaysWhy) {
  struct Case {
    const char* name;
    fs::path file;
    std::string reason;
  };
  const Case cases[] = {
      {"no file chosen", {}, "no file was chosen"},
      {"a file that is not there", folder_ / "gone.zvd", std::strerror(ENOENT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    database.setDatabasePath(c.file);
    EXPECT_EQ(database.purgeDatabase(), kChangeFailed);
    EXPECT_EQ(database.failureReason(), c.reason);
    EXPECT_EQ(databasePurgeFailureText(database), "The database was not purged, and the file is as it was: " + c.reason);
  }
  EXPECT_FALSE(fs::exists(folder_ / "gone.zvd"));
}

// The open database file was removed (by the user, say): the next store
// makes a new one and the game is in it.
TEST_F(DatabaseDamage, AStoreAfterTheFileWasRemovedMakesANewOne) {
  storeGames(path(), 3);
  ASSERT_EQ(database.count(), 3);
  fs::remove(path());
  makeGame(99, 3);
  ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  reopen(path());
  const std::vector<SeenGame> games = seen();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].event, "game 99");
  EXPECT_EQ(database.condition(), DatabaseCondition::Whole);
}

// ---- a full disk -----------------------------------------------------------

// A game whose record is larger than a page, so that no slack at the end of
// the file's last page can take it.
void makeLargeGame(int n) {
  newGame(1);
  test::playRandomGame(static_cast<std::uint32_t>(200 + n), 12);
  std::mt19937 rng(static_cast<std::uint32_t>(n));
  for (int ply = 0; ply <= gameLength; ++ply) {
    std::string text(2000, ' ');
    for (char& c : text) c = static_cast<char>('a' + rng() % 26);
    setMoveComment(ply, text.c_str());
  }
  copyHeaderText(gameHeader.event, ("large " + std::to_string(n)).c_str());
}

TEST_F(DatabaseDamage, AFullDiskLeavesTheFileAsItWas) {
  test::SmallDisk disk(256 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  const fs::path file = disk.folder() / "games.zvd";
  newDatabasePath = file;
  for (int n = 0; n < 4; ++n) {
    makeLargeGame(n);
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  }
  reopen(file);
  const std::vector<SeenGame> before = seen();
  ASSERT_EQ(database.deleteDatabaseGame(1), 1);
  const Bytes bytes = readBytes(file);
  disk.fill();

  makeLargeGame(9);
  const int code = database.appendGameToDatabase(gameHeader);
  EXPECT_EQ(code, kStoreCannotAppend);
  EXPECT_EQ(databaseStoreFailureText(code, database),
            "The game cannot be stored in " + file.string() + ": " + std::strerror(ENOSPC));
  EXPECT_EQ(readBytes(file), bytes);
  EXPECT_EQ(database.count(), 4);

  EXPECT_EQ(database.purgeDatabase(), 0);
  EXPECT_EQ(databasePurgeFailureText(database),
            std::string("The database was not purged, and the file is as it was: ") + std::strerror(ENOSPC));
  EXPECT_EQ(readBytes(file), bytes);
  EXPECT_FALSE(fs::exists(file.string() + ".purge"));
  // Nor does the browser's reset empty it when the new file cannot be written.
  const auto entries = [&] { return std::distance(fs::directory_iterator(disk.folder()), fs::directory_iterator()); };
  const auto entriesBefore = entries();
  EXPECT_EQ(database.createDatabase(), 0);
  EXPECT_EQ(database.failureReason(), std::strerror(ENOSPC));
  EXPECT_EQ(readBytes(file), bytes);
  EXPECT_EQ(entries(), entriesBefore);  // no temporary left
  reopen(file);
  EXPECT_EQ(database.condition(), DatabaseCondition::Whole);
  EXPECT_EQ(seen(), before);

  // With room again both go through.
  disk.makeRoom();
  EXPECT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  EXPECT_EQ(database.purgeDatabase(), 1);
  reopen(file);
  const std::vector<SeenGame> after = seen();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[2]);
  EXPECT_EQ(after[3].event, "large 9");
}

}  // namespace
}  // namespace cc
