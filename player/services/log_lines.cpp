/*
 * Keeps a single sink in a function-local static: attaching another replaces the former, and a
 * line is handed on at once, never stored here.
 */
#include "player/services/log_lines.h"

#include <utility>

namespace zm {

namespace {

LogSink& logSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void appendLogLine(std::string_view line) {
  if (const LogSink& sink = logSink()) sink(line);
}

void attachLogSink(LogSink sink) { logSink() = std::move(sink); }

bool logSinkAttached() { return static_cast<bool>(logSink()); }

void resetLog() { logSink() = nullptr; }

}  // namespace zm
