// Every game writer run into a full disk: the file the user had stays byte
// for byte, nothing is left beside it, and the reason can be told.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "platform/replace_file.h"
#include "tests/records/record_files.h"
#include "tests/support/recording_host.h"
#include "tests/support/small_disk.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;

struct GameWriterCase {
  const char* name;
  const char* file;
  std::function<int(const fs::path&)> write;
};

const GameWriterCase kGameWriters[] = {
    {"extended", "game.egf", [](const fs::path& p) { return writeBinaryGame(p, gameHeader, 7); }},
    {"binary", "game.zgf", [](const fs::path& p) { return writeBinaryGame(p, gameHeader, 6); }},
    {"old binary", "game.zbf", [](const fs::path& p) { return writeOldBinaryGame(p); }},
    {"wxf", "game.wxf", [](const fs::path& p) { return writeWxfGame(p, gameHeader, 0); }},
    {"axf", "game.axf", [](const fs::path& p) { return writeWxfGame(p, gameHeader, 1); }},
    {"coordinates", "game.txt", [](const fs::path& p) { return writeCoordText(p, gameHeader); }},
    {"autosave", kAutosaveFileName,
     [](const fs::path& p) {
       gameDataFolder = p.parent_path();
       return autosaveGame();
     }},
};

// The files in `folder` other than the disk's own filler.
int filesBeside(const fs::path& folder) {
  int n = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.path().filename() != ".filler") ++n;
  return n;
}

class FullDiskGameWriters : public test::GameFolderTest {};

TEST_F(FullDiskGameWriters, OldFileStaysAndTheReasonIsKnown) {
  test::SmallDisk disk(512 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  const fs::path keptGameData = gameDataFolder;
  for (const GameWriterCase& c : kGameWriters) {
    SCOPED_TRACE(c.name);
    newGame(1);
    test::playRandomGame(7, 12);
    const fs::path path = disk.folder() / c.file;
    ASSERT_EQ(c.write(path), 0);
    const std::string before = fileBytes(path);
    ASSERT_FALSE(before.empty());
    const fs::path lastPath = lastGamePath;

    // A longer game, so that the new file could not be the old one.
    test::playRandomGame(8, 30);
    disk.fill();
    EXPECT_EQ(c.write(path), 1);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(filesBeside(disk.folder()), 1) << "a temporary file was left";
    EXPECT_EQ(zm::platform::lastReplaceError(), "No space left on device");
    EXPECT_EQ(lastGamePath, lastPath) << "a file not written is not the game's file";

    disk.makeRoom();
    EXPECT_EQ(c.write(path), 0);
    EXPECT_NE(fileBytes(path), before);
    EXPECT_TRUE(zm::platform::lastReplaceError().empty());
    fs::remove(path);
  }
  gameDataFolder = keptGameData;
}

// The autosave runs at every move: a full disk is logged once, not each time.
TEST_F(FullDiskGameWriters, TheAutosaveSaysItOnce) {
  test::SmallDisk disk(256 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  const fs::path keptGameData = gameDataFolder;
  gameDataFolder = disk.folder();
  ASSERT_EQ(autosaveGame(), 0);
  disk.fill();
  test::RecordingHost host;
  for (int i = 0; i < 3; ++i) {
    test::playRandomGame(9 + i, 2);
    EXPECT_EQ(autosaveGame(), 1);
  }
  ASSERT_EQ(host.log.size(), 1u);
  EXPECT_NE(host.log[0].find("No space left on device"), std::string::npos) << host.log[0];
  EXPECT_NE(host.log[0].find(kAutosaveFileName), std::string::npos) << host.log[0];
  disk.makeRoom();
  EXPECT_EQ(autosaveGame(), 0);
  disk.fill();
  EXPECT_EQ(autosaveGame(), 1);
  EXPECT_EQ(host.log.size(), 2u) << "a new failure after a success is said again";
  gameDataFolder = keptGameData;
}

// The helper itself: pieces written then abandoned, a folder that does not
// exist, a target behind a link, and a replacement that keeps the old file's
// permissions.
TEST(ReplaceFile, AbandonedFailedAndKeptPermissions) {
  const fs::path folder = test::tempFilePath("replace-file");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path target = folder / "file.bin";
  ASSERT_TRUE(zm::platform::replaceFile(target, "old"));
  {
    zm::platform::FileReplacement file(target);
    ASSERT_TRUE(file.write("new bytes"));
  }  // no commit
  EXPECT_EQ(fileBytes(target), "old");
  EXPECT_EQ(filesBeside(folder), 1);

  std::string why;
  EXPECT_FALSE(zm::platform::replaceFile(folder / "missing" / "file.bin", "x", &why));
  EXPECT_EQ(why, "No such file or directory");
  EXPECT_EQ(zm::platform::lastReplaceError(), why);

  // Through a link: the file it points at is replaced, the link stays.
  const fs::path link = folder / "link.bin";
  fs::create_symlink(target, link);
  ASSERT_TRUE(zm::platform::replaceFile(link, "through the link"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fileBytes(target), "through the link");
  fs::remove(link);

  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(zm::platform::replaceFile(target, "new"));
  EXPECT_EQ(fileBytes(target), "new");
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace cc
