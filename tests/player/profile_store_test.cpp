#include "platform/settings/profile_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/debug.h>

#include "platform/replace_file.h"
#include "platform/settings/config_folder.h"
#include "tests/player/config_home.h"
#include "tests/support/child_program.h"
#include "tests/support/environment_variable.h"
#include "tests/support/file_bytes.h"
#include "tests/support/small_disk.h"
#include "tests/support/system_call_table.h"

namespace zm {
namespace {

std::string numbered(const char* stem, std::size_t i) {
  std::string name = stem;
  name += std::to_string(i);
  return name;
}

class ProfileStoreTest : public ::testing::Test {
 protected:
  test::TemporaryConfigHome home;
  CProfileStore store;
  void SetUp() override { ASSERT_TRUE(store.open(kPlayerProgramKey)); }
  // Closes the store and puts `bytes` in place of the settings file.
  void writeSettingsFile(const std::string& bytes) {
    ASSERT_TRUE(store.close());
    std::ofstream(settingsFilePath(kPlayerProgramKey), std::ios::binary) << bytes;
  }
  // Closes the store and opens it again, so that values come from the file.
  void reopen() {
    ASSERT_TRUE(store.close());
    ASSERT_TRUE(store.open(kPlayerProgramKey));
  }
};

TEST_F(ProfileStoreTest, FileLivesInTheProgramsFolderUnderTheConfigHome) {
  EXPECT_EQ(store.filePath(), home.path() / "Zorvan" / "ZorvanMaster 2.8" / "settings.ini");
  EXPECT_FALSE(store.isSameKey());
}

TEST_F(ProfileStoreTest, MissingValueGivesTheDefaultAndLeavesTheSection) {
  EXPECT_EQ(store.getInt("Options", "Language", 7), 7);
  EXPECT_EQ(store.getString("Database", "filename", "none"), "none");
  EXPECT_TRUE(store.hasSection("Options"));
  EXPECT_TRUE(store.hasSection("Database"));
  EXPECT_FALSE(store.hasValue("Options", "Language"));
  reopen();
  EXPECT_EQ(store.getInt("Options", "Language", 7), 7);
}

TEST_F(ProfileStoreTest, EmptyTextIsKeptAndIsNotTheDefault) {
  ASSERT_TRUE(store.writeString("Options", "Book1", ""));
  reopen();
  EXPECT_EQ(store.getString("Options", "Book1", "USERZVBOOK"), "");
}

TEST_F(ProfileStoreTest, ValuesSurviveTheFileByteForByte) {
  const std::string texts[] = {
      "USERZVBOOK",
      "  leading and trailing blanks  ",
      "$HOME and %PATH% stay as written",
      "a=b;c\\d\"e\"",
      "line\nbreak\ttab",
      "\xBA\xEC\xB8\xBA",           // GBK bytes, not UTF-8
      "Fran\xE7" "ais",             // CP1252
      "\xE7\xBA\xA2 UTF-8 text",    // valid UTF-8
      "#not a comment",
  };
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    const std::string entry = numbered("text", i);
    ASSERT_TRUE(store.writeString("Search", entry.c_str(), texts[i].c_str()));
  }
  const int ints[] = {0, 1, -1, 2147483647, -2147483647 - 1};
  for (std::size_t i = 0; i < std::size(ints); ++i) {
    ASSERT_TRUE(store.writeInt("Pieces Value", numbered("v", i), ints[i]));
  }
  reopen();
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(store.getString("Search", numbered("text", i), "?"), texts[i]) << i;
  }
  for (std::size_t i = 0; i < std::size(ints); ++i) {
    EXPECT_EQ(store.getInt("Pieces Value", numbered("v", i), 12345), ints[i]) << i;
  }
}

TEST_F(ProfileStoreTest, TextThatIsNoIntegerReadsAsTheDefault) {
  const char* bad[] = {"", "abc", "12abc", "1.5", "2147483648", "-2147483649", "0x10"};
  for (const char* text : bad) {
    ASSERT_TRUE(store.writeString("Options", "Hash", text));
    EXPECT_EQ(store.getInt("Options", "Hash", 64), 64) << text;
  }
}

