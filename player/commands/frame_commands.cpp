// The commands the frame answers itself: exit, about and the languages.
#include <array>

#include "player/commands/command_table.h"
#include "player/dialogs/about_dialog.h"
#include "player/main_window.h"
#include "player/text/language_menus.h"

namespace zm {

namespace {

void exitProgram(CMainWindow& frame) { frame.Close(); }

void showAbout(CMainWindow& frame) {
  CAboutDialog about(&frame);
  about.ShowModal();
}

template <int Command>
void switchLanguage(CMainWindow& frame) {
  if (!applyLanguageCommand(Command)) return;
  // The bar that sent the command is still in use until the handler returns.
  frame.CallAfter([&frame] { frame.setTitleAndMenu(); });
}

template <int Command>
bool languageChecked(const CMainWindow&) {
  return languageOfCommand(Command) == languageIndex;
}

template <int Command>
constexpr MenuCommand languageRow() {
  return {Command, &switchLanguage<Command>, nullptr, &languageChecked<Command>};
}

constexpr std::array kRows = {
    MenuCommand{kCommandExit, &exitProgram},
    MenuCommand{kCommandAbout, &showAbout},
    languageRow<kLanguages[0].languageCommand>(),
    languageRow<kLanguages[1].languageCommand>(),
    languageRow<kLanguages[2].languageCommand>(),
    languageRow<kLanguages[3].languageCommand>(),
    languageRow<kLanguages[4].languageCommand>(),
    languageRow<kLanguages[5].languageCommand>(),
};

}  // namespace

MenuCommandTable frameCommands() { return kRows; }

}  // namespace zm
