// The log's lines go to the log window while it is open; while it is closed
// nobody reads them and they are dropped, so a window opened later starts
// empty.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace zm {

// The log window empties its text before a line that would take it past
// either limit.
inline constexpr std::size_t kLogLineLimit = 5000;
inline constexpr std::size_t kLogCharacterLimit = 500000;

// Where lines go while a log window is open.
using LogSink = std::function<void(std::string_view line)>;

// Adds one line (without its line end) to the open window's sink; nothing
// while no window is open.
void appendLogLine(std::string_view line);

// The log window calls this when it opens, with the sink that takes each
// new line, and with an empty sink when it closes.
void attachLogSink(LogSink sink);

// True while a window takes the lines.
bool logSinkAttached();

// Forgets the sink (tests).
void resetLog();

}  // namespace zm
