// A window's position kept as one text value of "Windows placement", in the
// ten-number form "flags,show,minX,minY,maxX,maxY,left,top,right,bottom".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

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
// `adjust`, when given, turns the stored outer rectangle into the one to use.
bool loadWindowPlacement(CProfileStore& store, const char* windowName, wxTopLevelWindow* window,
                         const std::function<wxRect(const wxRect&)>& adjust = {},
                         const std::function<void()>& onceFramed = {});
// The same for a window whose contents decide its size: only the stored
// position is applied.
// `adjust`, when given, turns the stored position into the one to use and
// `onceFramed` runs once the window manager has framed and placed the window.
bool loadWindowPosition(CProfileStore& store, const char* windowName, wxTopLevelWindow* window,
                        const std::function<wxPoint(wxPoint)>& adjust = {},
                        const std::function<void()>& onceFramed = {});
// Flags 2 for a maximised window, else 0; a maximised or minimised window
// placed through showWindowAt is stored with the rectangle it comes back to,
// and one already hidden on its way out as it last stood on the screen.
// `adjust`, when given, turns the rectangle to store into the one stored.
bool saveWindowPlacement(CProfileStore& store, const char* windowName, const wxTopLevelWindow* window,
                         const std::function<wxRect(const wxRect&)>& adjust = {});

// Whether a window manager runs on the window's display. One places a newly
// mapped window by its own rules and may ignore the position asked for before.
bool windowManagerRunning();

// Moves the window's outer top-left corner to `position` (and gives it the
// outer size, when there is one) and shows it; from then on its normal
// rectangle is kept for saveWindowPlacement. Under a window manager both
// are asked again once the manager has mapped and placed the window (its
// first move), as it may have put it elsewhere and its frame was unknown.
// `onceFramed` runs after that (at once without a manager, or for a window
// already shown): the window's frame is known then.
void showWindowAt(wxTopLevelWindow* window, wxPoint position, std::optional<wxSize> outerSize = std::nullopt,
                  std::function<void()> onceFramed = {});
// True from there until the X server shows the window in the manager's
// frame, its place and size asked again.
bool awaitingWindowManager(const wxTopLevelWindow* window);

// For a window whose contents decide its size: fits it again once `content`
// is first painted. Under a window manager the frame's borders are known only
// after mapping, and a size fitted before can leave the client area short.
void fitAgainWhenPainted(wxTopLevelWindow* window, wxWindow* content);

}  // namespace zm
