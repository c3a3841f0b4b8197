// The walk over a folder for files named by a pattern: endgame files at
// start-up, game files for the database import.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace zm {

using FoundFile = std::function<void(const std::filesystem::path& file)>;

// Whether a file name matches a pattern of '*' (any run, also empty) and '?'
// (any one byte), letters compared without case, as the files of these
// folders often come from systems that ignore it. "*.*" matches every name,
// also one without a dot.
bool matchesFilePattern(std::string_view name, std::string_view pattern);

// Calls `found` with the full path of each regular file of `folder` whose
// name matches `pattern`, names sorted as bytes. With `recursive`, each
// subfolder whose name matches the pattern is walked in turn, at its place in
// the sorted order ("*.*" enters all of them). Symbolic links are neither
// followed nor reported, so a walk always ends. A folder that is missing,
// empty or unreadable gives nothing, as does an empty `found`.
void scanFolderForFiles(const std::filesystem::path& folder, std::string_view pattern,
                        bool recursive, const FoundFile& found);

}  // namespace zm
