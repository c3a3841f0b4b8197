// Setup mode of the main frame: a position composed over the game in
// progress, which keeps its moves, its ply and its length meanwhile (the
// move list and the move number still show it); the game given back whole
// when the setup is cancelled, or replaced by a new game from the composed
// position when it ends. The move input mode is drag and drop while
// composing and comes back afterwards.
//
// None of it may run under a search: the commands that call it are enabled
// only while the engine is idle.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "cc_engine/game/game_files.h"
#include "cc_engine/game/set_up.h"
#include "player/setup/setup_board.h"

namespace zm {

class SetupSession {
 public:
  bool active() const { return active_; }
  std::uint32_t savedMoveSelection() const { return savedMoveSelection_; }

  // Keeps the whole game (moves, comments, header, the ply it stands at) and
  // starts composing from the position shown. The composed position is no
  // part of the game's moves, so the transforms rewrite it alone.
  void begin(std::uint32_t& moveSelection);

  // Runs `read`, which reads the whole game (its moves walked from its
  // position), with the game's own position on the board while composing;
  // the composed position comes back afterwards. Outside setup mode it
  // just runs.
  void withGameOnBoard(const std::function<void()>& read) const;

  // A new game replaced the game in progress while composing: its position
  // on the board is the game's own. The game kept for a cancel stays.
  void gameReplaced();

  // Gives back the game that was kept and leaves setup mode.
  void cancel(std::uint32_t& moveSelection);

  // The side-to-move dialog was closed without OK: still composing.
  void keepComposing(std::uint32_t& moveSelection);

  // Ends the setup with `side` to move: a playable position becomes the first
  // position of a new game record (no moves, no comments, opening and clock
  // reset). Anything else leaves the board in setup mode, untouched.
  SetupVerdict finish(cc::Side side, std::uint32_t& moveSelection);

 private:
  bool active_ = false;
  std::uint32_t savedMoveSelection_ = 1;
  std::optional<cc::SetAsideGame> kept_;
  std::optional<cc::GamePositionAside> gamePosition_;
};

}  // namespace zm
