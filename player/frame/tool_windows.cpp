#include "player/frame/tool_windows.h"

namespace zm {

namespace {

std::array<wxTopLevelWindow*, kToolWindowCount> openWindows{};

std::size_t slotOf(ToolWindow window) { return static_cast<std::size_t>(window); }

}  // namespace

const ToolWindowNames& toolWindowNames(ToolWindow window) { return kToolWindowNames[slotOf(window)]; }

wxTopLevelWindow*& openToolWindow(ToolWindow window) { return openWindows[slotOf(window)]; }

bool isToolWindowOpen(ToolWindow window) { return openToolWindow(window) != nullptr; }

}  // namespace zm
