// The menu and toolbar commands of the main frame, one table per family of
// commands (game, engine, windows, options, ...). The frame routes every
// command number through `findMenuCommand`, so a family adds its commands by
// adding rows to its own table and one line to the list in command_table.cpp.
// A command with no row stays disabled.
#pragma once

#include <span>

namespace zm {

class CMainWindow;

struct MenuCommand {
  int command;  // the program's command number (40xxx), not the wx id
  // Runs the command. Keys and accelerators reach it without the menu's
  // enabled check, so it tests its own condition again.
  void (*run)(CMainWindow& frame);
  // Whether the item is enabled now; null means always.
  bool (*enabled)(const CMainWindow& frame) = nullptr;
  // Whether the item shows a check mark now; null means it never does.
  bool (*checked)(const CMainWindow& frame) = nullptr;
};

// One family's rows.
using MenuCommandTable = std::span<const MenuCommand>;

// The row of a command, or null when no family handles it.
const MenuCommand* findMenuCommand(int command);

// What the menu shows for a command: disabled without a row.
bool menuCommandEnabled(const CMainWindow& frame, int command);
bool menuCommandChecked(const CMainWindow& frame, int command);

// Runs a command's row; false when no family handles it or it is disabled.
bool runMenuCommand(CMainWindow& frame, int command);
// Runs a command's row as the board's keys send it: whatever its menu item
// shows, the command testing its own condition; false when no family
// handles it.
bool runKeyCommand(CMainWindow& frame, int command);

// Every family's table.
std::span<MenuCommandTable (*const)()> menuCommandFamilies();

// The families, each defined next to its commands.
MenuCommandTable databaseCommands();
MenuCommandTable frameCommands();
MenuCommandTable clipboardCommands();
MenuCommandTable levelCommands();
MenuCommandTable printCommands();
MenuCommandTable gameCommands();
MenuCommandTable engineCommands();
MenuCommandTable windowCommands();
MenuCommandTable appearanceCommands();
MenuCommandTable setupCommands();
MenuCommandTable notationCommands();
MenuCommandTable optionCommands();
MenuCommandTable analysisCommands();

}  // namespace zm
