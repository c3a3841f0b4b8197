/*
 * Points the stderr descriptor itself at an unlinked temporary file, so that what C libraries
 * print is caught too, then restores it, reprints the text and keeps the critical and warning
 * lines.
 */
#include "tests/player/toolkit_messages.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>

namespace zm::test {

ToolkitMessages::ToolkitMessages() {
  char name[] = "/tmp/zm-stderr-XXXXXX";
  file_ = ::mkstemp(name);
  if (file_ < 0) return;
  ::unlink(name);
  // Text buffered earlier belongs on the old stderr, so it is flushed before the descriptor is
  // swapped.
  fflush(stderr);
  savedStderr_ = ::dup(STDERR_FILENO);
  ::dup2(file_, STDERR_FILENO);
}

ToolkitMessages::~ToolkitMessages() { release(); }

void ToolkitMessages::release() {
  if (savedStderr_ < 0) return;
  fflush(stderr);
  ::dup2(savedStderr_, STDERR_FILENO);
  ::close(savedStderr_);
  // Marks the capture as over, so the destructor does nothing after `warnings()` has released it.
  savedStderr_ = -1;
  std::string text;
  char buffer[4096];
  ::lseek(file_, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(file_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(file_);
  file_ = -1;
  if (!text.empty()) {
    // Whatever was printed still reaches the log of the run.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find("-CRITICAL") != std::string::npos || line.find("-WARNING") != std::string::npos)
      found_.push_back(line);
}

std::vector<std::string> ToolkitMessages::warnings() {
  release();
  return found_;
}

}  // namespace zm::test
