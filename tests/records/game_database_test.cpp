#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/little_endian.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/database/gzip_codec.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "cc_engine/search/engine_state.h"
#include "tests/records/database_bytes.h"
#include "tests/records/opening_lines.h"
#include "tests/records/record_files.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/system_call_table.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::readBytes;
using test::writeBytes;

constexpr std::int32_t kMateMoveScore = 3199990;


std::vector<std::int8_t> firstPosition() {
  const int ply = gamePly;
  takeBackAll();
  std::vector<std::int8_t> first(board, board + kSquareTableSize);
  while (gamePly < ply && replayMove()) {
  }
  return first;
}

std::vector<std::int8_t> standardStart() {
  std::vector<std::int8_t> start(kSquareTableSize, 0);
  for (PieceIndex p = 1; p < kPieceSlots; ++p) start[startSquare[p]] = static_cast<std::int8_t>(p);
  return start;
}

// Everything of a game that the database keeps, read from the current game or
// from a record.
struct DbGame {
  std::vector<std::int8_t> start;
  std::uint32_t startSide;
  int ply;
  std::vector<std::string> moves;
  std::vector<std::int32_t> scores;
  std::vector<std::uint32_t> depths;
  std::vector<std::string> headerTexts;
  std::uint8_t result;
  std::vector<std::pair<int, std::string>> comments;  // mark and text, plies 0..moves

  static std::vector<std::string> texts(const GameHeader& h) {
    std::vector<std::string> t;
    for (const char* text : {h.event, h.site, h.date, h.round, h.redPlayer, h.redElo, h.blackPlayer, h.blackElo,
                             h.author, h.gameSpeed})
      t.emplace_back(text);
    return t;
  }

  static DbGame take() {
    DbGame g{firstPosition(), gameStartSide, gamePly, test::gameMoves(), {}, {}, texts(gameHeader),
               gameHeader.result, {}};
    for (int k = 0; k < gameLength; ++k) {
      g.scores.push_back(gameRecord[k].score);
      g.depths.push_back(gameRecord[k].depth);
    }
    for (int i = 0; i <= gameLength; ++i)
      g.comments.emplace_back(moveComments[i].mark, moveComments[i].text ? moveComments[i].text : "");
    return g;
  }

  static DbGame from(const DatabaseGame& stored) {
    const BinaryGame& b = stored.game;
    DbGame g{b.hasBoard ? std::vector<std::int8_t>(b.board, b.board + kSquareTableSize) : standardStart(),
               b.startSide, static_cast<int>(b.currentPly), {}, {}, {}, texts(b.header), b.header.result, {}};
    for (const BinaryGameMove& m : b.moves) {
      g.moves.push_back(test::moveText(m.move));
      g.scores.push_back(m.score);
      g.depths.push_back(static_cast<std::uint32_t>(m.depth));
    }
    g.comments.emplace_back(stored.gameMark, b.gameComment);
    for (const BinaryGameComment& c : b.comments) g.comments.emplace_back(c.mark, c.text);
    g.comments.resize(b.moves.size() + 1);
    return g;
  }
};

void expectSameGame(const DbGame& want, const DbGame& got) {
  EXPECT_EQ(want.start, got.start);
  EXPECT_EQ(want.startSide, got.startSide);
  EXPECT_EQ(want.ply, got.ply);
  EXPECT_EQ(want.moves, got.moves);
  EXPECT_EQ(want.scores, got.scores);
  EXPECT_EQ(want.depths, got.depths);
  EXPECT_EQ(want.headerTexts, got.headerTexts);
  EXPECT_EQ(want.result, got.result);
  EXPECT_EQ(want.comments, got.comments);
}

class GameDatabase : public test::GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    gameDataFolder = folder_;
    newDatabasePath.clear();
    database.index.clear();
    database.databasePath.clear();
    database.currentGame = 0;
  }
  void TearDown() override {
    gameDataFolder.clear();
    newDatabasePath.clear();
    database.index.clear();
    database.databasePath.clear();
    searchControl.programState = StateIdle;
    GameFolderTest::TearDown();
  }
  fs::path defaultFile() const { return folder_ / kDefaultDatabaseName; }

  // The start position and an empty game, without a new game's table set-up,
  // so that a thousand games stay quick.
  static void startFresh() {
    test::Placement start;
    for (PieceIndex p = 1; p < kPieceSlots; ++p) start.emplace_back(p, startSquare[p]);
    test::setPositionKeepingTables(start, Red);
    gameStartSide = Red;
    handicap = 0;
    freeMoveComments(-1);
    gameHeader = defaultGameHeader;
  }

  // A game in progress: a start position (the standard one, a set-up one, or
  // the standard one with black to move), random moves, a header, comments,
  // marks and engine scores, standing at some ply.
  static void makeGame(std::uint32_t seed) {
    std::mt19937 rng(seed);
    startFresh();
    if (seed % 5 == 1) {
      test::playRandomGame(seed * 31, 6 + static_cast<int>(rng() % 10));
      gamePly = gameLength = 0;
      plyRecordBase = gameRecord;
      gameStartSide = sideToMove;
      refreshGameBoard();
    } else if (seed % 7 == 3) {
      gameStartSide = sideToMove = Black;
      refreshGameBoard();
    }
    test::playRandomGame(seed, static_cast<int>(rng() % 40));
    for (int k = 0; k < gameLength; ++k) {
      if (rng() % 3 != 0) continue;
      gameRecord[k].score = k % 7 == 0 ? kMateMoveScore : static_cast<std::int32_t>(rng() % 2000) - 1000;
      gameRecord[k].depth = static_cast<std::uint16_t>(rng() % 30);
      gameRecord[k].byEngine = 1;
    }
    char (GameHeader::*fields[])[kHeaderTextSize] = {
        &GameHeader::event,       &GameHeader::site,     &GameHeader::date,   &GameHeader::round,
        &GameHeader::redPlayer,   &GameHeader::redElo,   &GameHeader::author, &GameHeader::gameSpeed,
        &GameHeader::blackPlayer, &GameHeader::blackElo,
    };
    for (auto field : fields) {
      if (rng() % 2 == 0) continue;
      const std::string text(rng() % 128, static_cast<char>('a' + rng() % 26));
      copyHeaderText(gameHeader.*field, text.c_str());
    }
    gameHeader.result = static_cast<GameResult>(rng() % 4);
    if (rng() % 2) setMoveComment(0, ("game " + std::to_string(seed)).c_str());
    moveComments[0].mark = static_cast<MoveMark>(rng() % 6);
    for (int i = 1; i <= gameLength; ++i) {
      if (rng() % 4 == 0) setMoveComment(i, std::string(1 + rng() % 300, 'c').c_str());
      if (rng() % 5 == 0) moveComments[i].mark = static_cast<MoveMark>(1 + rng() % 5);
    }
    const int ply = gameLength ? static_cast<int>(rng() % (gameLength + 1)) : 0;
    while (gamePly > ply) takeBackMove();
  }
};

