// Every command the program handles is one the user can reach: each is named
// in resources/text/menus.tsv, with the place it is met, and the menu bars,
// toolbars, drop-down menus and the board's menu hold exactly what the list
// says they do.
#include "player/text/named_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include <wx/menu.h>

#include "player/commands/board_events.h"
#include "player/commands/command_table.h"
#include "player/frame/toolbars.h"
#include "player/text/language_menus.h"
#include "tests/player/commands/frame_fixture.h"

namespace zm {
namespace {

struct Reach {
  bool menuBar = false;
  bool toolbar = false;
  bool dropDown = false;
  bool boardMenu = false;
};

const NamedCommand* named(int command) {
  for (const NamedCommand& c : namedCommands()) {
    if (c.command == command) return &c;
  }
  return nullptr;
}

int commandNamed(const std::string& name) {
  for (const NamedCommand& c : namedCommands()) {
    if (name == c.name) return c.command;
  }
  ADD_FAILURE() << "no command " << name;
  return 0;
}

void addMenuItems(const wxMenu& menu, std::map<int, Reach>& reach) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (!item->IsSeparator()) reach[toCommand(item->GetId())].boardMenu = true;
  }
}

class CommandPlaces : public test::FrameCommandTest {
 protected:
  // Where each command is met, looked up in every language's menus and
  // in both of the board's menus.
  std::map<int, Reach> reachOfEveryCommand() {
    std::map<int, Reach> reach;
    for (std::uint32_t language = 0; language < kLanguageCount; ++language) {
      for (const int command : menuCommands(language)) reach[command].menuBar = true;
    }
    for (const ToolbarShape& shape : kToolbarShapes) {
      for (const int button : shape.buttons) {
        if (button == kToolbarSeparator) continue;
        reach[button].toolbar = true;
        for (std::uint32_t language = 0; language < kLanguageCount; ++language) {
          for (const DropDownEntry& entry : dropDownEntries(button, language)) {
            if (entry.kind == DropDownEntry::Item) reach[entry.command].dropDown = true;
          }
        }
      }
    }
    addMenuItems(*boardPopupMenu(*frame), reach);
    EXPECT_TRUE(runMenuCommand(*frame, commandNamed("SetupPosition")));
    addMenuItems(*boardPopupMenu(*frame), reach);
    return reach;
  }
};

TEST_F(CommandPlaces, EachCommandIsMetWhereTheListSaysAndNowhereElse) {
  const std::map<int, Reach> reach = reachOfEveryCommand();
  for (const auto& [command, where] : reach) {
    EXPECT_NE(named(command), nullptr) << "command " << command << " is met but has no name";
  }
  for (const NamedCommand& c : namedCommands()) {
    const auto found = reach.find(c.command);
    const Reach where = found == reach.end() ? Reach{} : found->second;
    const bool elsewhere = where.toolbar || where.dropDown || where.boardMenu;
    switch (c.place) {
      case CommandPlace::MenuBar:
        EXPECT_TRUE(where.menuBar) << c.name;
        break;
      case CommandPlace::Toolbar:
        EXPECT_TRUE(where.toolbar && !where.menuBar) << c.name;
        break;
      case CommandPlace::DropDown:
        EXPECT_TRUE(where.dropDown && !where.menuBar && !where.toolbar) << c.name;
        break;
      case CommandPlace::BoardMenu:
        EXPECT_TRUE(where.boardMenu && !where.menuBar && !where.toolbar && !where.dropDown) << c.name;
        break;
      case CommandPlace::Nowhere:
        EXPECT_FALSE(where.menuBar || elsewhere) << c.name;
        break;
    }
  }
}

// A row for a number that no item sends would be dead code, or a typo of
// another command; one that no item reaches on purpose says so in the list.
TEST_F(CommandPlaces, EveryHandledCommandIsANamedOne) {
  std::set<std::string> names;
  std::set<int> numbers;
  for (const NamedCommand& c : namedCommands()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    EXPECT_TRUE(numbers.insert(c.command).second) << c.command;
  }
  for (const auto family : menuCommandFamilies()) {
    for (const MenuCommand& row : family()) {
      EXPECT_NE(named(row.command), nullptr) << "command " << row.command << " has a row but no item";
    }
  }
}

}  // namespace
}  // namespace zm
