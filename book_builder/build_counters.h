// The counters of one build, reset when it starts and shown in its summary.
#pragma once

#include <cstdint>

#include "book_builder/game_keys.h"  // nbNewGames

namespace bb {

extern std::int32_t nbFilesTotal;          // files found in the eight folders
extern std::int32_t nbFilesDone;           // files handed to processGameFile
extern std::int32_t nbGamesAlreadyLoaded;  // final position seen before
extern std::int32_t nbBadGames;            // files that did not load
extern std::int32_t nbPositionsWritten;    // by the last saveBook

}  // namespace bb
