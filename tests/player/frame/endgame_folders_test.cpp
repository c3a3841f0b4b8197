/*
 * Checks how the endgame table folders named in a list file are scanned, by what reaches the
 * host's log and the count returned. Each test installs a recording host first, then runs the scan
 * or the library start and compares log lines. The found files outlive a scan, so the scanning
 * tests clear them beforehand.
 */
#include "player/frame/endgame_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "cc_engine/search/endgame_files.h"
#include "cc_engine/search/endgame_library.h"
#include "tests/player/config_home.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

namespace fs = std::filesystem;

bool logged(const cc::test::RecordingHost& host, const std::string& line) {
  return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
}

TEST(EndgameFolders, EachListedFolderIsWalkedAndCountedThenTheTotal) {
  test::TemporaryConfigHome temp;
  const fs::path tables = temp.path() / "tables";
  // A folder whose own name ends in .endgame: it must be entered but not counted, so KRKN and KCKA
  // give 2, with readme.txt left out.
  fs::create_directories(tables / "more.endgame");
  std::ofstream(tables / "KRKN.endgame") << "x";
  std::ofstream(tables / "more.endgame" / "KCKA.endgame") << "x";
  std::ofstream(tables / "readme.txt") << "x";
  const fs::path list = temp.path() / kEndgameFolderList;
  // Windows line ends, an empty line and a folder that does not exist.
  std::ofstream(list, std::ios::binary) << tables.string() << "\r\n\r\n" << (temp.path() / "none").string();

  cc::test::RecordingHost host;
  cc::clearEndgameFiles();
  EXPECT_EQ(scanEndgameFolders(list), 2u);
  EXPECT_TRUE(logged(host, "Begin scanning for endgame table base directory : \"" + tables.string() + "\""));
  EXPECT_TRUE(logged(host, "End scanning for endgame table base directory : \"" + tables.string() +
                               "\"   --> Found 2 new eg files !"));
  EXPECT_TRUE(logged(host, "End scanning for endgame table base directory : \"" +
                               (temp.path() / "none").string() + "\"   --> Found 0 new eg files !"));
  // Being last matters here: the total follows the lines of both folders.
  EXPECT_EQ(host.log.back(), "Nb total endgame files=2");
  cc::clearEndgameFiles();
}

TEST(EndgameFolders, AMissingListGivesOnlyTheTotal) {
  cc::test::RecordingHost host;
  cc::clearEndgameFiles();
  EXPECT_EQ(scanEndgameFolders("/nonexistent/Endgamedir.txt"), 0u);
  // Comparing the whole log also proves that no Begin or End line was written.
  EXPECT_EQ(host.log, std::vector<std::string>{"Nb total endgame files=0"});
}

TEST(EndgameFolders, WithoutTheLibraryNothingIsScanned) {
  if (cc::endgameLibrary.dllForthEntry != nullptr) GTEST_SKIP() << "an outside library is loaded";
  test::TemporaryConfigHome temp;
  cc::test::RecordingHost host;
  startEndgameLibrary(temp.path(), temp.path() / kEndgameFolderList);
  // Not even the total appears, unlike with a missing list, so the scan was not reached.
  EXPECT_EQ(host.log, std::vector<std::string>{"Cannot load Qubrix.dll"});
}

}  // namespace
}  // namespace zm
