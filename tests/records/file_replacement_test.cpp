// How the game writers replace a file: through links, which stay links even
// when nothing is behind them yet; never over a read-only file; and with the
// bytes and then the folder on the disk before success is said. Whatever
// fails, the old file stays byte for byte, nothing is left beside it, and
// the reason is known.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "platform/replace_file.h"
#include "tests/records/record_files.h"
#include "tests/support/sync_call.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using zm::platform::lastReplaceError;

// The names in `folder`, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool isFolder(int fd) {
  struct stat st{};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

int failingFileSync(int fd) {
  if (isFolder(fd)) return 0;
  errno = EIO;
  return -1;
}

int failingFolderSync(int fd) {
  if (!isFolder(fd)) return 0;
  errno = EIO;
  return -1;
}

// A file system that cannot sync a folder at all.
int unsupportedFolderSync(int fd) {
  if (!isFolder(fd)) return 0;
  errno = EINVAL;
  return -1;
}

// What the sync calls saw: the target's bytes when the folder was synced.
struct SyncRecord {
  fs::path target;
  std::vector<std::string> targetAtFolderSync;
  int fileSyncs = 0;
};
SyncRecord* syncRecord = nullptr;

int recordingSync(int fd) {
  if (isFolder(fd)) syncRecord->targetAtFolderSync.push_back(fileBytes(syncRecord->target));
  else ++syncRecord->fileSyncs;
  return 0;
}

struct GameWriter {
  const char* name;
  std::function<int(const fs::path&)> write;
};

const GameWriter kWriters[] = {
    {"game.egf", [](const fs::path& p) { return writeBinaryGame(p, gameHeader, 7); }},
    {"game.zgf", [](const fs::path& p) { return writeBinaryGame(p, gameHeader, 6); }},
    {"game.zbf", [](const fs::path& p) { return writeOldBinaryGame(p); }},
    {"game.wxf", [](const fs::path& p) { return writeWxfGame(p, gameHeader, 0); }},
    {"game.txt", [](const fs::path& p) { return writeCoordText(p, gameHeader); }},
};

class FileReplacement : public test::GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    test::playRandomGame(47, 20);
  }
  void writeOld(const fs::path& path) const { std::ofstream(path, std::ios::binary) << "the user's old game"; }
};

// A link to a file not made yet is written through: the link stays a link,
// across a chain of links and a relative one into another folder, and a
// loop of links is a failure that writes nothing.
TEST_F(FileReplacement, DanglingLinksStayLinks) {
  fs::create_directories(file("games"));
  fs::create_symlink("games/real.egf", file("relative.egf"));
  fs::create_symlink(file("second.egf"), file("first.egf"));
  fs::create_symlink(file("games/end.egf"), file("second.egf"));
  struct Case {
    const char* link;
    const char* lands;
  };
  for (const Case& c : {Case{"relative.egf", "games/real.egf"}, Case{"first.egf", "games/end.egf"}}) {
    SCOPED_TRACE(c.link);
    ASSERT_EQ(writeBinaryGame(file(c.link), gameHeader, 7), 0);
    EXPECT_TRUE(fs::is_symlink(file(c.link)));
    EXPECT_EQ(fileBytes(file(c.link)), fileBytes(file(c.lands)));
    EXPECT_GT(fs::file_size(file(c.lands)), 0u);
  }
  EXPECT_TRUE(fs::is_symlink(file("second.egf")));

  fs::create_symlink(file("loop2.egf"), file("loop1.egf"));
  fs::create_symlink(file("loop1.egf"), file("loop2.egf"));
  const std::vector<std::string> before = namesIn(folder_);
  EXPECT_EQ(writeBinaryGame(file("loop1.egf"), gameHeader, 7), 1);
  EXPECT_EQ(lastReplaceError(), std::strerror(ELOOP));
  EXPECT_EQ(namesIn(folder_), before);
}

