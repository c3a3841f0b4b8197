// A second program on one database file, for the tests that need two real
// processes: it reaches the database through the engine's session, as the
// desktop program does, and says what became of each step on a line of its
// standard output.
//
//   database_peer [--bound-by-permissions] [--bound MS] FILE STEP...
//     --bound-by-permissions
//                       held to the files' permissions as any user is: root
//                       gives up what lets it read and write past them, and
//                       keeps its own folders (a temporary folder of mode 700)
//     --bound MS        wait at most MS milliseconds for the file (-1: as
//                       long as it takes) where no step says otherwise
//     folder-flush-fails
//                       from here on the flush of a folder (that of a
//                       replacement renamed there) says "flushing", waits
//                       until standard input closes, and fails (EIO)
//     store-saying-waiting EVENT
//                       as store, saying "waiting" first if the wait for the
//                       file begins
//     list              read the list (the index and every row)
//     store EVENT       store a game whose event is EVENT
//     delete N          set the deleted flag of game N of the last list
//     undelete N        clear the deleted flag of game N of the last list
//     purge             purge the file
//     hold              lock the file and keep it until standard input closes
//     hold-as-opened    open the file the name holds now, say "opened", lock
//                       that file (waiting in the system's line, and never
//                       following the name), say "held" and keep it until
//                       standard input closes: a program of the system
//                       stopped between having a file and looking at the
//                       name again
//     hold-cycle        lock the file; whenever another program waits for it,
//                       let go and lock it again at once, saying "served" when
//                       the other had it in between and "taken back" when not;
//                       until standard input closes
//     stress TAG ROUNDS store TAG-0, TAG-1, ..., deleting and purging on the way
//     churn TAG MS      says "started PID", then as stress, waiting at most
//                       MS milliseconds for the file, until standard input
//                       closes; a refused store says "refused EVENT CODE
//                       held-by PIDS tried FILE named FILE FILE": the
//                       programs that held the file when its last try found
//                       it held (or "none"), the number of the file that try
//                       was of, and of the file the name held just before
//                       and just after it (0 for none)
//     store-stopping STEP MS EVENT
//                       store a game, waiting at most MS milliseconds for the
//                       file, and stop (SIGSTOP) at STEP of the wait, having
//                       said "at STEP": before-first-try (before any lock
//                       call of the wait, on the file or its turn),
//                       after-failed-try, in-line (the turn held, the file
//                       found held), just-granted, at-the-bound (the clock
//                       read at which the wait has watched the file held for
//                       MS, as it counts: kLongestUnwatched at most for a
//                       stretch between two reads),
//                       after-the-bound (the first try after that),
//                       after-purge (before any lock call on a file other
//                       than the first one tried). Says "store CODE", and why
//                       when refused, then waits until standard input closes
//     store-held-in-line MS EVENT
//                       store a game, waiting at most MS milliseconds, the
//                       system's line slow: a lock asked for with waiting is
//                       made only once the store has ended. Says "waiting"
//                       when the wait begins, then as store-stopping
//     store-slow-notice NOTICE-MS MS EVENT
//                       store a game, waiting at most MS milliseconds, the
//                       first word of the wait to the host taking NOTICE-MS
//                       after saying "waiting"; then as store-stopping
//     purge-held        purge the file, its first write held, having said
//                       "purging", until standard input closes
//
// Every write into the database is made holding its lock: a peer that
// writes without says "unlocked write".
#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/database_session.h"
#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "platform/file_lock.h"
#include "platform/shared_file.h"
#include "tests/support/process_watch.h"
#include "tests/support/system_call_table.h"

