// The program's commands as the main frame takes them at its creation.
#pragma once

#include "player/main_window.h"

namespace zm {

// The menu and toolbar commands' table, the board's input, the tool
// windows' openers, the end of a setup and the load failure's notice.
const FrameCommands& playerCommands();

}  // namespace zm