TEST_F(ProfileStoreTest, NullTextDeletesTheValue) {
  ASSERT_TRUE(store.writeInt("Options", "Hash", 128));
  ASSERT_TRUE(store.writeInt("Options", "Ponder", 1));
  ASSERT_TRUE(store.writeString("Options", "Hash", nullptr));
  EXPECT_EQ(store.getInt("Options", "Hash", 64), 64);
  reopen();
  EXPECT_EQ(store.getInt("Options", "Hash", 64), 64);
  EXPECT_EQ(store.getInt("Options", "Ponder", 0), 1);
}

TEST_F(ProfileStoreTest, NullEntryDeletesTheWholeSection) {
  ASSERT_TRUE(store.writeInt("Analyze", "First", 3));
  ASSERT_TRUE(store.writeString("Analyze", "Output", "2"));
  ASSERT_TRUE(store.writeInt("Options", "Hash", 128));
  ASSERT_TRUE(store.writeString("Analyze", nullptr, nullptr));
  reopen();
  EXPECT_FALSE(store.hasValue("Analyze", "First"));
  EXPECT_EQ(store.getString("Analyze", "Output", "default"), "default");
  EXPECT_EQ(store.getInt("Options", "Hash", 64), 128);
}

TEST_F(ProfileStoreTest, NamesThatWouldWalkTheTreeAreRefused) {
  EXPECT_FALSE(store.writeInt("Options/Sub", "Hash", 1));
  EXPECT_FALSE(store.writeInt("Options", "a/b", 1));
  EXPECT_FALSE(store.writeInt("", "Hash", 1));
  EXPECT_FALSE(store.writeString("Options", "", "x"));
  EXPECT_EQ(store.getInt("Options", "a/b", 9), 9);
}

TEST_F(ProfileStoreTest, TwoStoresOpenAtOnceKeepBothWrites) {
  CProfileStore other;
  ASSERT_TRUE(other.open(kPlayerProgramKey));
  ASSERT_TRUE(store.writeInt("Options", "Hash", 256));
  ASSERT_TRUE(other.writeInt("Options", "Ponder", 1));
  ASSERT_TRUE(other.writeString("Database", "filename", "games.zvd"));
  ASSERT_TRUE(store.close());
  ASSERT_TRUE(other.close());
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Hash", 0), 256);
  EXPECT_EQ(store.getInt("Options", "Ponder", 0), 1);
  EXPECT_EQ(store.getString("Database", "filename", ""), "games.zvd");
}

TEST_F(ProfileStoreTest, DeletionByOneStoreIsNotUndoneByAnother) {
  ASSERT_TRUE(store.writeInt("Search", "Depth", 5));
  reopen();
  CProfileStore other;
  ASSERT_TRUE(other.open(kPlayerProgramKey));
  ASSERT_TRUE(store.writeString("Search", nullptr, nullptr));
  ASSERT_TRUE(store.close());
  ASSERT_TRUE(other.writeInt("Options", "Hash", 32));
  ASSERT_TRUE(other.close());
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Search", "Depth", -1), -1);
  EXPECT_EQ(store.getInt("Options", "Hash", 0), 32);
}

TEST_F(ProfileStoreTest, ClosingLeavesOnlyTheSettingsFile) {
  ASSERT_TRUE(store.writeInt("Options", "Hash", 1));
  const auto folder = store.filePath().parent_path();
  ASSERT_TRUE(store.close());
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"settings.ini"}));
}

TEST_F(ProfileStoreTest, DamagedFileIsReadAsFarAsItMakesSense) {
  writeSettingsFile("[Options\n\x01\x02\xFF garbage\n=\n  =x\n[Pieces Value]\nChariot=1000\n[[]]]\n=");
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Hash", 64), 64);
  EXPECT_EQ(store.getInt("Pieces Value", "Chariot", 0), 1000);
  ASSERT_TRUE(store.writeInt("Options", "Hash", 8));
  reopen();
  EXPECT_EQ(store.getInt("Options", "Hash", 64), 8);
}

