#include "player/windows/thinking_text.h"

#include <algorithm>
#include <cstdio>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/records/game_walk/openings.h"
#include "cc_engine/records/notation/line_text.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/search_line_text.h"
#include "player/services/window_refresh.h"

namespace zm {

namespace {

// Longest line of the log: the record's own text and a full variation of
// Chinese move texts.
constexpr std::size_t kLogLineSize = cc::kSearchLineTextSize + 2 * cc::kMoveTextSize * (cc::kIterationLineLength + 2);

// The move as the current-move field and the ponder mark show it, named from
// the game position: after the ponder move for a root move of the ponder
// search, before it for the ponder move itself.
std::string fieldMoveText(cc::Move move, int afterPonderMove) {
  char text[2 * cc::kMoveTextSize];
  cc::gameMoveText(move, afterPonderMove, text);
  return text;
}

}  // namespace

std::uint64_t searchNodeTotal() {
  return static_cast<std::uint64_t>(cc::searchView().nodeWrapCount) * cc::kNodeWrap + cc::searchView().nodeCount;
}

std::string nodesFieldText(std::uint64_t total) { return std::to_string(total / 1000); }

std::optional<std::string> speedFieldText(std::uint64_t total, std::uint32_t elapsedMs,
                                          cc::ProgramState state) {
  if (state == cc::StateIdle || elapsedMs == 0) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(total) / elapsedMs);
  return text;
}

std::string timeFieldText(std::uint32_t elapsedMs, std::uint32_t timeControl, std::uint32_t budgetMs) {
  char text[64];
  const double seconds = elapsedMs * 0.001;
  if (timeControl == cc::GameTime || timeControl == cc::MovesPerPeriod)
    std::snprintf(text, sizeof text, "%8.2f / %8.2f", seconds, budgetMs * 0.001);
  else
    std::snprintf(text, sizeof text, "%8.2f", seconds);
  return text;
}

std::string currentMoveFieldText() {
  if (cc::searchView().state == cc::StateIdle) return {};
  const std::string move =
      fieldMoveText(cc::searchView().currentRootMove, cc::searchView().state == cc::StatePonder);
  char text[96];
  std::snprintf(text, sizeof text, "(%d)  %s (%u/%d)", cc::searchView().iterationDepth, move.c_str(),
                cc::searchView().currentRootIndex + 1, cc::searchView().rootMoveCount);
  return text;
}

std::string openingFieldText(std::uint32_t opening) {
  char name[128] = "";
  // Only the low half of the number is the opening's.
  if ((opening & 0xFFFF) < cc::kOpeningCount) cc::openingName(opening & 0xFFFF, name);
  return std::string(" ") + name;
}

void recogniseGameOpening() { cc::recogniseGameOpening(); }

cc::ThinkingLog searchLogOf(cc::ProgramState state) {
  return state == cc::StateComputerMove || state == cc::StateGameAnalysis ||
                 state == cc::StatePermanentAnalysis
             ? cc::ThinkingLog::Upper
             : cc::ThinkingLog::Lower;
}

std::string searchLogText() {
  std::string log = kSearchLogHeader;
  const int count = std::clamp(cc::searchView().iterationCount, 0, cc::kMaxIterationRecords);
  char line[kLogLineSize];
  for (int i = 0; i < count; ++i) {
    const cc::IterationRecord& record = cc::searchView().iterationLog[i];
    std::snprintf(line, sizeof line, "%s", cc::formatSearchLine(record));
    // Fail-low and end-of-iteration records have no variation.
    if (record.kind < cc::kLogFailLow) {
      const int length = std::clamp<int>(record.pvLength, 0, cc::kIterationLineLength);
      cc::logLineMovesText(length, record.pv, line);
    }
    log += line;
    log += "\r\n";
  }
  return log;
}

void refreshThinkWindowAndOpening() {
  if (!hasRefreshHandler(RefreshTarget::Thinking)) return;
  recogniseGameOpening();
  refreshTarget(RefreshTarget::Thinking);
}

}  // namespace zm
