// The database menu's browse command.
#include <array>

#include "player/commands/command_table.h"
#include "player/database/database_browser.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"

namespace zm {

namespace {

// The browser only reads the file and the list; opening a game from it
// waits for a running search to stop, so it is always available.
void browseDatabase(CMainWindow& frame) { openDatabaseBrowser(frame.databaseBrowser(), &frame); }

constexpr std::array kRows = {
    MenuCommand{kCommandBrowseDatabase, &browseDatabase},
};

}  // namespace

MenuCommandTable databaseCommands() { return kRows; }

}  // namespace zm
