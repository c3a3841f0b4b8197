// Setup mode and handicaps: composing a position and starting a game in
// which red gives up pieces.
#include <array>

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/commands/setup_actions.h"

namespace zm {

namespace {

template <int Type, cc::Side S>
constexpr SetupKind kKind{S, Type};

template <const SetupKind& Kind>
void addPiece(CMainWindow& frame) {
  addSetupPieceCommand(frame, Kind);
}
template <const SetupKind& Kind>
bool canAdd(const CMainWindow& frame) {
  return canAddSetupPiece(frame, Kind);
}
template <int Command, const SetupKind& Kind>
constexpr MenuCommand addRow() {
  return {Command, &addPiece<Kind>, &canAdd<Kind>};
}

template <std::uint32_t Handicap>
void startHandicap(CMainWindow& frame) {
  startHandicapGame(frame, Handicap);
}
template <std::uint32_t Handicap>
bool handicapChecked(const CMainWindow&) {
  return cc::gameView().handicap == Handicap;
}
bool handicapEnabled(const CMainWindow& frame) {
  return !frame.setupMode() && cc::searchView().state != cc::StateGameAnalysis;
}
template <int Command, std::uint32_t Handicap>
constexpr MenuCommand handicapRow() {
  return {Command, &startHandicap<Handicap>, &handicapEnabled, &handicapChecked<Handicap>};
}

constexpr std::array kRows = {
    MenuCommand{40051, &beginSetup, &canBeginSetup},
    MenuCommand{40052, &endSetupWithDialog, &canEditSetup},
    MenuCommand{40085, &emptySetupBoardCommand, &canEditSetup},
    MenuCommand{40104, &revertSetupColors, &canEditSetup},
    MenuCommand{40126, &mirrorSetupBoard, &canEditSetup},
    addRow<40086, kKind<cc::ptype::Pawn, cc::Red>>(),
    addRow<40087, kKind<cc::ptype::Advisor, cc::Red>>(),
    addRow<40088, kKind<cc::ptype::Elephant, cc::Red>>(),
    addRow<40089, kKind<cc::ptype::Horse, cc::Red>>(),
    addRow<40090, kKind<cc::ptype::Cannon, cc::Red>>(),
    addRow<40091, kKind<cc::ptype::Chariot, cc::Red>>(),
    addRow<40092, kKind<cc::ptype::Pawn, cc::Black>>(),
    addRow<40093, kKind<cc::ptype::Advisor, cc::Black>>(),
    addRow<40095, kKind<cc::ptype::Elephant, cc::Black>>(),
    addRow<40096, kKind<cc::ptype::Horse, cc::Black>>(),
    addRow<40094, kKind<cc::ptype::Cannon, cc::Black>>(),
    addRow<40097, kKind<cc::ptype::Chariot, cc::Black>>(),
    handicapRow<40041, 0>(),
    handicapRow<40042, 1>(),
    handicapRow<40043, 2>(),
    handicapRow<40044, 3>(),
    handicapRow<40045, 4>(),
    handicapRow<40046, 5>(),
    handicapRow<40047, 6>(),
    handicapRow<40048, 7>(),
    handicapRow<40049, 8>(),
    handicapRow<40050, 9>(),
};

}  // namespace

MenuCommandTable setupCommands() { return kRows; }

}  // namespace zm
