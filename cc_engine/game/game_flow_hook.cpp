/*
 * Holds the installed flow pointer, null until installGameFlow sets it, and the flow's shared
 * state.
 */
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"

namespace cc {

Move userMove = 0;
GameFlowOptions gameFlowOptions;

namespace {
GameFlow* flow = nullptr;
}

void installGameFlow(GameFlow* f) { flow = f; }
GameFlow* installedGameFlow() { return flow; }

}  // namespace cc
