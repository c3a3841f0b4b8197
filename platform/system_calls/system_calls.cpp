/*
 * Forwards each call with its arguments unchanged and returns the result as it comes, leaving
 * errno for the caller to read. Interrupted calls and short transfers are not retried here:
 * SharedFile's read and write loops do that for readAt and writeAt.
 */
#include "platform/system_calls/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zm::platform::sys {

int lockFile(int fd, int operation) { return ::flock(fd, operation); }
int lockRecord(int fd, int command, struct ::flock* range) { return ::fcntl(fd, command, range); }
int syncFile(int fd) { return ::fsync(fd); }
int statusOf(const char* path, struct ::stat* status) { return ::stat(path, status); }
int statusOfOpen(int fd, struct ::stat* status) { return ::fstat(fd, status); }
ssize_t readAt(int fd, void* bytes, std::size_t size, off_t offset) { return ::pread(fd, bytes, size, offset); }
ssize_t writeAt(int fd, const void* bytes, std::size_t size, off_t offset) {
  return ::pwrite(fd, bytes, size, offset);
}
std::size_t writeStream(const void* bytes, std::size_t size, std::FILE* stream) {
  // With an element size of 1 the result counts bytes, so a partial write shows exactly how far it
  // got.
  return std::fwrite(bytes, 1, size, stream);
}
std::chrono::steady_clock::time_point clockNow() { return std::chrono::steady_clock::now(); }
int openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
std::chrono::milliseconds lockBound(std::chrono::milliseconds given) { return given; }

}  // namespace zm::platform::sys
