#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/system_calls/system_calls.h"

namespace zm::platform {

namespace {

// Short enough that the user's windows keep their paint while a wait lasts,
// long enough not to keep a processor busy meanwhile.
constexpr std::chrono::milliseconds kNoticeStep{5};

constexpr std::string_view kLockHeldStart = "another program kept the file locked for ";

// The byte whose lock is the turn to the file's lock: far beyond any end a
// file reaches, and a lock of another kind than the file's (a byte-range
// lock of the open file, not flock), so that it meets nothing but other
// turns. Programs that know nothing of turns lock the file as they always
// did.
constexpr off_t kTurnByte = std::numeric_limits<off_t>::max() - 1;

enum class Turn { Taken, Busy, None };

// With `wait`, until the turn is had. None: the descriptor cannot take a
// turn (it is open for reading only, or the file system has no such locks);
// its lock is then waited for without one.
Turn takeTurn(int fd, bool wait) {
  struct flock turn{};
  turn.l_type = F_WRLCK;
  turn.l_whence = SEEK_SET;
  turn.l_start = kTurnByte;
  turn.l_len = 1;
  for (;;) {
    if (sys::lockRecord(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &turn) == 0) return Turn::Taken;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? Turn::Busy : Turn::None;
  }
}

void giveTurn(int fd) {
  struct flock turn{};
  turn.l_type = F_UNLCK;
  turn.l_whence = SEEK_SET;
  turn.l_start = kTurnByte;
  turn.l_len = 1;
  sys::lockRecord(fd, F_OFD_SETLK, &turn);
}

// How long the file must be seen free, while another holds the turn, before
// a waiter takes it past that one: a waiter that is alive takes the file
// within a few milliseconds of its letting go, one that was stopped (a
// debugger, Ctrl-Z) never does.
constexpr std::chrono::milliseconds kTurnUnanswered{200};

// Whether `fd` has its lock of `operation` now, without waiting.
bool lockNow(int fd, int operation) {
  for (;;) {
    if (sys::lockFile(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// When a waiter without the turn first found the file free.
struct FreeSighting {
  bool seen = false;
  std::chrono::steady_clock::time_point since;
};

// Takes `fd`'s lock when nobody has held the file, of either kind, at any
// try since it was first found free, kTurnUnanswered ago: the waiter whose
// turn it is does not take it.
bool takeUnanswered(int fd, int operation, FreeSighting& free) {
  if (!lockNow(fd, LOCK_EX)) {
    free.seen = false;
    return false;
  }
  const auto now = sys::clockNow();
  if (!free.seen) free = {true, now};
  // A shared lock is had by changing the exclusive one.
  if (now - free.since >= kTurnUnanswered && (operation == LOCK_EX || lockNow(fd, operation))) return true;
  sys::lockFile(fd, LOCK_UN);
  return false;
}

// A wait in a thread of its own, on a descriptor of its own for the same
// file: the system serves it in turn while the caller keeps telling its
// notice. A wait the caller gave up on goes on until it is served, and then
// lets go at once: until then it stands in the line like any other. What
// the thread may hold is known under the mutex, so that a caller at its
// bound never takes its own thread for another program.
struct HelperWait {
  std::mutex mutex;
  std::condition_variable served;
  bool done = false;
  bool abandoned = false;
  // The descriptor holds the lock, and the thread is about to say so.
  bool had = false;
  // The thread waits in the system's line for the lock of the descriptor,
  // and is given it as soon as the file is free.
  bool inLine = false;
  int error = 0;
  int fd = -1;
};

// The lock of `fd`, waited for in turn; 0, or the system's error. While
// another holds the turn, the file's lock is tried now and then, and taken
// once the file has stayed free (takeUnanswered). A wait in a helper's
// thread (`helper` not null) that its caller gave up on before it stood in
// the system's line ends with EWOULDBLOCK.
int lockInTurn(int fd, int operation, HelperWait* helper) {
  FreeSighting freeSince;
  for (;;) {
    const Turn turn = takeTurn(fd, false);
    if (turn != Turn::Busy) {
      if (helper != nullptr) {
        const std::lock_guard<std::mutex> hold(helper->mutex);
        if (helper->abandoned) {
          if (turn == Turn::Taken) giveTurn(fd);
          return EWOULDBLOCK;
        }
        helper->inLine = true;
      }
      int error = 0;
      while (sys::lockFile(fd, operation) != 0) {
        if (errno == EINTR) continue;
        error = errno;
        break;
      }
      if (turn == Turn::Taken) giveTurn(fd);
      return error;
    }
    {
      std::unique_lock<std::mutex> hold;
      if (helper != nullptr) {
        hold = std::unique_lock<std::mutex>(helper->mutex);
        if (helper->abandoned) return EWOULDBLOCK;
      }
      if (takeUnanswered(fd, operation, freeSince)) {
        if (helper != nullptr) helper->had = true;
        return 0;
      }
    }
    std::this_thread::sleep_for(kNoticeStep);
  }
}

std::string heldTooLong(std::chrono::milliseconds bound) {
  const long long seconds = (bound.count() + 999) / 1000;
  return std::string(kLockHeldStart) + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

void waitInTurn(const std::shared_ptr<HelperWait>& wait, int operation) {
  const int error = lockInTurn(wait->fd, operation, wait.get());
  const std::lock_guard<std::mutex> hold(wait->mutex);
  wait->done = true;
  wait->error = error;
  if (wait->abandoned) ::close(wait->fd);
  wait->served.notify_one();
}

// Under the wait's mutex, at the caller's bound: whether the helper's
// descriptor has the lock, or has it now, the file being free. A thread in
// the system's line may have been given it just now without having said so
// yet; one that is not in the line holds nothing unless it said so.
bool helperHasLock(const HelperWait& wait, int operation) {
  return wait.had || (wait.inLine && lockNow(wait.fd, operation));
}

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

LockWaiter::LockWaiter(const LockWait& wait) : wait_(wait), start_(sys::clockNow()) {}

LockWaiter::~LockWaiter() {
  if (told_ && wait_.notice) wait_.notice(false);
}

bool LockWaiter::pastBound() const {
  return wait_.bound.count() >= 0 && sys::clockNow() - start_ >= wait_.bound;
}

void LockWaiter::tell() {
  told_ = true;
  if (wait_.notice) wait_.notice(true);
}

bool LockWaiter::take(int fd, LockKind kind, std::string& why) {
  const int operation = kind == LockKind::Exclusive ? LOCK_EX : LOCK_SH;
  // A program that has just let go and comes back finds the turn held by
  // the one that waited meanwhile, and waits in its turn.
  const Turn turn = takeTurn(fd, false);
  if (turn != Turn::Busy) {
    int error = 0;
    while (sys::lockFile(fd, operation | LOCK_NB) != 0 && (error = errno) == EINTR) error = 0;
    if (turn == Turn::Taken) giveTurn(fd);
    if (error == 0) return true;
    if (error != EWOULDBLOCK) {
      why = std::strerror(error);
      return false;
    }
  }
  // A lock of this very descriptor goes first (a shared one that is to
  // become exclusive): the turn never waits behind its own holder.
  sys::lockFile(fd, LOCK_UN);
  tell();
  if (pastBound()) {
    why = heldTooLong(wait_.bound);
    return false;
  }
  // Nobody to tell and no end to the wait: the system waits for us here.
  if (wait_.bound.count() < 0 && !wait_.notice) {
    const int error = lockInTurn(fd, operation, nullptr);
    if (error != 0) why = std::strerror(error);
    return error == 0;
  }
  return takeInHelper(fd, operation, why);
}

bool LockWaiter::takeInHelper(int fd, int operation, std::string& why) {
  // Another open file description of the same file (whatever its name is
  // now): its wait can be left to end on its own, which a wait on `fd`
  // itself could not.
  const int mode = ::fcntl(fd, F_GETFL);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const int other = mode < 0 ? -1 : ::open(self.c_str(), (mode & O_ACCMODE) | O_CLOEXEC | O_NOCTTY);
  if (other < 0) {
    why = std::strerror(errno);
    return false;
  }
  auto wait = std::make_shared<HelperWait>();
  wait->fd = other;
  try {
    std::thread([wait, operation] { waitInTurn(wait, operation); }).detach();
  } catch (const std::system_error& error) {
    ::close(other);
    why = error.what();
    return false;
  }
  std::unique_lock<std::mutex> hold(wait->mutex);
  while (!wait->done) {
    if (pastBound()) {
      wait->abandoned = true;
      // The thread's lock is the caller's: the thread lets go of its own
      // number of the descriptor only, once it is done.
      if (helperHasLock(*wait, operation)) {
        if (::dup3(other, fd, O_CLOEXEC) >= 0) return true;
        why = std::strerror(errno);
        return false;
      }
      hold.unlock();
      // A file that nobody holds at the end is had all the same, whoever
      // waits in turn for it.
      if (lockNow(fd, LOCK_EX) && (operation == LOCK_EX || lockNow(fd, operation))) return true;
      sys::lockFile(fd, LOCK_UN);
      why = heldTooLong(wait_.bound);
      return false;
    }
    // The notice may paint windows: never under the mutex the helper needs.
    hold.unlock();
    tell();
    hold.lock();
    wait->served.wait_for(hold, kNoticeStep, [&wait] { return wait->done; });
  }
  if (wait->error != 0) {
    ::close(other);
    why = std::strerror(wait->error);
    return false;
  }
  // The caller's descriptor becomes the one that holds the lock.
  if (::dup3(other, fd, O_CLOEXEC) < 0) {
    why = std::strerror(errno);
    ::close(other);
    return false;
  }
  ::close(other);
  return true;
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
