// What the programs read of the game flow's options: which sides the computer
// plays, whether it ponders, analyses between moves and saves after each of
// its moves. They change through engine_options.h.
#pragma once

#include <cstdint>

namespace cc {

struct GameFlowView {
  const std::uint32_t& computerPlaysRed;
  const std::uint32_t& computerPlaysBlack;
  const std::uint32_t& ponderEnabled;
  const std::uint32_t& permanentAnalysis;
  const std::uint32_t& saveOnEachMove;
};

const GameFlowView& gameFlowView();

}  // namespace cc
