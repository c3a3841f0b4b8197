// The calls into the system that the platform's files make where a test
// must stand in for the system: a disk that fails to flush or to write, a
// file system that hands a freed file number out again, bytes that read back
// other than written, a program held up at any step of its wait for a lock,
// a wait for a lock bounded otherwise than the program bounds it.
// The programs link the system's own calls (system_calls.cpp here); the
// tests' build links a table of them that a test may change for a while
// (tests/support/system_call_table.h), so that no program carries a way in.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace zm::platform::sys {

// flock(2).
int lockFile(int fd, int operation);
// fcntl(2) with a command on record locks (F_SETLK, F_GETLK and the like).
int lockRecord(int fd, int command, struct ::flock* range);
// fsync(2), of a file or a folder.
int syncFile(int fd);
// stat(2) and fstat(2) of what a file's stamp is made of.
int statusOf(const char* path, struct ::stat* status);
int statusOfOpen(int fd, struct ::stat* status);
// pread(2) and pwrite(2) of a file other programs share.
ssize_t readAt(int fd, void* bytes, std::size_t size, off_t offset);
ssize_t writeAt(int fd, const void* bytes, std::size_t size, off_t offset);
// fwrite(3) of the bytes of a replacement.
std::size_t writeStream(const void* bytes, std::size_t size, std::FILE* stream);
// The clock a wait is timed by.
std::chrono::steady_clock::time_point clockNow();
// open(2) of a file other programs share.
int openFile(const char* path, int flags, mode_t mode);
// The bound of a wait for a lock, of the `given` one: the programs keep it.
std::chrono::milliseconds lockBound(std::chrono::milliseconds given);

}  // namespace zm::platform::sys
