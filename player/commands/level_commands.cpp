/*
 * Builds the rows of the level menu at compile time from three tables and applies what the user
 * picks to the engine's time control. A row's table index becomes a template argument, which gives
 * the row its own handler and its own tick test. No choice is stored here: the tick tests read the
 * engine's views each time, so they also follow changes made elsewhere. The custom sheet goes
 * through applyLevelDialog, which sets any of the four modes from one set of values.
 */
#include "player/commands/level_commands.h"

#include <array>

#include "cc_engine/game/game_clock_view.h"
#include "cc_engine/game/game_clock_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/time_controls.h"
#include "player/commands/command_table.h"
#include "player/frame/engine_settings.h"
#include "player/main_window.h"
#include "player/services/window_refresh.h"
#include "player/sheets/level_sheet.h"
#include "player/text/command_ids.h"

namespace zm {

namespace {

constexpr std::int32_t kInfiniteLevel = 127;

struct LevelItem {
  int command;
  std::int32_t level;
};
constexpr LevelItem kLevels[] = {
    {kCommandLevelFirstSteps1, -2}, {kCommandLevelFirstSteps2, -1}, {kCommandLevelFirstSteps3, 0},
    {kCommandLevelBeginnerElo1350, 1}, {kCommandLevelBeginnerElo1400, 2}, {kCommandLevelBeginnerElo1450, 3},
    {kCommandLevelBeginnerElo1500, 4}, {kCommandLevelBeginnerElo1550, 5}, {kCommandLevelBeginnerElo1600, 6},
    {kCommandLevelMiddlePlayer, 8}, {kCommandLevelConfirmedPlayer, 10}, {kCommandLevelAdvancedPlayer, 12},
    {kCommandLevelInfinite, kInfiniteLevel},
};

struct MoveTimeItem {
  int command;
  std::uint32_t milliseconds;
};
constexpr MoveTimeItem kMoveTimes[] = {
    {kCommandLevel1SecondMove, 1000}, {kCommandLevel2SecondsMove, 2000}, {kCommandLevel5SecondsMove, 5000},
    {kCommandLevel10SecondsMove, 10000}, {kCommandLevel20SecondsMove, 20000},
};

struct GameTimeItem {
  int command;
  std::uint32_t minutes;
};
constexpr GameTimeItem kGameTimes[] = {
    {kCommandLevel2MinGame, 2}, {kCommandLevel5MinGame, 5}, {kCommandLevel10MinGame, 10},
    {kCommandLevel20MinGame, 20}, {kCommandLevel30MinGame, 30}, {kCommandLevel1HourGame, 60},
};

// Gives levelCommandsEnabled the signature a menu row needs; the answer does not depend on the
// frame.
bool enabled(const CMainWindow&) { return levelCommandsEnabled(); }

template <std::size_t I>
void chooseLevel(CMainWindow& frame) {
  // Tested again in the handler, so a command that arrives while the item should be disabled
  // changes nothing.
  if (!levelCommandsEnabled()) return;
  cc::setFixedDepth(kLevels[I].level);
  // Decided at compile time: only the handler of the infinite level contains the clock reset.
  if constexpr (kLevels[I].command == kCommandLevelInfinite) {
    // No depth limit: both clocks start again from their base.
    cc::resetClock();
    refreshTarget(RefreshTarget::Clocks);
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
}

template <std::size_t I>
bool levelChecked(const CMainWindow&) {
  // The mode is tested too, so a matching level number ticks nothing while another kind of time
  // control is in force. A level without an item, such as 7, leaves all of them unticked.
  return cc::searchView().timeControlMode == cc::FixedDepth && cc::searchView().searchLevel == kLevels[I].level;
}

template <std::size_t I>
void chooseMoveTime(CMainWindow&) {
  if (!levelCommandsEnabled()) return;
  setTimePerMoveMode(kMoveTimes[I].milliseconds);
}

template <std::size_t I>
bool moveTimeChecked(const CMainWindow&) {
  // Compares the value and not its origin: 5000 ms ticks the five-second item whether it came from
  // the menu or from the sheet.
  return cc::searchView().timeControlMode == cc::TimePerMove && cc::searchView().msPerMove == kMoveTimes[I].milliseconds;
}

template <std::size_t I>
void chooseGameTime(CMainWindow& frame) {
  if (!levelCommandsEnabled()) return;
  frame.setGameTimeControl(kGameTimes[I].minutes, 0, 0);
}

template <std::size_t I>
bool gameTimeChecked(const CMainWindow&) {
  // The seconds must be zero, or a base of 5 minutes 30 seconds would tick the five-minute item.
  return cc::searchView().timeControlMode == cc::GameTime && cc::gameClockView().baseMinutes == kGameTimes[I].minutes &&
         cc::gameClockView().baseSeconds == 0;
}

void customLevel(CMainWindow& frame) {
  if (!levelCommandsEnabled()) return;
  // The sheet opens with the time control now in force. The callback lets it apply values while
  // still open, through the same function as OK below.
  CLevelPropertySheet sheet(&frame, currentTimingPageData(),
                            [](const TimingPageData& data) { applyLevelDialog(&data); });
  // Leaving the sheet any other way applies nothing more, but does not take back what the callback
  // already applied.
  if (sheet.ShowModal() == wxID_OK) applyLevelDialog(&sheet.data());
}

// The pack expands to one row per index, so a new entry in kLevels gets its row and handlers
// without a change here.
template <std::size_t... I>
constexpr auto levelRows(std::index_sequence<I...>) {
  return std::array{MenuCommand{kLevels[I].command, &chooseLevel<I>, &enabled, &levelChecked<I>}...};
}
template <std::size_t... I>
constexpr auto moveTimeRows(std::index_sequence<I...>) {
  return std::array{MenuCommand{kMoveTimes[I].command, &chooseMoveTime<I>, &enabled, &moveTimeChecked<I>}...};
}
template <std::size_t... I>
constexpr auto gameTimeRows(std::index_sequence<I...>) {
  return std::array{MenuCommand{kGameTimes[I].command, &chooseGameTime<I>, &enabled, &gameTimeChecked<I>}...};
}

template <typename T, std::size_t... N>
constexpr auto joined(const std::array<T, N>&... parts) {
  // The size is the sum of the parts, here 13 + 5 + 6 + 1 = 25. The array is value-initialised
  // first, so T needs a default constructor usable at compile time.
  std::array<T, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
  return all;
}

// The custom row has no tick test, unlike the others.
constexpr auto kRows = joined(levelRows(std::make_index_sequence<std::size(kLevels)>()),
                              moveTimeRows(std::make_index_sequence<std::size(kMoveTimes)>()),
                              gameTimeRows(std::make_index_sequence<std::size(kGameTimes)>()),
                              std::array{MenuCommand{kCommandLevelCustom, &customLevel, &enabled}});

}  // namespace

bool levelCommandsEnabled() { return cc::searchView().state != cc::StateGameAnalysis; }

void setTimePerMoveMode(std::uint32_t milliseconds) { cc::setTimePerMove(milliseconds); }

void applyLevelDialog(const TimingPageData* data) {
  // The sheet refuses such values; a caller that did not ask it gets the same.
  if (data == nullptr || timingRangeFault(*data)) return;
  // Changes one switch in a copy of the options and writes the whole set back, so the other
  // options keep their values. This comes before the switch on the mode and so holds for each
  // mode.
  cc::EngineOptions options = cc::engineOptions();
  options.exactTime = data->exact != 0;
  cc::setEngineOptions(options);
  switch (data->mode) {
    case cc::TimePerMove:
      // The sheet counts in seconds and the engine in milliseconds: 5 becomes 5000. The cast comes
      // first, so the product is computed unsigned.
      setTimePerMoveMode(static_cast<std::uint32_t>(data->secondsPerMove) * 1000);
      break;
    case cc::FixedDepth:
      cc::setFixedDepth(data->fixedDepth);
      break;
    case cc::GameTime:
      applyGameTimeControl(static_cast<std::uint32_t>(data->gameMinutes),
                           static_cast<std::uint32_t>(data->gameSeconds),
                           static_cast<std::uint32_t>(data->incrementSeconds));
      refreshTarget(RefreshTarget::Clocks);
      break;
    case cc::MovesPerPeriod: {
      // Starts with nine zeros, so periods the sheet does not fill stay zero. The loop runs to the
      // sheet's own size, which must therefore not exceed nine.
      std::array<std::uint32_t, 9> periods{};
      for (std::size_t i = 0; i < data->periods.size(); ++i)
        periods[i] = static_cast<std::uint32_t>(data->periods[i]);
      cc::setPeriods(periods);
      refreshTarget(RefreshTarget::Clocks);
      break;
    }
    default:
      break;
  }
}

// The rows have static storage, so they outlive any table that refers to them.
MenuCommandTable levelCommands() { return kRows; }

}  // namespace zm
