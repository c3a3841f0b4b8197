// Every command of the program with its name and where the user meets it,
// for the checks that each handled command is within the user's reach.
#pragma once

#include <cstdint>
#include <span>

namespace zm {

// An item of the menu bars; else a toolbar button, an item of a button's
// drop-down menu, an item of the board's right-click menu, or no item at all.
enum class CommandPlace : std::uint8_t { MenuBar, Toolbar, DropDown, BoardMenu, Nowhere };

struct NamedCommand {
  int command;
  CommandPlace place;
  const char* name;  // kCommand<name> in player/text/command_ids.h
};

// In the order of resources/text/menus.tsv.
std::span<const NamedCommand> namedCommands();

}  // namespace zm
