#include "platform/settings/profile_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/debug.h>

#include "platform/settings/config_folder.h"
#include "tests/player/config_home.h"
#include "tests/support/environment_variable.h"
#include "tests/support/small_disk.h"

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
