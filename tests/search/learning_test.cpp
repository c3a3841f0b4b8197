/*
 * Checks the learning table in memory and the files behind it: which lessons are accepted, which
 * file gets them and what comes back after a restart. Learning puts a record into the table and
 * appends it to a file in the same step, loadLearning rebuilds the table from the files, and
 * probeLearning looks up the current global position. A test therefore sets a position, learns
 * something or writes raw bytes, and then probes or counts records. The fixture gives each test
 * its own temporary folder, so runs do not meet each other's files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/learning_table.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/search_guard.h"
#include "tests/support/small_disk.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::mv;

// Kings and a red chariot on a0: not symmetric, so the mirror is another
// position.
void setLessonPosition(Side toMove = Red) {
  test::setPosition({{1, "e0"}, {17, "e9"}, {9, "a0"}}, toMove);
}

std::vector<unsigned char> fileBytes(const fs::path& p) {
  // Binary mode here and in writeFile keeps platforms that translate line ends from altering byte
  // 10, which the byte comparisons depend on.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::vector<unsigned char>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> header(std::uint32_t version) {
  // Lowest byte first, whatever the byte order of the machine: header(3) is 3, 0, 0, 0.
  return {static_cast<unsigned char>(version), static_cast<unsigned char>(version >> 8),
          static_cast<unsigned char>(version >> 16), static_cast<unsigned char>(version >> 24)};
}

std::vector<unsigned char> encoded(const LearningRecord& r) {
  unsigned char bytes[kLearningRecordBytes];
  encodeLearningRecord(r, bytes);
  return {bytes, bytes + kLearningRecordBytes};
}

class Learning : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable string; afterwards `dir` holds
    // the real folder name.
    std::string dir = (fs::temp_directory_path() / "zm-learning-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    folder = dir;
    learningSettings.learningFolder = folder;
    // A size of -1 asks for the default and leaves the table empty, which restart() relies on as
    // well.
    allocLearningTable(-1);
    setLessonPosition();
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing during teardown.
    fs::remove_all(folder, ec);
  }
  fs::path file(int i) const { return folder / kLearningFileNames[i]; }
  std::uintmax_t recordsIn(int i) const {
    std::error_code ec;
    // A missing file sets the error code and counts as 0 records. The division drops an incomplete
    // last record.
    const auto size = fs::file_size(file(i), ec);
    return ec ? 0 : (size - kLearningHeaderBytes) / kLearningRecordBytes;
  }
  // Empties the table and reads the files, as a restart does.
  void restart() {
    allocLearningTable(-1);
    loadLearning();
  }
  const test::SearchGuard guard;
  fs::path folder;
};

TEST(LearningRecords, FileBytesAreLittleEndianAndReadBackWhole) {
  // The score -3199990 is FFCF2C0A in two's complement and so appears as 0A 2C CF FF; the depth -2
  // takes two bytes, FE FF. Byte 26 holds the side and byte 27 is reserved, which makes 28 bytes.
  LearningRecord r{0x0A0B0C0D, 0x0A0A0A0A, 0x11223344, 0x8899AABB, 0x00A0000A, -3199990, -2, 1, 0};
  const std::vector<unsigned char> bytes = encoded(r);
  const std::vector<unsigned char> expected = {
      0x0D, 0x0C, 0x0B, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x44, 0x33, 0x22, 0x11, 0xBB, 0xAA,
      0x99, 0x88, 0x0A, 0x00, 0xA0, 0x00, 0x0A, 0x2C, 0xCF, 0xFF, 0xFE, 0xFF, 0x01, 0x00};
  EXPECT_EQ(bytes, expected);
  unsigned char raw[kLearningRecordBytes];
  std::copy(bytes.begin(), bytes.end(), raw);
  raw[27] = 0x5A;  // the reserved byte means nothing
  const LearningRecord back = decodeLearningRecord(raw);
  EXPECT_EQ(back.hashLo, r.hashLo);
  EXPECT_EQ(back.hashHi, r.hashHi);
  EXPECT_EQ(back.lockLo, r.lockLo);
  EXPECT_EQ(back.lockHi, r.lockHi);
  EXPECT_EQ(back.move, r.move);
  EXPECT_EQ(back.score, r.score);
  EXPECT_EQ(back.depth, r.depth);
  EXPECT_EQ(back.side, r.side);
}

TEST_F(Learning, ALessonAndItsMirrorSurviveARestart) {
  const Move move = mv("a0a5");
  const PositionKey key = positionKey;
  // One lesson gives two records, the position itself and its left-right mirror. Depth 7 comes
  // back as 6 in both.
  learnPosition(7, move, Red, -450, 30);
  EXPECT_EQ(recordsIn(2), 2u);  // a drop of 480 goes to the third file

  restart();
  EXPECT_EQ(learningFileCounts[2], 2u);
  setLessonPosition();
  // If setting the same pieces again gave another key, the probe below would miss for a reason
  // that has nothing to do with the files.
  ASSERT_EQ(positionKey, key);
  const LearningRecord* r = probeLearning();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->move, move);
  EXPECT_EQ(r->score, -450);
  EXPECT_EQ(r->depth, 6);
  EXPECT_EQ(r->side, Red);

  // Column a mirrors to column i, so the lesson a0a5 reads i0i5 here, with score and depth
  // unchanged.
  test::setPosition({{1, "e0"}, {17, "e9"}, {9, "i0"}}, Red);
  r = probeLearning();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->move, mv("i0i5"));
  EXPECT_EQ(r->score, -450);
  EXPECT_EQ(r->depth, 6);  // the mirror is as deep as the lesson itself

  setLessonPosition(Black);  // the same placement with the other side to move
  EXPECT_EQ(probeLearning(), nullptr);
}

TEST_F(Learning, WhatIsLearnedAndWhere) {
  // The file follows the size of the change, whatever its sign: below 100 the first, 100 to 299
  // the second, from 300 the third. At score 2600 a small change is not learned: against 2401 it
  // is 199 and dropped, against 2400 it is 200 and kept. At score 2500 a change of 1 is still
  // enough.
  struct Case {
    std::int32_t score, oldScore;
    int file;  // -1: not learned
  } const cases[] = {
      {2600, 2450, -1}, {2600, 2401, -1}, {2600, 2400, 1}, {2600, 2300, 2}, {2500, 2499, 0},
      {-99, 0, 0},      {-100, 0, 1},     {-299, 0, 1},    {-300, 0, 2},    {0, -300, 2},
  };
  for (const auto& c : cases) {
    // Files and table both start empty for each case, since a lesson left by the case before could
    // answer the probe in its place.
    for (int f = 0; f < kLearningFileCount; ++f) fs::remove(file(f));
    allocLearningTable(-1);
    learnPosition(4, mv("a0a5"), Red, c.score, c.oldScore);
    for (int f = 0; f < kLearningFileCount; ++f)
      EXPECT_EQ(recordsIn(f), f == c.file ? 2u : 0u) << c.score << " against " << c.oldScore << ", file " << f;
    EXPECT_EQ(probeLearning() != nullptr, c.file >= 0);
  }
}

TEST_F(Learning, TheTableKeepsTheDeeperLessonAndWritesEachOnce) {
  const std::uint64_t hash = positionKey.hash(), lock = positionKey.lock();
  storeLearning(hash, lock, mv("a0a5"), -400, 6, Red, 0);
  storeLearning(hash, lock, mv("a0a5"), -400, 6, Red, 0);  // the same again: nothing
  EXPECT_EQ(recordsIn(2), 1u);
  storeLearning(hash, lock, mv("a0a1"), -500, 4, Red, 0);  // shallower: nothing
  EXPECT_EQ(probeLearning()->move, mv("a0a5"));
  storeLearning(hash, lock, mv("a0a2"), -420, 6, Red, 0);  // as deep, another score
  EXPECT_EQ(probeLearning()->move, mv("a0a2"));
  // Depth protects a lesson only against its own side: here depth 2 displaces depth 6 under the
  // same hash and lock.
  storeLearning(hash, lock, mv("e9e8"), -350, 2, Black, 0);  // the other side takes the slot
  EXPECT_EQ(probeLearning(), nullptr);
  setLessonPosition(Black);
  EXPECT_EQ(probeLearning()->move, mv("e9e8"));
  // The first lesson, the one scored -420 and Black's make three; the repeated and the shallower
  // one wrote nothing.
  EXPECT_EQ(recordsIn(2), 3u);
}

TEST_F(Learning, LoadingToleratesOddFiles) {
  LearningRecord first{}, second{};
  first.hashLo = positionKey.hashLo;
  first.hashHi = positionKey.hashHi;
  first.lockLo = positionKey.lockLo;
  first.lockHi = positionKey.lockHi;
  first.move = mv("a0a9");
  first.score = 77;
  first.depth = 3;
  // The two records differ in the move alone, so the move that is found tells which of them was
  // loaded.
  second = first;
  second.move = mv("a0a8");

  std::vector<unsigned char> truncated = header(3);
  const auto one = encoded(first), two = encoded(second);
  truncated.insert(truncated.end(), one.begin(), one.end());
  truncated.insert(truncated.end(), two.begin(), two.begin() + 15);  // cut short
  writeFile(file(0), truncated);
  std::vector<unsigned char> wrongVersion = header(2);
  wrongVersion.insert(wrongVersion.end(), two.begin(), two.end());
  writeFile(file(1), wrongVersion);
  writeFile(file(2), header(3));

  restart();
  EXPECT_EQ(learningFileCounts[0], 1u);
  EXPECT_EQ(learningFileCounts[1], 0u);
  EXPECT_EQ(learningFileCounts[2], 0u);
  // The cut record and the one under version 2 both carry a0a8, so finding a0a9 proves that
  // neither was used.
  const LearningRecord* r = probeLearning();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->move, mv("a0a9"));

  // A later record of a later file wins the slot.
  std::vector<unsigned char> later = header(3);
  later.insert(later.end(), two.begin(), two.end());
  writeFile(file(2), later);
  restart();
  EXPECT_EQ(probeLearning()->move, mv("a0a8"));

  // Cut inside the header, or nothing at all: no record, no harm.
  for (std::size_t size : {0, 2}) {
    writeFile(file(0), std::vector<unsigned char>(truncated.begin(), truncated.begin() + size));
    // This takes the valid record out of the third file again, and the second still has the wrong
    // version, so a hit could only come from the shortened first file.
    writeFile(file(2), header(3));
    restart();
    EXPECT_EQ(probeLearning(), nullptr) << size;
  }
}

TEST_F(Learning, AppendingCreatesTheHeaderOnceAndKeepsForeignFiles) {
  LearningRecord r{};
  r.hashLo = 10;
  appendLearningRecord(0, r);
  appendLearningRecord(0, r);
  const std::vector<unsigned char> bytes = fileBytes(file(0));
  ASSERT_EQ(bytes.size(), kLearningHeaderBytes + 2 * kLearningRecordBytes);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4), header(3));
  EXPECT_EQ(bytes[4], 10);  // and no text-mode translation of the byte 10

  writeFile(file(1), {});  // empty: gets its header
  appendLearningRecord(1, r);
  EXPECT_EQ(fileBytes(file(1)).size(), kLearningHeaderBytes + kLearningRecordBytes);
  writeFile(file(2), header(7));  // another version is appended to as it is
  appendLearningRecord(2, r);
  EXPECT_EQ(fileBytes(file(2)).size(), kLearningHeaderBytes + kLearningRecordBytes);
  EXPECT_EQ(fileBytes(file(2))[0], 7);
}

// A full disk: the file keeps every record it had, whole, and the log says why.
TEST_F(Learning, AFullDiskKeepsTheFileAndSaysWhy) {
  test::SmallDisk disk(256 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  learningSettings.learningFolder = disk.folder();
  LearningRecord r{};
  r.hashLo = 10;
  ASSERT_TRUE(appendLearningRecord(0, r));
  const fs::path path = disk.folder() / kLearningFileNames[0];
  const std::vector<unsigned char> before = fileBytes(path);
  disk.fill();
  // Created after the successful append, so its log holds just the two failures that follow.
  test::RecordingHost host;
  EXPECT_FALSE(appendLearningRecord(0, r));
  EXPECT_FALSE(ensureLearningFile(disk.folder() / kLearningFileNames[1]));
  // A partly written record would shift all records appended after it, so the file must be
  // unchanged to the byte.
  EXPECT_EQ(fileBytes(path), before);
  EXPECT_FALSE(fs::exists(disk.folder() / kLearningFileNames[1]));
  ASSERT_EQ(host.log.size(), 2u);
  EXPECT_NE(host.log[0].find("No space left on device"), std::string::npos) << host.log[0];
  EXPECT_NE(host.log[0].find(path.string()), std::string::npos) << host.log[0];
  disk.makeRoom();
  EXPECT_TRUE(appendLearningRecord(0, r));
  EXPECT_EQ(fileBytes(path).size(), before.size() + kLearningRecordBytes);
}

TEST_F(Learning, DeletingRemovesEveryVersionButKeepsTheTable) {
  learnPosition(4, mv("a0a5"), Red, -400, 0);
  for (const char* name : kOldLearningFileNames) writeFile(folder / name, header(1));
  // Carries a current header but a foreign name: deletion has to go by name, not by content.
  writeFile(folder / "other.bin", header(3));
  deleteLearningFiles();
  for (int f = 0; f < kLearningFileCount; ++f) EXPECT_FALSE(fs::exists(file(f)));
  for (const char* name : kOldLearningFileNames) EXPECT_FALSE(fs::exists(folder / name));
  EXPECT_TRUE(fs::exists(folder / "other.bin"));
  EXPECT_NE(probeLearning(), nullptr);
}

TEST_F(Learning, WithoutAnAbsoluteFolderNothingTouchesTheDisk) {
  // An empty or relative path would resolve against the working directory, so the checks after the
  // loop look there as well as in the folder of the fixture.
  for (const fs::path& f : {fs::path{}, fs::path{"relative-learning"}}) {
    learningSettings.learningFolder = f;
    allocLearningTable(-1);
    learnPosition(4, mv("a0a5"), Red, -400, 0);
    EXPECT_NE(probeLearning(), nullptr);  // still learned for this run
    // Loading empties the table even when there is no folder to read, so the lesson held in memory
    // is gone afterwards.
    EXPECT_EQ(loadLearning(), 1);
    EXPECT_EQ(probeLearning(), nullptr);
    deleteLearningFiles();
  }
  EXPECT_FALSE(fs::exists("relative-learning"));
  for (const char* name : kLearningFileNames) EXPECT_FALSE(fs::exists(name));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(Learning, TableSizes) {
  // Sizes -1 and 0 give the default of 131072 records. Otherwise a record counts 28 bytes and the
  // result is rounded up: 1048576 / 28 = 37449.1 gives 37450.
  struct Case {
    std::int32_t megabytes;
    std::uint64_t records;
  } const cases[] = {{-1, 131072}, {0, 131072}, {1, 37450}, {3, 112348}};
  for (const auto& c : cases) {
    allocLearningTable(c.megabytes);
    EXPECT_EQ(learningTableSize, c.records) << c.megabytes;
  }
  // Short of memory: fewer records, never none.
  tableAllocator = [](std::size_t n, std::size_t size) -> void* {
    return n * size > 100000 ? nullptr : std::calloc(n, size);
  };
  allocLearningTable(1);
  // Integer division gives 2340, the count that four halvings lead to: 18725, 9362, 4681, 2340.
  EXPECT_EQ(learningTableSize, 37450u / 16);
  learnPosition(4, mv("a0a5"), Red, -400, 0);
  EXPECT_NE(probeLearning(), nullptr);
}

}  // namespace
}  // namespace cc
