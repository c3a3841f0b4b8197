/*
 * Opens the optional shared library and keeps just its export's address, which doubles as the
 * loaded flag: loading returns early once it is set, and sending answers kLibraryUnknown while it
 * is null.
 */
#include "cc_engine/search/endgame_library.h"

#include "platform/shared_library.h"

namespace cc {

EndgameLibrary endgameLibrary;

int loadEndgameLibrary(const std::filesystem::path& programFolder) {
  if (endgameLibrary.dllForthEntry != nullptr) return 1;
  // A relative path would depend on the working folder, so it is refused before anything is
  // opened.
  if (programFolder.empty() || !programFolder.is_absolute()) return 0;
  void* library = zm::platform::openSharedLibrary(
      (programFolder / kEndgameLibraryFileName).lexically_normal());
  if (library == nullptr) return 0;
  endgameLibrary.dllForthEntry = reinterpret_cast<LibraryEntry>(
      zm::platform::findLibraryExport(library, kEndgameLibraryExport));
  return endgameLibrary.dllForthEntry != nullptr ? 1 : 0;
}

std::int32_t sendLibraryCommand(std::uint32_t command, std::uint32_t lastMove,
                                std::uint32_t redToMove, const LibraryPosition* position) {
  if (endgameLibrary.dllForthEntry == nullptr) return kLibraryUnknown;
  return endgameLibrary.dllForthEntry(command, lastMove, redToMove, position);
}

}  // namespace cc
