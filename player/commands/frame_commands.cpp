// The commands the frame answers itself: exit and about.
#include <array>

#include "player/commands/command_table.h"
#include "player/dialogs/about_dialog.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"

namespace zm {

namespace {

void exitProgram(CMainWindow& frame) { frame.Close(); }

void showAbout(CMainWindow& frame) {
  CAboutDialog about(&frame);
  about.ShowModal();
}

constexpr std::array kRows = {
    MenuCommand{kCommandExit, &exitProgram},
    MenuCommand{kCommandAboutZorvan, &showAbout},
};

}  // namespace

MenuCommandTable frameCommands() { return kRows; }

}  // namespace zm
