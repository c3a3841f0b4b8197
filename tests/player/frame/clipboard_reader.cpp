/*
 * Spawns the reader with its standard output sent to a file, polls for its end without blocking,
 * and reads the file back; a positive `pid_` marks a child not yet reaped.
 */
#include "tests/player/frame/clipboard_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace zm::test {

ClipboardReader::~ClipboardReader() {
  // Killing alone would leave a zombie, so the child is also waited for.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void ClipboardReader::start(const std::filesystem::path& folder, int seconds) {
  if (pid_ > 0) return;
  output_ = folder / "clipboard-read.txt";
  status_ = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string program = SELECTION_READER_PATH;
  std::string wait = std::to_string(seconds);
  char* argv[] = {program.data(), wait.data(), nullptr};
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
    ADD_FAILURE() << "the clipboard reader did not start";
    // With no child, finished() reports true and the destructor signals nothing.
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
}

bool ClipboardReader::finished() {
  if (pid_ <= 0) return true;
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done == 0) return false;
  // An exit code of 2 gives 2; death by a signal or a failed wait gives -1.
  status_ = done == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The reaped pid may be reused by the system, so it must not be waited for or killed again.
  pid_ = -1;
  return true;
}

std::string ClipboardReader::text() const {
  std::ifstream in(output_, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace zm::test
