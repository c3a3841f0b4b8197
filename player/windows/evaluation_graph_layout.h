// The evaluation graph without a window: the scale of the scores stored with
// the game's moves, where each move's point lies, the left panel's texts and
// the move under a click. Red's moves and black's each make one curve, every
// score seen from the side that made the move.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include "cc_engine/position/ply_record.h"


namespace zm {

// Left of this x the panel shows the texts; the curves start here.
inline constexpr int kGraphPanelWidth = 100;
// Scores beyond a mate's are shown at this many centipawns.
inline constexpr int kGraphScoreLimit = 5000;

int limitGraphScore(std::int32_t score);

// Whether ply k of a game that `startSide` began is red's.
constexpr bool isRedPly(int ply, std::uint32_t startSide) {
  return ((ply + static_cast<int>(startSide & 1)) & 1) == 0;
}

// The range the graph shows, in centipawns: the game's highest and lowest
// scores, at least +-500 and at most +-5000 (500 and -500 for an empty
// game); and the same in whole pawns, with the number of pawn rows.
struct GraphScale {
  int max = 500;
  int min = -500;
  int top = 5;
  int bottom = -5;
  int span = 11;
};
GraphScale graphScale(std::span<const cc::PlyRecord> game);

// Positions on a client area of `width` x `height` pixels; 20 pixels above
// and below are kept free of curve points.
struct GraphArea {
  int width = 100;
  int height = 100;
  int plotHeight() const { return height - 40; }
};

// The y of the zero line.
int graphZeroY(const GraphArea& area, const GraphScale& scale);
// The x of ply `ply` in a game of `length` plies (at least 1).
int graphPlyX(const GraphArea& area, int ply, int length);
// The y of a move's score.
int graphScoreY(const GraphArea& area, const GraphScale& scale, std::int32_t score);
// The cursor's x at the shown ply; none at the start or past the game.
std::optional<int> graphCursorX(const GraphArea& area, int shownPly, int length);

// The ply the game goes to for a click at `x`: none left of the curves,
// all of them at the right edge, and never outside the game.
int graphPlyAtX(const GraphArea& area, int x, int length);

struct GraphPanelTexts {
  std::string red;   // "Red = %5.2f"
  std::string blue;  // "Blue = %5.2f"
  std::string move;  // "Move = %d/%d"
  std::string max;   // "Max  = %5.2f"
  std::string min;   // "Min  = %5.2f"
};
// The panel's texts: the scores of the moves around the shown position (0.00
// for a move past the game's end), the shown position's and the game's
// length in pairs of plies from the first (a game black began counts its
// first move with red's next), and the scale's ends.
GraphPanelTexts graphPanelTexts(std::span<const cc::PlyRecord> game, int shownPly, std::uint32_t startSide,
                                const GraphScale& scale);

// What a click or drag in the graph did.
enum class GraphJump { Nothing, StopRequested, Moved };

// Takes the game to the ply under `x` (takes every move back, then replays
// the stored ones up to it). Nothing in setup mode or while a game analysis
// runs; while another search runs, asks it once to stop and leaves the game
// alone: `stopRequested` tells whether this press or drag already asked.
GraphJump jumpGameToGraphX(const GraphArea& area, int x, bool setupMode, bool& stopRequested);

}  // namespace zm
