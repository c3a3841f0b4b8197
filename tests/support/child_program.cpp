/*
 * Runs a program as a second process with a pipe on its standard input and another on its output.
 * The constructor opens both pipes and spawns the program, readLine cuts its output into lines
 * through pending_, and closing the input lets a program that reads to the end finish. ended() and
 * wait() both collect the exit status and then set pid_ to -1, so a process is collected once and
 * later calls answer from status_.
 */
#include "tests/support/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace cc::test {

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& arguments) {
  int toChild[2], fromChild[2];
  // Close-on-exec keeps the child from holding spare pipe ends: with its own copy of toChild[1] it
  // would never see its input end. The copies that dup2 makes on 0 and 1 lose the flag and stay
  // open.
  if (::pipe2(toChild, O_CLOEXEC) != 0) return;
  if (::pipe2(fromChild, O_CLOEXEC) != 0) {
    ::close(toChild[0]);
    ::close(toChild[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // posix_spawn returns the error rather than setting errno, and pid_ is unspecified after a
  // failure, so it is reset for started() to answer false.
  if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
}

ChildProgram::~ChildProgram() {
  // The input must close before the wait, or a child reading to the end of its input would never
  // exit.
  closeInput();
  wait();
  if (output_ >= 0) ::close(output_);
}

bool ChildProgram::readLine(std::string& line) {
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    char buffer[4096];
    const ssize_t n = output_ >= 0 ? ::read(output_, buffer, sizeof buffer) : 0;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A last line without a newline is still handed out once; the next call finds pending_ empty
      // and returns false.
      if (pending_.empty()) return false;
      line.swap(pending_);
      pending_.clear();
      return true;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::vector<std::string> ChildProgram::readAll() {
  std::vector<std::string> lines;
  std::string line;
  while (readLine(line)) lines.push_back(line);
  return lines;
}

void ChildProgram::closeInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

bool ChildProgram::ended() {
  if (pid_ <= 0) return true;
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  // 0 means the child still runs; an interrupted call counts as not ended, so the caller may ask
  // again.
  if (done == 0 || (done < 0 && errno == EINTR)) return false;
  pid_ = -1;
  status_ = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

int ChildProgram::wait() {
  if (pid_ <= 0) return status_;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      pid_ = -1;
      return status_;
    }
  }
  pid_ = -1;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return status_;
}

EndedAtLast::~EndedAtLast() {
  if (program_.started() && !program_.ended()) ::kill(program_.pid(), SIGKILL);
}

}  // namespace cc::test
