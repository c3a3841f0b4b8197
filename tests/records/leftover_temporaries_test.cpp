// Temporaries that writers killed mid-write leave beside a file are removed
// by the next write of that file, in other processes as in this one; never
// one of a writer that still runs, and never a file that is not a temporary
// of that file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "platform/replace_file.h"
#include "platform/replacement_temporaries.h"
#include "tests/records/record_files.h"
#include "tests/support/system_call_table.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;

// The marker the names of a file's temporaries carry after its name.
constexpr const char* kMarker = ".zmtmp-";

std::vector<std::string> temporariesOf(const fs::path& target) {
  const std::string prefix = target.filename().string() + kMarker;
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(target.parent_path())) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A second process running `body`, which can wait for the test and tell it
// it got somewhere.
class Child {
 public:
  explicit Child(const std::function<void(Child&)>& body) {
    if (::pipe(toParent_) != 0 || ::pipe(toChild_) != 0) return;
    pid_ = ::fork();
    // Each end kept by one side only, so that a child that dies is an end
    // of file to the test, not a wait for ever.
    if (pid_ == 0) {
      closeEnd(toParent_[0]);
      closeEnd(toChild_[1]);
      body(*this);
      ::_exit(0);
    }
    closeEnd(toParent_[1]);
    closeEnd(toChild_[0]);
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int* fd : {&toParent_[0], &toParent_[1], &toChild_[0], &toChild_[1]}) closeEnd(*fd);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // In the child.
  void tellParent() { (void)!::write(toParent_[1], "x", 1); }
  void waitForParent() {
    char c;
    (void)!::read(toChild_[0], &c, 1);
  }
  // In the test.
  bool waitForChild() {
    char c;
    return ::read(toParent_[0], &c, 1) == 1;
  }
  void go() { (void)!::write(toChild_[1], "x", 1); }
  // The exit status, or minus the signal that ended it.
  int finish() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  pid_t pid_ = -1;
  bool reaped_ = false;
  int toParent_[2] = {-1, -1};
  int toChild_[2] = {-1, -1};
};

int killAtTheSync(int) { return ::raise(SIGKILL); }

class LeftoverTemporaries : public test::GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    test::playRandomGame(48, 16);
  }
};

// Saves killed with their bytes written but before the rename: each leaves
// its temporary, the next save removes it, and the user's file is whole
// throughout.
TEST_F(LeftoverTemporaries, TheNextSaveRemovesWhatKilledSavesLeft) {
  const fs::path path = file("game.egf");
  ASSERT_EQ(writeBinaryGame(path, gameHeader, 7), 0);
  const std::string saved = fileBytes(path);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    Child killed([&](Child&) {
      test::playRandomGame(100 + round, 10);
      zm::platform::test::systemCalls().syncFile = killAtTheSync;  // in the child only
      writeBinaryGame(path, gameHeader, 7);
    });
    ASSERT_EQ(killed.finish(), -SIGKILL);
    EXPECT_EQ(temporariesOf(path).size(), 1u) << "the killed save's temporary, and no older one";
    EXPECT_EQ(fileBytes(path), saved);
  }
  test::playRandomGame(200, 6);
  ASSERT_EQ(writeBinaryGame(path, gameHeader, 7), 0);
  EXPECT_TRUE(temporariesOf(path).empty());
  EXPECT_NE(fileBytes(path), saved);
}

