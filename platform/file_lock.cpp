#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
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

// How long a live waiter's turn keeps another waiter from trying the file:
// the turn holder tries it every millisecond, so a file let go goes to it
// first; one that has not taken a free file by then is busy elsewhere (its
// windows painting on a slow display, starved of the processor) or out of
// sight (another process namespace), and the file goes to whoever tries.
constexpr std::chrono::milliseconds kTurnGrace{100};

constexpr std::string_view kLockHeldStart = "another program kept the file locked for ";

// The bound in seconds as the user reads them: "10", "1", "0.5".
std::string secondsText(std::chrono::milliseconds bound) {
  std::string text = std::to_string(bound.count() / 1000);
  if (const long long rest = bound.count() % 1000; rest != 0) {
    std::string fraction = std::to_string(1000 + rest).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

std::string heldTooLong(std::chrono::milliseconds bound) {
  const std::string seconds = secondsText(bound);
  return std::string(kLockHeldStart) + seconds + (seconds == "1" ? " second" : " seconds");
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

  // The descriptor was closed: its file's record locks went with it.
  void forget() { held_ = false; }

  // Whether the waiter may try the file now: it holds the turn or takes it
  // now; the descriptor cannot take turns (read only, or a file system
  // without record locks); or the turn's holder is stopped. False while a
  // live holder has it, or one this process cannot see.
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
    // for alive, and waited for no longer than a live one.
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

std::optional<std::string> lockHeldSeconds(std::string_view reason) {
  if (reason.substr(0, kLockHeldStart.size()) != kLockHeldStart) return std::nullopt;
  reason.remove_prefix(kLockHeldStart.size());
  const std::size_t space = reason.find(' ');
  if (space == std::string_view::npos || space == 0) return std::nullopt;
  const std::string_view number = reason.substr(0, space), rest = reason.substr(space);
  const bool digits = number.find_first_not_of("0123456789.") == std::string_view::npos &&
                      number.front() != '.' && number.back() != '.' && number.find('.') == number.rfind('.');
  if (!digits || (rest != " second" && rest != " seconds")) return std::nullopt;
  return std::string(number);
}

LockWaiter::LockWaiter(const LockWait& wait) : wait_(wait), bound_(sys::lockBound(wait.bound)) {}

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
  return take(
      [fd](bool& moved) {
        moved = false;
        return fd;
      },
      kind, why);
}

bool LockWaiter::take(const std::function<int(bool& moved)>& current, LockKind kind, std::string& why) {
  const int operation = kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH;
  std::optional<Turn> turn;
  std::chrono::steady_clock::time_point lastTry = sys::clockNow();
  for (;;) {
    bool moved = false;
    const int fd = current(moved);
    if (fd < 0) return false;
    if (moved && turn) turn->forget();
    if (moved || !turn) turn.emplace(fd);
    const auto now = sys::clockNow();
    const std::chrono::nanoseconds credit =
        seen_ ? std::min<std::chrono::nanoseconds>(now - lastSeen_, kLongestUnwatched) : std::chrono::nanoseconds{0};
    const bool past = bound_.count() >= 0 && seen_ && watched_ + credit >= bound_;
    // A live waiter's turn orders the waiters; it never keeps a free file
    // from being taken for long.
    if (past || turn->mayTry() || now - lastTry >= kTurnGrace) {
      lastTry = now;
      const int error = tryLock(fd, operation);
      if (error == 0) return true;
      if (error != EWOULDBLOCK) {
        why = std::strerror(error);
        return false;
      }
      if (past) {
        why = heldTooLong(bound_);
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
