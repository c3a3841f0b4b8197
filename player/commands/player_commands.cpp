/*
 * Binds the menu table's functions, the board's input, the tool window openers, setup cancelling
 * and the load notices into one set of function pointers for the main frame.
 */
#include "player/commands/player_commands.h"

#include "player/commands/board_events.h"
#include "player/commands/command_table.h"
#include "player/commands/load_game_commands.h"
#include "player/commands/setup_actions.h"
#include "player/commands/tool_window_openers.h"

namespace zm {

const FrameCommands& playerCommands() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const FrameCommands commands = {
      .run = runMenuCommand,
      .enabled = menuCommandEnabled,
      .checked = menuCommandChecked,
      .openToolWindow = openToolWindowOfKind,
      .installBoardInput = installBoardInput,
      .cancelSetup = cancelSetup,
      .showLoadFailure = showLoadFailure,
      .showSeveralGames = showSeveralGames,
      .boardKey = handleBoardKey,
  };
  return commands;
}

}  // namespace zm
