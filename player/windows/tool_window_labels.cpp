#include "player/windows/tool_window_labels.h"

#include "player/frame/tool_windows.h"

namespace zm {

// Each window gave the set its own relabelling when it entered it.
void relabelToolWindows(const ToolWindowSet& windows) { windows.relabel(); }

}  // namespace zm
