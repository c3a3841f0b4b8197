// "Save game to database" from the main window: a store the file refuses is
// said in a message box, not only in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/testing.h>

#include "cc_engine/records/game_database.h"
#include "player/commands/command_table.h"
#include "player/database/database_session.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/database/message_box_expectation.h"

namespace zm {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandSaveToDatabase = 40133;

class SaveToDatabaseCommand : public test::FrameCommandTest {
 protected:
  void TearDown() override {
    test::forgetTestDatabase();
    FrameCommandTest::TearDown();
  }
  test::TemporaryFolder folder;
};

TEST_F(SaveToDatabaseCommand, AStoreTheFileRefusesIsShown) {
  const fs::path file = folder.path() / "games.zvd";
  test::writeTestDatabase(file, 5);
  std::string bytes = test::fileBytes(file);
  bytes.pop_back();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  cc::CDatabase probe;
  probe.setDatabasePath(file);
  probe.scanDatabase();
  ASSERT_EQ(probe.count(), 4);
  const std::string damage = "4 games could be read; the file is damaged after byte " +
                             std::to_string(probe.index[3].offset + probe.index[3].length);
  storeDatabasePath(file);

  wxTEST_DIALOG(EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveToDatabase)),
                test::ExpectDatabaseMessage("The game cannot be stored. " + damage));
  EXPECT_EQ(test::fileBytes(file), bytes);

  // A database of another version.
  bytes[4] = 2;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  test::forgetTestDatabase();
  wxTEST_DIALOG(EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveToDatabase)),
                test::ExpectDatabaseMessage("The game cannot be stored. " + file.string() +
                                            " is a game database of version 2, which this program cannot read"));
  EXPECT_EQ(test::fileBytes(file), bytes);

  // A sound file takes the game without a word.
  storeDatabasePath(folder.path() / "fresh.zvd");
  test::forgetTestDatabase();
  EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveToDatabase));
  EXPECT_EQ(cc::database.count(), 1);
}

}  // namespace
}  // namespace zm
