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

namespace zm {

namespace {

constexpr int kCommandCustomLevel = 110;
constexpr int kCommandInfinite = 40057;
constexpr std::int32_t kInfiniteLevel = 127;

struct LevelItem {
  int command;
  std::int32_t level;
};
constexpr LevelItem kLevels[] = {
    {40107, -2}, {40109, -1}, {40117, 0}, {40205, 1}, {40223, 2}, {40224, 3}, {40222, 4},
    {40208, 5},  {40220, 6},  {40028, 8}, {40029, 10}, {40030, 12}, {kCommandInfinite, kInfiniteLevel},
};

struct MoveTimeItem {
  int command;
  std::uint32_t milliseconds;
};
constexpr MoveTimeItem kMoveTimes[] = {
    {40031, 1000}, {40032, 2000}, {40033, 5000}, {40102, 10000}, {40034, 20000},
};

struct GameTimeItem {
  int command;
  std::uint32_t minutes;
};
constexpr GameTimeItem kGameTimes[] = {
    {40035, 2}, {40036, 5}, {40037, 10}, {40038, 20}, {40039, 30}, {40040, 60},
};

bool enabled(const CMainWindow&) { return levelCommandsEnabled(); }

template <std::size_t I>
void chooseLevel(CMainWindow& frame) {
  if (!levelCommandsEnabled()) return;
  cc::setFixedDepth(kLevels[I].level);
  if constexpr (kLevels[I].command == kCommandInfinite) {
    // No depth limit: both clocks start again from their base.
    cc::resetClock();
    refreshTarget(RefreshTarget::Clocks);
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
}

template <std::size_t I>
bool levelChecked(const CMainWindow&) {
  return cc::searchView().timeControlMode == cc::FixedDepth && cc::searchView().searchLevel == kLevels[I].level;
}

template <std::size_t I>
void chooseMoveTime(CMainWindow&) {
  if (!levelCommandsEnabled()) return;
  setTimePerMoveMode(kMoveTimes[I].milliseconds);
}

template <std::size_t I>
bool moveTimeChecked(const CMainWindow&) {
  return cc::searchView().timeControlMode == cc::TimePerMove && cc::searchView().msPerMove == kMoveTimes[I].milliseconds;
}

template <std::size_t I>
void chooseGameTime(CMainWindow& frame) {
  if (!levelCommandsEnabled()) return;
  frame.setGameTimeControl(kGameTimes[I].minutes, 0, 0);
}

template <std::size_t I>
bool gameTimeChecked(const CMainWindow&) {
  return cc::searchView().timeControlMode == cc::GameTime && cc::gameClockView().baseMinutes == kGameTimes[I].minutes &&
         cc::gameClockView().baseSeconds == 0;
}

void customLevel(CMainWindow& frame) {
  if (!levelCommandsEnabled()) return;
  CLevelPropertySheet sheet(&frame, currentTimingPageData(),
                            [](const TimingPageData& data) { applyLevelDialog(&data); });
  if (sheet.ShowModal() == wxID_OK) applyLevelDialog(&sheet.data());
}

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
  std::array<T, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
  return all;
}

constexpr auto kRows = joined(levelRows(std::make_index_sequence<std::size(kLevels)>()),
                              moveTimeRows(std::make_index_sequence<std::size(kMoveTimes)>()),
                              gameTimeRows(std::make_index_sequence<std::size(kGameTimes)>()),
                              std::array{MenuCommand{kCommandCustomLevel, &customLevel, &enabled}});

}  // namespace

bool levelCommandsEnabled() { return cc::searchView().state != cc::StateGameAnalysis; }

void setTimePerMoveMode(std::uint32_t milliseconds) { cc::setTimePerMove(milliseconds); }

void applyLevelDialog(const TimingPageData* data) {
  // The sheet refuses such values; a caller that did not ask it gets the same.
  if (data == nullptr || timingRangeFault(*data)) return;
  cc::EngineOptions options = cc::engineOptions();
  options.exactTime = data->exact != 0;
  cc::setEngineOptions(options);
  switch (data->mode) {
    case cc::TimePerMove:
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

MenuCommandTable levelCommands() { return kRows; }

}  // namespace zm
