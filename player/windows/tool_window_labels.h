// A language change reaches the open tool windows here.
#pragma once

namespace zm {

class ToolWindowSet;

// Retitles every open tool window, and relabels its fields, in the current
// language; closed windows take the language when they are next opened.
void relabelToolWindows(const ToolWindowSet& windows);

}  // namespace zm
