// The engine's own steps on the game record, kept from the programs: they
// start a game through a file, a FEN text or a set-up, which take these steps.
#pragma once

namespace cc {

// The game starts with the side to move of the working position.
void markGameStart();

}  // namespace cc
