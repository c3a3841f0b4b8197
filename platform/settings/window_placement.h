// A window's position kept as one text value of "Windows placement", in the
// ten-number form "flags,show,minX,minY,maxX,maxY,left,top,right,bottom".
#pragma once

#include <optional>
#include <string>
#include <string_view>

class wxTopLevelWindow;

namespace zm {

class CProfileStore;

inline constexpr const char* kPlacementSection = "Windows placement";

struct WindowPlacement {
  unsigned flags = 0;  // 2: the window was maximised
  unsigned showCommand = 1;
  int minX = -1, minY = -1, maxX = -1, maxY = -1;
  int left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr unsigned kPlacementRestoreToMaximised = 2;
inline constexpr unsigned kShowNormal = 1;
inline constexpr unsigned kShowMinimised = 2;
inline constexpr unsigned kShowMaximised = 3;

// Exactly ten integers joined by commas, nothing else; the normal rectangle
// must have a positive size no larger than any screen. Otherwise none.
std::optional<WindowPlacement> parsePlacement(std::string_view text);
std::string formatPlacement(const WindowPlacement& placement);

// Sets the window's rectangle from the stored text and shows it normally (a
// window never comes back maximised or minimised). False, with the window
// untouched, for a missing window, a missing or empty value, or a bad text.
bool loadWindowPlacement(CProfileStore& store, const char* windowName, wxTopLevelWindow* window);
bool saveWindowPlacement(CProfileStore& store, const char* windowName, const wxTopLevelWindow* window);

}  // namespace zm
