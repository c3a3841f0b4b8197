#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace zm::platform {

namespace {

// Short enough that the user never notices the lag behind the other program,
// long enough not to keep a processor busy while waiting.
constexpr std::chrono::milliseconds kPollStep{5};

std::string boundPassed(std::chrono::milliseconds bound) {
  const long long seconds = (bound.count() + 999) / 1000;
  return "another program kept the file locked for " + std::to_string(seconds) +
         (seconds == 1 ? " second" : " seconds");
}

}  // namespace

LockWaiter::LockWaiter(const LockWait& wait) : wait_(wait), start_(std::chrono::steady_clock::now()) {}

LockWaiter::~LockWaiter() {
  if (told_ && wait_.notice) wait_.notice(false);
}

bool LockWaiter::take(int fd, LockKind kind, std::string& why) {
  const int operation = kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH;
  // Nobody to tell and no end to the wait: the system waits for us.
  if (wait_.bound.count() < 0 && !wait_.notice) {
    while (::flock(fd, operation) != 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      return false;
    }
    return true;
  }
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      why = std::strerror(errno);
      return false;
    }
    told_ = true;
    if (wait_.notice) wait_.notice(true);
    if (wait_.bound.count() >= 0 && std::chrono::steady_clock::now() - start_ >= wait_.bound) {
      why = boundPassed(wait_.bound);
      return false;
    }
    std::this_thread::sleep_for(kPollStep);
  }
}

FolderLock::FolderLock(const std::filesystem::path& folder, const LockWait& wait)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  LockWaiter waiter(wait);
  held_ = waiter.take(fd_, LockKind::Exclusive, error_);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace zm::platform
