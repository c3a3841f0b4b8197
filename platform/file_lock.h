// The locks the programs take before they change a file that another program
// may change too: the settings file's folder, the game database. They are
// advisory (flock): every program of the system that writes such a file takes
// them first, so that two never write one at once. A lock another program
// holds is waited for, at most as long as the caller allows, and the caller
// hears when that wait begins and when it ends, so that the user can be told.
//
// Waiters are served in turn: a waiter first takes the file's turn (a lock of
// another kind on one byte far beyond the file's end) and holds it while the
// system keeps it waiting for the file's lock, so that a program that lets go
// and at once wants the file again finds the turn taken and waits behind it,
// instead of winning every race against the waiter. A waiter that stops
// (Ctrl-Z, a debugger) keeps its turn but takes the file no more: the file
// that stays free while the turn is taken is had by the next waiter, so that
// nobody is kept out of a file nobody holds.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zm::platform {

enum class LockKind { Shared, Exclusive };

struct LockWait {
  // Negative: as long as it takes.
  std::chrono::milliseconds bound{-1};
  // Hears true when the lock is found held by someone else, and again every
  // few milliseconds while the wait lasts (the caller may keep its windows
  // painted meanwhile); false once when that wait ends, had or not.
  std::function<void(bool waiting)> notice;
};

// One wait for a lock, which may take several tries when the file a lock was
// had on turns out to be gone from its name. The time and the notice span
// every try.
class LockWaiter {
 public:
  explicit LockWaiter(const LockWait& wait);
  ~LockWaiter();
  LockWaiter(const LockWaiter&) = delete;
  LockWaiter& operator=(const LockWaiter&) = delete;

  // Takes `kind` on the open descriptor `fd`, which holds no lock of the
  // same kind yet. False when the system refuses or the bound has passed
  // with the file held by another program; `why` then says so, for the
  // user. A lock the waiter's own thread was given is had, however late
  // the waiter comes back to hear it (stopped, or on a loaded machine). A wait that the caller hears about or
  // that has a bound is made on another descriptor of the same file, in a
  // thread of its own; `fd` then becomes that descriptor (the same number,
  // the same file).
  bool take(int fd, LockKind kind, std::string& why);

 private:
  bool pastBound() const;
  // The notice hears that the wait goes on.
  void tell();
  bool takeInHelper(int fd, int operation, std::string& why);

  const LockWait& wait_;
  std::chrono::steady_clock::time_point start_;
  bool told_ = false;
};

// The seconds of a wait that ended because another program kept its lock
// (the reason take() gave); nothing for any other reason. The programs say
// it in the user's language.
std::optional<long long> lockHeldSeconds(std::string_view reason);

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
