#include "player/frame/tool_windows.h"

#include <utility>

#include <wx/toplevel.h>

namespace zm {

const ToolWindowNames& toolWindowNames(ToolWindow window) {
  return kToolWindowNames[static_cast<std::size_t>(window)];
}

ToolWindowSet::~ToolWindowSet() {
  // The windows' handlers may run after this (a closed window is freed by the
  // toolkit later): they find the set gone and leave it alone.
  *handle_ = nullptr;
  for (Slot& slot : slots_) {
    if (slot.window == nullptr) continue;
    wxTopLevelWindow* window = std::exchange(slot.window, nullptr);
    if (slot.disconnect) slot.disconnect();
    window->Destroy();
  }
}

void ToolWindowSet::enter(ToolWindow kind, wxTopLevelWindow* window, std::function<void()> disconnect) {
  slots_[slotOf(kind)] = Slot{window, std::move(disconnect)};
}

void ToolWindowSet::leave(ToolWindow kind, const wxTopLevelWindow* window) {
  Slot& slot = slots_[slotOf(kind)];
  if (slot.window != window || window == nullptr) return;
  slot.window = nullptr;
  if (slot.disconnect) std::exchange(slot.disconnect, {})();
}

}  // namespace zm
