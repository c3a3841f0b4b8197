#include "player/commands/command_table.h"

#include <gtest/gtest.h>

#include <map>

#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"

namespace zm {
namespace {

// Two rows for one command would leave the later one dead.
TEST(CommandTable, EveryCommandHasOneRowAndEveryRowRuns) {
  std::map<int, int> rows;
  for (const auto family : menuCommandFamilies()) {
    for (const MenuCommand& row : family()) {
      EXPECT_NE(row.run, nullptr) << row.command;
      EXPECT_EQ(++rows[row.command], 1) << "command " << row.command << " has two rows";
    }
  }
  for (const int command : {kCommandExit, kLanguages[5].languageCommand}) {
    const MenuCommand* row = findMenuCommand(command);
    ASSERT_NE(row, nullptr) << command;
    EXPECT_EQ(row->command, command);
  }
  EXPECT_EQ(findMenuCommand(40299), nullptr);
}

}  // namespace
}  // namespace zm