TEST_F(GameDatabase, FirstStoreCreatesTheDefaultFile) {
  ASSERT_EQ(database.appendGameToDatabase(gameHeader), 0);
  EXPECT_EQ(newDatabasePath, defaultFile());
  EXPECT_EQ(database.databasePath, defaultFile());
  const Bytes bytes = readBytes(defaultFile());
  ASSERT_GT(bytes.size(), 11u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0x38, 0x5E, 0xFB, 0x34, 0x01, 0x00, 0x00, 0x00}));
  ASSERT_EQ(database.count(), 1);
  EXPECT_EQ(database.index[0].offset, 8u);
  EXPECT_EQ(database.index[0].flags, 0);
  EXPECT_EQ(database.index[0].length, bytes.size() - 8);
  EXPECT_EQ(bytes[8] | bytes[9] << 8, static_cast<int>(bytes.size() - 8));
  // The record is one gzip member.
  EXPECT_EQ(bytes[11], 0x1F);
  EXPECT_EQ(bytes[12], 0x8B);
}

TEST_F(GameDatabase, StoreRefusals) {
  // No data folder to put the default file in.
  gameDataFolder.clear();
  EXPECT_EQ(database.appendGameToDatabase(gameHeader), 1);
  // Some other file is never appended to.
  newDatabasePath = file("other.zvd");
  const Bytes other = {'n', 'o', 't', ' ', 'a', ' ', 'd', 'b', 0, 0, 0};
  writeBytes(newDatabasePath, other);
  EXPECT_EQ(database.appendGameToDatabase(gameHeader), 2);
  EXPECT_EQ(readBytes(newDatabasePath), other);
  // A folder in the way cannot be created as a file.
  newDatabasePath = file("folder");
  fs::create_directories(newDatabasePath / "inner.zvd");
  newDatabasePath /= "inner.zvd";
  EXPECT_NE(database.appendGameToDatabase(gameHeader), 0);
}

// Store many random games, delete some, undelete some of those, purge and
// open the file afresh: every kept game reads back as it was stored.
TEST_F(GameDatabase, StoredGamesReadBackAfterDeletesAndPurge) {
  constexpr int kGames = 1000;
  std::vector<DbGame> stored;
  for (int n = 0; n < kGames; ++n) {
    makeGame(static_cast<std::uint32_t>(n + 1));
    stored.push_back(DbGame::take());
    const DbGame before = stored.back();
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), 0) << n;
    expectSameGame(before, DbGame::take());  // storing leaves the game alone
  }
  ASSERT_EQ(database.count(), kGames);

  std::vector<bool> deleted(kGames, false);
  for (int n = 0; n < kGames; n += 3) {
    ASSERT_EQ(database.deleteDatabaseGame(n), 1);
    deleted[static_cast<std::size_t>(n)] = true;
  }
  for (int n = 0; n < kGames; n += 9) {
    ASSERT_EQ(database.undeleteDatabaseGame(n), 1);
    deleted[static_cast<std::size_t>(n)] = false;
  }
  // The list reads every header without touching the game.
  newGame(1);
  const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
  EXPECT_EQ(gameLength, 0);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kGames));
  for (int n = 0; n < kGames; ++n) {
    ASSERT_TRUE(rows[n].readable);
    EXPECT_EQ(rows[n].moveCount, stored[n].moves.size());
    EXPECT_EQ(rows[n].redPlayer, stored[n].headerTexts[4]);
    EXPECT_EQ((database.index[n].flags & kDeletedFlag) != 0, deleted[n]);
  }

  const auto sizeBefore = fs::file_size(defaultFile());
  ASSERT_EQ(database.purgeDatabase(), 1);
  EXPECT_LT(fs::file_size(defaultFile()), sizeBefore);
  EXPECT_FALSE(fs::exists(file("Default.zvd.purge")));

  CDatabase reopened;
  reopened.setDatabasePath(defaultFile());
  reopened.scanDatabase();
  std::vector<DbGame> kept;
  for (int n = 0; n < kGames; ++n)
    if (!deleted[n]) kept.push_back(stored[n]);
  ASSERT_EQ(reopened.count(), static_cast<std::int32_t>(kept.size()));
  const Bytes file = readBytes(defaultFile());
  for (int n = 0; n < reopened.count(); ++n) {
    SCOPED_TRACE("kept game " + std::to_string(n));
    const DatabaseIndexEntry& entry = reopened.index[n];
    EXPECT_EQ(entry.flags, 0);
    Bytes encoded;
    ASSERT_TRUE(inflateRecord(std::span(file).subspan(entry.offset + 3, entry.length - 3u), encoded));
    DatabaseGame decoded;
    ASSERT_EQ(decodeDatabaseGame(encoded, decoded, false), DecodeResult::Ok);
    expectSameGame(kept[n], DbGame::from(decoded));
    // Loading it makes it the current game; a sample keeps the test quick.
    if (n % 50 != 0) continue;
    std::uint32_t moveCount = 0;
    ASSERT_EQ(reopened.loadDatabaseGame(n, gameHeader, moveCount, 1), 1);
    EXPECT_EQ(moveCount, kept[n].moves.size());
    expectSameGame(kept[n], DbGame::take());
    EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof board));
  }
}

