#include "player/commands/command_table.h"

#include <gtest/gtest.h>

#include <map>

#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/named_commands.h"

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

// The frame takes its commands from one range of toolkit identifiers: a
// command outside it, or one whose identifier the toolkit cannot keep, would
// never run.
TEST(CommandTable, EveryCommandLiesInTheRangeTheFrameTakes) {
  for (const NamedCommand& c : namedCommands()) {
    EXPECT_GE(c.command, kLowestCommand) << c.name;
    EXPECT_LE(c.command, kHighestCommand) << c.name;
    EXPECT_LT(toWxId(c.command), 32767) << c.name;
    EXPECT_EQ(toCommand(toWxId(c.command)), c.command) << c.name;
  }
}

}  // namespace
}  // namespace zm