namespace {

struct Row {
  std::string event;
  bool deleted;
};

std::vector<Row> listRows() {
  std::vector<Row> rows;
  cc::listDatabase([&rows](std::int32_t, const cc::DatabaseListEntry& e) { rows.push_back({e.event, e.deleted}); });
  return rows;
}

const char* changeWord(int code) {
  switch (code) {
    case cc::kChangeDone: return "done";
    case cc::kChangeListReread: return "reread";
    default: return "failed";
  }
}

int storeGame(const std::string& event) {
  // A whole new game, its snapshot too: the record holds a game that loads.
  cc::newGame(1);
  cc::copyHeaderText(cc::gameHeader.event, event.c_str());
  return cc::storeCurrentGame();
}

// One of this peer's own games that is not deleted yet, from a list read
// just now, deleted; false when the file kept changing under it.
bool deleteOwnGame(const std::string& tag, std::mt19937& rng) {
  for (int tries = 0; tries < 20; ++tries) {
    const std::vector<Row> rows = listRows();
    std::vector<std::size_t> own;
    for (std::size_t n = 0; n < rows.size(); ++n)
      if (!rows[n].deleted && rows[n].event.rfind(tag + "-", 0) == 0) own.push_back(n);
    if (own.empty()) return true;
    const std::size_t n = own[rng() % own.size()];
    const int code = cc::markDatabaseGame(static_cast<std::int32_t>(n), true);
    if (code == cc::kChangeDone) {
      std::printf("deleted %s\n", rows[n].event.c_str());
      return true;
    }
    if (code != cc::kChangeListReread) return false;
  }
  return true;  // the other peer never let go long enough: no harm done
}

bool inputClosed() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return ::poll(&in, 1, 0) > 0 && (in.revents & (POLLIN | POLLHUP)) != 0;
}

ino_t fileNumber(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? st.st_ino : 0;
}

ino_t namedNumber(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The programs that hold the lock of the file numbered `file` now, other
// than this one.
std::string holdersOf(ino_t file) {
  std::string pids;
  for (const std::string& line : cc::test::systemLocks()) {
    const std::vector<std::string> words = cc::test::lockWords(line);
    if (line.find("->") == std::string::npos && words.size() >= 5 && words[0] == "FLOCK" &&
        cc::test::lockOfFile(words, file) && words[3] != std::to_string(::getpid()))
      pids += (pids.empty() ? "" : ",") + words[3];
  }
  return pids.empty() ? "none" : pids;
}

// As stress, with a bound of `milliseconds`, until standard input closes; a
// refused store names the programs that held the file at its last try.
int churn(const std::filesystem::path& path, const std::string& tag, int milliseconds) {
  std::printf("started %d\n", static_cast<int>(::getpid()));
  // Who held the file when a try found it held, read at once, and which
  // file that was beside the one the name held around the try.
  std::string heldBy = "none";
  ino_t tried = 0, namedBefore = 0, namedAfter = 0;
  auto& lockFile = zm::platform::test::systemCalls().lockFile;
  lockFile = [&, own = lockFile](int fd, int operation) {
    if ((operation & LOCK_UN) != 0) return own(fd, operation);
    const ino_t before = namedNumber(path);
    const int result = own(fd, operation);
    const int error = errno;
    if (result != 0 && error == EWOULDBLOCK) {
      namedAfter = namedNumber(path);
      namedBefore = before;
      tried = fileNumber(fd);
      heldBy = holdersOf(tried);
    }
    errno = error;
    return result;
  };
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(milliseconds));
  std::mt19937 rng(static_cast<std::uint32_t>(std::hash<std::string>()(tag)));
  for (int r = 0; !inputClosed(); ++r) {
    const std::string event = tag + "-" + std::to_string(r);
    const int code = storeGame(event);
    if (code == cc::kStored) std::printf("stored %s\n", event.c_str());
    else
      std::printf("refused %s %d held-by %s tried %lu named %lu %lu\n", event.c_str(), code, heldBy.c_str(),
                  static_cast<unsigned long>(tried), static_cast<unsigned long>(namedBefore),
                  static_cast<unsigned long>(namedAfter));
    std::fflush(stdout);
    // A delete refused for a held file is no fault: the game stays.
    if (r % 4 == 3) deleteOwnGame(tag, rng);
    if (r % 16 == 15) {
      listRows();
      std::printf("purge %s\n", changeWord(cc::purgeDatabaseInUse()));
    }
    std::fflush(stdout);
  }
  return 0;
}

int stress(const std::string& tag, int rounds) {
  std::mt19937 rng(static_cast<std::uint32_t>(std::hash<std::string>()(tag)));
  for (int r = 0; r < rounds; ++r) {
    const std::string event = tag + "-" + std::to_string(r);
    const int code = storeGame(event);
    if (code == cc::kStored) std::printf("stored %s\n", event.c_str());
    else std::printf("refused %s %d\n", event.c_str(), code);
    if (r % 4 == 3 && !deleteOwnGame(tag, rng)) return 1;
    if (r % 16 == 15) {
      listRows();
      std::printf("purge %s\n", changeWord(cc::purgeDatabaseInUse()));
    }
    std::fflush(stdout);
  }
  return 0;
}

