// A move road that writes down each step it is asked for and plays the
// moves on the real engine board, without windows or searches.
#pragma once

#include <string>
#include <vector>

#include "player/input/move_road.h"

namespace zm::test {

class RecordingRoad : public MoveRoad {
 public:
  bool checkMove(cc::Move move) override;
  bool playMove(cc::Move move) override;
  void playSound(cc::Sound sound) override;
  void repaint() override { calls.push_back("repaint"); }
  void showHeld(std::optional<HeldPiece> held) override;
  void refreshMoveWindows() override { calls.push_back("move windows"); }
  void recogniseOpening() override { calls.push_back("opening"); }
  void switchClock(std::uint32_t side) override { calls.push_back("clock " + std::to_string(side)); }
  void clearThinkingOutput() override { calls.push_back("clear output"); }
  void autosave() override { calls.push_back("autosave"); }
  void startComputerMove() override { calls.push_back("think(1,0)"); }
  void ponderHit() override;

  std::vector<std::string> calls;
  std::optional<HeldPiece> held;
};

// A fresh engine game at the start position: red to move, no stored moves,
// the computer answering black, idle with no stop pending.
void startFreshGame();

}  // namespace zm::test
