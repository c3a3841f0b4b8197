#include "player/windows/evaluation_graph_layout.h"

#include <algorithm>
#include <cstdio>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/search_view.h"

namespace zm {

namespace {

// Starting points of the search for the highest and lowest score.
constexpr std::int32_t kNoMax = -3200000;
constexpr std::int32_t kNoMin = 3200000;

std::string scoreText(const char* format, std::int32_t score) {
  char text[32];
  std::snprintf(text, sizeof text, format, limitGraphScore(score) * 0.01);
  return text;
}

// Plies counted in pairs from the game's first, whichever side made it.
int movesUpTo(int plies) { return (plies + 1) / 2; }

}  // namespace

int limitGraphScore(std::int32_t score) { return std::clamp(score, -kGraphScoreLimit, kGraphScoreLimit); }

GraphScale graphScale(std::span<const cc::PlyRecord> game) {
  std::int32_t max = kNoMax, min = kNoMin;
  for (const cc::PlyRecord& ply : game) {
    max = std::max(max, ply.score);
    min = std::min(min, ply.score);
  }
  if (game.empty()) {
    max = 500;
    min = 0;
  }
  GraphScale s;
  s.max = std::clamp(max, 500, kGraphScoreLimit);
  s.min = std::clamp(min, -kGraphScoreLimit, -500);
  s.top = s.max / 100;
  s.bottom = s.min / 100;
  s.span = std::max(s.top - s.bottom + 1, 3);
  return s;
}

int graphZeroY(const GraphArea& area, const GraphScale& scale) {
  const int h = area.plotHeight();
  return (h / 2 + scale.top * h) / scale.span + 20;
}

int graphPlyX(const GraphArea& area, int ply, int length) {
  return kGraphPanelWidth + (area.width - kGraphPanelWidth) * ply / std::max(length, 1);
}

int graphScoreY(const GraphArea& area, const GraphScale& scale, std::int32_t score) {
  const int h = area.plotHeight();
  const int offset = ((limitGraphScore(score) * 10 / 100) * h) / 10;
  return (h / 2 - offset) / scale.span + (scale.top * h) / scale.span + 20;
}

std::optional<int> graphCursorX(const GraphArea& area, int shownPly, int length) {
  if (shownPly <= 0 || shownPly > length) return std::nullopt;
  return graphPlyX(area, shownPly, length);
}

int graphPlyAtX(const GraphArea& area, int x, int length) {
  // A window no wider than the panel has no curves to click on.
  if (area.width <= kGraphPanelWidth || length <= 0) return 0;
  const long long ply =
      static_cast<long long>(x - kGraphPanelWidth) * length / (area.width - kGraphPanelWidth);
  return static_cast<int>(std::clamp<long long>(ply, 0, length));
}

GraphPanelTexts graphPanelTexts(std::span<const cc::PlyRecord> game, int shownPly, std::uint32_t startSide,
                                const GraphScale& scale) {
  const int length = static_cast<int>(game.size());
  const auto scoreOf = [&game, length](int ply) {
    return ply >= 0 && ply < length ? game[static_cast<std::size_t>(ply)].score : 0;
  };
  GraphPanelTexts t;
  if (shownPly > 0 && shownPly <= length) {
    // At the game's end the move before the last one stands in for the next.
    const int next = shownPly > 1 && shownPly == length ? shownPly - 2 : shownPly;
    const bool redNext = isRedPly(shownPly, startSide);
    t.red = scoreText("Red = %5.2f", scoreOf(redNext ? next : shownPly - 1));
    t.blue = scoreText("Blue = %5.2f", scoreOf(redNext ? shownPly - 1 : next));
  } else {
    t.red = "Red  = 0.00";
    t.blue = "Blue = 0.00";
  }
  char move[48];
  std::snprintf(move, sizeof move, "Move = %d/%d", movesUpTo(shownPly), movesUpTo(length));
  t.move = move;
  t.max = scoreText("Max  = %5.2f", scale.max);
  t.min = scoreText("Min  = %5.2f", scale.min);
  return t;
}

GraphJump jumpGameToGraphX(const GraphArea& area, int x, bool setupMode, bool& stopRequested) {
  // A game analysis walks the game itself; a click would only cut it short.
  if (setupMode || cc::searchView().state == cc::StateGameAnalysis) return GraphJump::Nothing;
  if (cc::searchView().state != cc::StateIdle) {
    // One stop per press: a drag must not raise it again on every move of
    // the mouse. A stop a command asked for first keeps its reason.
    if (stopRequested) return GraphJump::Nothing;
    stopRequested = true;
    cc::stopSearch();
    return GraphJump::StopRequested;
  }
  const int target = graphPlyAtX(area, x, std::clamp(cc::gameView().length, 0, cc::kGamePlies));
  cc::walkGameTo(target);
  return GraphJump::Moved;
}

}  // namespace zm
