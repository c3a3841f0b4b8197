#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "book_builder/book_build.h"
#include "book_builder/book_table.h"
#include "book_builder/book_writer.h"
#include "book_builder/build_counters.h"
#include "book_builder/build_hooks.h"
#include "book_builder/game_collection.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/opening_book.h"
#include "tests/book_builder/book_games.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/zobrist_tables_guard.h"

namespace bb {
namespace {

namespace fs = std::filesystem;
using cc::test::fileBytes;
using cc::test::mv;
using test::loadGame;

// A host whose pump can stop the build after a number of calls.
class PumpingHost : public cc::test::RecordingHost {
 public:
  void pumpMessages() override {
    ++pumps;
    if (stopAt > 0 && pumps == stopAt) requestStop();
  }
  int pumps = 0;
  int stopAt = 0;
};

// Red, with a lone king and pawn against two chariots, pushes the pawn.
int loadLostGame(const cc::FileGames&, int) {
  cc::readFen("r2k4r/9/9/9/9/9/4P4/9/9/4K4 w", 1);
  cc::gameRecord[0].move = mv("e3e4");
  cc::gameLength = 1;
  return cc::replayMove() ? 0 : 1;
}

class BookBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    cc::test::ensureZobristTables();
    work_ = test::freshTemporaryFolder(
        "tomesmith-build-" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    buildHooks = {};
    buildHooks.log = [this](std::string_view line) { log_.emplace_back(line); };
    buildHooks.setStatus = [this](std::string_view text) { status_ = text; };
    buildHooks.tickCount = [] { return 0u; };
    savedLoader_ = gameLoader;
    request_.workDir = work_;
    request_.workFile = "USERZVBOOK";
  }
  void TearDown() override {
    gameLoader = savedLoader_;
    buildHooks = {};
    clearBookTables();
    fs::remove_all(work_);
  }

  // Writes the game of these moves into a category folder.
  fs::path writeGame(const std::string& folder, const std::string& name,
                     const std::vector<const char*>& moves) {
    loadGame(moves);
    const fs::path path = work_ / folder / name;
    fs::create_directories(path.parent_path());
    EXPECT_EQ(cc::writeBinaryGame(path, cc::defaultGameHeader, 7), 0);
    return path;
  }
  void writeBytes(const std::string& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(work_ / folder);
    std::ofstream(work_ / folder / name, std::ios::binary) << bytes;
  }
  bool logHas(std::string_view text) const {
    for (const std::string& line : log_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // A build sets the engine up for its score check and draws new keys.
  const cc::test::GameGuard engine_;
  const cc::test::ZobristTablesGuard keys_;
  fs::path work_;
  GameLoader savedLoader_ = nullptr;
  BuildRequest request_;
  std::vector<std::string> log_;
  std::string status_;
  PumpingHost host_;
};

TEST_F(BookBuild, NoFilesGivesTheMagicAloneAndSaysSo) {
  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Written);
  EXPECT_EQ(status_, "No files");
  EXPECT_EQ(fileBytes(work_ / "USERZVBOOK"), "ZVBOOK01");
  EXPECT_EQ(log_.front(), "Book depth = 100");
  EXPECT_TRUE(logHas("Nb files processed : 0/0"));
  EXPECT_TRUE(logHas("SUM UP"));
}

TEST_F(BookBuild, CategoriesDuplicatesAndBadFiles) {
  writeGame("Red/Tournament", "a.egf", {"h2e2", "h9g7", "h0g2"});
  writeGame("Red/Tournament", "b.egf", {"h2e2", "h9g7", "h0g2"});  // the same game
  writeGame("Red/Tournament/deeper", "c.egf", {"c3c4", "b9c7"});
  writeGame("Black/Perfect", "a.egf", {"h2e2", "h9g7", "h0g2"});  // met in red already
  writeGame("Black/Good", "d.egf", {"b2e2", "b9c7", "b0c2"});       // mirror of a.egf, 1 ply less
  writeBytes("Red/Good", "notes.txt", "no game here");
  writeBytes("Red/Good", "broken.egf", "ZZZZ");

  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Written);
  EXPECT_EQ(nbFilesTotal, 7);
  EXPECT_EQ(nbFilesDone, 7);
  EXPECT_EQ(nbBadGames, 2);
  EXPECT_EQ(nbGamesAlreadyLoaded, 2);
  EXPECT_EQ(nbNewGames, 3);
  EXPECT_TRUE(logHas("Nb files processed : 3/7(42)"));

