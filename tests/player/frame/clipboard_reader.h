// Another program on the display reading what was copied: a process of its
// own asks the owner of the clipboard for its text, as pasting does.
#pragma once

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace zm::test {

class ClipboardReader {
 public:
  ClipboardReader() = default;
  ~ClipboardReader();
  ClipboardReader(const ClipboardReader&) = delete;
  ClipboardReader& operator=(const ClipboardReader&) = delete;

  // Starts the reader, which waits up to `seconds` for the owner's answer,
  // and returns at once; its text goes to a file in `folder`.
  void start(const std::filesystem::path& folder, int seconds);
  // True once the reader has ended (or never started).
  bool finished();

  // Once finished: its exit status (0 read, 1 nothing to read, 2 no answer
  // in time, other values a failure) and the text it read.
  int status() const { return status_; }
  std::string text() const;

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::filesystem::path output_;
};

}  // namespace zm::test