// A full disk: the settings file stays byte for byte, close() says why, and
// the program's reporter hears it once however many stores fail.
TEST_F(ProfileStoreTest, AFullDiskKeepsTheFileAndSaysWhy) {
  cc::test::SmallDisk disk(256 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  ASSERT_TRUE(store.close());
  std::filesystem::remove_all(home.path() / "Zorvan");
  std::filesystem::create_directory_symlink(disk.folder(), home.path() / "Zorvan");
  std::vector<std::string> told;
  setSettingsFailureReporter([&told](const std::string& message) { told.push_back(message); });

  ASSERT_TRUE(store.open(kPlayerProgramKey));
  ASSERT_TRUE(store.writeInt("Options", "Hash", 8));
  ASSERT_TRUE(store.close());
  EXPECT_TRUE(store.writeError().empty());
  const auto file = settingsFilePath(kPlayerProgramKey);
  std::ifstream in(file, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(before.empty());

  disk.fill();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(store.open(kPlayerProgramKey));
    ASSERT_TRUE(store.writeInt("Options", "Hash", 16 + i));
    EXPECT_FALSE(store.close());
    EXPECT_EQ(store.writeError(), "No space left on device");
  }
  std::ifstream again(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(file.string()), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("No space left on device"), std::string::npos) << told[0];

  disk.makeRoom();
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  ASSERT_TRUE(store.writeInt("Options", "Hash", 32));
  EXPECT_TRUE(store.close());
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Hash", 0), 32);
  store.close();
  setSettingsFailureReporter(nullptr);
  std::filesystem::remove(home.path() / "Zorvan");
}

// A section named twice, or a group line after its subgroup's, makes the
// toolkit's parser assert, which a program shows as a message box at start:
// the store reads such a file quietly, as far as it makes sense.
TEST_F(ProfileStoreTest, ASectionNamedTwiceReadsWithoutAnAssertion) {
  writeSettingsFile("[Options]\nHash=8\n[Other]\nA=1\n[Options]\nLanguage=2\n[a/b]\nX=1\n[a]\nY=2\n");
  static int assertions = 0;
  assertions = 0;
  const wxAssertHandler_t kept = wxSetAssertHandler(
      [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++assertions; });
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Hash", 0), 8);
  EXPECT_EQ(store.getInt("Other", "A", 0), 1);
  ASSERT_TRUE(store.writeInt("Options", "Hash", 16));
  reopen();
  EXPECT_EQ(store.getInt("Options", "Hash", 0), 16);
  EXPECT_EQ(store.getInt("Other", "A", 0), 1);
  wxSetAssertHandler(kept);
  EXPECT_EQ(assertions, 0);
}

// What the reporter heard while the object lived.
class ToldMessages {
 public:
  ToldMessages() {
    setSettingsFailureReporter([this](const std::string& message) { told.push_back(message); });
  }
  ~ToldMessages() { setSettingsFailureReporter(nullptr); }
  ToldMessages(const ToldMessages&) = delete;
  ToldMessages& operator=(const ToldMessages&) = delete;
  std::vector<std::string> told;
};

// A settings folder that cannot be made: every store reads defaults, keeps
// no write and fails its close with the reason; the user hears it once,
// however many stores the program opens.
TEST(ProfileStoreFailures, AFolderThatCannotBeMadeIsSaidOnce) {
  struct Case {
    const char* name;
    const char* configHome;  // under the test's folder; "plain" is a regular file
    const char* reason;
  };
  const Case cases[] = {
      {"below a regular file", "plain/config", "Not a directory"},
      {"the company folder is a regular file", "", "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TemporaryConfigHome home;
    std::ofstream(home.path() / "plain") << "not a folder";
    ::setenv("XDG_CONFIG_HOME", (home.path() / c.configHome).c_str(), 1);
    if (*c.configHome == '\0') std::ofstream(home.path() / "Zorvan") << "not a folder";
    const std::filesystem::path folder = programConfigFolder(kPlayerProgramKey);
    ToldMessages messages;
    for (int i = 0; i < 3; ++i) {
      CProfileStore store;
      EXPECT_FALSE(store.open(kPlayerProgramKey));
      EXPECT_EQ(store.getInt("Options", "Hash", 64), 64);
      EXPECT_FALSE(store.writeInt("Options", "Hash", 8));
      EXPECT_EQ(store.getInt("Options", "Hash", 64), 8);  // seen while the store is open
      EXPECT_FALSE(store.close());
      EXPECT_EQ(store.writeError(), c.reason);
    }
    ASSERT_EQ(messages.told.size(), 1u);
    EXPECT_NE(messages.told[0].find(folder.string()), std::string::npos) << messages.told[0];
    EXPECT_NE(messages.told[0].find(c.reason), std::string::npos) << messages.told[0];
    EXPECT_FALSE(std::filesystem::is_directory(folder));
  }
}

// A settings file far larger than any the programs write is refused before
// it is read (a hole of a gigabyte costs nothing on the disk but would cost
// minutes to read), and so is a pipe: the store reads defaults, keeps no
// write, leaves the file as it is and says why once. A file just within
// the bound is read.
TEST(ProfileStoreFailures, AFileFarLargerThanAnySettingsIsRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    std::uintmax_t size;  // 0: a pipe
    bool read;
  };
  const Case cases[] = {
      {"at the bound", kLargestSettingsFile, true},
      {"one byte more", kLargestSettingsFile + 1, false},
      {"a gigabyte hole", std::uintmax_t{1} << 30, false},
      {"a pipe", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TemporaryConfigHome home;
    const std::filesystem::path file = settingsFilePath(kPlayerProgramKey);
    std::filesystem::create_directories(file.parent_path());
    if (c.size == 0) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else if (c.read) {
      const std::string head = "[Options]\nHash=8\n#";
      std::ofstream(file) << head << std::string(c.size - head.size() - 1, 'x') << '\n';
    } else {
      std::ofstream(file) << "[Options]\nHash=8\n";
      std::filesystem::resize_file(file, c.size);  // the rest a hole
    }
    ToldMessages messages;
    for (int i = 0; i < 2; ++i) {
      CProfileStore store;
      EXPECT_EQ(store.open(kPlayerProgramKey), c.read);
      EXPECT_EQ(store.getInt("Options", "Hash", 64), c.read ? 8 : 64);
      if (!c.read) {
        EXPECT_FALSE(store.writeInt("Options", "Ponder", 1));
      }
      EXPECT_EQ(store.close(), c.read);
    }
    if (c.read) {
      EXPECT_TRUE(messages.told.empty());
      continue;
    }
    ASSERT_EQ(messages.told.size(), 1u);
    EXPECT_NE(messages.told[0].find(file.string()), std::string::npos) << messages.told[0];
    if (c.size == 0) {
      EXPECT_NE(messages.told[0].find(platform::kNotARegularFileReason), std::string::npos) << messages.told[0];
      EXPECT_TRUE(std::filesystem::is_fifo(file));
    } else {
      EXPECT_NE(messages.told[0].find(std::to_string(c.size) + " bytes"), std::string::npos) << messages.told[0];
      EXPECT_EQ(std::filesystem::file_size(file), c.size);
      std::ifstream in(file, std::ios::binary);
      std::string head(17, '\0');
      in.read(head.data(), 17);
      EXPECT_EQ(head, "[Options]\nHash=8\n");
    }
  }
}

// A file of the kernel's process file system linked as the settings file:
// the system says it has 0 bytes, yet it reads on past the bound. It is
// refused with what was read, never with the 0 bytes the system claims.
TEST(ProfileStoreFailures, AFileWhoseSizeTheSystemMisstatesIsRefusedWithWhatItHolds) {
  const std::filesystem::path kernelFile = "/proc/self/pagemap";
  std::error_code ec;
  if (std::filesystem::file_size(kernelFile, ec) != 0 || ec) GTEST_SKIP() << "no " << kernelFile << " of 0 bytes";
  test::TemporaryConfigHome home;
  const std::filesystem::path file = settingsFilePath(kPlayerProgramKey);
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::create_symlink(kernelFile, file);
  ToldMessages messages;
  CProfileStore store;
  EXPECT_FALSE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Hash", 64), 64);
  EXPECT_FALSE(store.close());
  ASSERT_EQ(messages.told.size(), 1u);
  EXPECT_EQ(messages.told[0], "The settings file " + file.string() +
                                  " was not read: it is larger than any settings file the programs write (more than " +
                                  std::to_string(kLargestSettingsFile) +
                                  " bytes).\nThe default settings are used, and the file is left as it is.");
  EXPECT_TRUE(std::filesystem::is_symlink(file));
}

// A file that grew past the bound while a store was open is not written
// over: the close fails and says why.
TEST_F(ProfileStoreTest, AFileThatGrewPastTheBoundIsNotWrittenOver) {
  ASSERT_TRUE(store.writeInt("Options", "Hash", 8));
  reopen();
  ASSERT_TRUE(store.writeInt("Options", "Ponder", 1));
  std::filesystem::resize_file(store.filePath(), kLargestSettingsFile * 4);
  EXPECT_FALSE(store.close());
  EXPECT_NE(store.writeError().find(std::to_string(kLargestSettingsFile * 4) + " bytes"), std::string::npos)
      << store.writeError();
  EXPECT_EQ(std::filesystem::file_size(store.filePath()), kLargestSettingsFile * 4);
}

// Another program writing the settings holds their lock: a write waits for
// it at most its bound, then keeps the old file and says why, once;
// once the other program is done, the write goes through.
TEST_F(ProfileStoreTest, AWriteWaitsForAnotherProgramsLockWithABound) {
  ASSERT_TRUE(store.writeInt("Options", "Hash", 8));
  ASSERT_TRUE(store.close());
  const std::string before = cc::test::fileBytes(store.filePath());
  const zm::platform::test::SystemCallsKept calls;
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(200));
  ToldMessages messages;
  {
    // Far longer than the bound: a write that waits it out fails the test.
    cc::test::ChildProgram peer(SETTINGS_PEER_PATH, {"hold", "20000"});
    ASSERT_TRUE(peer.started());
    std::string line;
    ASSERT_TRUE(peer.readLine(line));
    ASSERT_EQ(line, "held");
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(store.open(kPlayerProgramKey));
      ASSERT_TRUE(store.writeInt("Options", "Hash", 16));
      EXPECT_FALSE(store.close());
      EXPECT_EQ(store.writeError(), "another program kept the file locked for 0.2 seconds");
      EXPECT_EQ(cc::test::fileBytes(store.filePath()), before);
    }
    peer.closeInput();
    EXPECT_EQ(peer.wait(), 0);
  }
  ASSERT_EQ(messages.told.size(), 1u);
  EXPECT_NE(messages.told[0].find("another program kept the file locked for 0.2 seconds"), std::string::npos)
      << messages.told[0];
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  ASSERT_TRUE(store.writeInt("Options", "Hash", 16));
  EXPECT_TRUE(store.close());
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Hash", 0), 16);
}

