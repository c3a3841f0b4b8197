// The system calls the platform makes (platform/system_calls/system_calls.h),
// as the test programs link them: a table whose entries are the system's own
// calls until a test puts its own in their place, for the life of a guard.
// Tests stand in for a failing disk, a file system that gives freed file
// numbers out again or is mounted read-only, or a program held up at a step
// of its wait for a lock, and bound a wait for a lock as a test needs.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>

namespace zm::platform::test {

struct SystemCalls {
  std::function<int(int fd, int operation)> lockFile;
  std::function<int(int fd, int command, struct ::flock* range)> lockRecord;
  std::function<int(int fd)> syncFile;
  std::function<int(const char* path, struct ::stat* status)> statusOf;
  std::function<int(int fd, struct ::stat* status)> statusOfOpen;
  std::function<ssize_t(int fd, void* bytes, std::size_t size, off_t offset)> readAt;
  std::function<ssize_t(int fd, const void* bytes, std::size_t size, off_t offset)> writeAt;
  std::function<std::size_t(const void* bytes, std::size_t size, std::FILE* stream)> writeStream;
  std::function<std::chrono::steady_clock::time_point()> clockNow;
  std::function<int(const char* path, int flags, mode_t mode)> openFile;
  std::function<std::chrono::milliseconds(std::chrono::milliseconds given)> lockBound;
};

// The system's own calls.
SystemCalls systemsOwnCalls();

// The table the platform calls through now. A test changes its entries only
// while a SystemCallsKept lives.
SystemCalls& systemCalls();

// Every wait for a lock in this process is bounded by `bound` (negative: as
// long as it takes) instead of the program's own bound, while the table is
// changed.
inline void boundLockWaits(std::chrono::milliseconds bound) {
  systemCalls().lockBound = [bound](std::chrono::milliseconds) { return bound; };
}

// Keeps the table as it found it, and puts it back however the test ends.
class SystemCallsKept {
 public:
  SystemCallsKept() : kept_(systemCalls()) {}
  ~SystemCallsKept() { systemCalls() = kept_; }
  SystemCallsKept(const SystemCallsKept&) = delete;
  SystemCallsKept& operator=(const SystemCallsKept&) = delete;

 private:
  SystemCalls kept_;
};

}  // namespace zm::platform::test
