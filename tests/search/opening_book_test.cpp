#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/search/engine_random.h"
#include "cc_engine/little_endian.h"
#include "cc_engine/search/opening_book.h"
#include "tests/support/book_files.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/search_guard.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::mv;
using Squares = test::BookSquares;
using Record = test::BookRecord;
using test::bookBytes;
using test::currentSquares;
using test::mirroredSquares;

BookMoveEntry entry(const char* move, int games, int weight = 10) { return test::bookEntry(move, games, weight); }

class OpeningBook : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureZobristTables();
    // Two moves in, so that the position is not its own mirror image.
    test::setStartPosition();
    ASSERT_TRUE(makeMove(mv("h2e2"), 0));
    ASSERT_TRUE(makeMove(mv("h9g7"), 0));
    folder_ = fs::temp_directory_path() /
              ("zm-book-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
    openingBooks.bookFolder = folder_;
    openingBooks.book1Name = "first.bk";
    openingBooks.book2Name = "second.bk";
    openingBooks.bookMode[0] = openingBooks.bookMode[1] = BookNormal;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  void writeBook(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Book 1 holding only the start position with these moves.
  void startBook(const std::vector<BookMoveEntry>& moves) {
    writeBook("first.bk", bookBytes({{Red, currentSquares(), moves}}));
    loadBooks();
  }
  // The entries each of `draws` searches chooses, by move.
  std::map<Move, int> tally(int draws) {
    std::map<Move, int> seen;
    for (int i = 0; i < draws; ++i) {
      Move m = 0;
      EXPECT_EQ(findBookMove(0, 0, m), 1);
      ++seen[m];
    }
    return seen;
  }
  const test::SearchGuard guard_;
  fs::path folder_;
  test::RecordingHost host_;
};

// Records of 37 + 16 n bytes one after the other: the index finds each by its
// offset, skips a record with a square off the board and stops at a count it
// cannot believe.
TEST_F(OpeningBook, IndexOffsetsAndRefusedRecords) {
  const Squares start = currentSquares();
  Squares offBoard = start;
  offBoard[5] = 0x01;  // no playing square
  writeBook("first.bk", bookBytes({{Red, start, {entry("b0c2", 5), entry("b2e2", 4), entry("h0g2", 3)}},
                                   {Black, start, {entry("h9g7", 1), entry("b9c7", 1)}},
                                   {Red, offBoard, {entry("b0c2", 1)}},
                                   {Black, mirroredSquares(), {entry("b9c7", 1)}},
                                   {Red, start, {}, 21},
                                   {Black, start, {entry("h9g7", 1)}}}));
  loadBooks();
  ASSERT_EQ(openingBooks.bookIndex[0].size(), 3u);
  EXPECT_EQ(openingBooks.bookIndex[0][0].offset, 9u);
  EXPECT_EQ(openingBooks.bookIndex[0][1].offset, 9u + 37 + 3 * 16);
  EXPECT_EQ(openingBooks.bookIndex[0][2].offset, 9u + 37 + 3 * 16 + 37 + 2 * 16 + 37 + 16);
  EXPECT_EQ(openingBooks.bookIndex[0][1].side, Black);
  EXPECT_EQ(host_.log, (std::vector<std::string>{
                           "Loading book 0 => first.bk", "nb Book moves = 3\r\n", "Loading book 1 => second.bk",
                           "\r\n*******WARNING : second.bk No book found or book empty !\r\n"}));
}

TEST_F(OpeningBook, WrongMagicAndDefaultNames) {
  writeBook("first.bk", {'Z', 'V', 'B', 'O', 'O', 'K', '0', '2', 0});
  loadBook(0);
  EXPECT_TRUE(openingBooks.bookIndex[0].empty());
  EXPECT_EQ(host_.log, (std::vector<std::string>{"Unknown book version : ", "ZVBOOK02"}));

  // An empty name is the default name, which a new installation also uses.
  openingBooks.book1Name.clear();
  openingBooks.book2Name.clear();
  writeBook("USERZVBOOK", bookBytes({{Red, currentSquares(), {entry("b0c2", 1)}}}));
  writeBook("ZVBOOK", bookBytes({{Red, currentSquares(), {entry("b2e2", 1)}}}));
  loadBooks();
  EXPECT_EQ(openingBooks.book1Name, "USERZVBOOK");
  EXPECT_EQ(openingBooks.book2Name, "ZVBOOK");
  EXPECT_EQ(openingBooks.bookIndex[0].size(), 1u);
  EXPECT_EQ(openingBooks.bookIndex[1].size(), 1u);
}

// Normal: uniform over the entries, by the engine's generator.
TEST_F(OpeningBook, NormalModeDrawsUniformly) {
  const std::vector<BookMoveEntry> moves = {entry("b0c2", 9), entry("b2e2", 5), entry("h0g2", 3)};
  startBook(moves);
  for (std::uint32_t seed : {1u, 2u, 77u, 12345u}) {
    seedEngineRandom(seed);
    const int r = engineRandom15();
    seedEngineRandom(seed);
    Move m = 0;
    ASSERT_EQ(findBookMove(0, 0, m), 1);
    EXPECT_EQ(m, moves[r % 3].move) << seed;
  }
  EXPECT_EQ(tally(300).size(), 3u);
}

TEST_F(OpeningBook, TournamentModeFavoursTheFirstEntries) {
  openingBooks.bookMode[0] = BookTournament;
  seedEngineRandom(5);
  startBook({entry("b0c2", 1)});
  EXPECT_EQ(tally(50), (std::map<Move, int>{{mv("b0c2"), 50}}));
  startBook({entry("b0c2", 1), entry("b2e2", 9)});
  EXPECT_EQ(tally(50), (std::map<Move, int>{{mv("b0c2"), 50}}));

  startBook({entry("b0c2", 1), entry("b2e2", 1), entry("h0g2", 1), entry("g3g4", 1), entry("c3c4", 1)});
  std::map<Move, int> seen = tally(4000);
  EXPECT_EQ(seen.count(mv("c3c4")), 0u);
  EXPECT_NEAR(seen[mv("b0c2")], 0.40 * 4000, 200);
  EXPECT_NEAR(seen[mv("b2e2")], 0.40 * 4000, 200);
  EXPECT_NEAR(seen[mv("h0g2")], 0.16 * 4000, 120);
  EXPECT_NEAR(seen[mv("g3g4")], 0.04 * 4000, 60);
}

TEST_F(OpeningBook, BlitzModeFollowsTheMostPlayed) {
  openingBooks.bookMode[0] = BookBlitz;
  seedEngineRandom(9);
  startBook({entry("b0c2", 30), entry("b2e2", 20), entry("h0g2", 10)});
  EXPECT_EQ(tally(100), (std::map<Move, int>{{mv("b0c2"), 100}}));
  // Equal counts: each later entry takes over on a coin toss.
  startBook({entry("b0c2", 30), entry("b2e2", 30), entry("h0g2", 40)});
  std::map<Move, int> seen = tally(1000);
  EXPECT_NEAR(seen[mv("b0c2")], 250, 80);
  EXPECT_NEAR(seen[mv("b2e2")], 250, 80);
  EXPECT_NEAR(seen[mv("h0g2")], 500, 80);
}

// The excluded move's entry gives way to the last one before the draw.
TEST_F(OpeningBook, ExcludedMove) {
  startBook({entry("b0c2", 9), entry("b2e2", 5), entry("h0g2", 3)});
  for (std::uint32_t seed : {3u, 4u, 5u, 6u}) {
    seedEngineRandom(seed);
    const int r = engineRandom15();
    seedEngineRandom(seed);
    Move m = 0;
    ASSERT_EQ(findBookMove(0, mv("b0c2"), m), 1);
    EXPECT_EQ(m, r % 2 == 0 ? mv("h0g2") : mv("b2e2"));
  }
  startBook({entry("b0c2", 9)});
  Move m = 0;
  EXPECT_EQ(findBookMove(0, mv("b0c2"), m), 0);  // nothing left to choose
}

// A position stored only as its mirror image gives the stored move mirrored
// back; with a direct and a mirrored record, the earlier one in the file wins.
TEST_F(OpeningBook, MirroredPositions) {
  test::setStartPosition();
  ASSERT_TRUE(makeMove(mv("h2e2"), 0));  // black to move, not its own mirror
  writeBook("first.bk", bookBytes({{Black, mirroredSquares(), {entry("b9c7", 3)}},
                                   {Black, currentSquares(), {entry("h9g7", 3)}}}));
  loadBooks();
  Move m = 0;
  ASSERT_EQ(findBookMove(0, 0, m), 1);
  EXPECT_EQ(m, mv("h9g7"));  // b9c7 mirrored
  // Excluding the answer excludes the stored move it came from.
  EXPECT_EQ(findBookMove(0, mv("h9g7"), m), 0);

  writeBook("first.bk", bookBytes({{Black, currentSquares(), {entry("b9c7", 3)}},
                                   {Black, mirroredSquares(), {entry("h9g7", 3)}}}));
  loadBooks();
  ASSERT_EQ(findBookMove(0, 0, m), 1);
  EXPECT_EQ(m, mv("b9c7"));
  // The other side to move is another position.
  ASSERT_TRUE(makeMove(mv("h9g7"), 0));
  EXPECT_EQ(findBookMove(0, 0, m), 0);
}

TEST_F(OpeningBook, ModesAndSlots) {
  writeBook("first.bk", bookBytes({{Red, currentSquares(), {entry("b0c2", 1)}}}));
  writeBook("second.bk", bookBytes({{Red, currentSquares(), {entry("b2e2", 1)}}}));
  loadBooks();
  openingBooks.bookMode[0] = BookUnused;
  Move m = 0;
  EXPECT_EQ(findBookMove(0, 0, m), 0);
  ASSERT_EQ(findBookMove(1, 0, m), 1);
  EXPECT_EQ(m, mv("b2e2"));
  EXPECT_EQ(findBookMove(2, 0, m), 0);
  EXPECT_EQ(findBookMove(-1, 0, m), 0);
}

// A record that cannot be read when a move is wanted gives no move.
TEST_F(OpeningBook, RecordsReadFailures) {
  startBook({entry("b0c2", 1)});
  Move m = 0;
  ASSERT_EQ(findBookMove(0, 0, m), 1);

  writeBook("first.bk", bookBytes({{Red, currentSquares(), {}, 0}}));  // replaced behind the index
  EXPECT_EQ(findBookMove(0, 0, m), 0);
  writeBook("first.bk", bookBytes({{Red, currentSquares(), {entry("b0c2", 1)}, 2}}));  // cut short
  EXPECT_EQ(findBookMove(0, 0, m), 0);
  fs::remove(folder_ / "first.bk");
  EXPECT_EQ(findBookMove(0, 0, m), 0);
  BookFileRecord record;
  EXPECT_EQ(readBookRecord(0, 9, record), 0);
}

// The index holds at most 150000 positions, and says so once it is full.
TEST_F(OpeningBook, FullIndex) {
  const std::vector<std::uint8_t> one = bookBytes({{Red, currentSquares(), {entry("b0c2", 1)}}});
  std::vector<std::uint8_t> bytes(one.begin(), one.begin() + sizeof kBookMagic);
  bytes.reserve(one.size() * (kMaxBookPositions + 1));
  for (std::size_t i = 0; i <= kMaxBookPositions; ++i) bytes.insert(bytes.end(), one.begin() + sizeof kBookMagic, one.end());
  writeBook("first.bk", bytes);
  loadBook(0);
  EXPECT_EQ(openingBooks.bookIndex[0].size(), kMaxBookPositions);
  EXPECT_EQ(host_.log, std::vector<std::string>{"first.bk =>Book tool large !"});
}

}  // namespace
}  // namespace cc
