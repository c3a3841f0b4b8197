// What the thinking window shows, built from the engine's globals without a
// window: node count and speed, time used, the root move being searched, the
// opening, and the log of the iterations. Every move text is read on a copy
// of the game position, never on the position the search is working on, so
// the window may be refreshed from inside a search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cc_engine/engine_host.h"
#include "cc_engine/search/search_values.h"

namespace zm {

inline constexpr const char* kSearchLogHeader = "ply      nodes  score  pv\r\n";

// Nodes of the running or last search, wraps included.
std::uint64_t searchNodeTotal();

// Thousands of nodes: "95000" for 95 000 000.
std::string nodesFieldText(std::uint64_t total);

// Nodes per millisecond (thousands per second) while a search runs and at
// least a millisecond has passed; none otherwise, and the field keeps its text.
std::optional<std::string> speedFieldText(std::uint64_t total, std::uint32_t elapsedMs,
                                          cc::ProgramState state);

// Seconds used, and the budget beside them under the game clocks.
std::string timeFieldText(std::uint32_t elapsedMs, std::uint32_t timeControl, std::uint32_t budgetMs);

// The computer's own move has its own time field; pondering and analysis share
// the other one.
inline bool timeOfOwnMove(cc::ProgramState state) { return state == cc::StateComputerMove; }

// "(depth)  move (n/count)" of the root move being searched; empty while idle.
std::string currentMoveFieldText();

// A blank and the name of the opening in the current language; a lone blank
// for a number that names no opening.
std::string openingFieldText(std::uint32_t opening);

// Recognises the opening of the game position (as the side to move of the
// game, not of a running search, sees it) and keeps it in currentOpening when
// there is one.
void recogniseGameOpening();
// The thinking window with the opening of the game's position, which is kept
// as the current opening when there is one.
void refreshThinkWindowAndOpening();

// The log the search writes to: the upper one for the computer's own move and
// the analyses, the lower one for pondering (and for the idle program).
cc::ThinkingLog searchLogOf(cc::ProgramState state);

// The header and one line per iteration record, oldest first, each ended by
// CR LF. The lines of a ponder search that have a variation carry the
// predicted move. The moves are named on the position the search started
// from, so a line written again reads as it did.
std::string searchLogText();

}  // namespace zm
