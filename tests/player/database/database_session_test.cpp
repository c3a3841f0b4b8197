/*
 * Checks the database session against real files in a temporary folder: which files open, how
 * games are listed, marked deleted, purged, loaded, imported and stored, and what the user is told
 * about damage. A typical test writes a database with the fixture, which leaves none open, then
 * calls openDatabaseFile and listGameRows before the operation it is about. Results are checked in
 * the returned rows, in the engine's globals and often in the bytes of the file. Those globals are
 * shared by the whole process, so each test starts from a fresh game and ends by forgetting the
 * database.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/database/gzip_codec.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/search/engine_state.h"
#include "player/database/database_session.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/database/database_fixture.h"
#include "tests/support/game_guard.h"

namespace zm {
namespace {

namespace fs = std::filesystem;

// Members are built in the order they are declared, so folder has to stand before file, whose path
// is made from it. TearDown runs before the members are destroyed, which means the database is
// closed while its folder still exists.
class DatabaseSession : public ::testing::Test {
 protected:
  const cc::test::GameGuard engine;
  test::TemporaryConfigHome home;
  test::TemporaryFolder folder;
  fs::path file = folder.path() / "games.zvd";

  void SetUp() override { test::startDatabaseTestGame(); }
  void TearDown() override { test::forgetTestDatabase(); }
};

// A refused file must leave nothing half open: no path to store into, no rows, and purge and reset
// both fail. The final byte comparison shows that none of these calls wrote to the refused file.
TEST_F(DatabaseSession, OnlyDatabasesOrNewFilesOpen) {
  std::ofstream(folder.path() / "notes.zvd") << "not a database at all";
  EXPECT_FALSE(openDatabaseFile(folder.path() / "notes.zvd"));
  EXPECT_FALSE(databaseFileOpen());
  EXPECT_TRUE(cc::newDatabasePath.empty());
  EXPECT_TRUE(listGameRows()->empty());
  EXPECT_EQ(purgeOpenDatabase(), ChangeResult::Failed);
  EXPECT_EQ(resetOpenDatabase(), ChangeResult::Failed);
  EXPECT_EQ(test::fileBytes(folder.path() / "notes.zvd"), "not a database at all");

  // An empty file holds nothing to lose: it opens, and the first stored game
  // gives it the file header.
  std::ofstream(folder.path() / "empty.zvd");
  EXPECT_TRUE(openDatabaseFile(folder.path() / "empty.zvd"));
  EXPECT_TRUE(listGameRows()->empty());
  EXPECT_EQ(openDatabaseNotice(), "");
  // The result 0 means the game was stored; the row count that follows confirms it.
  EXPECT_EQ(saveCurrentGameToDatabase(), 0);
  EXPECT_EQ(listGameRows()->size(), 1u);
  EXPECT_FALSE(openDatabaseFile(folder.path()));  // a folder

  EXPECT_TRUE(openDatabaseFile(folder.path() / "new.zvd"));  // the first stored game makes it
  EXPECT_TRUE(databaseFileOpen());
  EXPECT_TRUE(listGameRows()->empty());

  test::writeTestDatabase(file, 3);
  ASSERT_TRUE(openDatabaseFile(file));
  EXPECT_EQ(listGameRows()->size(), 3u);

  // A changed byte of the header hides none of the games behind it.
  std::string changed = test::fileBytes(file);
  // Flipping one bit inside the file header leaves every record where it was. The damage is
  // therefore reported from byte 0 although all three games are still listed.
  changed[1] ^= 0x10;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
  ASSERT_TRUE(openDatabaseFile(file));
  EXPECT_EQ(listGameRows()->size(), 3u);
  EXPECT_EQ(openDatabaseNotice(), "3 games could be read; the file is damaged after byte 0");
}

// Listing has to read thirty games without using the game in memory as scratch space that stays
// changed. A game of 18 plies is set up first and its header, board, ply, length and handicap are
// compared afterwards.
TEST_F(DatabaseSession, ListingReadsRowsAndLeavesTheGameAlone) {
  test::writeTestDatabase(file, 30);
  test::makeTestGame(13);
  // Set after makeTestGame, which resets the handicap to 0; a value other than the default shows
  // whether listing restores or overwrites it.
  cc::handicap = 4;
  const cc::GameHeader header = cc::gameHeader;
  const std::vector<std::int8_t> board(cc::board, cc::board + cc::kSquareTableSize);
  const int ply = cc::gamePly, length = cc::gameLength;

  ASSERT_TRUE(openDatabaseFile(file));
  const auto rows = listGameRows();
  ASSERT_EQ(rows->size(), 30u);
  for (int n = 0; n < 30; ++n) {
    const GameRowRecord& r = (*rows)[static_cast<std::size_t>(n)];
    // The expected values repeat the formulas of makeTestGame. Row 29, for example, has 29 % 7 * 3
    // = 3 plies, result 1 and round "6".
    EXPECT_EQ(r.gameNumber, n);
    EXPECT_EQ(r.plyCount, n % 7 * 3);
    EXPECT_EQ(r.result, n % 4);
    EXPECT_EQ(r.round, std::to_string(n % 12 + 1));
    EXPECT_FALSE(r.deleted);
  }
  EXPECT_EQ(std::memcmp(&header, &cc::gameHeader, sizeof header), 0);
  EXPECT_EQ(std::vector<std::int8_t>(cc::board, cc::board + cc::kSquareTableSize), board);
  EXPECT_EQ(cc::gamePly, ply);
  EXPECT_EQ(cc::gameLength, length);
  EXPECT_EQ(cc::handicap, 4u);
}

// Marking a game is an edit in place: the file keeps its size and only the third byte of the
// record, at offset + 2, differs. Undeleting must bring back the exact bytes from before.
TEST_F(DatabaseSession, DeleteFlipsOneByteAndUndeleteRestoresIt) {
  test::writeTestDatabase(file, 8);
  ASSERT_TRUE(openDatabaseFile(file));
  auto rows = listGameRows();
  const std::string before = test::fileBytes(file);
  ASSERT_EQ(setGameDeleted((*rows)[3], true), ChangeResult::Done);
  // The row passed in is updated too, so a list already on show needs no new reading; the fresh
  // listing further down proves the mark is also found in the file.
  EXPECT_TRUE((*rows)[3].deleted);
  const std::string after = test::fileBytes(file);
  // Fatal on purpose: the loop below indexes both strings with the same i.
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) changed.push_back(i);
  EXPECT_EQ(changed, std::vector<std::size_t>{cc::database.index[3].offset + 2u});
  EXPECT_TRUE((*listGameRows())[3].deleted);

  ASSERT_EQ(setGameDeleted((*rows)[3], false), ChangeResult::Done);
  EXPECT_EQ(test::fileBytes(file), before);
}

// Games 1, 2 and 5 of six are deleted, so the survivors 0, 3 and 4 must move up to numbers 0, 1
// and 2 with their contents unchanged.
TEST_F(DatabaseSession, PurgeKeepsTheKeptGamesInOrder) {
  test::writeTestDatabase(file, 6);
  ASSERT_TRUE(openDatabaseFile(file));
  auto rows = listGameRows();
  // Returns a record without its three head bytes, the last of which is the deleted mark. The
  // offset is looked up in the index at each call, so after the purge the same lambda reads the
  // records at their new places.
  const auto recordBytes = [&](int n) {
    const cc::DatabaseIndexEntry& e = cc::database.index[static_cast<std::size_t>(n)];
    return test::fileBytes(file).substr(e.offset + 3, e.length - 3u);
  };
  const std::string kept[] = {recordBytes(0), recordBytes(3), recordBytes(4)};
  const auto size = fs::file_size(file);
  for (const int n : {1, 2, 5}) ASSERT_EQ(setGameDeleted((*rows)[static_cast<std::size_t>(n)], true), ChangeResult::Done);

  ASSERT_EQ(purgeOpenDatabase(), ChangeResult::Done);
  EXPECT_LT(fs::file_size(file), size);
  // The old rows carry the numbers from before the purge and have to be read again.
  rows = listGameRows();
  ASSERT_EQ(rows->size(), 3u);
  const char* redOf[] = {"Lu Qin", "Zhao Guorong", "lu qin"};  // games 0, 3 and 4
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ((*rows)[static_cast<std::size_t>(i)].redPlayer, redOf[i]);
    EXPECT_EQ(recordBytes(i), kept[i]);
    EXPECT_FALSE((*rows)[static_cast<std::size_t>(i)].deleted);
  }
}

// Loading a game while the engine searches takes two steps: openDatabaseGame notes the game and
// asks the search to stop, and loadPendingDatabaseGame loads it once the engine is idle. No search
// really runs here; the test plays the engine's part by setting programState.
TEST_F(DatabaseSession, OpeningWaitsForTheSearchAndAChangeOfFileCancelsIt) {
  test::writeTestDatabase(file, 5);
  ASSERT_TRUE(openDatabaseFile(file));
  ASSERT_EQ(listGameRows()->size(), 5u);  // the user opens a game of the list

  EXPECT_EQ(openDatabaseGame(1), OpenResult::Loaded);
  EXPECT_STREQ(cc::gameHeader.redPlayer, "\xBA\xFA\xC8\xD9\xBB\xAA");
  EXPECT_EQ(cc::gameLength, 3);
  // Five games are numbered 0 to 4, so 5 is the first number out of range.
  EXPECT_EQ(openDatabaseGame(5), OpenResult::Failed);

  cc::searchControl.programState = cc::StateGameAnalysis;
  EXPECT_EQ(openDatabaseGame(2), OpenResult::AfterStop);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopLoadDatabaseGame);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
  EXPECT_EQ(cc::database.currentGame, 2);
  // The request survives this early call, which is why the next one, with the engine idle, can
  // still load game 2 and its 2 * 3 = 6 plies.
  EXPECT_FALSE(loadPendingDatabaseGame());  // still searching
  cc::searchControl.programState = cc::StateIdle;
  EXPECT_TRUE(loadPendingDatabaseGame());
  EXPECT_EQ(cc::gameLength, 6);
  EXPECT_FALSE(loadPendingDatabaseGame());  // once only

  cc::searchControl.programState = cc::StatePermanentAnalysis;
  EXPECT_EQ(openDatabaseGame(4), OpenResult::AfterStop);
  // No game is marked deleted, yet the purge succeeds and still drops the waiting request, since a
  // number chosen before a purge may mean another game after it.
  ASSERT_EQ(purgeOpenDatabase(), ChangeResult::Done);
  EXPECT_FALSE(databaseOpenPending());
  EXPECT_EQ(cc::database.currentGame, -1);  // the engine's own load finds nothing
  cc::searchControl.programState = cc::StateIdle;
  EXPECT_FALSE(loadPendingDatabaseGame());
  // Game 4 would have 12 plies, so a length of 6 shows that game 2 is still the one in memory.
  EXPECT_EQ(cc::gameLength, 6);
}

// The folder holds 40 games and a text file, with one more game in a subfolder: 41 files without
// recursion and 42 with it. The file list is not filtered by whether a file can be read; that is
// settled during the import.
TEST_F(DatabaseSession, ImportWalksTheFolderAndCanBeCancelled) {
  const fs::path games = folder.path() / "import";
  fs::create_directories(games / "deeper");
  for (int n = 0; n < 40; ++n) {
    test::makeTestGame(n);
    char name[32];
    std::snprintf(name, sizeof name, "g%02d.zgf", n);
    ASSERT_EQ(cc::writeBinaryGame(games / name, cc::gameHeader, 7), 0);
  }
  // This game stays in memory through both imports and is compared at the end. Its round is 41 %
  // 12 + 1 = 6 and its length 18 plies.
  test::makeTestGame(41);
  ASSERT_EQ(cc::writeBinaryGame(games / "deeper" / "inner.zgf", cc::gameHeader, 7), 0);
  const int lengthBefore = cc::gameLength;
  std::ofstream(games / "readme.xyz") << "no game in here";

  EXPECT_EQ(importFiles(games, false).size(), 41u);
  const auto all = importFiles(games, true);
  ASSERT_EQ(all.size(), 42u);

  ASSERT_TRUE(openDatabaseFile(file));
  int calls = 0;
  // Returning false asks the import to stop. The counter checks that done starts at 1 and rises by
  // one with each call.
  const ImportOutcome cancelled = importIntoDatabase(all, [&](int done, int found) {
    EXPECT_EQ(done, ++calls);
    EXPECT_EQ(found, 42);
    return false;
  });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_LT(cancelled.filesDone, 42);
  // Games stored before the cancel stay in the database.
  EXPECT_EQ(cc::database.count(), cancelled.gamesStored);

  const ImportOutcome whole = importIntoDatabase(all, {});
  EXPECT_FALSE(whole.cancelled);
  EXPECT_EQ(whole.filesDone, 42);
  EXPECT_EQ(whole.gamesStored, 41);  // no reader takes the last file
  // The second run stores every readable game again, including those from the cancelled run: an
  // import does not skip duplicates.
  EXPECT_EQ(cc::database.count(), cancelled.gamesStored + 41);
  // The game in memory is the one before the import: the last test game made.
  EXPECT_STREQ(cc::gameHeader.round, "6");
  EXPECT_EQ(cc::gameLength, lengthBefore);
}

// Storing the same game twice gives two records, and the listing follows each store without the
// file being opened again.
TEST_F(DatabaseSession, TheCurrentGameIsAppendedAndListed) {
  ASSERT_TRUE(openDatabaseFile(file));  // not there yet: the first game makes it
  EXPECT_EQ(saveCurrentGameToDatabase(), 0);
  EXPECT_EQ(listGameRows()->size(), 1u);
  EXPECT_EQ(saveCurrentGameToDatabase(), 0);
  EXPECT_EQ(listGameRows()->size(), 2u);
  EXPECT_TRUE(databaseFileOpen());
}

// What the user reads of a damaged file and of a failure is in the
// interface's language; the log keeps its English line.
TEST_F(DatabaseSession, NoticesAndFailuresAreInTheInterfacesLanguage) {
  test::writeTestDatabase(file, 3);
  cc::CDatabase probe;
  probe.setDatabasePath(file);
  probe.scanDatabase();
  // The cut falls seven bytes into game 2: its three head bytes and four more are left. Games 0
  // and 1 stay whole, and the damage is reported from the start of the broken record, not from the
  // end of the file.
  const std::uint32_t at = probe.index[2].offset;
  const fs::path damaged = folder.path() / "damaged.zvd";
  std::ofstream(damaged, std::ios::binary) << test::fileBytes(file).substr(0, at + 7);
  ASSERT_TRUE(openDatabaseFile(damaged));
  ASSERT_EQ(listGameRows()->size(), 2u);  // as the browser reads a file it opens
  const std::string byte = std::to_string(at);
  const std::string englishTooLong = "The game cannot be stored: it is too long for a database record";
  struct Case {
    std::uint32_t language;
    std::string notice;
    std::string tooLong;
  };
  const Case cases[] = {
      {kEnglish, "2 games could be read; the file is damaged after byte " + byte, englishTooLong},
      {kFrench, "2 parties ont pu \u00eatre lues ; le fichier est endommag\u00e9 apr\u00e8s l'octet " + byte,
       "La partie ne peut pas \u00eatre enregistr\u00e9e : elle est trop longue pour la base"},
      {kGerman, "2 Partien konnten gelesen werden; die Datei ist nach Byte " + byte + " besch\u00e4digt",
       "Die Partie kann nicht gespeichert werden: sie ist zu lang f\u00fcr die Datenbank"},
      {kSimplifiedChinese, "\u5df2\u8bfb\u51fa 2 \u5c40\u68cb\uff1b\u6587\u4ef6\u5728\u7b2c " + byte +
                               " \u5b57\u8282\u4e4b\u540e\u5df2\u635f\u574f",
       "\u65e0\u6cd5\u5b58\u5165\u68cb\u5c40\uff1a\u68cb\u5c40\u592a\u957f"},
  };
  // The language is a global setting, so it is put back for later tests. The checks in the loop do
  // not end the test when they fail, so the restoring line is still reached.
  const std::uint32_t saved = languageIndex();
  for (const Case& c : cases) {
    cc::setLanguage(c.language);
    // The file is not opened again between languages, so the notice has to be worded when it is
    // asked for, not when the damage is found.
    EXPECT_EQ(openDatabaseNotice(), c.notice) << c.language;
    EXPECT_EQ(storeFailureText(cc::kStoreTooLong), c.tooLong) << c.language;
    EXPECT_EQ(storeFailureLogLine(cc::kStoreTooLong), englishTooLong) << c.language;
  }
  cc::setLanguage(saved);
}

// The notice counts the games the user can reach: a record that reads whole
// but holds no game this program reads is not one of them.
TEST_F(DatabaseSession, TheDamageNoticeCountsTheGamesThatRead) {
  // Builds a file with one good game, one complete record whose contents have another version, and
  // a record that breaks off. The probe supplies the offsets of the original records for cutting
  // the pieces out.
  test::writeTestDatabase(file, 3);
  cc::CDatabase probe;
  probe.setDatabasePath(file);
  probe.scanDatabase();
  const std::string bytes = test::fileBytes(file);
  // Game 1 of another version, then game 2 cut short.
  test::makeTestGame(1);
  std::vector<std::uint8_t> encoded = cc::encodeDatabaseGame(cc::captureDatabaseGame(cc::gameHeader));
  // The version byte is changed before compression, so the gzip member itself is intact and only
  // the decoded game is refused.
  encoded[0] = 9;
  const cc::CGzipWriter member(encoded.data(), static_cast<long long>(encoded.size()));
  const std::size_t length = member.size() + cc::kRecordHeadSize;
  std::string damaged = bytes.substr(0, probe.index[1].offset);
  // The record head is the length, low byte first, then the deleted mark. The length counts the
  // head too: a member of 297 bytes gives 300, written as 0x2C 0x01.
  damaged += static_cast<char>(length);
  damaged += static_cast<char>(length >> 8);
  damaged += '\0';
  damaged.append(reinterpret_cast<const char*>(member.data()), member.size());
  // Taken from the rebuilt string because the new game 1 need not be as long as the one it
  // replaces.
  const std::size_t cut = damaged.size();
  damaged += bytes.substr(probe.index[2].offset, 9);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;

  ASSERT_TRUE(openDatabaseFile(file));
  // The unreadable game 1 still has its row, so two rows are listed while the notice counts one
  // game.
  EXPECT_EQ(listGameRows()->size(), 2u);
  EXPECT_EQ(openDatabaseNotice(), "1 games could be read; the file is damaged after byte " + std::to_string(cut));
}

}  // namespace
}  // namespace zm