TEST_F(GameDatabase, DeleteAndUndeleteChangeOneByte) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    makeGame(seed);
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), 0);
  }
  const Bytes before = readBytes(defaultFile());
  ASSERT_EQ(database.deleteDatabaseGame(3), 1);
  const Bytes after = readBytes(defaultFile());
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) changed.push_back(i);
  EXPECT_EQ(changed, std::vector<std::size_t>{database.index[3].offset + 2u});
  EXPECT_EQ(database.index[3].flags, kDeletedFlag);
  ASSERT_EQ(database.undeleteDatabaseGame(3), 1);
  EXPECT_EQ(readBytes(defaultFile()), before);
  // Numbers beyond the index and a missing file change nothing.
  EXPECT_EQ(database.deleteDatabaseGame(5), 0);
  EXPECT_EQ(database.deleteDatabaseGame(-1), 0);
  fs::remove(defaultFile());
  EXPECT_EQ(database.deleteDatabaseGame(1), 0);
  EXPECT_EQ(database.index[1].flags, 0);
}

// A row of the list is confirmed only when the list has it: one past its
// last game, or any number outside it, is refused without a read of the
// index or the file, whether the file is as listed or another program has
// stored games behind the list since.
TEST_F(GameDatabase, OnlyARowOfTheListIsConfirmed) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    makeGame(seed);
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  }
  ASSERT_EQ(database.listDatabaseGames().size(), 4u);
  struct Row {
    std::int32_t n;
    int code;
  };
  const Row rows[] = {{-1, kChangeFailed}, {0, kChangeDone},   {3, kChangeDone},
                      {4, kChangeFailed},  {5, kChangeFailed}, {std::numeric_limits<std::int32_t>::max(), kChangeFailed}};
  for (const bool othersStored : {false, true}) {
    if (othersStored) {
      CDatabase other;
      for (std::uint32_t seed = 5; seed <= 6; ++seed) {
        makeGame(seed);
        ASSERT_EQ(other.appendGameToDatabase(gameHeader), kStored);
      }
    }
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(othersStored ? "another program stored since, " : "the file as listed, ") + "row " +
                   std::to_string(row.n));
      EXPECT_EQ(database.confirmListedGame(row.n), row.code);
      EXPECT_EQ(database.count(), 4) << "the list was read again";
    }
  }
}

// K D D K K D: the three kept records stay, in order, and nothing else.
TEST_F(GameDatabase, PurgeKeepsTheKeptRecordsInOrder) {
  const char* pattern = "KDDKKD";
  std::vector<Bytes> records;
  for (std::uint32_t n = 0; n < 6; ++n) {
    makeGame(n + 10);
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), 0);
  }
  const Bytes whole = readBytes(defaultFile());
  for (const DatabaseIndexEntry& e : database.index)
    records.emplace_back(whole.begin() + e.offset, whole.begin() + e.offset + e.length);
  for (int n = 0; n < 6; ++n)
    if (pattern[n] == 'D') {
      ASSERT_EQ(database.deleteDatabaseGame(n), 1);
    }
  // Other flag bits do not delete: only bit 0 counts.
  database.index[0].flags = 0x80;

  ASSERT_EQ(database.purgeDatabase(), 1);
  Bytes want(whole.begin(), whole.begin() + 8);
  for (int n : {0, 3, 4}) want.insert(want.end(), records[n].begin(), records[n].end());
  EXPECT_EQ(readBytes(defaultFile()), want);
  ASSERT_EQ(database.count(), 3);
  // Nothing deleted: nothing to do, and an empty database stays as it is.
  EXPECT_EQ(database.purgeDatabase(), 1);
  EXPECT_EQ(readBytes(defaultFile()), want);
  ASSERT_EQ(database.createDatabase(), 1);
  EXPECT_EQ(database.count(), 0);
  EXPECT_EQ(database.purgeDatabase(), 1);
  EXPECT_EQ(fs::file_size(defaultFile()), 8u);
}

// The database's rewrites (the header of a new file, the browser's reset, the
// purge) go through the one write rule: the file keeps its permissions, and
// a database reached through a link is rewritten where the link points.
TEST_F(GameDatabase, RewritesKeepTheFilesPermissionsAndLinks) {
  const fs::path real = file("kept elsewhere.zvd");
  const fs::path link = file("linked.zvd");
  newDatabasePath = real;
  for (std::uint32_t n = 0; n < 3; ++n) {
    makeGame(n + 40);
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  }
  fs::create_symlink(real.filename(), link);
  const auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(real, kept);
  const auto permissionsOf = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; };

  database.setDatabasePath(link);
  database.scanDatabase();
  ASSERT_EQ(database.count(), 3);
  ASSERT_EQ(database.deleteDatabaseGame(1), 1);
  ASSERT_EQ(database.purgeDatabase(), 1);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(permissionsOf(real), kept);
  EXPECT_EQ(database.count(), 2);
  EXPECT_EQ(readBytes(link), readBytes(real));

  ASSERT_EQ(database.createDatabase(), 1);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(permissionsOf(real), kept);
  EXPECT_EQ(fs::file_size(real), 8u);

  // An empty file gets its header the same way before the first game.
  { std::ofstream(real, std::ios::trunc); }
  fs::permissions(real, kept);
  database.setDatabasePath(fs::path());
  newDatabasePath = link;
  makeGame(50);
  ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(permissionsOf(real), kept);
  database.setDatabasePath(real);
  database.scanDatabase();
  EXPECT_EQ(database.count(), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);  // no temporary left
}

