// The log's lines. The engine logs from start-up on, long before anybody opens
// the log window, so the lines are kept here until a window takes them; while
// the window is open every new line goes straight to it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zm {

// The log is emptied before a line that would take it past either limit, the
// same rule the log window applies to its own text.
inline constexpr std::size_t kLogLineLimit = 5000;
inline constexpr std::size_t kLogCharacterLimit = 500000;

// Where lines go while a log window is open.
using LogSink = std::function<void(std::string_view line)>;

// Adds one line (without its line end): to the open window's sink, else to
// the lines kept for the window.
void appendLogLine(std::string_view line);

// The log window calls this when it opens: it gets every line kept so far,
// oldest first, and from then on each new line through `sink`. An empty sink
// (the window closing) makes the log keep its lines again.
std::vector<std::string> attachLogSink(LogSink sink);

// The lines kept while no window is open, oldest first.
const std::vector<std::string>& keptLogLines();

// Forgets the kept lines and the sink (start-up and tests).
void resetLog();

}  // namespace zm
