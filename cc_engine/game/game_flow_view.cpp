/*
 * Exposes the live options read-only; later changes show through the reference.
 */
#include "cc_engine/game/game_flow_view.h"

#include "cc_engine/game/game_flow_options.h"

namespace cc {

const GameFlowOptions& gameFlowView() { return gameFlowOptions; }

}  // namespace cc
