// The outside endgame library: an optional shared object in the program's own
// folder with one export that answers, for endgame positions it knows, who
// wins, in how many plies and with which move. Without it the engine searches
// on its own; that is the normal case.
#pragma once

#include <cstdint>
#include <filesystem>

namespace cc {

struct LibraryPosition;

// The one export. The three numbers are the command, the last move in the
// library's numbering and 1 when red is to move; the position is read only,
// and null for the commands that need none.
using LibraryEntry = std::int32_t (*)(std::uint32_t command, std::uint32_t lastMove,
                                      std::uint32_t redToMove, const LibraryPosition* position);

inline constexpr const char* kEndgameLibraryFileName = "qubrix.so";
inline constexpr const char* kEndgameLibraryExport = "DLLForthEntry";

// Commands of the export.
enum LibraryCommand : std::uint32_t {
  LibraryProbe = 101,      // below the root: the coded verdict
  LibraryInitialise = 103,  // once after loading; the answer is ignored
  LibraryBestMove = 104,    // at the root, after LibraryRootProbe: the move
  LibraryVersion = 105,
  LibraryRootProbe = 106,  // at the root, with the game's last move
};

// The answer for a position the library does not hold (and for a move it
// does not give).
constexpr std::int32_t kLibraryUnknown = -1;

// The library's settings ("UseEG", "EGDepth"), handed over by the program,
// and the export's address: null while the library or its export is
// missing, and then nothing is ever sent.
struct EndgameLibrary {
  std::uint32_t useEndgameLibrary = 1;
  std::int32_t endgameLibraryDepth = 20;  // plies from the root that may ask
  LibraryEntry dllForthEntry = nullptr;
};
extern EndgameLibrary endgameLibrary;

// Loads kEndgameLibraryFileName from `programFolder`, which must be an
// absolute path, and looks up the export. 1 when dllForthEntry is set
// (already, or now), 0 when the library or its export cannot be found. A
// library once loaded stays loaded.
int loadEndgameLibrary(const std::filesystem::path& programFolder);

// Sends one command; kLibraryUnknown when no library is loaded.
std::int32_t sendLibraryCommand(std::uint32_t command, std::uint32_t lastMove,
                                std::uint32_t redToMove, const LibraryPosition* position);

}  // namespace cc
