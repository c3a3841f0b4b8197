/*
 * Defines counters that the steps of a build share and its summary prints.
 */
#include "book_builder/build_counters.h"

namespace bb {

std::int32_t nbFilesTotal = 0;
std::int32_t nbFilesDone = 0;
std::int32_t nbGamesAlreadyLoaded = 0;
std::int32_t nbBadGames = 0;
std::int32_t nbPositionsWritten = 0;

}  // namespace bb
