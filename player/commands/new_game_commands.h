// The new game command. While the engine is busy it asks the search to stop,
// and the step after the search starts the game.
#pragma once

#include <cstdint>
#include <optional>

namespace zm {

class CMainWindow;

// Asks "New Game ?"; on Yes starts one (at once when idle, else through the
// search). The frame's first game and the handicap commands call it too: a
// `handicap` becomes the handicap of every new game from this one on, but
// only once this one is sure to start. True when it started or the search
// was asked to start it.
bool startNewGame(CMainWindow& frame, std::optional<std::uint32_t> handicap = std::nullopt);
// The new game itself, when the engine is idle: nothing is asked.
void beginNewGame(CMainWindow& frame);

}  // namespace zm
