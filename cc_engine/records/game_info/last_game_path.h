// The game file the user last read or wrote, which the program offers again;
// every new game forgets it.
#pragma once

#include <filesystem>

namespace cc {

extern std::filesystem::path lastGamePath;

}  // namespace cc
