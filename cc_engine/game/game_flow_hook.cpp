#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"

namespace cc {

Move userMove = 0;
std::uint32_t permanentAnalysis = 0;
std::uint32_t saveOnEachMove = 0;
// The computer answers either side: "Play on the current position" may hand
// it red as well as black. Only the no-computer mode clears both.
std::uint32_t computerPlaysRed = 1;
std::uint32_t computerPlaysBlack = 1;

namespace {
GameFlow* flow = nullptr;
}

void installGameFlow(GameFlow* f) { flow = f; }
GameFlow* installedGameFlow() { return flow; }

}  // namespace cc
