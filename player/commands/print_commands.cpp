// The File menu's two printed forms of the game.
#include <array>

#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/printing/move_list_printout.h"
#include "player/text/command_ids.h"

namespace zm {

namespace {

void printMoveList(CMainWindow& frame) {
  printGame(&frame, PrintForm::MoveList, static_cast<int>(frame.settings().pieceSet));
}

void printGraphicalMoveList(CMainWindow& frame) {
  // Differs from printMoveList only in the form; both read the piece set when the command runs, so
  // a change of set shows in the next printout.
  printGame(&frame, PrintForm::Graphical, static_cast<int>(frame.settings().pieceSet));
}

// Neither row names an enabling or check mark function, so those members keep their defaults.
constexpr std::array kRows = {
    MenuCommand{kCommandPrintMoveList, &printMoveList},
    MenuCommand{kCommandPrintGraphicalMovelist, &printGraphicalMoveList},
};

}  // namespace

MenuCommandTable printCommands() { return kRows; }

}  // namespace zm
