#include "player/services/computer_move.h"

#include <utility>

#include "cc_engine/game/think.h"

namespace zm {

namespace {

std::function<void()>& arrowsForgetter() {
  static std::function<void()> forget;
  return forget;
}

}  // namespace

void setArrowsForgetter(std::function<void()> forget) { arrowsForgetter() = std::move(forget); }

void startComputerMove(cc::ThinkMode mode, cc::Move excluded) {
  // A copy: forgetting may end in a repaint that runs anything.
  if (const std::function<void()> forget = arrowsForgetter()) forget();
  cc::think(mode, excluded);
}

}  // namespace zm
