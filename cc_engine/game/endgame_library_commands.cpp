/*
 * Passes the start-up's endgame library steps straight to the search code, turning the loader's
 * number into true or false and using one command entry both to prepare the library and to ask its
 * version.
 */
#include "cc_engine/game/endgame_library_commands.h"

#include "cc_engine/search/endgame_files.h"
#include "cc_engine/search/endgame_library.h"

namespace cc {

void forgetEndgameFiles() { clearEndgameFiles(); }

void registerEndgameFileNamed(std::string_view name) { registerEndgameFile(name); }

bool loadEndgameLibraryFrom(const std::filesystem::path& programFolder) {
  return loadEndgameLibrary(programFolder) != 0;
}

void initialiseEndgameLibrary() { sendLibraryCommand(LibraryInitialise, 0, 0, nullptr); }

std::int32_t endgameLibraryVersion() { return sendLibraryCommand(LibraryVersion, 0, 0, nullptr); }

}  // namespace cc
