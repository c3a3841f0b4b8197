// A window icon from the PNG icons built into the programs.
#pragma once

#include <wx/icon.h>

namespace zm {

inline constexpr int kProgramIcon = 31234;      // ZorvanMaster's windows
inline constexpr int kBookBuilderIcon = 128;    // Tomesmith's

// The icon of that number; an empty icon when the program has none.
wxIcon resourceIcon(int id);

}  // namespace zm