// Lets go and at once wants the file again, as a program storing one game
// after another does, each time the other program is seen waiting: the file
// has grown by then if the other was served in between.
int holdInCycles(const std::filesystem::path& path) {
  zm::platform::SharedFile file;
  struct stat named{};
  if (!file.open(path, false) || !file.lock(zm::platform::LockKind::Exclusive, {}) || ::stat(path.c_str(), &named) != 0)
    return 1;
  std::printf("held\n");
  std::fflush(stdout);
  while (!inputClosed()) {
    if (!cc::test::lockWaitedFor(named.st_ino)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    const std::uint64_t size = file.stamp().size;
    file.unlock();
    if (!file.lock(zm::platform::LockKind::Exclusive, {})) return 1;
    std::printf(file.stamp().size > size ? "served\n" : "taken back\n");
    std::fflush(stdout);
  }
  return 0;
}

zm::platform::test::SystemCalls& calls() { return zm::platform::test::systemCalls(); }

// Says, to the tests, a write into the database made without its lock.
void checkEveryWrite() {
  calls().writeAt = [own = calls().writeAt](int fd, const void* bytes, std::size_t size, off_t offset) {
    if (!cc::test::holdsFileLock(::getpid(), fileNumber(fd))) {
      std::printf("unlocked write\n");
      std::fflush(stdout);
    }
    return own(fd, bytes, size, offset);
  };
}

void waitForInputEnd() {
  std::string line;
  while (std::getline(std::cin, line)) {
  }
}

void sayStored(int code) {
  if (code == cc::kStored) std::printf("store 0\n");
  else std::printf("store %d: %s\n", code, cc::databaseStoreFailureText(code, cc::databaseInUse()).c_str());
  std::fflush(stdout);
}

// The steps of a wait for the file, as its calls into the system show them,
// and a stop at one of them (see store-stopping).
class WaitSteps {
 public:
  WaitSteps(std::string stopAt, std::chrono::milliseconds bound) : stopAt_(std::move(stopAt)), bound_(bound) {
    calls().lockFile = [this, own = calls().lockFile](int fd, int operation) {
      if ((operation & LOCK_UN) != 0) return own(fd, operation);
      before(fileNumber(fd));
      const int result = own(fd, operation);
      const int error = errno;
      after(result == 0, error);
      errno = error;
      return result;
    };
    calls().lockRecord = [this, own = calls().lockRecord](int fd, int command, struct ::flock* range) {
      if (range->l_start == zm::platform::kTurnByte) before(fileNumber(fd));
      const int result = own(fd, command, range);
      const int error = errno;
      if (result == 0 && command != F_GETLK && command != F_OFD_GETLK && range->l_start == zm::platform::kTurnByte)
        turn(range->l_type != F_UNLCK);
      errno = error;
      return result;
    };
    calls().clockNow = [this, own = calls().clockNow] {
      const auto now = own();
      clock(now);
      return now;
    };
  }

 private:
  void before(ino_t file) {
    bool stop = false;
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      if (firstFile_ == 0) firstFile_ = file;
      stop = (stopAt_ == "before-first-try" && !tried_) || (stopAt_ == "after-purge" && file != firstFile_);
    }
    if (stop) stopHere();
  }

  void after(bool had, int error) {
    bool stop = false;
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      tried_ = true;
      const bool failed = !had && error == EWOULDBLOCK;
      if (failed && !failed_) {
        failed_ = true;
        stop = stopAt_ == "after-failed-try";
      }
      stop = stop || (failed && turnHeld_ && stopAt_ == "in-line") || (had && failed_ && stopAt_ == "just-granted") ||
             (boundPassed_ && stopAt_ == "after-the-bound");
    }
    if (stop) stopHere();
  }

  void turn(bool held) {
    bool stop = false;
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      turnHeld_ = held;
      stop = held && failed_ && stopAt_ == "in-line";
    }
    if (stop) stopHere();
  }

  void clock(std::chrono::steady_clock::time_point now) {
    bool stop = false;
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      // Counted as the wait counts it, from its first step's reading on: a
      // stretch in which this program was starved of the processor (a busy
      // machine) counts no more than the wait lets it, or the stop would come
      // before the wait's own bound.
      if (++reads_ > 2) {
        watched_ += std::min<std::chrono::nanoseconds>(now - lastRead_, zm::platform::kLongestUnwatched);
      }
      lastRead_ = now;
      if (failed_ && !boundPassed_ && watched_ >= bound_) {
        boundPassed_ = true;
        stop = stopAt_ == "at-the-bound";
      }
    }
    if (stop) stopHere();
  }

  // Once: says where, and stops as Ctrl-Z or a debugger stops a program.
  void stopHere() {
    if (stopped_.exchange(true)) return;
    std::printf("at %s\n", stopAt_.c_str());
    std::fflush(stdout);
    ::raise(SIGSTOP);
  }

  const std::string stopAt_;
  const std::chrono::milliseconds bound_;
  std::mutex mutex_;
  ino_t firstFile_ = 0;
  bool tried_ = false;
  bool failed_ = false;
  // The wait's readings of the clock (the first is before its first step),
  // the last one, and the time it has watched the file held.
  int reads_ = 0;
  std::chrono::steady_clock::time_point lastRead_;
  std::chrono::nanoseconds watched_{0};
  bool turnHeld_ = false;
  bool boundPassed_ = false;
  std::atomic<bool> stopped_{false};
};

