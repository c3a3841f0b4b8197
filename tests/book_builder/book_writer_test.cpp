/*
 * Checks the file that saveBook makes from the book table: its bytes, the positions it leaves out,
 * what a failed save leaves on disk, and the lines logged on the way. Tests fill the table by
 * loading a game and calling addGameMoves, or by linking slots by hand, then save and inspect the
 * result. Loading comes first because addGameMoves works on the current game. The table, the stop
 * flag and the hooks are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book_builder/book_table.h"
#include "book_builder/book_writer.h"
#include "book_builder/build_counters.h"
#include "book_builder/build_hooks.h"
#include "book_builder/game_moves.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/book_key.h"
#include "cc_engine/search/opening_book.h"
#include "tests/book_builder/book_games.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/small_disk.h"

namespace bb {
namespace {

namespace fs = std::filesystem;
using cc::test::fileBytes;
using cc::test::mv;
using test::loadGame;

class BookWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    cc::test::ensureZobristTables();
    stopRequested = 0;
    clearBookTables();
    folder_ = test::freshTemporaryFolder(
        "tomesmith-writer-" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    buildHooks = {};
    // The hook captures this fixture, so TearDown has to clear it before the fixture is destroyed;
    // a later log call would otherwise write to a dead object.
    buildHooks.log = [this](std::string_view line) { log_.emplace_back(line); };
  }
  void TearDown() override {
    buildHooks = {};
    clearBookTables();
    fs::remove_all(folder_);
  }
  bool logHas(std::string_view text) const {
    for (const std::string& line : log_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  const cc::test::GameGuard engine_;  // the playing program's reader loads the book
  fs::path folder_;
  std::vector<std::string> log_;
  cc::test::RecordingHost host_;
};

TEST_F(BookWriter, TinyBuildGivesTheseExactBytes) {
  // Three games from the start: weights 20, 100, 20 come out 100, 20, 20.
  loadGame({"h2e2"});
  addGameMoves(20, cc::Red, 100);
  loadGame({"b0c2"});
  addGameMoves(100, cc::Red, 100);
  loadGame({"h0g2"});
  addGameMoves(20, cc::Red, 100);
  loadGame({"h2e2"});
  addGameMoves(20, cc::Red, 100);
  const fs::path book = folder_ / "USERZVBOOK";
  ASSERT_TRUE(saveBook(book));
  EXPECT_EQ(nbPositionsWritten, 1);

  // h2e2 was added twice, so its entry holds 2 games and weight 20 + 20 = 40 (0x28). The moves
  // therefore come out by falling weight as b0c2 with 100 (0x64), h2e2 with 40 and h0g2 with 20
  // (0x14). Each number is four bytes, lowest byte first.
  const char raw[] =
      "ZVBOOK01"
      "\x00"  // red to move
      // red: king, advisors, elephants, horses, chariots, cannons, pawns i..a
      "\x6B\x7B\x5B\x8B\x4B\x9B\x3B\xAB\x2B\x99\x39\x28\x48\x68\x88\xA8"
      // black in the same order
      "\x62\x72\x52\x82\x42\x92\x32\xA2\x22\x94\x34\x25\x45\x65\x85\xA5"
      "\x03\x00\x00\x00"  // three moves
      "\x89\x00\x9B\x00" "\x01\x00\x00\x00" "\x64\x00\x00\x00" "\x00\x00\x00\x00"  // b0c2
      "\x69\x00\x39\x00" "\x02\x00\x00\x00" "\x28\x00\x00\x00" "\x00\x00\x00\x00"  // h2e2
      "\x49\x00\x3B\x00" "\x01\x00\x00\x00" "\x14\x00\x00\x00" "\x00\x00\x00\x00"; // h0g2
  // The length is given because the bytes contain zeros, at which a plain C string would end; the
  // minus one drops the literal's own terminator.
  EXPECT_EQ(fileBytes(book), std::string(raw, sizeof raw - 1));
  EXPECT_TRUE(logHas("Saving book..."));
  EXPECT_TRUE(logHas(book.string()));
}

TEST_F(BookWriter, EmptyTableWritesOnlyTheMagic) {
  const fs::path book = folder_ / "empty";
  ASSERT_TRUE(saveBook(book));
  EXPECT_EQ(fileBytes(book), "ZVBOOK01");
  EXPECT_EQ(nbPositionsWritten, 0);
}

TEST_F(BookWriter, PositionsWithoutAMoveOfWeightTenAreLeftOut) {
  loadGame({"h2e2"});
  addGameMoves(5, cc::Red, 100);  // alone: left out
  loadGame({"h2e2", "h9g7"});
  addGameMoves(9, cc::Black, 100);
  // Weights of the same move add up, so h9g7 now stands at 9 + 10 = 19.
  addGameMoves(10, cc::Black, 100);  // the same position, now with 10
  loadGame({"h2e2", "b9c7"});
  // Another reply in that same position, too light to be kept on its own account.
  addGameMoves(5, cc::Black, 100);
  const fs::path book = folder_ / "light";
  ASSERT_TRUE(saveBook(book));
  EXPECT_EQ(nbPositionsWritten, 1);
  const std::string bytes = fileBytes(book);
  // A position takes 37 bytes: one for the side, 32 squares and a four-byte move count. Each move
  // takes 16. Two moves are expected, since the limit of ten decides about whole positions: b9c7
  // with weight 5 is written along with h9g7.
  ASSERT_EQ(bytes.size(), 8u + 37u + 2 * 16u);
  EXPECT_EQ(bytes[8], 1);  // black to move
}

TEST_F(BookWriter, BookReadsBackThroughThePlayingProgramsReader) {
  const std::vector<std::vector<const char*>> redGames = {
      {"h2e2", "h9g7", "h0g2", "i9h9"}, {"b2e2", "b9c7", "b0c2"}, {"c3c4", "g6g5", "b0c2"}};
  const std::vector<std::vector<const char*>> blackGames = {{"h2e2", "h9g7"}, {"b2e2", "b9c7"}};
  for (const auto& g : redGames) {
    loadGame(g);
    addGameMoves(10000, cc::Red, 100);
  }
  for (const auto& g : blackGames) {
    loadGame(g);
    addGameMoves(100, cc::Black, 100);
  }
  const fs::path book = folder_ / "readback";
  ASSERT_TRUE(saveBook(book));
  // Every move here weighs at least 100, so no position is dropped and both counts must agree.
  EXPECT_EQ(nbPositionsWritten, nbTomesmithEntries);

  cc::openingBooks.bookFolder = folder_;
  cc::openingBooks.book1Name = "readback";
  cc::openingBooks.book2Name = "none";
  cc::openingBooks.bookMode[0] = cc::BookTournament;
  cc::loadBooks();
  EXPECT_EQ(cc::openingBooks.bookIndex[0].size(), static_cast<std::size_t>(nbPositionsWritten));

  // Every position a game met, in either wing, is found, and the move found is
  // one the games played there.
  for (int side = 0; side < 2; ++side) {
    const auto& games = side == 0 ? redGames : blackGames;
    for (const auto& g : games) {
      for (std::size_t ply = 0; ply < g.size(); ++ply) {
        std::vector<const char*> before(g.begin(), g.begin() + static_cast<long>(ply));
        // Replays only the moves before this ply, so the reader is asked about the position in
        // which the game's next move was chosen.
        loadGame(before);
        // These games were added for one side only, so the other side's turns have no entries to
        // look for.
        if (cc::sideToMove != static_cast<std::uint32_t>(side)) continue;
        // A position that is its own mirror image may answer with the mirror
        // of a played move.
        const bool symmetric = cc::bookKey(test::currentSquares().data()) ==
                               cc::bookKey(test::mirroredSquares().data());
        cc::Move found = 0;
        ASSERT_EQ(cc::findBookMove(0, 0, found), 1) << g[0] << " ply " << ply;
        bool played = false;
        for (const auto& other : games)
          if (other.size() > ply && std::equal(before.begin(), before.end(), other.begin(),
                                               [](const char* a, const char* b) {
                                                 // Compares the text; comparing the pointers
                                                 // themselves would only tell whether both point to
                                                 // the same literal.
                                                 return std::string(a) == b;
                                               }))
            played = played || mv(other[ply]) == found ||
                     (symmetric && cc::mirrorMove(mv(other[ply])) == found);
        // The book merges all games of a side, so the move may come from any game with the same
        // beginning. The second red game was stored through its mirror image: after b2e2 b9c7 the
        // table holds h0g2, and the reader has to turn it back into b0c2.
        EXPECT_TRUE(played) << g[0] << " ply " << ply << " got " << cc::test::moveText(found);
      }
    }
  }
  // The reader's books are global too, and the folder they name is about to be deleted.
  cc::freeBooks();
  cc::openingBooks.bookFolder.clear();
}

TEST_F(BookWriter, FailureLeavesTheOldBookAndSaysSo) {
  const fs::path book = folder_ / "kept";
  // The temporary stream closes at the end of the statement, so the old bytes are in the file
  // before any save starts.
  std::ofstream(book, std::ios::binary) << "old book";
  loadGame({"h2e2"});
  addGameMoves(100, cc::Red, 100);

  // No folder to write in.
  EXPECT_FALSE(saveBook(folder_ / "missing" / "book"));
  EXPECT_TRUE(logHas("ERROR"));
  // A save that cannot start writing must fail before it announces itself.
  EXPECT_FALSE(logHas("Saving book..."));

  // A folder in the book's place cannot be replaced; nothing is left behind.
  fs::create_directories(folder_ / "taken");
  // Without this the ERROR line of the first failure would satisfy the next check as well.
  log_.clear();
  EXPECT_FALSE(saveBook(folder_ / "taken"));
  EXPECT_TRUE(logHas("ERROR"));
  EXPECT_TRUE(fs::is_directory(folder_ / "taken"));
  int entries = 0;
  // Every entry has a name, so all are counted; a temporary file left by either failed save would
  // make it three.
  for (const auto& e : fs::directory_iterator(folder_)) entries += e.path().filename() != "";
  EXPECT_EQ(entries, 2);  // "kept" and "taken"
  EXPECT_EQ(fileBytes(book), "old book");
}

TEST_F(BookWriter, AFullDiskLeavesTheOldBookAndSaysWhy) {
  cc::test::SmallDisk disk(256 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  const fs::path book = disk.folder() / "book.dat";
  loadGame({"h2e2"});
  addGameMoves(100, cc::Red, 100);
  ASSERT_TRUE(saveBook(book));
  const std::string before = fileBytes(book);
  loadGame({"b2e2"});
  addGameMoves(100, cc::Red, 100);
  // The disk is filled only after a good save and after the table has gained b2e2. A second
  // successful save would hold two moves instead of one, so equal bytes show that the old book was
  // kept.
  disk.fill();
  log_.clear();
  EXPECT_FALSE(saveBook(book));
  EXPECT_TRUE(logHas("No space left on device"));
  EXPECT_EQ(fileBytes(book), before);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(disk.folder())) entries += e.path().filename() != ".filler";
  EXPECT_EQ(entries, 1);
}

TEST_F(BookWriter, MorePositionsThanTheReaderIndexesAreWrittenWithAWarning) {
  // Hand-filled slots of one move each, chained as the table chains them.
  const std::int32_t count = static_cast<std::int32_t>(cc::kMaxBookPositions) + 1;
  for (std::int32_t i = 0; i < count; ++i) {
    BookSlot& slot = bookSlots[kFirstDataSlot + i];
    const std::int32_t head = bucketHead(static_cast<std::uint64_t>(i) + 1);
    // The slot must be cleared before it is linked, as clearing also resets its next field. Each
    // new slot then goes in directly behind its bucket's head, and the chain that was there
    // follows it.
    slot = {};
    slot.next = bookSlots[head].next;
    bookSlots[head].next = kFirstDataSlot + i;
    slot.pieceSquares[0] = 0x6B;
    slot.key = static_cast<std::uint64_t>(i) + 1;
    slot.moveCount = 1;
    // Weight 10 is the least that gets a position written, so none of these slots may be left out.
    slot.moves[0] = {mv("e0e1"), 1, 10, 0};
  }
  nextFreeBookSlot = kFirstDataSlot + count;
  ASSERT_TRUE(saveBook(folder_ / "large"));
  EXPECT_EQ(nbPositionsWritten, count);
  EXPECT_TRUE(logHas("WARNING"));
  // One position with one move is 37 + 16 = 53 bytes, after the eight bytes of the magic.
  EXPECT_EQ(fs::file_size(folder_ / "large"), 8u + static_cast<std::uintmax_t>(count) * 53u);
}

TEST_F(BookWriter, SummaryOfAnEmptyBuildAndOfNoMeasurableTime) {
  nbFilesDone = nbGamesAlreadyLoaded = nbBadGames = nbPositionsWritten = 0;
  nbNewGames = 0;
  // With no files and no elapsed time there is nothing to divide by: the percentage is left out,
  // the speed is given as zero, and the line for positions stays blank.
  logSummary(0);
  const std::vector<std::string> expected = {
      "\r\n***************** SUM UP *******************",
      "",
      "Nb files processed : 0/0",
      "Nb games already loaded : 0",
      "Nb bad games files : 0",
      "Time : 0.00 s  Speed = 0.00 games/sec",
      kStarLine};
  EXPECT_EQ(log_, expected);

  log_.clear();
  loadGame({"h2e2"});
  addGameMoves(100, cc::Red, 100);
  loadGame({"h2e2", "h9g7"});
  addGameMoves(5, cc::Black, 100);
  ASSERT_TRUE(saveBook(folder_ / "two"));
  log_.clear();
  nbFilesDone = 3;
  nbNewGames = 2;
  nbGamesAlreadyLoaded = 1;
  logSummary(1500);
  // The table holds two positions, but black's only move weighs 5, so one of two was written.
  EXPECT_EQ(log_[1], "Nb positions    = 1/2(50)   Red = 1   Black = 1");
  // Two new games out of three files is 66.67 percent, cut down to 66 and not rounded; 2 games in
  // 1.5 seconds give 1.33.
  EXPECT_EQ(log_[2], "Nb files processed : 2/3(66)");
  EXPECT_EQ(log_[5], "Time : 1.50 s  Speed = 1.33 games/sec");
}

}  // namespace
}  // namespace bb
