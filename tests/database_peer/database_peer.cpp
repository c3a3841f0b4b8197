// A second program on one database file, for the tests that need two real
// processes: it reaches the database through the engine's session, as the
// desktop program does, and says what became of each step on a line of its
// standard output.
//
//   database_peer [--user NAME] FILE STEP...
//     --user NAME       run as that user (the peer must start as root)
//     list              read the list (the index and every row)
//     store EVENT       store a game whose event is EVENT
//     delete N          set the deleted flag of game N of the last list
//     undelete N        clear the deleted flag of game N of the last list
//     purge             purge the file
//     hold              lock the file and keep it until standard input closes
//     hold-ms MS        lock the file and keep it MS milliseconds
//     hold-cycle        lock the file; whenever another program waits for it,
//                       let go and lock it again at once, saying "served" when
//                       the other had it in between and "taken back" when not;
//                       until standard input closes
//     stress TAG ROUNDS store TAG-0, TAG-1, ..., deleting and purging on the way
//     store-late MS EVENT
//                       store a game, waiting at most MS milliseconds for the
//                       file, the wait held up as a stopped program's is:
//                       from its second word to the host ("waiting" said
//                       then) until its own thread was given the file and MS
//                       have passed; that thread then says nothing until the
//                       wait has ended. Says "store CODE", and why when refused
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "cc_engine/records/game_database.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/new_game.h"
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

bool inputClosed() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return ::poll(&in, 1, 0) > 0 && (in.revents & (POLLIN | POLLHUP)) != 0;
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

// The host of a program whose wait for the file is held up, as a stopped
// program's is, while the other program lets go: see store-late.
class LateWaiter : public cc::EngineHost {
 public:
  explicit LateWaiter(std::chrono::milliseconds bound) : bound_(bound) {
    // A lock the system gives a wait made in a thread of its own.
    auto& lockFile = zm::platform::test::systemCalls().lockFile;
    lockFile = [this, main = std::this_thread::get_id(), own = lockFile](int fd, int operation) {
      const int result = own(fd, operation);
      if (result == 0 && (operation & (LOCK_NB | LOCK_UN)) == 0 && std::this_thread::get_id() != main) given();
      return result;
    };
  }

  void waitingForDatabase(bool waiting) override {
    std::unique_lock<std::mutex> hold(mutex_);
    if (!waiting) {
      ended_ = true;
      changed_.notify_all();
      return;
    }
    // The first word comes before the wait's own thread stands in line.
    if (++words_ == 1) first_ = std::chrono::steady_clock::now();
    if (words_ != 2) return;
    std::printf("waiting\n");
    std::fflush(stdout);
    changed_.wait(hold, [this] { return given_; });
    hold.unlock();
    std::this_thread::sleep_until(first_ + bound_);
  }

 private:
  void given() {
    std::unique_lock<std::mutex> hold(mutex_);
    given_ = true;
    changed_.notify_all();
    changed_.wait(hold, [this] { return ended_; });
  }

  const std::chrono::milliseconds bound_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int words_ = 0;
  std::chrono::steady_clock::time_point first_;
  bool given_ = false;
  bool ended_ = false;
};

int storeLate(int milliseconds, const std::string& event) {
  static LateWaiter host{std::chrono::milliseconds(milliseconds)};
  cc::installHost(&host);
  cc::databaseLockWait = std::chrono::milliseconds(milliseconds);
  const int code = storeGame(event);
  if (code == cc::kStored) std::printf("store 0\n");
  else std::printf("store %d: %s\n", code, cc::databaseStoreFailureText(code, cc::databaseInUse()).c_str());
  return 0;
}

bool becomeUser(const char* name) {
  const passwd* user = ::getpwnam(name);
  return user != nullptr && ::setgroups(0, nullptr) == 0 && ::setgid(user->pw_gid) == 0 && ::setuid(user->pw_uid) == 0;
}

// -1 milliseconds: until standard input closes.
int hold(const std::filesystem::path& path, int milliseconds) {
  zm::platform::SharedFile file;
  if (!file.open(path, false) || !file.lock(zm::platform::LockKind::Exclusive, {})) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  if (milliseconds >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--user") == 0) {
    if (!becomeUser(argv[2])) {
      std::fprintf(stderr, "database_peer: cannot run as %s\n", argv[2]);
      return 3;
    }
    argv += 2;
    argc -= 2;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: database_peer [--user NAME] FILE STEP...\n");
    return 2;
  }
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
    } else if (step == "hold") {
      return hold(path, -1);
    } else if (step == "hold-ms") {
      return hold(path, std::atoi(arg));
    } else if (step == "hold-cycle") {
      return holdInCycles(path);
    } else if (step == "store-late" && i + 2 < argc) {
      return storeLate(std::atoi(arg), argv[i + 2]);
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