int storeStopping(const std::string& step, int milliseconds, const std::string& event) {
  const WaitSteps steps(step, std::chrono::milliseconds(milliseconds));
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(milliseconds));
  sayStored(storeGame(event));
  waitForInputEnd();
  return 0;
}

// A host that says when the wait begins.
class SayingWaiting : public cc::EngineHost {
 public:
  void waitingForDatabase(bool waiting) override {
    if (!waiting || said_) return;
    said_ = true;
    std::printf("waiting\n");
    std::fflush(stdout);
  }

 private:
  bool said_ = false;
};

int storeHeldInLine(int milliseconds, const std::string& event) {
  static SayingWaiting host;
  cc::installHost(&host);
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;
  int held = 0;  // lock calls held back, or under way after the store
  calls().lockFile = [&, main = std::this_thread::get_id(), own = calls().lockFile](int fd, int operation) {
    if ((operation & (LOCK_NB | LOCK_UN)) != 0 || std::this_thread::get_id() == main) return own(fd, operation);
    std::unique_lock<std::mutex> hold(mutex);
    ++held;
    changed.wait(hold, [&] { return ended; });
    hold.unlock();
    const int result = own(fd, operation);
    const int error = errno;
    hold.lock();
    --held;
    changed.notify_all();
    errno = error;
    return result;
  };
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(milliseconds));
  const int code = storeGame(event);
  {
    // The calls held back go on, and are done, before the program says it
    // has stored and let go.
    std::unique_lock<std::mutex> hold(mutex);
    ended = true;
    changed.notify_all();
    changed.wait(hold, [&] { return held == 0; });
  }
  sayStored(code);
  waitForInputEnd();
  return 0;
}

// A host whose first word of a wait takes a while, as a stop there would;
// it says "waiting" as it begins.
class SlowNotice : public cc::EngineHost {
 public:
  explicit SlowNotice(std::chrono::milliseconds first) : first_(first) {}
  void waitingForDatabase(bool waiting) override {
    if (!waiting || said_) return;
    said_ = true;
    std::printf("waiting\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(first_);
  }

 private:
  const std::chrono::milliseconds first_;
  bool said_ = false;
};

int storeSlowNotice(int noticeMs, int milliseconds, const std::string& event) {
  static SlowNotice host{std::chrono::milliseconds(noticeMs)};
  cc::installHost(&host);
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(milliseconds));
  sayStored(storeGame(event));
  waitForInputEnd();
  return 0;
}

int purgeHeld() {
  bool first = true;
  calls().writeStream = [&first, own = calls().writeStream](const void* bytes, std::size_t size, std::FILE* stream) {
    if (first) {
      first = false;
      std::printf("purging\n");
      std::fflush(stdout);
      waitForInputEnd();
    }
    return own(bytes, size, stream);
  };
  std::printf("purge %s\n", changeWord(cc::purgeDatabaseInUse()));
  return 0;
}

