// The log window's count of its own text. The log is emptied before a line
// that would take it past its limits of lines or characters, so that a line
// is never dropped or cut short by the control's own limit.
#pragma once

#include <cstddef>
#include <string_view>

#include "player/services/log_lines.h"

namespace zm {


class LogCounter {
 public:
  struct Step {
    bool clearFirst;   // empty the log before appending
    std::size_t keep;  // bytes of the line that go in: all but of a line too long for any log
  };

  // Counts `line` (without its line end; the log adds one) into the log and
  // says how it goes in.
  Step add(std::string_view line);
  void reset() { lines_ = chars_ = 0; }

  std::size_t lines() const { return lines_; }
  std::size_t chars() const { return chars_; }

 private:
  std::size_t lines_ = 0;
  std::size_t chars_ = 0;
};

}  // namespace zm