// The user lists a file with no game in it (none there yet, or an empty
// one), stores games and deletes one by its row: the list followed the
// stores, so the delete and the purge are made on the games it shows, not
// refused as changes from an out-of-date list.
TEST_F(GameDatabase, AListOfNoGameFollowsTheStoresIntoIt) {
  struct Case {
    const char* name;
    bool fileThere;
  };
  for (const Case c : {Case{"no file", false}, Case{"an empty file", true}}) {
    SCOPED_TRACE(c.name);
    fs::remove(defaultFile());
    if (c.fileThere) std::ofstream(defaultFile()).flush();
    newDatabasePath = defaultFile();
    database.setDatabasePath(defaultFile());
    ASSERT_TRUE(database.listDatabaseGames().empty());
    for (const char* event : {"kept", "deleted", "kept too"}) {
      makeGame(60);
      copyHeaderText(gameHeader.event, event);
      ASSERT_EQ(database.appendGameToDatabase(gameHeader), kStored);
    }
    EXPECT_EQ(database.deleteDatabaseGame(1), kChangeDone);
    EXPECT_EQ(database.purgeDatabase(), kChangeDone);
    std::vector<std::string> events;
    for (const DatabaseListEntry& row : database.listDatabaseGames()) events.push_back(row.event);
    EXPECT_EQ(events, (std::vector<std::string>{"kept", "kept too"}));
    database.setDatabasePath({});
  }
}

// A purge that fails while writing its new file leaves the database whole.
TEST_F(GameDatabase, InterruptedPurgeLosesNothing) {
  for (std::uint32_t n = 0; n < 8; ++n) {
    makeGame(n + 20);
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), 0);
  }
  for (int n : {1, 4, 6}) ASSERT_EQ(database.deleteDatabaseGame(n), 1);
  const Bytes before = readBytes(defaultFile());
  const std::vector<DatabaseListEntry> listed = database.listDatabaseGames();

  std::size_t compacted = 8;
  for (const DatabaseIndexEntry& e : database.index)
    if (!(e.flags & kDeletedFlag)) compacted += e.length;
  for (std::size_t failAt : {std::size_t{0}, std::size_t{8}, compacted / 2, compacted - 1}) {
    SCOPED_TRACE("failing after " + std::to_string(failAt) + " bytes");
    {
      const zm::platform::test::SystemCallsKept kept;
      auto& write = zm::platform::test::systemCalls().writeStream;
      std::size_t written = 0;
      write = [&written, failAt, working = write](const void* bytes, std::size_t n, std::FILE* stream) {
        if (written + n > failAt) return working(bytes, failAt - written, stream);  // the part that made it out
        written += n;
        return working(bytes, n, stream);
      };
      EXPECT_EQ(database.purgeDatabase(), 0);
    }
    EXPECT_EQ(readBytes(defaultFile()), before);
    EXPECT_FALSE(fs::exists(file("Default.zvd.purge")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);  // no temporary left
    database.scanDatabase();
    ASSERT_EQ(database.count(), 8);
    const std::vector<DatabaseListEntry> again = database.listDatabaseGames();
    for (std::size_t n = 0; n < again.size(); ++n) {
      EXPECT_TRUE(again[n].readable);
      EXPECT_EQ(again[n].event, listed[n].event);
    }
  }
  ASSERT_EQ(database.purgeDatabase(), 1);
  EXPECT_EQ(database.count(), 5);
}

