// The tests' build of platform/system_calls/system_calls.h: every call goes
// through the table of tests/support/system_call_table.h.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system_calls/system_calls.h"
#include "tests/support/system_call_table.h"

namespace zm::platform {

namespace test {

// The entries are matched to the fields of SystemCalls by position, so both lists must keep the
// same order. A last field left without an entry would be an empty function, which throws
// std::bad_function_call when called.
SystemCalls systemsOwnCalls() {
  return {
      [](int fd, int operation) { return ::flock(fd, operation); },
      [](int fd, int command, struct ::flock* range) { return ::fcntl(fd, command, range); },
      [](int fd) { return ::fsync(fd); },
      [](const char* path, struct ::stat* status) { return ::stat(path, status); },
      [](int fd, struct ::stat* status) { return ::fstat(fd, status); },
      [](int fd, void* bytes, std::size_t size, off_t offset) { return ::pread(fd, bytes, size, offset); },
      [](int fd, const void* bytes, std::size_t size, off_t offset) {
        return ::pwrite(fd, bytes, size, offset);
      },
      [](const void* bytes, std::size_t size, std::FILE* stream) {
        // With an element size of 1 the result counts bytes: if 4 of 10 bytes go out, it is 4,
        // where one element of 10 would give 0.
        return std::fwrite(bytes, 1, size, stream);
      },
      [] { return std::chrono::steady_clock::now(); },
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      [](std::chrono::milliseconds given) { return given; },
  };
}

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation. The reference lets a test change the one table that the sys functions read.
SystemCalls& systemCalls() {
  static SystemCalls calls = systemsOwnCalls();
  return calls;
}

}  // namespace test

namespace sys {

// The entry is looked up anew at each call, so a replacement also takes effect for descriptors
// opened before it.
int lockFile(int fd, int operation) { return test::systemCalls().lockFile(fd, operation); }
int lockRecord(int fd, int command, struct ::flock* range) { return test::systemCalls().lockRecord(fd, command, range); }
int syncFile(int fd) { return test::systemCalls().syncFile(fd); }
int statusOf(const char* path, struct ::stat* status) { return test::systemCalls().statusOf(path, status); }
int statusOfOpen(int fd, struct ::stat* status) { return test::systemCalls().statusOfOpen(fd, status); }
ssize_t readAt(int fd, void* bytes, std::size_t size, off_t offset) {
  return test::systemCalls().readAt(fd, bytes, size, offset);
}
ssize_t writeAt(int fd, const void* bytes, std::size_t size, off_t offset) {
  return test::systemCalls().writeAt(fd, bytes, size, offset);
}
std::size_t writeStream(const void* bytes, std::size_t size, std::FILE* stream) {
  return test::systemCalls().writeStream(bytes, size, stream);
}
std::chrono::steady_clock::time_point clockNow() { return test::systemCalls().clockNow(); }
// The mode counts only when the flags can create a file, as with O_CREAT.
int openFile(const char* path, int flags, mode_t mode) {
  return test::systemCalls().openFile(path, flags, mode);
}
// The system's own entry returns `given` unchanged; after boundLockWaits(50ms), a given 2000 ms
// comes back as 50 ms.
std::chrono::milliseconds lockBound(std::chrono::milliseconds given) {
  return test::systemCalls().lockBound(given);
}

}  // namespace sys

}  // namespace zm::platform
