#include "player/frame/tool_windows.h"

#include <utility>

#include <wx/toplevel.h>

namespace zm {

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

void ToolWindowSet::enter(ToolWindow kind, wxTopLevelWindow* window, std::function<void()> disconnect,
                          std::function<void()> relabel) {
  // Where the kind's place was last stored outlives its window.
  Slot& slot = slots_[slotOf(kind)];
  slot = Slot{window, std::move(disconnect), std::move(relabel), false, false, slot.keptClearWhenStored};
}

void ToolWindowSet::relabel() const {
  for (const Slot& slot : slots_) {
    if (slot.window != nullptr && slot.relabel) slot.relabel();
  }
}

const ToolWindowSet::FrameView* frameViewOf(const ToolWindowSet::Handle& windows) {
  return windows != nullptr && *windows != nullptr ? &(*windows)->frameView() : nullptr;
}

std::uint32_t frameBoardType(const ToolWindowSet::Handle& windows) {
  const ToolWindowSet::FrameView* view = frameViewOf(windows);
  return view != nullptr && view->boardType ? view->boardType() : 0;
}

void ToolWindowSet::leave(ToolWindow kind, const wxTopLevelWindow* window) {
  Slot& slot = slots_[slotOf(kind)];
  if (slot.window != window || window == nullptr) return;
  slot.window = nullptr;
  slot.relabel = nullptr;
  slot.putAside = false;
  slot.forTheBoard = false;
  if (slot.disconnect) std::exchange(slot.disconnect, {})();
}

}  // namespace zm