// Another program writing the same file keeps its temporary however often
// this one writes, and its own save then succeeds. Temporaries of writers
// that are gone (another boot, a process number held by a later process)
// go; a file locked by a running process, and whatever is not a temporary
// of this file, stay.
TEST_F(LeftoverTemporaries, ARunningWritersTemporaryStays) {
  const fs::path path = file("game.egf");
  ASSERT_EQ(writeBinaryGame(path, gameHeader, 7), 0);
  Child writer([&](Child& self) {
    zm::platform::FileReplacement replacement(path);
    replacement.write("the other program's game");
    self.tellParent();
    self.waitForParent();
    ::_exit(replacement.commit() ? 0 : 1);
  });
  ASSERT_TRUE(writer.waitForChild());
  const std::vector<std::string> running = temporariesOf(path);
  ASSERT_EQ(running.size(), 1u);

  // <boot>-<pid>-<start>-<unique> of the running writer.
  const std::string prefix = path.filename().string() + kMarker;
  const std::string fields = running[0].substr(prefix.size());
  const std::size_t a = fields.find('-'), b = fields.find('-', a + 1), c = fields.find('-', b + 1);
  const std::string boot = fields.substr(0, a), pid = fields.substr(a + 1, b - a - 1),
                    start = fields.substr(b + 1, c - b - 1);
  ASSERT_EQ(pid, std::to_string(writer.pid()));
  std::string otherBoot = boot;
  otherBoot[0] = otherBoot[0] == '0' ? '1' : '0';
  pid_t gonePid;
  {
    Child gone([](Child&) {});
    gonePid = gone.pid();
    gone.finish();
  }
  const std::string gone = prefix + boot + "-" + std::to_string(gonePid) + "-" + start + "-Gone01";

  const std::vector<std::string> removed = {
      prefix + boot + "-" + pid + "-" + std::to_string(std::stoull(start) + 1) + "-Reused",
      prefix + otherBoot + "-" + pid + "-" + start + "-OtherB",
      gone,
  };
  const std::vector<std::string> kept = {
      prefix + boot + "-" + pid + "-" + start + "-Second",  // the running writer's too
      "other.egf" + std::string(kMarker) + boot + "-" + std::to_string(gonePid) + "-" + start + "-Gone02",
      path.filename().string() + ".Ab12Cd",
      path.filename().string() + ".bak",
      gone + "7",
      gone + ".egf",
      prefix + boot + "-" + std::to_string(gonePid) + "-" + start,
      prefix + boot + "-x" + std::to_string(gonePid) + "-" + start + "-Gone03",
  };
  for (const std::string& name : removed) std::ofstream(file(name)) << "left";
  for (const std::string& name : kept) std::ofstream(file(name)) << "not a temporary";
  // Named like a temporary of a gone writer, but not a file of ours.
  const std::string folderName = prefix + boot + "-" + std::to_string(gonePid) + "-" + start + "-Folder";
  const std::string linkName = prefix + boot + "-" + std::to_string(gonePid) + "-" + start + "-Linked";
  const std::string lockedName = prefix + boot + "-" + std::to_string(gonePid) + "-" + start + "-Locked";
  fs::create_directory(file(folderName));
  fs::create_symlink(file("other.egf"), file(linkName));
  std::ofstream(file(lockedName)) << "held";
  // A writer this process cannot see by its number still holds its lock.
  Child locker([&](Child& self) {
    const int fd = ::open(file(lockedName).c_str(), O_RDONLY);
    ::flock(fd, LOCK_EX);
    self.tellParent();
    self.waitForParent();
  });
  ASSERT_TRUE(locker.waitForChild());

  for (int i = 0; i < 3; ++i) {
    test::playRandomGame(300 + i, 4);
    ASSERT_EQ(writeBinaryGame(path, gameHeader, 7), 0);
  }
  for (const std::string& name : removed) EXPECT_FALSE(fs::exists(file(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(file(name))) << name;
  EXPECT_TRUE(fs::exists(file(running[0])));
  EXPECT_TRUE(fs::is_directory(file(folderName)));
  EXPECT_TRUE(fs::is_symlink(file(linkName)));
  EXPECT_TRUE(fs::exists(file(lockedName)));

  locker.go();
  EXPECT_EQ(locker.finish(), 0);
  writer.go();
  EXPECT_EQ(writer.finish(), 0) << "the other program's save";
  EXPECT_EQ(fileBytes(path), "the other program's game");
  // Its lock gone with it, the locked one goes at the next write.
  ASSERT_EQ(writeBinaryGame(path, gameHeader, 7), 0);
  EXPECT_FALSE(fs::exists(file(lockedName)));
}

// A temporary's name fits the 255 bytes a file name may take, whatever the
// target's: after the prefix a writer adds at most its boot (8 hex digits),
// a 32-bit process number (10 digits), a 64-bit start (20 digits) and the
// six unique characters, with their dashes. A target name that leaves room
// for that is kept whole; a longer one is cut, and ends in "~" and 16 hex
// digits that tell apart names cut alike. Names of every length are saved.
TEST_F(LeftoverTemporaries, EveryTargetNameLeavesRoomForTheLongestWriter) {
  constexpr std::size_t kNameMax = 255;
  constexpr std::size_t kLongestWriter = 8 + 1 + 10 + 1 + 20 + 1 + 6;
  const std::string marker = kMarker;
  for (std::size_t length = 1; length <= kNameMax; ++length) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    const std::string prefix = zm::platform::temporaryPrefix(file(name));
    EXPECT_LE(prefix.size() + kLongestWriter, kNameMax);
    if (length + marker.size() + kLongestWriter <= kNameMax) {
      EXPECT_EQ(prefix, name + marker);
      continue;
    }
    ASSERT_GT(prefix.size(), marker.size() + 17);
    const std::string cut = prefix.substr(0, prefix.size() - marker.size() - 17);
    EXPECT_EQ(cut, std::string(cut.size(), 'n'));
    EXPECT_EQ(prefix[cut.size()], '~');
    EXPECT_EQ(prefix.find_first_not_of("0123456789abcdef", cut.size() + 1), prefix.size() - marker.size());
    EXPECT_TRUE(prefix.ends_with(marker));
    std::string other = name;
    other.back() = 'm';
    EXPECT_NE(zm::platform::temporaryPrefix(file(other)), prefix);
  }
  const std::size_t longestWhole = kNameMax - marker.size() - kLongestWriter;
  for (const std::size_t length : {longestWhole, longestWhole + 1, kNameMax}) {
    SCOPED_TRACE(length);
    const fs::path path = file(std::string(length, 'g'));
    ASSERT_EQ(writeBinaryGame(path, gameHeader, 7), 0) << zm::platform::lastReplaceError();
    EXPECT_GT(fs::file_size(path), 0u);
    EXPECT_TRUE(temporariesOf(path).empty());
  }
}

}  // namespace
}  // namespace cc