TEST(ProfileStoreKeys, EmptyKeyIsTheCompanyFolderAndPathsNeverEscapeIt) {
  test::TemporaryConfigHome home;
  CProfileStore store;
  ASSERT_TRUE(store.open(""));
  EXPECT_TRUE(store.isSameKey());
  EXPECT_EQ(store.filePath(), home.path() / "Zorvan" / "settings.ini");
  store.close();
  for (const char* key : {"..", ".", "a/b", "../x"}) {
    EXPECT_FALSE(store.open(key)) << key;
    EXPECT_FALSE(store.writeInt("Options", "Hash", 1)) << key;
    store.close();
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() / "x"));
}

TEST(ProfileStoreKeys, ConfigHomeFallsBackToTheHomeFolder) {
  test::TemporaryConfigHome home;
  ::setenv("XDG_CONFIG_HOME", "relative/path", 1);
  ::setenv("XDG_DATA_HOME", "", 1);
  cc::test::EnvironmentVariable homeFolder("HOME");
  homeFolder.set("/home/somebody");
  EXPECT_EQ(userConfigFolder(), std::filesystem::path("/home/somebody/.config"));
  EXPECT_EQ(userDataFolder(), std::filesystem::path("/home/somebody/.local/share"));
}

}  // namespace
}  // namespace zm
