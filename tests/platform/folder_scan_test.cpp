/*
 * Tests the file name matcher and the folder scan that uses such patterns. The fixture builds a
 * small tree of files, folders and links in a temporary folder, and scan() collects what the
 * callback receives as paths relative to its root. The expected lists fix the order as well as the
 * content.
 */
#include "platform/folder_scan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/player/config_home.h"

namespace zm {
namespace {

namespace fs = std::filesystem;

TEST(FilePattern, MatchesStarsAndQuestionMarksWithoutCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // A star may stand for nothing, so ".endgame" matches, but the dot of the pattern is literal, so
  // "endgame" does not. In the long name no split of the letters among the stars can succeed, as
  // it holds no c; a matcher that tried each split would take very long.
  const Case cases[] = {
      {"KRPKN.endgame", "*.endgame", true},
      {"KRPKN.ENDGAME", "*.endgame", true},
      {"KRPKN.endgame.bak", "*.endgame", false},
      {"endgame", "*.endgame", false},
      {".endgame", "*.endgame", true},
      {"README", "*.*", true},  // "*.*" is every file, also without a dot
      {"a.pgn", "?.pgn", true},
      {"ab.pgn", "?.pgn", false},
      {"game12.xqf", "game*.x?f", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*c", false},
      {"", "*", true},
      {"x", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesFilePattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
  }
}

class FolderScanTest : public ::testing::Test {
 protected:
  test::TemporaryConfigHome temp;  // a fresh folder removed afterwards
  fs::path root;

  void SetUp() override {
    root = temp.path() / "tables";
    // A folder whose name matches "*.endgame", beside one whose name does not; the two links below
    // also have matching names.
    fs::create_directories(root / "deep.endgame");
    fs::create_directories(root / "plain");
    touch(root / "KRKN.endgame");
    touch(root / "KCKA.endgame");
    touch(root / "notes.txt");
    touch(root / "deep.endgame" / "KHKE.endgame");
    touch(root / "plain" / "KPK.endgame");
    fs::create_directory_symlink(root / "plain", root / "linked.endgame");
    fs::create_symlink(root / "KRKN.endgame", root / "alias.endgame");
  }

  static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

  std::vector<std::string> scan(const fs::path& folder, const char* pattern, bool recursive) {
    std::vector<std::string> found;
    scanFolderForFiles(folder, pattern, recursive, [&](const fs::path& file) {
      // fs::relative resolves links, so a link reported by mistake would appear under its target's
      // name, as a second KRKN.endgame. generic_string gives forward slashes on every platform.
      found.push_back(fs::relative(file, root).generic_string());
    });
    return found;
  }
};

TEST_F(FolderScanTest, ReportsMatchingRegularFilesSortedAndSkipsLinks) {
  EXPECT_EQ(scan(root, "*.endgame", false),
            (std::vector<std::string>{"KCKA.endgame", "KRKN.endgame"}));
}

TEST_F(FolderScanTest, RecursionEntersOnlySubfoldersWhoseNamesMatch) {
  // KPK.endgame matches, but its folder "plain" does not, so the file is not found.
  EXPECT_EQ(scan(root, "*.endgame", true),
            (std::vector<std::string>{"KCKA.endgame", "KRKN.endgame", "deep.endgame/KHKE.endgame"}));
  // Files and folders share one name order: the file in deep.endgame comes before notes.txt.
  EXPECT_EQ(scan(root, "*.*", true),
            (std::vector<std::string>{"KCKA.endgame", "KRKN.endgame", "deep.endgame/KHKE.endgame",
                                      "notes.txt", "plain/KPK.endgame"}));
}

TEST_F(FolderScanTest, MissingFolderOrNoCallbackGivesNothing) {
  EXPECT_TRUE(scan(root / "absent", "*.*", true).empty());
  EXPECT_TRUE(scan(fs::path(), "*.*", true).empty());
  scanFolderForFiles(root, "*.*", true, FoundFile());  // must not crash
}

}  // namespace
}  // namespace zm
