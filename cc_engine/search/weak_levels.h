// The three weakest levels. There the engine does not deepen: after the
// shallow scoring of the root moves one of these picks a move with chance and
// a taste for short moves, so that the program plays below its strength but
// still takes a clear gain and never throws a game it is already losing.
#pragma once

#include <cstdint>

namespace cc {

// Each sets bestMove (kNoMoveChosen when no root move is legal) and
// lastSearchScore from the scored root list (rootMoves, rootMoveCount).
void chooseWeakMoveLevel0();
void chooseWeakMoveLevelMinus1();
void chooseWeakMoveLevelMinus2();

// For the think driver, after scoreRootMoves: levels 0, -1 and -2 run their
// choice; other levels change nothing. The driver deepens only from level 1.
void chooseWeakMove(std::int32_t level);

}  // namespace cc