  // Red's first move from both tournament games, one game only counted; the
  // sub-folder's game weighs as a tournament game too.
  loadGame({});
  const auto start = test::slotMoves(test::currentSquares(), cc::Red);
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0].move, mv("h2e2"));
  EXPECT_EQ(start[0].weight, 10000);
  EXPECT_EQ(start[1].move, mv("c3c4"));
  EXPECT_EQ(start[1].weight, 10000);
  // Black's replies of the Good game only: the red games gave none.
  loadGame({"b2e2"});
  const auto reply = test::slotMoves(test::currentSquares(), cc::Black);
  ASSERT_EQ(reply.size(), 1u);
  EXPECT_EQ(reply[0].move, mv("b9c7"));
  EXPECT_EQ(reply[0].weight, 10);
}

// A PGN file of several games, the common form, gives the book every game
// of it: each new game's moves with the folder's weight, a game met before
// in the same file skipped as a copy.
TEST_F(BookBuild, EveryGameOfAFileOfGamesGoesIntoTheBook) {
  writeBytes("Red/Tournament", "games.pgn",
             "[Event \"1\"]\r\n\r\n1. C2.5 H8+7 2. H2+3 1-0\r\n\r\n"
             "[Event \"2\"]\r\n\r\n1. P7+1 H2+3 0-1\r\n\r\n"
             "[Event \"3\"]\r\n\r\n1. C2.5 H8+7 2. H2+3 *\r\n");
  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Written);
  EXPECT_EQ(nbFilesTotal, 1);
  EXPECT_EQ(nbFilesDone, 1);
  EXPECT_EQ(nbBadGames, 0);
  EXPECT_EQ(nbNewGames, 2);
  EXPECT_EQ(nbGamesAlreadyLoaded, 1);

  loadGame({});
  const auto start = test::slotMoves(test::currentSquares(), cc::Red);
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0].move, mv("h2e2"));
  EXPECT_EQ(start[0].weight, 10000);
  EXPECT_EQ(start[1].move, mv("c3c4"));
  EXPECT_EQ(start[1].weight, 10000);
  // Red's second move of the first game only: the copy added nothing.
  loadGame({"h2e2", "h9g7"});
  const auto second = test::slotMoves(test::currentSquares(), cc::Red);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].move, mv("h0g2"));
  EXPECT_EQ(second[0].games, 1);
}

TEST_F(BookBuild, BuiltBookIsReadByThePlayingProgram) {
  writeGame("Red/Perfect", "1.egf", {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"});
  writeGame("Black/VeryGood", "2.egf", {"b2e2", "b9c7", "b0c2", "a9b9"});
  ASSERT_EQ(runBookBuild(request_), BuildOutcome::Written);

  cc::openingBooks.bookFolder = work_;
  cc::openingBooks.book1Name = "USERZVBOOK";
  cc::openingBooks.book2Name = "none";
  cc::openingBooks.bookMode[0] = cc::BookNormal;
  cc::loadBooks();
  EXPECT_EQ(cc::openingBooks.bookIndex[0].size(), static_cast<std::size_t>(nbPositionsWritten));
  struct Case {
    std::vector<const char*> before;
    const char* answer;
  } cases[] = {{{"h2e2", "h9g7"}, "h0g2"},
               {{"b2e2", "b9c7"}, "b0c2"},  // stored as the mirror
               {{"h2e2", "h9g7", "h0g2", "i9h9"}, "i0h0"},
               {{"b2e2", "b9c7", "b0c2"}, "a9b9"},
               {{"h2e2", "h9g7", "h0g2"}, "i9h9"}};  // black's move mirrored back
  for (const Case& c : cases) {
    loadGame(c.before);
    cc::Move found = 0;
    ASSERT_EQ(cc::findBookMove(0, 0, found), 1) << c.answer;
    EXPECT_EQ(found, mv(c.answer));
  }
  cc::freeBooks();
  cc::openingBooks.bookFolder.clear();
}

TEST_F(BookBuild, DecliningTheOverwriteChangesNothing) {
  writeGame("Red/Good", "1.egf", {"h2e2"});
  std::ofstream(work_ / "USERZVBOOK", std::ios::binary) << "old";
  bool cleared = false;
  buildHooks.clearLog = [&] { cleared = true; };
  fs::path asked;
  buildHooks.confirmOverwrite = [&](const fs::path& p) {
    asked = p;
    return false;
  };
  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Declined);
  EXPECT_EQ(asked, work_ / "USERZVBOOK");
  EXPECT_EQ(fileBytes(work_ / "USERZVBOOK"), "old");
  EXPECT_FALSE(cleared);
  EXPECT_TRUE(log_.empty());

  // A folder of that name is no book to overwrite: nobody is asked, and the
  // build reports that it cannot write there.
  fs::remove(work_ / "USERZVBOOK");
  fs::create_directories(work_ / "USERZVBOOK");
  asked.clear();
  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Failed);
  EXPECT_TRUE(asked.empty());
  // The failure is said, and the summary of what was read follows it.
  const auto at = [this](std::string_view text) {
    return std::find_if(log_.begin(), log_.end(), [text](const std::string& line) {
             return line.find(text) != std::string::npos;
           }) - log_.begin();
  };
  ASSERT_TRUE(logHas("ERROR : the book could not be written"));
  ASSERT_TRUE(logHas("SUM UP"));
  EXPECT_LT(at("ERROR"), at("SUM UP"));
  EXPECT_TRUE(logHas("Nb files processed : 1/1(100)"));
}