// The flush of a folder, the last step of a replacement renamed there,
// fails once standard input closes, as a failing disk fails it.
void folderFlushFails() {
  calls().syncFile = [own = calls().syncFile](int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return own(fd);
    std::printf("flushing\n");
    std::fflush(stdout);
    waitForInputEnd();
    errno = EIO;
    return -1;
  };
}

int storeSayingWaiting(const std::string& event) {
  static SayingWaiting host;
  cc::installHost(&host);
  std::printf("store %d\n", storeGame(event));
  return 0;
}

// Another user could not reach a file under root's temporary folder of mode
// 700: root stays itself and drops the capabilities that pass over the
// files' permission bits.
bool boundByPermissions() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    const unsigned bit = 1u << (capability % 32);
    data[capability / 32].effective &= ~bit;
    data[capability / 32].permitted &= ~bit;
    data[capability / 32].inheritable &= ~bit;
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

int holdAsOpened(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return 1;
  std::printf("opened\n");
  std::fflush(stdout);
  if (::flock(fd, LOCK_EX) != 0) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  waitForInputEnd();
  return 0;
}

// -1 milliseconds: until standard input closes.
int hold(const std::filesystem::path& path) {
  zm::platform::SharedFile file;
  if (!file.open(path, false) || !file.lock(zm::platform::LockKind::Exclusive, {})) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--bound-by-permissions") == 0) {
    if (!boundByPermissions()) {
      std::fprintf(stderr, "database_peer: cannot give up the capabilities\n");
      return 3;
    }
    argv += 1;
    argc -= 1;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--bound") == 0) {
    zm::platform::test::boundLockWaits(std::chrono::milliseconds(std::atoi(argv[2])));
    argv += 2;
    argc -= 2;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: database_peer [--bound-by-permissions] [--bound MS] FILE STEP...\n");
    return 2;
  }
  checkEveryWrite();
  cc::initZobrist();
  cc::newGame(0);
  const std::filesystem::path path = argv[1];
  if (!cc::openDatabase(path)) return 1;
  for (int i = 2; i < argc; ++i) {
    const std::string step = argv[i];
    const char* arg = i + 1 < argc ? argv[i + 1] : "";
    if (step == "list") {
      std::printf("listed %zu\n", listRows().size());
    } else if (step == "store") {
      std::printf("store %d\n", storeGame(arg));
      ++i;
    } else if (step == "delete") {
      std::printf("delete %s\n", changeWord(cc::markDatabaseGame(std::atoi(arg), true)));
      ++i;
    } else if (step == "undelete") {
      std::printf("undelete %s\n", changeWord(cc::markDatabaseGame(std::atoi(arg), false)));
      ++i;
    } else if (step == "purge") {
      std::printf("purge %s\n", changeWord(cc::purgeDatabaseInUse()));
    } else if (step == "folder-flush-fails") {
      folderFlushFails();
    } else if (step == "store-saying-waiting") {
      storeSayingWaiting(arg);
      ++i;
    } else if (step == "hold") {
      return hold(path);
    } else if (step == "hold-as-opened") {
      return holdAsOpened(path);
    } else if (step == "hold-cycle") {
      return holdInCycles(path);
    } else if (step == "store-stopping" && i + 3 < argc) {
      return storeStopping(arg, std::atoi(argv[i + 2]), argv[i + 3]);
    } else if (step == "store-held-in-line" && i + 2 < argc) {
      return storeHeldInLine(std::atoi(arg), argv[i + 2]);
    } else if (step == "store-slow-notice" && i + 3 < argc) {
      return storeSlowNotice(std::atoi(arg), std::atoi(argv[i + 2]), argv[i + 3]);
    } else if (step == "purge-held") {
      return purgeHeld();
    } else if (step == "churn" && i + 2 < argc) {
      return churn(path, arg, std::atoi(argv[i + 2]));
    } else if (step == "stress" && i + 2 < argc) {
      return stress(arg, std::atoi(argv[i + 2]));
    } else {
      std::fprintf(stderr, "database_peer: unknown step %s\n", step.c_str());
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
