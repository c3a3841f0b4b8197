// The "Notation", "Board coordinates" and "Language" commands, the languages
// button and the pinyin option. None is ever disabled: each sets a value the
// search only shows, so they all work while a search runs.
#include "player/commands/notation_commands.h"

#include <array>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/records/notation/move_notation.h"
#include "platform/message_pump/message_pump.h"
#include "player/board/board_canvas.h"
#include "player/commands/appearance_commands.h"
#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/services/window_refresh.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/windows/think_window.h"

namespace zm {

void applyNotation(const ToolWindowSet& windows, cc::NotationType notation) {
  cc::changeEngineOptions([notation](cc::EngineOptions& o) { o.notationType = notation; });
  refreshTarget(RefreshTarget::MoveList);
  refreshTarget(RefreshTarget::Comments);
  if (CThinkWindow* thinking = windows.find<CThinkWindow>()) {
    thinking->markLogChanged();
    thinking->refresh();
  }
}

std::uint32_t nextLanguage(std::uint32_t language) {
  return language + 1 < kLanguageCount ? language + 1 : 0;
}

namespace {

template <cc::NotationType Notation>
void chooseNotation(CMainWindow& frame) {
  applyNotation(frame.toolWindows(), Notation);
  frame.Refresh();
}

template <cc::NotationType Notation>
bool notationChecked(const CMainWindow&) {
  return cc::gameView().notation == Notation;
}

template <int Command, cc::NotationType Notation>
constexpr MenuCommand notationRow() {
  return {Command, &chooseNotation<Notation>, nullptr, &notationChecked<Notation>};
}

// The board is drawn again with the style the frame now holds.
template <class Change>
void restyleBoard(CMainWindow& frame, Change change) {
  BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr) return;
  BoardStyle style = canvas->style();
  change(style);
  canvas->setStyle(style);
}

template <std::uint32_t Coordinate>
void chooseCoordinates(CMainWindow& frame) {
  frame.settings().boardCoordinate = Coordinate;
  // The Chinese labels take a band above the board.
  growFrameWith(frame, [&frame] {
    restyleBoard(frame, [](BoardStyle& style) { style.boardCoordinate = static_cast<int>(Coordinate); });
  });
  frame.Refresh();
  // The two numbered styles write moves with the labels the board now shows.
  if constexpr (Coordinate == cc::NotationCoord0 || Coordinate == cc::NotationCoord1)
    chooseNotation<static_cast<cc::NotationType>(Coordinate)>(frame);
}

template <std::uint32_t Coordinate>
bool coordinatesChecked(const CMainWindow& frame) {
  return frame.settings().boardCoordinate == Coordinate;
}

template <int Command, std::uint32_t Coordinate>
constexpr MenuCommand coordinateRow() {
  return {Command, &chooseCoordinates<Coordinate>, nullptr, &coordinatesChecked<Coordinate>};
}

// The language is already current: the menus, the titles, every open
// window and the board follow it, at once also while a search runs.
void showLanguage(CMainWindow& frame) {
  // The bar that sent the command is still in use until the handler returns.
  afterCurrentEvent(frame, [&frame] {
    frame.setTitleAndMenu();
    // Toolbars get no idle update while a search pumps the messages.
    frame.updateToolbars();
    if (BoardCanvas* canvas = frame.boardCanvas()) canvas->relayout();
  });
}

template <int Command>
void switchLanguage(CMainWindow& frame) {
  if (applyLanguageCommand(Command)) showLanguage(frame);
}

template <int Command>
bool languageChecked(const CMainWindow&) {
  return languageOfCommand(Command) == languageIndex();
}

template <int Command>
constexpr MenuCommand languageRow() {
  return {Command, &switchLanguage<Command>, nullptr, &languageChecked<Command>};
}

void cycleLanguage(CMainWindow& frame) {
  cc::setLanguage(nextLanguage(languageIndex()));
  showLanguage(frame);
}

void togglePinyin(CMainWindow& frame) {
  namesInPinyin = namesInPinyin == 0 ? 1 : 0;
  restyleBoard(frame, [](BoardStyle& style) { style.namesInPinyin = namesInPinyin != 0; });
  frame.Refresh();
}

bool pinyinChecked(const CMainWindow&) { return namesInPinyin != 0; }

constexpr std::array kRows = {
    notationRow<kCommandNotationCoordinate0, cc::NotationCoord0>(),
    notationRow<kCommandNotationCoordinate1, cc::NotationCoord1>(),
    notationRow<kCommandNotationWxf, cc::NotationWxf>(),
    notationRow<kCommandNotationAxf, cc::NotationAxf>(),
    notationRow<kCommandNotationCoordinateCxq, cc::NotationCxq>(),
    notationRow<kCommandNotationChineseEq, cc::NotationChineseEq>(),
    notationRow<kCommandNotationChinese, cc::NotationChinese>(),
    coordinateRow<kCommandBoardCoordinatesCoordinates0, 0>(),
    coordinateRow<kCommandBoardCoordinatesCoordinates1, 1>(),
    coordinateRow<kCommandBoardCoordinatesChinese, 2>(),
    coordinateRow<kCommandBoardCoordinatesNone, 3>(),
    coordinateRow<kCommandBoardCoordinatesCoordinatesCxq, 4>(),
    languageRow<kLanguages[0].languageCommand>(),
    languageRow<kLanguages[1].languageCommand>(),
    languageRow<kLanguages[2].languageCommand>(),
    languageRow<kLanguages[3].languageCommand>(),
    languageRow<kLanguages[4].languageCommand>(),
    languageRow<kLanguages[5].languageCommand>(),
    MenuCommand{kCommandNextLanguage, &cycleLanguage},
    MenuCommand{kCommandLanguageTranslateNamesFromChineseToPinyin, &togglePinyin, nullptr, &pinyinChecked},
};

}  // namespace

MenuCommandTable notationCommands() { return kRows; }

}  // namespace zm
