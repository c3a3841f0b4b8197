/*
 * Keeps one descriptor open on a path and does positioned reads, writes and truncation through it,
 * with the lock taken on that same descriptor. Opening or adopting a file first closes the one
 * held, which also ends its lock. Locking compares the device and inode behind the path with those
 * of the descriptor and reopens when they differ, so after a successful lock the object may hold
 * another file than before, with a new opening number.
 */
#include "platform/shared_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/system_calls/system_calls.h"

namespace zm::platform {

namespace {

// Shared by all SharedFile objects and raised before use, so the first opening gets 1 and 0 stays
// free to mean none.
std::atomic<std::uint64_t> openings{0};

FileStamp stampFrom(const struct stat& st) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  // Widened before the multiplication so that it is done in 64 bits: 2 s and 5 ns give 2000000005.
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace

FileStamp stampOf(const std::filesystem::path& path) {
  struct stat st{};
  if (path.empty() || sys::statusOf(path.c_str(), &st) != 0) return {};
  return stampFrom(st);
}

SharedFile::~SharedFile() { close(); }

bool SharedFile::fail(int error) {
  // A zero error becomes EIO, so the message never reads as a success.
  error_ = std::strerror(error != 0 ? error : EIO);
  return false;
}

bool SharedFile::open(const std::filesystem::path& path, bool create) {
  close();
  error_.clear();
  path_ = path;
  // No wait on a named pipe or a device that some hostile setting points at:
  // it is refused below as no regular file.
  const int flags = O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
  fd_ = sys::openFile(path.c_str(), O_RDWR | flags, 0666);
  writable_ = fd_ >= 0;
  readOnlyError_ = 0;
  // A file the user may not write is still read.
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    readOnlyError_ = errno;
    fd_ = sys::openFile(path.c_str(), O_RDONLY | flags, 0666);
  }
  if (fd_ < 0) return fail(errno);
  struct stat st{};
  // The error is kept in a variable because close() below may overwrite errno.
  const int error = ::fstat(fd_, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  if (error != 0) {
    close();
    return fail(error);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  opening_ = ++openings;
  return true;
}

void SharedFile::close() {
  if (fd_ >= 0) ::close(fd_);  // which releases a lock
  fd_ = -1;
  locked_ = false;
}

bool SharedFile::pathNamesOpenFile() const {
  struct stat named{}, held{};
  // Also false when the path names nothing or no file is open, since either stat call then fails.
  return ::stat(path_.c_str(), &named) == 0 && ::fstat(fd_, &held) == 0 && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
}

bool SharedFile::lock(LockKind kind, const LockWait& wait, bool create) {
  error_.clear();
  if (locked_ && lockKind_ == kind && pathNamesOpenFile()) return true;
  // A lock of the other kind goes first: the wait never waits for itself.
  unlock();
  if (fd_ < 0 && !open(path_, create)) return false;
  LockWaiter waiter(wait);
  // Hands out the descriptor for a try; open() may replace fd_, so a number remembered from an
  // earlier try could be stale.
  const auto current = [this, create](bool& moved) {
    moved = !pathNamesOpenFile();
    if (moved && !open(path_, create)) return -1;
    return fd_;
  };
  for (;;) {
    if (!waiter.take(current, kind, error_)) return false;
    locked_ = true;
    lockKind_ = kind;
    // While the lock is held, no program of the system renames another
    // file over the name; one that did so since the last look is found here.
    if (pathNamesOpenFile()) return true;
    // This lock is on a file that has lost its name. If inode 10 was locked while inode 11 took
    // the path, the next round opens and locks 11.
    unlock();
  }
}

// Takes ownership of `fd`, which must be open for writing and must not be the descriptor already
// held, as that one is closed first. path_ stays as it was.
void SharedFile::adopt(int fd, bool exclusive) {
  close();
  error_.clear();
  fd_ = fd;
  writable_ = true;
  readOnlyError_ = 0;
  locked_ = exclusive;
  lockKind_ = LockKind::Exclusive;
  opening_ = ++openings;
}

void SharedFile::unlock() {
  if (fd_ >= 0) sys::lockFile(fd_, LOCK_UN);
  locked_ = false;
}

FileStamp SharedFile::stamp() const {
  struct stat st{};
  if (fd_ < 0 || sys::statusOfOpen(fd_, &st) != 0) return {};
  FileStamp stamp = stampFrom(st);
  // A stampOf() stamp has opening 0, so it never equals this one under ==, even for the same
  // unchanged file.
  stamp.opening = opening_;
  return stamp;
}

std::size_t SharedFile::read(std::uint64_t offset, void* bytes, std::size_t size) const {
  std::size_t done = 0;
  auto* out = static_cast<char*>(bytes);
  while (fd_ >= 0 && done < size) {
    const ssize_t n = sys::readAt(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // End of file and a read error both stop here; the caller sees only a short count, and error_
    // is not set.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool SharedFile::write(std::uint64_t offset, const void* bytes, std::size_t size) {
  if (fd_ < 0 || !writable_) return fail(fd_ < 0 ? EBADF : readOnlyError_ != 0 ? readOnlyError_ : EACCES);
  std::size_t done = 0;
  const auto* in = static_cast<const char*>(bytes);
  while (done < size) {
    const ssize_t n = sys::writeAt(fd_, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes written counts as a full disk, otherwise the loop could spin forever. Bytes
    // written before a failure stay in the file.
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool SharedFile::truncate(std::uint64_t size) {
  if (fd_ < 0 || !writable_) return fail(fd_ < 0 ? EBADF : readOnlyError_ != 0 ? readOnlyError_ : EACCES);
  while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return fail(errno);
  }
  return true;
}

}  // namespace zm::platform