// Scores and depths are kept only when some move has them; a mate score,
// beyond 16 bits, comes back whole.
TEST_F(GameDatabase, MoveFormats) {
  struct Case {
    const char* name;
    std::int32_t score;
    std::uint16_t depth;
    std::uint8_t format;
  };
  const Case cases[] = {{"user moves only", 0, 0, 0}, {"an engine move", -35, 9, 1},
                        {"a mate score", kMateMoveScore, 12, 1}, {"a depth alone", 0, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newGame(1);
    test::playRandomGame(5, 6);
    gameRecord[3].score = c.score;
    gameRecord[3].depth = c.depth;
    const Bytes encoded = encodeDatabaseGame(captureDatabaseGame(gameHeader));
    // Version, ten empty texts, opening, result, the start flag, ply, count.
    const std::size_t formatAt = 1 + 8 + 2 + 1 + 2 + 1 + 2 + 2;
    ASSERT_GT(encoded.size(), formatAt);
    EXPECT_EQ(encoded[formatAt - 5], 1);  // the standard start, no board
    EXPECT_EQ(encoded[formatAt], c.format);
    EXPECT_EQ(encoded.size(), formatAt + 1 + 6 * (c.format ? 12u : 4u) + 2 + 3);

    DatabaseGame decoded;
    ASSERT_EQ(decodeDatabaseGame(encoded, decoded, false), DecodeResult::Ok);
    ASSERT_EQ(decoded.game.moves.size(), 6u);
    EXPECT_EQ(decoded.game.moves[3].score, c.score);
    EXPECT_EQ(decoded.game.moves[3].depth, c.depth);
    EXPECT_EQ(decoded.game.moves[2].score, 0);
  }
}

TEST_F(GameDatabase, StartPositions) {
  struct Case {
    const char* name;
    const char* fen;  // null: the start position
    Side first;
    std::uint8_t flag;
  };
  const Case cases[] = {
      {"the start position", nullptr, Red, 1},
      {"the start position, black first", nullptr, Black, 0},
      {"a set-up position", "3k5/4a4/4e4/9/9/9/9/9/4A4/3AK2R1 w", Red, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newGame(1);
    if (c.fen) readFen(c.fen, 1);
    gameStartSide = sideToMove = c.first;
    refreshGameBoard();
    test::playRandomGame(9, 4);
    const DbGame want = DbGame::take();
    const Bytes encoded = encodeDatabaseGame(captureDatabaseGame(gameHeader));
    EXPECT_EQ(encoded[1 + 8 + 2 + 1 + 2], c.flag);
    EXPECT_EQ(encoded.size(), 1 + 8 + 2 + 1 + 2 + 1 + (c.flag ? 0u : 208 + 4 * 33 + 1) + 2 + 2 + 1 + 4 * 4 + 2 + 3);
    DatabaseGame decoded;
    ASSERT_EQ(decodeDatabaseGame(encoded, decoded, false), DecodeResult::Ok);
    newGame(1);
    ASSERT_EQ(installBinaryGame(decoded.game, 1), 1);
    expectSameGame(want, DbGame::take());
  }
}

// Entry 0 is the game's comment; then up to the last ply with a text or a mark.
TEST_F(GameDatabase, CommentEntries) {
  test::playRandomGame(4, 8);
  setMoveComment(5, "only here");
  const Bytes plain = encodeDatabaseGame(captureDatabaseGame(gameHeader));
  // n, then six entries: five empty (mark, length) and "only here".
  const Bytes tail(plain.end() - (2 + 6 * 3 + 9), plain.end());
  Bytes want = {0, 5};
  for (int i = 0; i < 5; ++i) want.insert(want.end(), {0, 0, 0});
  want.insert(want.end(), {0, 0, 9});
  want.insert(want.end(), {'o', 'n', 'l', 'y', ' ', 'h', 'e', 'r', 'e'});
  EXPECT_EQ(tail, want);

  // A mark alone counts; a comment longer than the longest kept is cut.
  freeMoveComments(-1);
  moveComments[7].mark = MarkGood;
  setMoveComment(0, std::string(0x3100, 'x').c_str());
  const Bytes marked = encodeDatabaseGame(captureDatabaseGame(gameHeader));
  DatabaseGame decoded;
  ASSERT_EQ(decodeDatabaseGame(marked, decoded, false), DecodeResult::Ok);
  EXPECT_EQ(decoded.game.gameComment.size(), 0x2FFFu);
  ASSERT_EQ(decoded.game.comments.size(), 7u);
  EXPECT_EQ(decoded.game.comments[6].mark, MarkGood);
}

TEST_F(GameDatabase, OpeningIsRecognisedWhenStored) {
  for (const test::OpeningLine& line : test::openingLines()) {
    if (line.moves.size() > 11) continue;
    SCOPED_TRACE("opening " + std::to_string(line.opening));
    newGame(1);
    for (Move m : line.moves) {
      gameRecord[gamePly].move = m;
      gameLength = gamePly + 1;
      ASSERT_EQ(replayMove(), 1);
    }
    test::playRandomGame(77, 3);
    DatabaseGame stored = captureDatabaseGame(gameHeader);
    EXPECT_EQ(stored.game.header.opening, line.opening);
    // Stored at the start, the game has passed through no opening yet.
    takeBackAll();
    EXPECT_EQ(captureDatabaseGame(gameHeader).game.header.opening, 0);
    DatabaseGame decoded;
    ASSERT_EQ(decodeDatabaseGame(encodeDatabaseGame(stored), decoded, true), DecodeResult::Ok);
    EXPECT_EQ(decoded.game.header.opening, line.opening);
  }
}

// Storing while a search runs reads the game from the search's copy and
// leaves the working position, its records and the search's lines alone.
TEST_F(GameDatabase, StoringDuringASearchLeavesTheSearchAlone) {
  makeGame(12);
  while (replayMove()) {
  }
  takeBackMove();
  const DbGame want = DbGame::take();
  std::memcpy(gameRecordBackup, gameRecord, sizeof gameRecordBackup);
  searchControl.programState = StateComputerMove;
  // The search's own moves, on top of the game position.
  searchPly = 0;
  plyRecordBase = gameRecord + gamePly;
  const std::vector<Move> moves = test::movesMakeMoveAccepts();
  ASSERT_FALSE(moves.empty());
  ASSERT_EQ(makeMove(moves[0], 0), 1);
  const std::vector<std::int8_t> working(board, board + kSquareTableSize);
  const PositionKey key = positionKey;
  const int ply = gamePly, search = searchPly;
  const Bytes records(reinterpret_cast<const std::uint8_t*>(gameRecord),
                      reinterpret_cast<const std::uint8_t*>(gameRecord + kPlyRecordCapacity));

  ASSERT_EQ(database.appendGameToDatabase(gameHeader), 0);
  EXPECT_EQ(std::vector<std::int8_t>(board, board + kSquareTableSize), working);
  EXPECT_EQ(positionKey.hashLo, key.hashLo);
  EXPECT_EQ(gamePly, ply);
  EXPECT_EQ(searchPly, search);
  EXPECT_EQ(Bytes(reinterpret_cast<const std::uint8_t*>(gameRecord),
                  reinterpret_cast<const std::uint8_t*>(gameRecord + kPlyRecordCapacity)),
            records);

  unmakeMove();
  searchControl.programState = StateIdle;
  std::uint32_t moveCount = 0;
  ASSERT_EQ(database.loadDatabaseGame(0, gameHeader, moveCount, 1), 1);
  expectSameGame(want, DbGame::take());
}

// Listing reads headers only: games from set-up positions leave the game in
// progress, its position and its comments alone.
TEST_F(GameDatabase, ListingLeavesTheGameAlone) {
  for (std::uint32_t seed : {1u, 6u, 11u}) {  // set-up starts
    makeGame(seed);
    copyHeaderText(gameHeader.event, ("event " + std::to_string(seed)).c_str());
    ASSERT_EQ(database.appendGameToDatabase(gameHeader), 0);
  }
  makeGame(2);
  const DbGame want = DbGame::take();
  const GameHeader header = gameHeader;
  for (int n = 0; n < 3; ++n) {
    GameHeader listed;
    std::uint32_t moveCount = 99;
    ASSERT_EQ(database.loadDatabaseGame(n, listed, moveCount, 0), 1);
    EXPECT_STREQ(listed.event, ("event " + std::to_string(n * 5 + 1)).c_str());
    EXPECT_EQ(listed.hasInfo, 1);
  }
  GameHeader none;
  std::uint32_t moveCount = 0;
  EXPECT_EQ(database.loadDatabaseGame(3, none, moveCount, 0), 0);
  expectSameGame(want, DbGame::take());
  EXPECT_EQ(0, std::memcmp(&gameHeader, &header, sizeof header));
}

TEST_F(GameDatabase, PreviewAppliesTheMovesWithoutTouchingTheGame) {
  makeGame(6);  // a set-up start
  while (replayMove()) {
  }
  const std::vector<std::int8_t> end(board, board + kSquareTableSize);
  const std::vector<std::int32_t> endPieces(posPiece + 1, posPiece + kPieceSlots);
  const int length = gameLength;
  std::vector<std::uint8_t> captured;
  for (int k = 0; k < length; ++k) captured.push_back(gameRecord[k].captured);
  ASSERT_EQ(database.appendGameToDatabase(gameHeader), 0);
  newGame(1);

  DatabasePreview preview;
  ASSERT_EQ(database.loadDatabasePreview(0, preview), 1);
  EXPECT_EQ(std::vector<std::int8_t>(preview.board, preview.board + kSquareTableSize), end);
  EXPECT_EQ(std::vector<std::int32_t>(preview.posPiece + 1, preview.posPiece + kPieceSlots), endPieces);
  ASSERT_EQ(preview.plies.size(), static_cast<std::size_t>(length));
  for (int k = 0; k < length; ++k) EXPECT_EQ(preview.plies[k].captured, captured[k]);
  EXPECT_EQ(gameLength, 0);
  EXPECT_EQ(database.loadDatabasePreview(1, preview), 0);
}

// ---- importing game files ----------------------------------------------------

// Game files of any kind are stored in the order given; files that hold no
// game are counted and passed over, and the game in memory stays as it was.
TEST_F(GameDatabase, ImportStoresEveryGameFileRead) {
  std::vector<std::vector<std::string>> written;
  const auto writeGame = [&](std::uint32_t seed, const fs::path& path, bool wxf) {
    makeGame(seed);
    copyHeaderText(gameHeader.event, path.filename().string().c_str());
    ASSERT_EQ(wxf ? writeWxfGame(path, gameHeader, 0) : writeBinaryGame(path, gameHeader, 7), 0);
    written.push_back(test::gameMoves());
  };
  writeGame(2, file("a.egf"), false);
  writeGame(3, file("b.wxf"), true);
  std::ofstream(file("broken.egf")) << "no game";
  std::ofstream(file("notes.txt")) << "no game either";
  const std::vector<fs::path> files = {file("a.egf"), file("broken.egf"), file("b.wxf"), file("notes.txt")};

  std::vector<std::pair<int, int>> steps;
  newDatabasePath = file("imported.zvd");
  makeGame(11);
  copyHeaderText(gameHeader.event, "in progress");
  const std::vector<std::string> inProgress = test::gameMoves();
  const ImportResult result = importGameFiles(files, [&](int done, int found) {
    steps.emplace_back(done, found);
    return true;
  });
  EXPECT_EQ(result.filesFound, 4);
  EXPECT_EQ(result.filesDone, 4);
  EXPECT_EQ(result.gamesStored, 2);
  EXPECT_EQ(result.storeFailure, 0);
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
  EXPECT_EQ(test::gameMoves(), inProgress);
  EXPECT_STREQ(gameHeader.event, "in progress");

  ASSERT_EQ(database.count(), 2);
  const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
  EXPECT_EQ(rows[0].event, "a.egf");
  EXPECT_EQ(rows[1].event, "b.wxf");
  for (int n : {0, 1}) {
    std::uint32_t moveCount = 0;
    ASSERT_EQ(database.loadDatabaseGame(n, gameHeader, moveCount, 1), 1);
    EXPECT_EQ(test::gameMoves(), written[n]);
  }

  // Into a file that is no database nothing is stored, and the import says so.
  newDatabasePath = file("notes.txt");
  const ImportResult refused = importGameFiles(files, {});
  EXPECT_EQ(refused.gamesStored, 0);
  EXPECT_EQ(refused.storeFailure, 2);
}

// A PGN file of several games gives every game, in the file's order, each
// with its own header; the progress still counts files.
TEST_F(GameDatabase, ImportStoresEveryGameOfAFileOfGames) {
  std::ofstream(file("four.pgn"), std::ios::binary)
      << "[Event \"1\"]\r\n[Red \"A\"]\r\n\r\n1. C2.5 H8+7 2. H2+3 1-0\r\n\r\n"
         "[Event \"2\"]\r\n[Red \"B\"]\r\n\r\n1. C8.5 H2+3 0-1\r\n\r\n"
         "[Event \"3\"]\r\n[Red \"C\"]\r\n\r\n1. C2.5 C8.5 1/2-1/2\r\n\r\n"
         "[Event \"4\"]\r\n[Variant \"Xiangqi\"]\r\n\r\n1. Ce2 Hg7 *\r\n";
  makeGame(5);
  ASSERT_EQ(writeWxfGame(file("one.wxf"), gameHeader, 0), 0);
  const std::vector<std::string> single = test::gameMoves();
  const std::vector<fs::path> files = {file("four.pgn"), file("one.wxf")};

  newDatabasePath = file("imported.zvd");
  std::vector<std::pair<int, int>> steps;
  const ImportResult result = importGameFiles(files, [&](int done, int found) {
    steps.emplace_back(done, found);
    return true;
  });
  EXPECT_EQ(result.gamesStored, 5);
  EXPECT_EQ(result.filesDone, 2);
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));

  const std::vector<std::vector<std::string>> moves = {
      {"h2e2", "h9g7", "h0g2"}, {"b2e2", "b9c7"}, {"h2e2", "h7e7"}, {"b2e2", "h9g7"}, single};
  ASSERT_EQ(database.count(), 5);
  const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
  for (int n = 0; n < 4; ++n) EXPECT_EQ(rows[n].event, std::to_string(n + 1));
  for (int n = 0; n < 5; ++n) {
    std::uint32_t moveCount = 0;
    ASSERT_EQ(database.loadDatabaseGame(n, gameHeader, moveCount, 1), 1);
    EXPECT_EQ(test::gameMoves(), moves[n]) << n;
  }
}

