#include "cc_engine/game/game_flow_view.h"

#include "cc_engine/game/game_flow_options.h"

namespace cc {

namespace {

constinit const GameFlowView view{
    .computerPlaysRed = gameFlowOptions.computerPlaysRed,
    .computerPlaysBlack = gameFlowOptions.computerPlaysBlack,
    .ponderEnabled = gameFlowOptions.ponderEnabled,
    .permanentAnalysis = gameFlowOptions.permanentAnalysis,
    .saveOnEachMove = gameFlowOptions.saveOnEachMove,
};

}  // namespace

const GameFlowView& gameFlowView() { return view; }

}  // namespace cc
