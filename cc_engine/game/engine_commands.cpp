#include "cc_engine/game/engine_commands.h"

#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"

namespace cc {

void stopSearch() { abortFlag = 1; }

void clearStop() { abortFlag = 0; }

void resetSearchPly() { searchPly = 0; }

}  // namespace cc