// ---- damaged files --------------------------------------------------------

class DamagedDatabase : public GameDatabase {
 protected:
  // Where the ply of a record from the standard start is: behind the
  // version, eight texts, opening, result, two texts and the position flag.
  static std::size_t plyOffset(const Bytes& record) {
    ByteCursor in(record);
    std::uint8_t v = 0, n = 0;
    in.u8(v);
    for (int i = 0; i < 8; ++i) (in.u8(n), in.skip(n));
    in.skip(3);
    for (int i = 0; i < 2; ++i) (in.u8(n), in.skip(n));
    in.skip(1);
    return in.position();
  }
  // The bytes of one stored game's record, uncompressed.
  Bytes encodedGame(std::uint32_t seed) {
    makeGame(seed);
    return encodeDatabaseGame(captureDatabaseGame(gameHeader));
  }
  // A database file of the given uncompressed records, each stored as it is
  // (a record that is not gzip data is read as it stands).
  fs::path writeDatabase(const std::vector<Bytes>& records) {
    Bytes bytes = {0x38, 0x5E, 0xFB, 0x34, 0x01, 0x00, 0x00, 0x00};
    for (const Bytes& r : records) {
      // An empty record is an empty member still, not the absence of one.
      const std::uint8_t none = 0;
      const CGzipWriter gz(r.empty() ? &none : r.data(), static_cast<long long>(r.size()));
      const std::size_t length = gz.size() + 3;
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0});
      bytes.insert(bytes.end(), gz.data(), gz.data() + gz.size());
    }
    writeBytes(defaultFile(), bytes);
    database.setDatabasePath(defaultFile());
    database.scanDatabase();
    return defaultFile();
  }
};