// A read-only game file is refused, for its owner too, as editors refuse
// it, and so is one behind a link; the reason says so.
TEST_F(FileReplacement, AReadOnlyFileIsRefused) {
  for (const GameWriter& w : kWriters) {
    SCOPED_TRACE(w.name);
    const fs::path path = file(w.name);
    writeOld(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path link = file(std::string("link-") + w.name);
    fs::create_symlink(path, link);
    const std::vector<std::string> before = namesIn(folder_);
    for (const fs::path& target : {path, link}) {
      EXPECT_EQ(w.write(target), 1);
      EXPECT_EQ(lastReplaceError(), zm::platform::kReadOnlyReason);
      EXPECT_EQ(fileBytes(path), "the user's old game");
      EXPECT_EQ(namesIn(folder_), before);
    }
    // Once writable again, it is replaced.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(w.write(link), 0);
    EXPECT_NE(fileBytes(path), "the user's old game");
  }
}

// The bytes reach the disk before the rename, and the folder after it; when
// either sync fails, the save fails, the old file stays and nothing is left
// beside it. A new file whose folder cannot be synced is taken away again.
TEST_F(FileReplacement, AFailedSyncIsAFailedSave) {
  for (const GameWriter& w : kWriters) {
    SCOPED_TRACE(w.name);
    const fs::path path = file(w.name);
    for (int (*call)(int) : {failingFileSync, failingFolderSync}) {
      writeOld(path);
      const std::vector<std::string> before = namesIn(folder_);
      {
        const test::SyncCallFor failing(call);
        EXPECT_EQ(w.write(path), 1);
      }
      EXPECT_EQ(lastReplaceError(), std::strerror(EIO));
      EXPECT_EQ(fileBytes(path), "the user's old game");
      EXPECT_EQ(namesIn(folder_), before);
      fs::remove(path);
      {
        const test::SyncCallFor failing(call);
        EXPECT_EQ(w.write(path), 1);
      }
      EXPECT_FALSE(fs::exists(path));
      EXPECT_TRUE(namesIn(folder_).empty());
    }
    SyncRecord record{path, {}, 0};
    syncRecord = &record;
    writeOld(path);
    {
      const test::SyncCallFor recording(recordingSync);
      EXPECT_EQ(w.write(path), 0);
    }
    syncRecord = nullptr;
    EXPECT_EQ(record.fileSyncs, 1);
    ASSERT_EQ(record.targetAtFolderSync.size(), 1u) << "the folder is synced once";
    EXPECT_EQ(record.targetAtFolderSync[0], fileBytes(path)) << "the folder is synced after the rename";
    EXPECT_NE(fileBytes(path), "the user's old game");
    fs::remove(path);
  }
}

// Where the new file cannot be locked, another program may have written into
// it once it was renamed over the target: a failed sync of the folder then
// leaves it there, and the save is said to have failed.
TEST_F(FileReplacement, ANewFileThatCouldNotBeLockedStaysWhenTheFolderSyncFails) {
  for (const GameWriter& w : kWriters) {
    SCOPED_TRACE(w.name);
    const fs::path path = file(w.name);
    writeOld(path);
    const std::vector<std::string> before = namesIn(folder_);
    {
      const zm::platform::test::SystemCallsKept calls;
      zm::platform::test::systemCalls().lockFile = [](int, int) {
        errno = ENOLCK;
        return -1;
      };
      const test::SyncCallFor failing(failingFolderSync);
      EXPECT_EQ(w.write(path), 1);
    }
    EXPECT_EQ(lastReplaceError(), std::strerror(EIO));
    EXPECT_NE(fileBytes(path), "the user's old game") << "the new file was taken back";
    EXPECT_EQ(namesIn(folder_), before);
    fs::remove(path);
  }
}

// A file system that has no sync for folders (EINVAL) is no failed save: the
// file's own bytes are on the disk, and the new file stands.
TEST_F(FileReplacement, AFolderThatCannotBeSyncedIsNoFailedSave) {
  for (const GameWriter& w : kWriters) {
    SCOPED_TRACE(w.name);
    const fs::path path = file(w.name);
    writeOld(path);
    {
      const test::SyncCallFor unsupported(unsupportedFolderSync);
      EXPECT_EQ(w.write(path), 0);
    }
    EXPECT_TRUE(lastReplaceError().empty()) << lastReplaceError();
    EXPECT_NE(fileBytes(path), "the user's old game");
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{w.name});
    fs::remove(path);
  }
}

// Only a regular file is replaced. A pipe, a device or a folder, or a link
// to one, keeps its place (a file put there would take it from whatever
// uses it, and the bytes written to it are not kept): the save fails with
// the reason, and nothing is left beside it.
TEST_F(FileReplacement, OnlyARegularFileIsReplaced) {
  ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0);
  fs::create_symlink(file("pipe"), file("link to pipe"));
  fs::create_directory(file("folder"));
  fs::create_symlink("folder", file("link to folder"));
  struct Case {
    const char* name;
    fs::file_type type;  // of what the name leads to
    std::string reason;
  };
  std::vector<Case> cases = {
      {"pipe", fs::file_type::fifo, zm::platform::kNotARegularFileReason},
      {"link to pipe", fs::file_type::fifo, zm::platform::kNotARegularFileReason},
      {"folder", fs::file_type::directory, std::strerror(EISDIR)},
      {"link to folder", fs::file_type::directory, std::strerror(EISDIR)},
  };
  // Making a device node takes a right the tests may not have.
  if (::mknod(file("device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
    cases.push_back({"device", fs::file_type::character, zm::platform::kNotARegularFileReason});
  const std::vector<std::string> before = namesIn(folder_);
  for (const Case& c : cases) {
    for (const GameWriter& w : kWriters) {
      SCOPED_TRACE(std::string(c.name) + " by the writer of " + w.name);
      EXPECT_EQ(w.write(file(c.name)), 1);
      EXPECT_EQ(lastReplaceError(), c.reason);
      EXPECT_EQ(fs::status(file(c.name)).type(), c.type);
      EXPECT_EQ(namesIn(folder_), before);
    }
  }
  for (const char* link : {"link to pipe", "link to folder"}) EXPECT_TRUE(fs::is_symlink(file(link))) << link;

  // A pipe made in the file's place while its bytes were written.
  zm::platform::FileReplacement late(file("late"));
  ASSERT_TRUE(late.write("the new bytes"));
  ASSERT_EQ(::mkfifo(file("late").c_str(), 0600), 0);
  EXPECT_FALSE(late.commit());
  EXPECT_EQ(late.error(), zm::platform::kNotARegularFileReason);
  EXPECT_TRUE(fs::is_fifo(file("late")));
}

}  // namespace
}  // namespace cc
