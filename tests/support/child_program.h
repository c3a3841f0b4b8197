// A program of the tests run as a second process, its standard input and
// output joined to this one by pipes: for what two processes share.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace cc::test {

class ChildProgram {
 public:
  // Starts `program` with `arguments` (not its name). started() says whether
  // it runs.
  ChildProgram(const std::string& program, const std::vector<std::string>& arguments);
  // Closes its input and waits for it.
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Its process number, for a signal.
  pid_t pid() const { return pid_; }
  // The next line it wrote, without its end; false once its output ends.
  bool readLine(std::string& line);
  // Every line until its output ends.
  std::vector<std::string> readAll();
  // Its standard input ends: a program that waits for that goes on.
  void closeInput();
  // Its exit code, or -1 when a signal ended it.
  int wait();
  // Whether it has ended, without waiting; wait() then tells how.
  bool ended();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  int status_ = -1;
};

// A program that outlives a failed check is ended (SIGKILL) as the object
// goes, so that its session fails instead of waiting for it.
class EndedAtLast {
 public:
  explicit EndedAtLast(ChildProgram& program) : program_(program) {}
  ~EndedAtLast();
  EndedAtLast(const EndedAtLast&) = delete;
  EndedAtLast& operator=(const EndedAtLast&) = delete;

 private:
  ChildProgram& program_;
};

}  // namespace cc::test