// A head too short to move on, or a record running past the end, ends the
// walk; the records before it stay.
TEST_F(DamagedDatabase, ScanStopsAtBrokenHeads) {
  writeDatabase({encodedGame(1), encodedGame(2)});
  const Bytes good = readBytes(defaultFile());
  const std::uint32_t second = database.index[1].offset;
  for (std::uint16_t length : {0, 1, 2, 0xFFFF}) {
    SCOPED_TRACE("length " + std::to_string(length));
    Bytes bytes = good;
    bytes[second] = static_cast<std::uint8_t>(length);
    bytes[second + 1] = static_cast<std::uint8_t>(length >> 8);
    writeBytes(defaultFile(), bytes);
    database.scanDatabase();
    EXPECT_EQ(database.count(), 1);
  }
  // A file shorter than its header, and one that is missing.
  writeBytes(defaultFile(), Bytes{0x38, 0x5E});
  database.scanDatabase();
  EXPECT_EQ(database.count(), 0);
  fs::remove(defaultFile());
  database.scanDatabase();
  EXPECT_EQ(database.count(), 0);
  std::uint32_t moveCount;
  EXPECT_EQ(database.loadDatabaseGame(0, gameHeader, moveCount, 1), 0);
}

// Every length in a record is held to the bytes that follow it; a record that
// fails leaves the game in progress as it was.
TEST_F(DamagedDatabase, DamagedRecordsLeaveTheGameAlone) {
  const Bytes good = encodedGame(2);
  const std::size_t countAt = plyOffset(good) + 2;

  struct Case {
    const char* name;
    Bytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"an unknown version", [&] { Bytes b = good; b[0] = 3; return b; }()});
  cases.push_back({"a text past the end", {0, 200, 'a', 'b'}});
  for (std::uint16_t count : {200, 1279}) {
    Bytes b = good;
    b[countAt] = static_cast<std::uint8_t>(count);
    b[countAt + 1] = static_cast<std::uint8_t>(count >> 8);
    cases.push_back({"more moves than the record holds", b});
  }
  cases.push_back({"a comment past the end", [] {
                     newGame(1);
                     test::playRandomGame(4, 2);
                     setMoveComment(0, "abc");
                     Bytes b = encodeDatabaseGame(captureDatabaseGame(gameHeader));
                     b[b.size() - 5] = 1;  // entry 0 claims 256 bytes
                     return b;
                   }()});
  cases.push_back({"cut in the moves", Bytes(good.begin(), good.begin() + static_cast<long>(countAt) + 4)});
  cases.push_back({"no king", [] {
                     newGame(1);
                     readFen("9/9/9/9/9/9/9/9/4A4/3AK4 w", 1);
                     gameStartSide = sideToMove;
                     refreshGameBoard();
                     return encodeDatabaseGame(captureDatabaseGame(gameHeader));
                   }()});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingHost host;
    writeDatabase({good, c.bytes});
    ASSERT_EQ(database.count(), 2);
    makeGame(8);
    const DbGame want = DbGame::take();
    std::uint32_t moveCount = 0;
    GameHeader header = gameHeader;
    EXPECT_EQ(database.loadDatabaseGame(1, header, moveCount, 1), 0);
    expectSameGame(want, DbGame::take());
    const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
    EXPECT_TRUE(rows[0].readable);
    DatabasePreview preview;
    // The preview asks no rules: only a position without its king shows.
    EXPECT_EQ(database.loadDatabasePreview(1, preview), std::string(c.name) == "no king" ? 1 : 0);
    if (std::string(c.name) == "an unknown version") {
      EXPECT_FALSE(rows[1].readable);
      ASSERT_FALSE(host.log.empty());
      EXPECT_EQ(host.log.back(), "Error while loading zvd game : unknown version\r\n");
    }
  }
}

