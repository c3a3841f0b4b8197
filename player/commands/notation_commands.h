// How moves are written, which labels stand beside the board, the interface
// language and the players' names in pinyin: the values these commands set
// and the steps that show them again, callable without a menu.
#pragma once

#include <cstdint>

#include "cc_engine/records/notation/move_notation.h"
#include "player/frame/frame_settings.h"

namespace zm {

class CMainWindow;
class ToolWindowSet;

// Writes moves in `notation` from now on and rewrites what already shows
// moves: the move list, the comment window's move line and the thinking
// window's log.
void applyNotation(const ToolWindowSet& windows, cc::NotationType notation);

// The language after `language` in the languages button's round, French
// after traditional Chinese (and after an index that is no language).
std::uint32_t nextLanguage(std::uint32_t language);

}  // namespace zm
