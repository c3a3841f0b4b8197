// The locks the programs take before they change a file that another program
// may change too: the settings file's folder, the game database. They are
// advisory (flock): every program of the system that writes such a file takes
// them first, so that two never write one at once. A lock another program
// holds is waited for, at most as long as the caller allows, and the caller
// hears when that wait begins and when it ends, so that the user can be told.
//
// What a lock promises, to the program that takes it and to the others:
// - Once a program has let go of a file, or given up waiting for it, it
//   holds no lock on it: the system lists none of its (/proc/locks).
// - A program is refused only when other programs held the file all through
//   its bound, and the refusal says so: every try found the file held or in
//   a live waiter's turn, and the last try, made once the bound had passed,
//   found it held. A free file is always tried before a refusal.
// - Each try is of the file the name holds at that moment: a wait that began
//   on a file another program has since renamed a new one over, or deleted,
//   goes on with the new one (a name left with none is tried as the caller
//   opens it: a store creates it).
// - Never two holders: a program holds the file only through its own
//   descriptor's lock, had in one call of its own thread.
// - A program stopped anywhere in its wait (Ctrl-Z, a debugger's stop or
//   its tracing stop) keeps nobody out for longer than it holds the file
//   itself. One that waits but is busy elsewhere (its windows painting on a
//   slow display) or cannot be seen (it runs in another process namespace)
//   keeps another off a free file for at most a tenth of a second.
// - Only the time a waiter watched the file counts towards its bound: a
//   stretch of more than a tenth of a second between two tries (the waiter
//   stopped or starved of the processor) counts as that tenth.
//
// How: a wait is a run of tries of the file's lock that do not wait (flock
// with LOCK_NB), on the caller's own descriptor of the file the name holds,
// in the caller's thread, a millisecond apart, the caller's notice told
// every few milliseconds. Nothing waits in the system's line, no other
// thread or descriptor takes part: a wait that ends, had or given up, leaves
// nothing behind by construction.
//
// Waiters are served in turn: a waiter takes the file's turn (a record lock
// of its process on kTurnByte) and holds it while it tries, so that a
// program that lets go and at once wants the file again finds the turn
// taken and waits behind the waiter, instead of winning every race against
// it. Others try the file while the turn is free, past a turn whose holder
// is stopped (it takes the file no more, and nobody waits for it), and once
// a tenth of a second has passed since their last try whoever has the turn.
// Once its bound has passed, a waiter tries the file whoever has the turn.
// The turn is given back before the wait ends, however it ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zm::platform {

enum class LockKind { Shared, Exclusive };

// The byte whose lock is the turn to the file's lock: far beyond any end a
// file reaches, and a lock of another kind than the file's (a record lock,
// not flock), so that it meets nothing but other turns. Programs that know
// nothing of turns lock the file as they always did.
inline constexpr off_t kTurnByte = std::numeric_limits<off_t>::max() - 1;

// The most a stretch between two tries counts towards a wait's bound: a
// waiter that was stopped, or starved of the processor, did not see the file
// held meanwhile, and watches it longer once it runs again.
inline constexpr std::chrono::milliseconds kLongestUnwatched{100};

struct LockWait {
  // Negative: as long as it takes.
  std::chrono::milliseconds bound{-1};
  // Hears true when the lock is found held by someone else, and again every
  // few milliseconds while the wait lasts (the caller may keep its windows
  // painted meanwhile); false once when that wait ends, had or not.
  std::function<void(bool waiting)> notice;
};

// One wait for a lock, which may take several tries when the file a lock was
// had on turns out to be gone from its name. The bound and the notice span
// every try.
class LockWaiter {
 public:
  explicit LockWaiter(const LockWait& wait);
  ~LockWaiter();
  LockWaiter(const LockWaiter&) = delete;
  LockWaiter& operator=(const LockWaiter&) = delete;

  // Takes `kind` on the open descriptor `fd`, which holds no lock yet. False
  // when the system refuses or the file stayed held by other programs all
  // through the bound; `why` then says so, for the user, and `fd` holds no
  // lock.
  bool take(int fd, LockKind kind, std::string& why);
  // The same on the descriptor `current` gives before each try: that of the
  // file a name holds at that moment, with `moved` set when it is another
  // file than the one tried before (the one tried before is closed then).
  // -1 ends the wait, with `why` as `current` left it.
  bool take(const std::function<int(bool& moved)>& current, LockKind kind, std::string& why);

 private:
  // The file was found held, or in a live waiter's turn, at `now`.
  void unavailable(std::chrono::steady_clock::time_point now, std::chrono::nanoseconds credit);
  // The notice hears that the wait goes on, every few milliseconds.
  void tell(std::chrono::steady_clock::time_point now);

  const LockWait& wait_;
  // Negative: as long as it takes.
  const std::chrono::milliseconds bound_;
  bool told_ = false;
  std::chrono::steady_clock::time_point lastTold_;
  // Whether the file was found unavailable before, when last, and how long
  // it has been watched so since the first time.
  bool seen_ = false;
  std::chrono::steady_clock::time_point lastSeen_;
  std::chrono::nanoseconds watched_{0};
};

// The seconds of a wait that ended because another program kept its lock
// (the reason take() gave), as the reason writes them ("10", "0.5");
// nothing for any other reason. The programs say it in the user's language.
std::optional<std::string> lockHeldSeconds(std::string_view reason);

// An exclusive lock on a folder for the object's life. Locking the folder
// itself leaves no lock file behind once the program has gone.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder, const LockWait& wait = {});
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return held_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string error_;
};

}  // namespace zm::platform
