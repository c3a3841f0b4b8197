// The folders that hold the outside library's endgame files are listed, one a
// line, in a small text file; each is walked for "*.endgame" files, which are
// registered by their material.
#pragma once

#include <cstdint>
#include <filesystem>

namespace zm {

inline constexpr const char* kEndgameFolderList = "Endgamedir.txt";
// Longest line of the list that names a folder; longer lines are cut.
inline constexpr std::size_t kEndgameListLineLimit = 399;

// Walks every folder the list names (with their subfolders) and registers
// the files found, logging each folder's start, end and count, and last the
// total. A list that cannot be opened gives only the total.
std::uint32_t scanEndgameFolders(const std::filesystem::path& listFile);

// Start-up: loads the outside library from `programFolder`; with it, starts
// it and scans the folders of `listFile`; without it, logs that it is missing.
void startEndgameLibrary(const std::filesystem::path& programFolder,
                         const std::filesystem::path& listFile);

}  // namespace zm
