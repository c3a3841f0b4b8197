#include "cc_engine/game/game_flow_view.h"

#include "cc_engine/game/game_flow_options.h"

namespace cc {

namespace {

constinit const GameFlowView view{
    .computerPlaysRed = computerPlaysRed,
    .computerPlaysBlack = computerPlaysBlack,
    .ponderEnabled = ponderEnabled,
    .permanentAnalysis = permanentAnalysis,
    .saveOnEachMove = saveOnEachMove,
};

}  // namespace

const GameFlowView& gameFlowView() { return view; }

}  // namespace cc
