/*
 * Looks a command number up by walking the families' tables in list order, and rests the menu's
 * state and the running of commands on that one lookup. The menu path asks the row's enabled test
 * before it runs; the key path leaves that to the command.
 */
#include "player/commands/command_table.h"

#include <array>

namespace zm {

namespace {

// A new family adds its table here.
constexpr std::array kFamilies = {
    &databaseCommands,
    &frameCommands,
    &clipboardCommands,
    &levelCommands,
    &printCommands,
    &gameCommands,
    &engineCommands,
    &windowCommands,
    &appearanceCommands,
    &setupCommands,
    &notationCommands,
    &optionCommands,
    &analysisCommands,
};

}  // namespace

std::span<MenuCommandTable (*const)()> menuCommandFamilies() { return kFamilies; }

const MenuCommand* findMenuCommand(int command) {
  for (const auto family : kFamilies) {
    for (const MenuCommand& row : family()) {
      // The first match wins, so a number in two families would reach the earlier one only. The
      // pointer outlives the span, so a family must return a view of a static array.
      if (row.command == command) return &row;
    }
  }
  return nullptr;
}

bool menuCommandEnabled(const CMainWindow& frame, int command) {
  const MenuCommand* row = findMenuCommand(command);
  return row != nullptr && (row->enabled == nullptr || row->enabled(frame));
}

bool menuCommandChecked(const CMainWindow& frame, int command) {
  const MenuCommand* row = findMenuCommand(command);
  return row != nullptr && row->checked != nullptr && row->checked(frame);
}

bool runMenuCommand(CMainWindow& frame, int command) {
  const MenuCommand* row = findMenuCommand(command);
  if (row == nullptr || (row->enabled != nullptr && !row->enabled(frame))) return false;
  row->run(frame);
  return true;
}

bool runKeyCommand(CMainWindow& frame, int command) {
  const MenuCommand* row = findMenuCommand(command);
  if (row == nullptr) return false;
  row->run(frame);
  return true;
}

}  // namespace zm
