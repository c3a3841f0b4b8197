// The option commands: most set one option and leave the rest to the menus'
// check marks; the engine options sheet stores every option once confirmed.
#include "player/commands/option_commands.h"

#include <array>
#include <optional>

#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "player/commands/command_table.h"
#include "player/commands/board_events.h"
#include "player/main_window.h"
#include "player/sheets/engine_property_sheet.h"
#include "player/sheets/engine_table_work.h"
#include "player/frame/sound_playback.h"
#include "player/text/command_ids.h"

namespace zm {

namespace {

bool notAnalysingAGame(const CMainWindow&) { return cc::searchView().state != cc::StateGameAnalysis; }

void togglePonder(CMainWindow&) {
  if (cc::searchView().state == cc::StateGameAnalysis) return;
  setPondering(!cc::gameFlowView().ponderEnabled);
}
bool ponderChecked(const CMainWindow&) { return cc::gameFlowView().ponderEnabled; }

void toggleSaveOnEachMove(CMainWindow& frame) {
  if (cc::searchView().state == cc::StateGameAnalysis) return;
  // The engine reads its own switch after each of its moves; the frame's copy
  // is what is stored.
  cc::changeEngineOptions([](cc::EngineOptions& o) { o.saveOnEachMove = !o.saveOnEachMove; });
  frame.settings().engine.saveOnEachMove = cc::gameFlowView().saveOnEachMove;
}
bool saveOnEachMoveChecked(const CMainWindow&) { return cc::gameFlowView().saveOnEachMove; }

template <bool DragAndDrop>
void chooseMoveSelection(CMainWindow& frame) {
  setMoveSelection(frame, DragAndDrop);
}
template <bool DragAndDrop>
bool moveSelectionChecked(const CMainWindow& frame) {
  return (frame.settings().moveSelection != 0) == DragAndDrop;
}

template <std::uint32_t On>
void chooseSound(CMainWindow&) {
  soundOn = On;
}
template <std::uint32_t On>
bool soundChecked(const CMainWindow&) {
  return soundOn == On;
}

constexpr std::array kRows = {
    MenuCommand{kCommandPonder, &togglePonder, &notAnalysingAGame, &ponderChecked},
    MenuCommand{kCommandSaveOnEachMove, &toggleSaveOnEachMove, &notAnalysingAGame, &saveOnEachMoveChecked},
    MenuCommand{kCommandMoveSelectionDragAndDrop, &chooseMoveSelection<true>, nullptr,
                &moveSelectionChecked<true>},
    MenuCommand{kCommandMoveSelectionClickAndClick, &chooseMoveSelection<false>, nullptr,
                &moveSelectionChecked<false>},
    MenuCommand{kCommandSoundsNone, &chooseSound<0>, nullptr, &soundChecked<0>},
    MenuCommand{kCommandSoundsSoundCard, &chooseSound<1>, nullptr, &soundChecked<1>},
    MenuCommand{kCommandChessEngineConfiguration, &runEngineConfiguration, &engineConfigurationEnabled},
};

}  // namespace

void setPondering(bool on) {
  cc::changeEngineOptions([on](cc::EngineOptions& o) { o.ponder = on; });
  CMainWindow* frame = mainFrame();
  if (frame != nullptr) frame->settings().engine.ponder = cc::gameFlowView().ponderEnabled;
  if (on) {
    // Only the switch: a running permanent analysis goes on until it ends.
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.permanentAnalysis = false; });
    if (frame != nullptr) frame->settings().engine.permanentAnalysis = false;
  } else if (cc::searchView().state == cc::StatePonder) {
    cc::stopSearch(cc::StopNone);
  }
}

void givePonderingBack(bool remembered) {
  // Permanent analysis switched on meanwhile has switched pondering off.
  setPondering(remembered && !cc::gameFlowView().permanentAnalysis);
}

void setMoveSelection(CMainWindow& frame, bool dragAndDrop) {
  frame.settings().moveSelection = dragAndDrop ? 1 : 0;
  boardSelectionModeChanged(frame, dragAndDrop);
}

bool engineConfigurationEnabled(const CMainWindow& frame) {
  // Also under a search, which waits in its pump while the sheet is open: the
  // pages apply plain values at once and leave the tables the search stands
  // on to be rebuilt once it has unwound.
  return !frame.setupMode();
}

void runEngineConfiguration(CMainWindow& frame) {
  if (!engineConfigurationEnabled(frame)) return;
  CEnginePropertySheet sheet(&frame);
  if (sheet.ShowModal() != wxID_OK) return;
  // After the tables the pages asked for, so that what is stored is what is
  // in use.
  afterSearchUnwound([] {
    if (CMainWindow* shown = mainFrame()) shown->saveAllSettings();
  });
}

MenuCommandTable optionCommands() { return kRows; }

}  // namespace zm
