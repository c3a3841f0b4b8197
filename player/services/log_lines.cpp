#include "player/services/log_lines.h"

#include <utility>

namespace zm {

namespace {

struct KeptLog {
  std::vector<std::string> lines;
  std::size_t characters = 0;
  LogSink sink;
};

KeptLog& keptLog() {
  static KeptLog log;
  return log;
}

}  // namespace

void appendLogLine(std::string_view line) {
  KeptLog& log = keptLog();
  if (log.sink) {
    log.sink(line);
    return;
  }
  // A line and its line end count against the character limit, as in the
  // window's text.
  const std::size_t added = line.size() + 2;
  if (log.lines.size() >= kLogLineLimit || log.characters + added > kLogCharacterLimit) {
    log.lines.clear();
    log.characters = 0;
  }
  log.lines.emplace_back(line);
  log.characters += added;
}

std::vector<std::string> attachLogSink(LogSink sink) {
  KeptLog& log = keptLog();
  log.sink = std::move(sink);
  if (!log.sink) return {};
  std::vector<std::string> lines = std::move(log.lines);
  log.lines.clear();
  log.characters = 0;
  return lines;
}

const std::vector<std::string>& keptLogLines() { return keptLog().lines; }

void resetLog() {
  KeptLog& log = keptLog();
  log.lines.clear();
  log.characters = 0;
  log.sink = nullptr;
}

}  // namespace zm
