// Setup mode and handicaps: composing a position and starting a game in
// which red gives up pieces.
#include <array>

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/commands/setup_actions.h"
#include "player/text/command_ids.h"

namespace zm {

namespace {

// A variable template gives each side and type one constant with static storage, which the
// templates below need to take it as a reference argument.
template <int Type, cc::Side S>
constexpr SetupKind kKind{S, Type};

// A row holds a plain function pointer with no room for an argument, so the piece is fixed in the
// instantiation.
template <const SetupKind& Kind>
void addPiece(CMainWindow& frame) {
  addSetupPieceCommand(frame, Kind);
}
template <const SetupKind& Kind>
bool canAdd(const CMainWindow& frame) {
  return canAddSetupPiece(frame, Kind);
}
// Takes the kind once for both functions, so a row cannot add one piece while being enabled for
// another. It names no check mark function.
template <int Command, const SetupKind& Kind>
constexpr MenuCommand addRow() {
  return {Command, &addPiece<Kind>, &canAdd<Kind>};
}

// The result is dropped: a row's function returns nothing, and startHandicapGame has by then done
// what follows a Yes.
template <std::uint32_t Handicap>
void startHandicap(CMainWindow& frame) {
  startHandicapGame(frame, Handicap);
}
// Reads the game's own handicap and not the last command chosen, so answering No leaves the mark
// where it was.
template <std::uint32_t Handicap>
bool handicapChecked(const CMainWindow&) {
  return cc::gameView().handicap == Handicap;
}
// Mirrors the test at the head of startHandicapGame; keep the two in step. Searches other than a
// game analysis leave these commands enabled, while beginning a setup needs an idle engine.
bool handicapEnabled(const CMainWindow& frame) {
  return !frame.setupMode() && cc::searchView().state != cc::StateGameAnalysis;
}
template <int Command, std::uint32_t Handicap>
constexpr MenuCommand handicapRow() {
  return {Command, &startHandicap<Handicap>, &handicapEnabled, &handicapChecked<Handicap>};
}

// The number in a handicap row is both the value asked for and the one compared for the check
// mark: the row with 5 starts handicap 5 and is marked while the game's handicap is 5. The add
// rows cover six types for each side and none for the kings.
constexpr std::array kRows = {
    MenuCommand{kCommandSetupPosition, &beginSetup, &canBeginSetup},
    MenuCommand{kCommandEndSetupPosition, &endSetupWithDialog, &canEditSetup},
    MenuCommand{kCommandSetupEmptyBoard, &emptySetupBoardCommand, &canEditSetup},
    MenuCommand{kCommandSetupRevertColors, &revertSetupColors, &canEditSetup},
    MenuCommand{kCommandSetupLeftRightSymmetry, &mirrorSetupBoard, &canEditSetup},
    addRow<kCommandSetupAddRedPawn, kKind<cc::ptype::Pawn, cc::Red>>(),
    addRow<kCommandSetupAddRedAdviser, kKind<cc::ptype::Advisor, cc::Red>>(),
    addRow<kCommandSetupAddRedElephant, kKind<cc::ptype::Elephant, cc::Red>>(),
    addRow<kCommandSetupAddRedHorse, kKind<cc::ptype::Horse, cc::Red>>(),
    addRow<kCommandSetupAddRedCannon, kKind<cc::ptype::Cannon, cc::Red>>(),
    addRow<kCommandSetupAddRedChariot, kKind<cc::ptype::Chariot, cc::Red>>(),
    addRow<kCommandSetupAddBlackPawn, kKind<cc::ptype::Pawn, cc::Black>>(),
    addRow<kCommandSetupAddBlackAdviser, kKind<cc::ptype::Advisor, cc::Black>>(),
    addRow<kCommandSetupAddBlackElephant, kKind<cc::ptype::Elephant, cc::Black>>(),
    addRow<kCommandSetupAddBlackHorse, kKind<cc::ptype::Horse, cc::Black>>(),
    addRow<kCommandSetupAddBlackCannon, kKind<cc::ptype::Cannon, cc::Black>>(),
    addRow<kCommandSetupAddBlackChariot, kKind<cc::ptype::Chariot, cc::Black>>(),
    handicapRow<kCommandHandicapNone, 0>(),
    handicapRow<kCommandHandicap2Pawns, 1>(),
    handicapRow<kCommandHandicap1Knight, 2>(),
    handicapRow<kCommandHandicap1Cannon, 3>(),
    handicapRow<kCommandHandicap2Knights, 4>(),
    handicapRow<kCommandHandicap1CannonAnd1Knight, 5>(),
    handicapRow<kCommandHandicap1Chariot, 6>(),
    handicapRow<kCommandHandicap1ChariotAnd1Knight, 7>(),
    handicapRow<kCommandHandicap1ChariotAnd1Cannon, 8>(),
    handicapRow<kCommandHandicap1Chariot1CannonAnd1Knight, 9>(),
};

}  // namespace

MenuCommandTable setupCommands() { return kRows; }

}  // namespace zm