TEST_F(BookBuild, StopWritesAPartialBookAndSaysSo) {
  for (int g = 0; g < 6; ++g)
    writeGame("Red/VeryGood", "g" + std::to_string(g) + ".egf",
              {"h2e2", "h9g7", g % 2 ? "h0g2" : "b0c2", "i9h9", "i0h0", "b9c7"});
  host_.stopAt = 5;  // red's third move of the second game
  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Stopped);
  EXPECT_EQ(nbFilesDone, 2);
  EXPECT_TRUE(logHas("stopped"));
  EXPECT_TRUE(logHas("SUM UP"));
  const std::string book = fileBytes(work_ / "USERZVBOOK");
  EXPECT_EQ(book.substr(0, 8), "ZVBOOK01");
  EXPECT_GT(nbPositionsWritten, 0);

  // The next build starts afresh and reads everything.
  host_.stopAt = 0;
  log_.clear();
  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Written);
  EXPECT_EQ(nbFilesDone, 6);
  EXPECT_FALSE(logHas("stopped"));
}

TEST_F(BookBuild, ScoreCheckWarnsOfALostGameAndStillUsesIt) {
  // Red, with a lone king and pawn against a full army, plays one move.
  gameLoader = loadLostGame;
  writeBytes("Red/Good", "lost.egf", "any");
  // The same game again: checked as well, though its moves are not added twice.
  writeBytes("Red/Good", "lost-copy.egf", "any");
  request_.checkScore = true;
  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Written);
  for (const char* file : {"/lost.egf", "/lost-copy.egf"}) {
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(), [file](const std::string& line) {
                return line.find("WARNING : Suspicious eval score for Red = ") == 0 && line.find(file) != std::string::npos;
              }), 1) << file;
  }
  EXPECT_EQ(nbGamesAlreadyLoaded, 1);
  EXPECT_EQ(nbPositionsWritten, 1);
}

TEST_F(BookBuild, StopEndsARunningScoreCheck) {
  gameLoader = loadLostGame;
  writeBytes("Red/Good", "lost.egf", "any");
  request_.checkScore = true;
  host_.stopAt = 3;
  const std::uint32_t savedStep = cc::searchControl.nodePollStep;
  cc::searchControl.nodePollStep = 1;
  EXPECT_EQ(runBookBuild(request_), BuildOutcome::Stopped);
  cc::searchControl.nodePollStep = savedStep;
  EXPECT_FALSE(logHas("Suspicious"));
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);
  EXPECT_EQ(nbPositionsWritten, 0);
}

TEST(CategoryFolders, RegularFilesAtAnyDepthWithoutFollowingLinks) {
  const fs::path root = test::freshTemporaryFolder("tomesmith-walk");
  fs::create_directories(root / "b" / ".hidden");
  fs::create_directories(root / "a");
  std::ofstream(root / "c.egf") << "x";
  std::ofstream(root / "a" / "z.pgn") << "x";
  std::ofstream(root / "b" / "y.egf") << "x";
  std::ofstream(root / "b" / ".hidden" / "x.egf") << "x";
  chmod((root / "b" / ".hidden").c_str(), 0555);  // read-only folders are read too
  fs::create_directory_symlink(root, root / "b" / "loop");
  fs::create_symlink(root / "c.egf", root / "d-link.egf");
  mkfifo((root / "e-pipe").c_str(), 0600);

  EXPECT_EQ(countFiles(root), 4);
  EXPECT_EQ(countFiles(root / "missing"), 0);
  EXPECT_EQ(countFiles(""), 0);
  chmod((root / "b" / ".hidden").c_str(), 0755);
  fs::remove_all(root);
}

}  // namespace
}  // namespace bb