// The decoder's limits, each at its edge: the versions it refuses, a ply
// below 0, comment entries up to and past the table's last ply, and the
// move count's cap.
TEST_F(DamagedDatabase, DecoderLimits) {
  newGame(1);
  test::playRandomGame(5, 3);
  const Bytes good = encodeDatabaseGame(captureDatabaseGame(gameHeader));
  const std::size_t plyAt = plyOffset(good);
  ASSERT_EQ(good[plyAt + 2], 3);  // the move count follows the ply
  const Bytes head(good.begin(), good.begin() + static_cast<long>(plyAt));
  DatabaseGame stored;

  for (int version = 0; version < 256; ++version) {
    Bytes b = good;
    b[0] = static_cast<std::uint8_t>(version);
    EXPECT_EQ(decodeDatabaseGame(b, stored, false),
              version >= 1 && version <= 127 ? DecodeResult::UnknownVersion : DecodeResult::Ok)
        << version;
  }

  // A ply below 0 is the game's start.
  for (const std::uint16_t ply : {0xFFFF, 0x8000, 0x8001}) {
    Bytes b = good;
    b[plyAt] = static_cast<std::uint8_t>(ply);
    b[plyAt + 1] = static_cast<std::uint8_t>(ply >> 8);
    ASSERT_EQ(decodeDatabaseGame(b, stored, false), DecodeResult::Ok) << ply;
    EXPECT_EQ(stored.game.currentPly, 0u);
    writeDatabase({b});
    std::uint32_t moveCount = 0;
    ASSERT_EQ(database.loadDatabaseGame(0, gameHeader, moveCount, 1), 1);
    EXPECT_EQ(gamePly, 0);
    EXPECT_EQ(gameLength, 3);
  }

  // Comment entries up to ply n: the table keeps plies 1..1229, and entries
  // for ply 1230 and beyond are read past, the record staying readable.
  const auto withComments = [&](int n) {
    Bytes b(good.begin(), good.begin() + static_cast<long>(plyAt) + 2 + 2 + 1 + 3 * 4);
    b.push_back(static_cast<std::uint8_t>(n >> 8));
    b.push_back(static_cast<std::uint8_t>(n));
    for (int ply = 0; ply <= n; ++ply) {
      const std::string text = ply >= kCommentPlies - 2 ? "ply " + std::to_string(ply) : "";
      b.insert(b.end(), {static_cast<std::uint8_t>(ply % 6), 0, static_cast<std::uint8_t>(text.size())});
      b.insert(b.end(), text.begin(), text.end());
    }
    return b;
  };
  ASSERT_EQ(decodeDatabaseGame(withComments(3), stored, false), DecodeResult::Ok);
  ASSERT_EQ(stored.game.moves.size(), 3u);  // the cut-down record is sound
  for (const int n : {kCommentPlies - 1, kCommentPlies, kCommentPlies + 1}) {
    SCOPED_TRACE("comments up to ply " + std::to_string(n));
    ASSERT_EQ(decodeDatabaseGame(withComments(n), stored, false), DecodeResult::Ok);
    ASSERT_EQ(stored.game.comments.size(), static_cast<std::size_t>(kCommentPlies - 1));
    EXPECT_EQ(stored.game.comments.back().text, "ply " + std::to_string(kCommentPlies - 1));
    EXPECT_EQ(stored.game.comments.back().mark, (kCommentPlies - 1) % 6);
    writeDatabase({withComments(n)});
    std::uint32_t moveCount = 0;
    EXPECT_EQ(database.loadDatabaseGame(0, gameHeader, moveCount, 1), 1);
    EXPECT_EQ(gameLength, 3);
  }

  // The move count's cap: as many plies as a game holds, and one more.
  for (const int count : {kGamePlies, kGamePlies + 1}) {
    SCOPED_TRACE("move count " + std::to_string(count));
    Bytes b = head;
    b.insert(b.end(), {0, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8), 0});
    b.insert(b.end(), static_cast<std::size_t>(count) * 4, 0);
    b.insert(b.end(), {0, 0, 0, 0, 0});  // no comments, an empty entry 0
    ASSERT_EQ(decodeDatabaseGame(b, stored, true), DecodeResult::Ok);
    EXPECT_EQ(stored.storedMoveCount, static_cast<std::uint32_t>(count));
    EXPECT_EQ(decodeDatabaseGame(b, stored, false), count > kGamePlies ? DecodeResult::Damaged : DecodeResult::Ok);
    // Moves that go nowhere end the game at its start.
    if (count <= kGamePlies) {
      EXPECT_TRUE(stored.game.moves.empty());
    }
  }
}

// A move that cannot be played ends a game of short move records there; in
// a game stored with scores it is passed over and each later move tried.
TEST_F(DamagedDatabase, RefusedMoves) {
  struct Case {
    const char* name;
    Move refused;
    bool scored;
    std::vector<std::string> moves;
  };
  const Case cases[] = {
      {"short, no move of its piece", test::mv("a0a9"), false, {"h2e2", "h9g7"}},
      {"short, from an empty square", test::mv("h2e2"), false, {"h2e2", "h9g7"}},
      {"short, off the board", 0x00FF00FFu, false, {"h2e2", "h9g7"}},
      {"scored, no move of its piece", test::mv("a0a9"), true, {"h2e2", "h9g7", "h0g2", "i9h9"}},
      {"scored, from an empty square", test::mv("h2e2"), true, {"h2e2", "h9g7", "h0g2", "i9h9"}},
      {"scored, off the board", 0x00FF00FFu, true, {"h2e2", "h9g7", "h0g2", "i9h9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newGame(1);
    for (const char* m : {"h2e2", "h9g7", "h0g2", "i9h9"}) {
      gameRecord[gamePly].move = test::mv(m);
      gameLength = gamePly + 1;
      ASSERT_EQ(replayMove(), 1) << m;
    }
    DatabaseGame stored = captureDatabaseGame(gameHeader);
    stored.game.moves.insert(stored.game.moves.begin() + 2, BinaryGameMove{c.refused, 0, 0, 0, 0});
    if (c.scored) {
      stored.game.moves[0].score = -35;
      stored.game.moves[0].depth = 9;
    }
    stored.game.currentPly = 5;
    writeDatabase({encodeDatabaseGame(stored)});
    std::uint32_t moveCount = 0;
    ASSERT_EQ(database.loadDatabaseGame(0, gameHeader, moveCount, 1), 1);
    EXPECT_EQ(test::gameMoves(), c.moves);
    EXPECT_EQ(gamePly, static_cast<int>(c.moves.size()));
    EXPECT_EQ(gameRecord[0].score, c.scored ? -35 : 0);
    DatabasePreview preview;
    ASSERT_EQ(database.loadDatabasePreview(0, preview), 1);
    EXPECT_GE(preview.plies.size(), 2u);
  }
}

}  // namespace
}  // namespace cc
