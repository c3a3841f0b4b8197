// Files for the game-file tests: the hand-made fixtures, bytes written to and
// read from the temporary folder, and the moves of the game read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/file_bytes.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/search_guard.h"

namespace cc::test {

inline std::filesystem::path fixture(const char* name) {
  return std::filesystem::path(RECORDS_FIXTURE_DIR) / name;
}

// The folder of this test process's files, made at its first use and removed
// with everything in it when the process ends: the test programs of several
// builds run at once and must not cut each other's files short, and no test
// leaves files behind in the temporary folder.
class ProcessScratchFolder {
 public:
  ProcessScratchFolder()
      : path_(std::filesystem::temp_directory_path() / ("zm-tests-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ProcessScratchFolder() {
    // A forked child that ends normally leaves its parent's folder alone.
    if (::getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  pid_t owner_ = ::getpid();
};

inline const std::filesystem::path& processScratchFolder() {
  static const ProcessScratchFolder folder;
  return folder.path();
}

// A file of this test process only, in its scratch folder. `name` carries
// each test file's own prefix.
inline std::filesystem::path tempFilePath(const std::string& name) { return processScratchFolder() / name; }

inline std::filesystem::path writeTempFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = tempFilePath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A new game on small tables, and an empty folder of the running test's own,
// gone after it.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureZobristTables();
    handicap = 0;
    newGame(1);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = tempFilePath(std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    freeMoveComments(-1);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path file(const std::string& name) const { return folder_ / name; }

  const SearchGuard guard_;  // fresh 1 MB tables; newGame builds the evaluation's
  std::filesystem::path folder_;
};

// The game-file readers start a new game, which builds the evaluation's
// tables for its position.
class GameReaderTest : public ::testing::Test {
 protected:
  const EvaluationTablesGuard tables_;
};

// The game's moves as coordinate texts, first to last.
inline std::vector<std::string> gameMoves() {
  std::vector<std::string> moves;
  for (int i = 0; i < gameLength; ++i) moves.push_back(moveText(gameRecord[i].move));
  return moves;
}

// Whether `whole` starts with `part`: what a file cut short must keep.
inline bool isPrefixOf(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// Plays random moves as game moves, so that the record holds a real game.
inline void playRandomGame(std::uint32_t seed, int plies) {
  std::mt19937 rng(seed);
  for (int i = 0; i < plies; ++i) {
    const std::vector<Move> moves = movesMakeMoveAccepts();
    if (moves.empty()) return;
    gameRecord[gamePly].move = moves[rng() % moves.size()];
    gameLength = gamePly + 1;
    ASSERT_EQ(replayMove(), 1);
  }
}

}  // namespace cc::test
