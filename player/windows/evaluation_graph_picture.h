// The evaluation graph drawn into a bitmap: the board's picture, the left
// panel washed lighter with its texts, the zero line, the cursor at the shown
// position, red's and black's curves with dots on the moves marked "??" or
// "?", and a bevelled border.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <wx/bitmap.h>

#include "cc_engine/position/ply_record.h"
#include "player/windows/evaluation_graph_layout.h"

namespace zm {

struct GraphGame {
  std::span<const cc::PlyRecord> plies;  // the game's, from its first
  std::vector<std::uint8_t> marks;       // the mark of each ply's move
  int shownPly = 0;
  std::uint32_t startSide = 0;
};

// The game in progress with the marks of its moves.
GraphGame currentGraphGame();

inline constexpr int kBlunderDotRadius = 6;
inline constexpr int kMistakeDotRadius = 4;

// Pens and brushes of the graph.
inline const wxColour kGraphAxisColour(40, 40, 40);
inline const wxColour kGraphRedColour(240, 50, 50);
inline const wxColour kGraphBlueColour(40, 40, 240);

// Draws the graph of `game` on an area of the given size (each at least 1).
wxBitmap drawEvaluationGraph(const GraphGame& game, std::uint32_t boardType, GraphArea area);

}  // namespace zm
