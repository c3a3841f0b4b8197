#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <thread>

#include "platform/system_calls/system_calls.h"

namespace zm::platform {

namespace {

// Between two tries: short enough that a waiter has the file a moment after
// it is let go, long enough not to keep a processor busy meanwhile.
constexpr std::chrono::milliseconds kTryStep{1};
// Between two words to the notice: short enough that the user's windows
// keep their paint, long enough not to paint them for nothing.
constexpr std::chrono::milliseconds kNoticeStep{5};

// The most a stretch between two tries counts towards the bound: a waiter
// that was stopped, or starved of the processor, did not see the file held
// meanwhile, and watches it longer once it runs again.
constexpr std::chrono::milliseconds kLongestUnwatched{100};

constexpr std::string_view kLockHeldStart = "another program kept the file locked for ";

std::string heldTooLong(std::chrono::milliseconds bound) {
  const long long seconds = (bound.count() + 999) / 1000;
  return std::string(kLockHeldStart) + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// 0 when `fd` has its lock of `operation` now, else the system's error
// (EWOULDBLOCK: the file is held by another).
int tryLock(int fd, int operation) {
  for (;;) {
    if (sys::lockFile(fd, operation | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

// Whether process `pid` is stopped (Ctrl-Z, SIGSTOP, a debugger): its state
// in /proc/PID/stat, behind its name in brackets.
bool processStopped(pid_t pid) {
  const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(stat.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[512];
  const ssize_t n = ::read(fd, text, sizeof text);
  ::close(fd);
  if (n <= 0) return false;
  const std::string_view line(text, static_cast<std::size_t>(n));
  const std::size_t name = line.rfind(')');
  return name != std::string_view::npos && name + 2 < line.size() &&
         (line[name + 2] == 'T' || line[name + 2] == 't');
}

// The file's turn, as one waiter sees it on its descriptor: held by it from
// the first try it may take it at until the object ends.
class Turn {
 public:
  explicit Turn(int fd) : fd_(fd) {}
  ~Turn() {
    if (!held_) return;
    struct ::flock turn = range(F_UNLCK);
    sys::lockRecord(fd_, F_SETLK, &turn);
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

  // Whether the waiter may try the file now: it holds the turn or takes it
  // now; the descriptor cannot take turns (read only, or a file system
  // without record locks); or the turn's holder is stopped.
  bool mayTry() {
    if (held_) return true;
    struct ::flock turn = range(F_WRLCK);
    if (sys::lockRecord(fd_, F_SETLK, &turn) == 0) {
      held_ = true;
      return true;
    }
    if (errno != EAGAIN && errno != EACCES) return true;
    struct ::flock holder = range(F_WRLCK);
    if (sys::lockRecord(fd_, F_GETLK, &holder) != 0 || holder.l_type == F_UNLCK) return true;
    // A holder in another process namespace has no number here: it is taken
    // for alive, and waited for until the bound.
    return holder.l_pid > 0 && processStopped(holder.l_pid);
  }

 private:
  static struct ::flock range(short type) {
    struct ::flock turn{};
    turn.l_type = type;
    turn.l_whence = SEEK_SET;
    turn.l_start = kTurnByte;
    turn.l_len = 1;
    return turn;
  }

  const int fd_;
  bool held_ = false;
};

}  // namespace

std::optional<long long> lockHeldSeconds(std::string_view reason) {
  if (reason.substr(0, kLockHeldStart.size()) != kLockHeldStart) return std::nullopt;
  reason.remove_prefix(kLockHeldStart.size());
  long long seconds = 0;
  const auto [end, error] = std::from_chars(reason.data(), reason.data() + reason.size(), seconds);
  const std::string_view rest(end, static_cast<std::size_t>(reason.data() + reason.size() - end));
  if (error != std::errc() || (rest != " second" && rest != " seconds")) return std::nullopt;
  return seconds;
}

LockWaiter::LockWaiter(const LockWait& wait) : wait_(wait) {}

LockWaiter::~LockWaiter() {
  if (told_ && wait_.notice) wait_.notice(false);
}

void LockWaiter::tell(std::chrono::steady_clock::time_point now) {
  if (told_ && now - lastTold_ < kNoticeStep) return;
  told_ = true;
  lastTold_ = now;
  if (wait_.notice) wait_.notice(true);
}

void LockWaiter::unavailable(std::chrono::steady_clock::time_point now, std::chrono::nanoseconds credit) {
  watched_ += credit;
  lastSeen_ = now;
  seen_ = true;
}

bool LockWaiter::take(int fd, LockKind kind, std::string& why) {
  const int operation = kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH;
  Turn turn(fd);
  for (;;) {
    const auto now = sys::clockNow();
    const std::chrono::nanoseconds credit =
        seen_ ? std::min<std::chrono::nanoseconds>(now - lastSeen_, kLongestUnwatched) : std::chrono::nanoseconds{0};
    const bool past = wait_.bound.count() >= 0 && seen_ && watched_ + credit >= wait_.bound;
    if (past || turn.mayTry()) {
      const int error = tryLock(fd, operation);
      if (error == 0) return true;
      if (error != EWOULDBLOCK) {
        why = std::strerror(error);
        return false;
      }
      if (past) {
        why = heldTooLong(wait_.bound);
        return false;
      }
    }
    unavailable(now, credit);
    tell(now);
    std::this_thread::sleep_for(kTryStep);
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
