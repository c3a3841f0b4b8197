// The outside endgame library as the programs set it up: its files found at
// start, the library loaded and prepared, and the version it gives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace cc {

// Every endgame file registration forgotten: the start-up's scan follows.
void forgetEndgameFiles();
// A file the scan found; one whose name spells no material is ignored.
void registerEndgameFileNamed(std::string_view name);
// The library of `programFolder` (an absolute path) loaded, once a process;
// false when it or its entry cannot be found.
bool loadEndgameLibraryFrom(const std::filesystem::path& programFolder);
// The loaded library prepares itself; nothing happens without one.
void initialiseEndgameLibrary();
// The version the library gives, or kLibraryUnknown without one.
std::int32_t endgameLibraryVersion();

}  // namespace cc
