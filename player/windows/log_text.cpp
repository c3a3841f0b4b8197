#include "player/windows/log_text.h"

#include <algorithm>

namespace zm {

namespace {

constexpr std::size_t kLineEnd = 2;  // CR LF

}  // namespace

LogCounter::Step LogCounter::add(std::string_view line) {
  const std::size_t keep = std::min(line.size(), kLogCharacterLimit - kLineEnd);
  // A text with line breaks of its own fills that many lines of the log.
  const std::size_t lines =
      1 + static_cast<std::size_t>(std::count(line.begin(), line.begin() + keep, '\n'));
  const bool clearFirst =
      lines_ + lines > kLogLineLimit || chars_ + keep + kLineEnd > kLogCharacterLimit;
  if (clearFirst) reset();
  lines_ += lines;
  chars_ += keep + kLineEnd;
  return {clearFirst, keep};
}

}  // namespace zm
