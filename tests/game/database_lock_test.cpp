// The promises of the database file's lock (platform/file_lock.h), held
// with real programs: this one and database_peer, each stopped or held up
// at each step of a wait. After a program says it has let go, the system
// lists no lock of its; a program is refused only while another holds the
// file, having tried it; nothing said stored is lost and no write is made
// without the lock; a program stopped anywhere keeps nobody out for longer
// than it holds the file itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cc_engine/game/database_session.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "tests/records/record_files.h"
#include "tests/support/child_program.h"
#include "tests/support/process_watch.h"
#include "tests/support/recording_host.h"
#include "tests/support/system_call_table.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Another program on the database, which goes on if it was stopped however
// the test ends, so that it ends with it.
class Peer {
 public:
  explicit Peer(std::vector<std::string> arguments) : program_(DATABASE_PEER_PATH, arguments) {}
  // The peer started through `launcher` (its arguments before the peer's).
  Peer(const std::string& launcher, std::vector<std::string> arguments) : program_(launcher, arguments) {}
  ~Peer() {
    if (program_.started()) ::kill(program_.pid(), SIGCONT);
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  pid_t pid() const { return program_.pid(); }
  std::string line() {
    std::string said;
    return program_.readLine(said) ? said : "(ended)";
  }
  // Stops it as Ctrl-Z does (it stops itself at a step, or here), and
  // continues it.
  bool stopped() { return test::eventually([this] { return test::processStopped(pid()); }, 30s); }
  void goOn() { ::kill(pid(), SIGCONT); }
  // Ends it at once, a stand-in that has said what a test needed.
  void kill() { ::kill(pid(), SIGKILL); }
  // Its input ends: what it said then, and its exit code.
  Lines end() {
    program_.closeInput();
    Lines rest = program_.readAll();
    rest.push_back("exit " + std::to_string(program_.wait()));
    return rest;
  }

 private:
  test::ChildProgram program_;
};

struct Row {
  std::string event;
  bool deleted;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* out) { *out << '"' << row.event << '"' << (row.deleted ? " deleted" : ""); }

std::vector<Row> rows() {
  std::vector<Row> list;
  listDatabase([&list](std::int32_t, const DatabaseListEntry& e) { list.push_back({e.event, e.deleted}); });
  return list;
}
std::vector<Row> rowsOf(const Lines& events) {
  std::vector<Row> list;
  for (const std::string& e : events) list.push_back({e, false});
  return list;
}

int storeGame(const std::string& event) {
  newGame(1);
  test::playRandomGame(static_cast<std::uint32_t>(std::hash<std::string>()(event)), 6);
  copyHeaderText(gameHeader.event, event.c_str());
  return storeCurrentGame();
}

std::string storeText(int code) { return code == kStored ? "store 0" : databaseStoreFailureText(code, databaseInUse()); }

// What a program is told when another kept the file for `seconds`.
std::string refusedText(const fs::path& path, const std::string& seconds) {
  return "The game cannot be stored in " + path.string() + ": another program kept the file locked for " +
         seconds + (seconds == "1" ? " second" : " seconds");
}

class DatabaseLock : public test::GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    closeDatabase();
    ASSERT_TRUE(openDatabase(path()));
  }
  void TearDown() override {
    closeDatabase();
    GameFolderTest::TearDown();
  }

  fs::path path() const { return folder_ / "shared.zvd"; }
  ino_t fileNumber() const {
    struct stat st{};
    return ::stat(path().c_str(), &st) == 0 ? st.st_ino : 0;
  }
  std::string name() const { return path().string(); }
  // A new database holding `events`.
  void startWith(const Lines& events) {
    closeDatabase();
    fs::remove(path());
    ASSERT_TRUE(openDatabase(path()));
    for (const std::string& event : events) ASSERT_EQ(storeGame(event), kStored);
  }
  void waitsForTheFile() {
    const ino_t file = fileNumber();
    ASSERT_TRUE(test::eventually([file] { return test::lockWaitedFor(file); }, 30s));
  }

  // Each test bounds its waits for the file as it needs.
  zm::platform::test::SystemCallsKept calls_;
};

// A program whose wait the system holds up in its line (a lock asked for with
// waiting is made only after the store) is given the file by the holder that
// lets go before its bound: after it says stored, the system lists no lock
// of its while it sits idle, and another program stores at once.
TEST_F(DatabaseLock, AProgramThatSaysItStoredHoldsNoLockAfterward) {
  startWith({"first"});
  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  Peer waiter({name(), "store-held-in-line", "1000", "waiter"});
  ASSERT_EQ(waiter.line(), "waiting");
  EXPECT_EQ(holder.end(), Lines{"exit 0"});
  EXPECT_EQ(waiter.line(), "store 0");
  EXPECT_EQ(test::locksOf(waiter.pid()), Lines{}) << "the waiter holds a lock after it let go";
  zm::platform::test::boundLockWaits(1000ms);
  EXPECT_EQ(storeText(storeGame("after")), "store 0");
  EXPECT_EQ(waiter.end(), Lines{"exit 0"});
  EXPECT_EQ(rows(), rowsOf({"first", "waiter", "after"}));
}

// A program waits for the file while another purges it, and reaches the new
// file once that is done; there a third program stands in line and is
// stopped, while the file is held by nobody. The waiter, going on long after
// its bound, has the new file and stores into it; the stopped one too once
// it goes on.
TEST_F(DatabaseLock, AWaiterBackToAPurgedFileHasItWhenNobodyHoldsIt) {
  startWith({"first", "second"});
  Peer purger({name(), "list", "delete", "0", "purge-held"});
  ASSERT_EQ(purger.line(), "listed 2");
  ASSERT_EQ(purger.line(), "delete done");
  ASSERT_EQ(purger.line(), "purging");
  Peer waiter({name(), "store-stopping", "after-purge", "2000", "waiter"});
  waitsForTheFile();
  EXPECT_EQ(purger.end(), (Lines{"purge done", "exit 0"}));
  ASSERT_EQ(waiter.line(), "at after-purge");
  ASSERT_TRUE(waiter.stopped());

  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  Peer queued({name(), "store-stopping", "in-line", "2000", "queued"});
  ASSERT_EQ(queued.line(), "at in-line");
  ASSERT_TRUE(queued.stopped());
  EXPECT_EQ(holder.end(), Lines{"exit 0"});
  std::this_thread::sleep_for(2100ms);  // the waiter's bound passes while it is stopped

  waiter.goOn();
  EXPECT_EQ(waiter.line(), "store 0");
  EXPECT_EQ(test::locksOf(waiter.pid()), Lines{});
  queued.goOn();
  EXPECT_EQ(queued.line(), "store 0");
  EXPECT_EQ(waiter.end(), Lines{"exit 0"});
  EXPECT_EQ(queued.end(), Lines{"exit 0"});
  EXPECT_EQ(rows(), rowsOf({"second", "waiter", "queued"}));
}

// A program finds the file held, and its first word of the wait to its host
// takes two seconds, twice its bound, as a stop there would; the holder has
// let go meanwhile. It tries the file again, has it and stores.
TEST_F(DatabaseLock, AWaiterHeldAfterItsFirstFailedTryTriesAgain) {
  startWith({"first"});
  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  Peer waiter({name(), "store-slow-notice", "2000", "1000", "waiter"});
  ASSERT_EQ(waiter.line(), "waiting");
  EXPECT_EQ(holder.end(), Lines{"exit 0"});
  EXPECT_EQ(waiter.line(), "store 0");
  EXPECT_EQ(test::locksOf(waiter.pid()), Lines{});
  EXPECT_EQ(waiter.end(), Lines{"exit 0"});
  EXPECT_EQ(rows(), rowsOf({"first", "waiter"}));
}

// The threads and descriptors of this process.
std::size_t entriesOf(const char* folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

// Stores refused while another program holds the file leave no thread and
// no open descriptor behind, and no lock: once the holder lets go, the next
// store is made at once.
TEST_F(DatabaseLock, ARefusedWaitLeavesNothingBehind) {
  startWith({"first"});
  ASSERT_EQ(rows().size(), 1u);
  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  zm::platform::test::boundLockWaits(100ms);
  const std::size_t threads = entriesOf("/proc/self/task"), descriptors = entriesOf("/proc/self/fd");
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(storeText(storeGame("refused")), refusedText(path(), "0.1"));
    EXPECT_EQ(entriesOf("/proc/self/task"), threads) << "a thread left behind";
    EXPECT_EQ(entriesOf("/proc/self/fd"), descriptors) << "a descriptor left behind";
    EXPECT_EQ(test::locksOf(::getpid()), Lines{});
  }
  EXPECT_EQ(holder.end(), Lines{"exit 0"});
  EXPECT_EQ(storeText(storeGame("after")), "store 0");
  EXPECT_EQ(rows(), rowsOf({"first", "after"}));
}

// A program is stopped (SIGSTOP, as Ctrl-Z or a debugger stops it) at each
// step of its wait in turn, the file held by another program when it began:
// before its first try, after a failed try, in line, just granted, at its
// bound, after its bound, after a purge replaced the file. While it is
// stopped the holder lets go and this program stores: without a wait, unless
// the stopped one holds the file itself (just granted), when this one is
// refused for that. Continued long after its bound, the stopped one stores, having
// tried the free file, or is refused where the file was held when it tried
// after its bound. Whatever it said, the system lists no lock of its after
// it, no write was made without the lock, and every game said stored is in
// the file.
TEST_F(DatabaseLock, AWaiterStoppedAtAnyStepOfItsWaitKeepsThePromises) {
  constexpr int kBound = 500;
  struct Step {
    const char* name;
    bool purge;             // the file is held by a purge, which replaces it
    bool grantedBeforeStop;  // the holder lets go while the waiter waits
    bool stores;            // the waiter stores once it goes on
  };
  const Step steps[] = {
      {"before-first-try", false, false, true}, {"after-failed-try", false, false, true},
      {"in-line", false, false, true},          {"just-granted", false, true, true},
      {"at-the-bound", false, false, true},     {"after-the-bound", false, false, false},
      {"after-purge", true, false, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Lines events = step.purge ? Lines{"first", "second"} : Lines{"first"};
    startWith(events);
    std::unique_ptr<Peer> holder;
    if (step.purge) {
      holder = std::make_unique<Peer>(Lines{name(), "list", "delete", "0", "purge-held"});
      ASSERT_EQ(holder->line(), "listed 2");
      ASSERT_EQ(holder->line(), "delete done");
      ASSERT_EQ(holder->line(), "purging");
      events.erase(events.begin());
    } else {
      holder = std::make_unique<Peer>(Lines{name(), "hold"});
      ASSERT_EQ(holder->line(), "held");
    }
    Peer waiter({name(), "store-stopping", step.name, std::to_string(kBound), "waiter"});
    if (step.purge || step.grantedBeforeStop) {
      waitsForTheFile();
      EXPECT_EQ(holder->end(), step.purge ? (Lines{"purge done", "exit 0"}) : Lines{"exit 0"});
      holder.reset();
    }
    ASSERT_EQ(waiter.line(), std::string("at ") + step.name);
    ASSERT_TRUE(waiter.stopped());
    if (holder) {
      EXPECT_EQ(holder->end(), Lines{"exit 0"});
    }

    test::RecordingHost host;
    if (step.grantedBeforeStop) {
      // Kept out by the stopped program's own holding, and told so.
      zm::platform::test::boundLockWaits(300ms);
      EXPECT_EQ(storeText(storeGame("kept out")), refusedText(path(), "0.3"));
      EXPECT_EQ(host.databaseWaits, (std::vector<bool>{true, false}));
    } else {
      // Nobody holds the file: no wait at all, whatever turn the stopped
      // program holds.
      zm::platform::test::boundLockWaits(10s);
      EXPECT_EQ(storeText(storeGame("beside")), "store 0");
      EXPECT_EQ(host.databaseWaits, std::vector<bool>{}) << "kept waiting by the stopped program";
      events.push_back("beside");
    }
    EXPECT_EQ(test::locksOf(::getpid()), Lines{});
    std::this_thread::sleep_for(std::chrono::milliseconds(kBound + 100));  // its bound passes while it is stopped

    waiter.goOn();
    EXPECT_EQ(waiter.line(), step.stores ? "store 0" : "store 3: " + refusedText(path(), "0.5"));
    EXPECT_EQ(test::locksOf(waiter.pid()), Lines{}) << "the waiter holds a lock after it said what became of it";
    EXPECT_EQ(waiter.end(), Lines{"exit 0"}) << "the waiter wrote without the lock";
    if (step.stores) events.push_back("waiter");
    if (step.grantedBeforeStop) {
      zm::platform::test::boundLockWaits(10s);
      EXPECT_EQ(storeText(storeGame("after")), "store 0");
      events.push_back("after");
    }
    EXPECT_EQ(rows(), rowsOf(events));
    EXPECT_EQ(databaseInUse().condition, DatabaseCondition::Whole);
  }
}

// A program whose store has just been given the old file of a purge is
// stopped before it looks at the name again (a plain lock of the old file,
// taken as the purge lets go of it, stands in for it). Another program, which
// has held the database open since before the purge, stores into the file
// the name holds now, which nobody holds, without waiting.
TEST_F(DatabaseLock, AProgramKeepingTheDatabaseOpenStoresIntoTheFreeFileAfterAPurge) {
  startWith({"first", "second"});
  Peer purger({name(), "list", "delete", "0", "purge-held"});
  ASSERT_EQ(purger.line(), "listed 2");
  ASSERT_EQ(purger.line(), "delete done");
  ASSERT_EQ(purger.line(), "purging");
  const ino_t old = fileNumber();
  Peer oldFile({name(), "hold-as-opened"});
  ASSERT_EQ(oldFile.line(), "opened");
  EXPECT_EQ(purger.end(), (Lines{"purge done", "exit 0"}));
  ASSERT_EQ(oldFile.line(), "held");
  ASSERT_NE(fileNumber(), old);

  test::RecordingHost host;
  zm::platform::test::boundLockWaits(2s);
  EXPECT_EQ(storeText(storeGame("beside")), "store 0");
  EXPECT_EQ(host.databaseWaits, std::vector<bool>{}) << "kept waiting for the purged file";
  EXPECT_EQ(oldFile.end(), Lines{"exit 0"});
  EXPECT_EQ(rows(), rowsOf({"second", "beside"}));
}

// The database is deleted while a program waits for it: its store makes the
// file anew, as a store into a missing database does.
TEST_F(DatabaseLock, AStoreIntoADatabaseDeletedWhileItWaitedMakesItAnew) {
  startWith({"first"});
  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  Peer waiter({name(), "store-saying-waiting", "after"});
  ASSERT_EQ(waiter.line(), "waiting");
  fs::remove(path());
  EXPECT_EQ(holder.end(), Lines{"exit 0"});
  EXPECT_EQ(waiter.line(), "store 0");
  EXPECT_EQ(waiter.end(), Lines{"exit 0"});
  EXPECT_EQ(rows(), rowsOf({"after"}));
}

// A new file renamed over the database (a purge's, the header of a first
// store into a missing database) whose folder's flush then fails is taken
// back. Another program that stores meanwhile waits until that is done,
// since the new file is never free before its maker is done with it, and
// the game it says stored is in the file afterwards.
TEST_F(DatabaseLock, AGameSaidStoredWhileAReplacementsFlushFailsStaysStored) {
  struct Case {
    const char* name;
    Lines games;   // the database before; none: no file
    Lines steps;   // of the program whose flush fails
    Lines before;  // what it says up to its flush
    Lines after;   // and then
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"purge",
       {"first", "second"},
       {"list", "delete", "0", "folder-flush-fails", "purge"},
       {"listed 2", "delete done", "flushing"},
       {"purge failed", "exit 0"},
       {{"first", true}, {"second", false}, {"beside", false}}},
      {"first store",
       {},
       {"folder-flush-fails", "store", "first"},
       {"flushing"},
       {"store " + std::to_string(kStoreCannotCreate), "exit 0"},
       {{"beside", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startWith(c.games);
    Lines arguments{name()};
    arguments.insert(arguments.end(), c.steps.begin(), c.steps.end());
    Peer failing(arguments);
    for (const std::string& line : c.before) ASSERT_EQ(failing.line(), line);
    Peer storer({name(), "store-saying-waiting", "beside"});
    const std::string first = storer.line();
    EXPECT_EQ(first, "waiting") << "the new file was free before its maker was done with it";
    EXPECT_EQ(failing.end(), c.after);
    if (first == "waiting") {
      EXPECT_EQ(storer.line(), "store 0");
    }
    EXPECT_EQ(storer.end(), Lines{"exit 0"});
    EXPECT_EQ(rows(), c.rows);
  }
}

// The waiter that holds the turn is busy for seconds with the first word of
// its wait (its windows painting on a slow display), and the file is let go
// meanwhile. Another program's store of the free file is made at once, with
// no more than a moment's wait, however long its bound.
TEST_F(DatabaseLock, ABusyWaiterKeepsNobodyOffAFreeFile) {
  startWith({"first"});
  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  Peer busy({name(), "store-slow-notice", "60000", "60000", "busy"});
  ASSERT_EQ(busy.line(), "waiting");
  ASSERT_TRUE(test::eventually([this] { return test::lockWaitedFor(fileNumber()); }, 30s));
  EXPECT_EQ(holder.end(), Lines{"exit 0"});

  // A bound far beyond what any machine takes to store a game, and the
  // store judged against half of it: waiting it out is told from storing at
  // once however slow the machine.
  zm::platform::test::boundLockWaits(60s);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(storeText(storeGame("beside")), "store 0");
  EXPECT_LT(std::chrono::steady_clock::now() - began, 30s) << "waited out its bound for the busy waiter";
  EXPECT_EQ(test::processState(busy.pid()), 'S') << "the busy waiter was not in its notice all along";
  busy.kill();
  EXPECT_EQ(rows(), rowsOf({"first", "beside"}));
}

// The waiter that holds the turn is stopped in a debugger (a tracing stop,
// state "t", not a stop by a signal): the store of another program is made
// at once, without a wait.
TEST_F(DatabaseLock, AWaiterHeldInADebuggerKeepsNobodyWaiting) {
  startWith({"first"});
  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  Peer traced({name(), "store-stopping", "in-line", "10000", "traced"});
  ASSERT_EQ(traced.line(), "at in-line");
  ASSERT_TRUE(traced.stopped());
  // A debugger attaches to the stopped program: it goes into a tracing stop.
  ASSERT_EQ(::ptrace(PTRACE_SEIZE, traced.pid(), nullptr, nullptr), 0) << std::strerror(errno);
  struct Detach {
    pid_t pid;
    ~Detach() { ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr); }
  } detach{traced.pid()};
  ASSERT_TRUE(test::eventually([&] { return test::processState(traced.pid()) == 't'; }, 30s));
  EXPECT_EQ(holder.end(), Lines{"exit 0"});

  test::RecordingHost host;
  zm::platform::test::boundLockWaits(10s);
  EXPECT_EQ(storeText(storeGame("beside")), "store 0");
  EXPECT_EQ(host.databaseWaits, std::vector<bool>{}) << "kept waiting by the program in the debugger";
  EXPECT_EQ(test::processState(traced.pid()), 't');
}

// The waiter that holds the turn is stopped, and the program that stores
// runs in another process namespace, where the turn's holder has no number
// and cannot be seen stopped: with no bound at all, it stores a moment after
// the file is let go, the stopped one still stopped.
TEST_F(DatabaseLock, AWaiterStoppedOutOfSightKeepsNobodyOut) {
  if (std::system("unshare --user --map-root-user --pid --fork --mount-proc true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs unshare(1) and user and process namespaces";
  startWith({"first"});
  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  Peer stopped({name(), "store-stopping", "in-line", "10000", "stopped"});
  ASSERT_EQ(stopped.line(), "at in-line");
  ASSERT_TRUE(stopped.stopped());
  EXPECT_EQ(holder.end(), Lines{"exit 0"});

  Peer elsewhere("/usr/bin/unshare", {"--user", "--map-root-user", "--pid", "--fork", "--mount-proc",
                                      DATABASE_PEER_PATH, "--bound", "-1", name(), "store", "elsewhere"});
  // Should it wait for the stopped one, that goes on after a while, so
  // that the test ends.
  std::thread goesOn([&stopped, pid = elsewhere.pid()] {
    const auto ended = [pid] { return test::processState(pid) == 'Z' || test::processState(pid) == '?'; };
    if (!test::eventually(ended, 30s)) stopped.goOn();
  });
  EXPECT_EQ(elsewhere.line(), "store 0");
  EXPECT_TRUE(test::processStopped(stopped.pid())) << "the store waited for the stopped program";
  EXPECT_EQ(elsewhere.end(), Lines{"exit 0"});
  goesOn.join();
  stopped.goOn();
  EXPECT_EQ(stopped.line(), "store 0");
  EXPECT_EQ(stopped.end(), Lines{"exit 0"});
  EXPECT_EQ(rows(), rowsOf({"first", "elsewhere", "stopped"}));
}

// A waiter is stopped after its first failed try for longer than its bound,
// the file held all along. The time it was stopped does not count as time it
// watched the file: continued, it watches the held file for about its bound
// again before it is refused.
TEST_F(DatabaseLock, AWaiterStoppedPastItsBoundStillWatchesTheFileBeforeItIsRefused) {
  startWith({"first"});
  Peer holder({name(), "hold"});
  ASSERT_EQ(holder.line(), "held");
  Peer waiter({name(), "store-stopping", "after-failed-try", "1000", "waiter"});
  ASSERT_EQ(waiter.line(), "at after-failed-try");
  ASSERT_TRUE(waiter.stopped());
  std::this_thread::sleep_for(1500ms);  // its bound passes while it is stopped
  const auto continued = std::chrono::steady_clock::now();
  waiter.goOn();
  EXPECT_EQ(waiter.line(), "store 3: " + refusedText(path(), "1"));
  EXPECT_GE(std::chrono::steady_clock::now() - continued, 800ms) << "the stop counted towards its bound";
  EXPECT_EQ(holder.end(), Lines{"exit 0"});
  EXPECT_EQ(waiter.end(), Lines{"exit 0"});
  EXPECT_EQ(rows(), rowsOf({"first"}));
}

// On a file system mounted read-only the database is still opened and
// listed; a store is refused for that reason, not for a permission.
TEST_F(DatabaseLock, AStoreOnAReadOnlyFileSystemSaysSo) {
  startWith({"first"});
  closeDatabase();
  zm::platform::test::systemCalls().openFile = [own = zm::platform::test::systemCalls().openFile](
                                                   const char* file, int flags, mode_t mode) {
    if ((flags & O_ACCMODE) != O_RDONLY) {
      errno = EROFS;
      return -1;
    }
    return own(file, flags, mode);
  };
  ASSERT_TRUE(openDatabase(path()));
  EXPECT_EQ(rows(), rowsOf({"first"}));
  EXPECT_EQ(storeText(storeGame("refused")),
            "The game cannot be stored in " + name() + ": " + std::strerror(EROFS));
}

// A number from the environment, or `otherwise`.
int fromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : otherwise;
}

// Four programs (ZM_LOCK_CHURN_PROGRAMS) store, delete their own games and
// purge at once for four seconds (ZM_LOCK_CHURN_SECONDS), with a bound of a
// second; meanwhile they are killed (SIGKILL, another starting in the place
// of each) and stopped for up to one and a half seconds (SIGSTOP, then
// SIGCONT) at random points. Every game said stored is in the file once,
// deleted only if said deleted, save the one step a killed program had under
// way; no other game is; and no write is made without the lock. A refused
// store was refused for the file the name held at its last try, and names
// the programs that held it, for the figures of a long run.
TEST_F(DatabaseLock, ProgramsKilledAndStoppedAtRandomLoseNothing) {
  const int seconds = fromEnvironment("ZM_LOCK_CHURN_SECONDS", 4);
  const int programs = fromEnvironment("ZM_LOCK_CHURN_PROGRAMS", 4);
  constexpr int kBound = 1000;
  startWith({"first"});

  using Clock = std::chrono::steady_clock;
  struct Said {
    std::string tag;
    std::string line;
    Clock::time_point at;
  };
  std::mutex mutex;
  std::vector<Said> said;
  struct Running {
    std::string tag;
    std::unique_ptr<test::ChildProgram> program;
    std::thread reader;
    bool stopped = false;
    Clock::time_point goesOnAt;
  };
  std::vector<Running> running;
  std::map<pid_t, std::vector<std::pair<Clock::time_point, Clock::time_point>>> stops;
  std::set<std::string> killedTags;
  int started = 0, kills = 0, stopCount = 0;
  const auto start = [&] {
    Running r;
    r.tag = "p" + std::to_string(started++);
    r.program = std::make_unique<test::ChildProgram>(DATABASE_PEER_PATH,
                                                     Lines{name(), "churn", r.tag, std::to_string(kBound)});
    r.reader = std::thread([&mutex, &said, tag = r.tag, program = r.program.get()] {
      for (std::string line; program->readLine(line);) {
        const std::lock_guard<std::mutex> hold(mutex);
        said.push_back({tag, line, Clock::now()});
      }
    });
    running.push_back(std::move(r));
  };
  for (int n = 0; n < programs; ++n) start();

  std::mt19937 rng(20261217);
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + rng() % 40));
    const auto now = Clock::now();
    for (Running& r : running) {
      if (r.stopped && now >= r.goesOnAt) {
        ::kill(r.program->pid(), SIGCONT);
        stops[r.program->pid()].back().second = now;
        r.stopped = false;
      }
    }
    Running& r = running[rng() % running.size()];
    switch (rng() % 8) {
      case 0: {
        ::kill(r.program->pid(), SIGKILL);
        r.reader.join();
        r.program->wait();
        killedTags.insert(r.tag);
        ++kills;
        std::swap(r, running.back());
        running.pop_back();
        start();
        break;
      }
      case 1:
      case 2:
        if (r.stopped) break;
        ::kill(r.program->pid(), SIGSTOP);
        r.stopped = true;
        r.goesOnAt = now + std::chrono::milliseconds(rng() % 1500);
        stops[r.program->pid()].push_back({now, Clock::time_point::max()});
        ++stopCount;
        break;
      default: break;
    }
  }
  for (Running& r : running) {
    if (r.stopped) stops[r.program->pid()].back().second = Clock::now();
    ::kill(r.program->pid(), SIGCONT);
    r.program->closeInput();
  }
  for (Running& r : running) {
    r.reader.join();
    EXPECT_EQ(r.program->wait(), 0) << r.tag;
  }

  // What each program said, game by game.
  std::set<std::string> stored, deleted;
  std::map<std::string, int> refusals;  // by what was found holding the file
  int purges = 0;
  std::map<std::string, std::string> tagOfPid;
  for (const Said& s : said) {
    std::istringstream words(s.line);
    std::string word, pid;
    if (words >> word >> pid && word == "started") tagOfPid[pid] = s.tag;
  }
  // What a running program that held the file past a bound said next.
  std::vector<std::string> runningHolders;
  for (const Said& s : said) {
    std::istringstream words(s.line);
    std::string word, event;
    words >> word >> event;
    if (word == "started") continue;
    if (word == "stored") stored.insert(event);
    else if (word == "deleted") deleted.insert(event);
    else if (word == "purge") ++purges;
    else if (word == "refused") {
      std::string code, heldBy, pids, triedWord, tried, namedWord, namedBefore, namedAfter;
      words >> code >> heldBy >> pids >> triedWord >> tried >> namedWord >> namedBefore >> namedAfter;
      EXPECT_EQ(code, std::to_string(kStoreCannotAppend)) << s.tag << ": " << s.line;
      // Refused for a file the name no longer held: the database was free
      // for all the waiter knew.
      EXPECT_TRUE(tried == namedBefore || tried == namedAfter)
          << s.tag << " waited on another file: " << s.line;
      bool byStopped = false;
      std::istringstream each(pids);
      for (std::string pid; std::getline(each, pid, ',');) {
        if (pid == "none") continue;
        for (const auto& [from, to] : stops[static_cast<pid_t>(std::atoi(pid.c_str()))])
          byStopped = byStopped || (from <= s.at && s.at - std::chrono::milliseconds(kBound) <= to);
      }
      // A program that runs holds the file that long only while the disk is
      // slow to take what it wrote (a purge's flush on a loaded machine).
      ++refusals[pids == "none" ? "nobody found at once" : byStopped ? "a stopped program" : "a running program"];
      if (pids != "none" && !byStopped) {
        const std::string holder = tagOfPid[pids.substr(0, pids.find(','))];
        std::string next = "nothing";
        for (const Said& later : said)
          if (later.tag == holder && later.at >= s.at) {
            next = later.line;
            break;
          }
        runningHolders.push_back(holder + " then said \"" + next + "\"");
      }
    } else {
      ADD_FAILURE() << s.tag << ": " << s.line;
    }
  }
  const auto tagOf = [](const std::string& event) { return event.substr(0, event.find('-')); };
  std::map<std::string, int> unsaid;  // games of a killed program's last step
  std::set<std::string> seen;
  for (const Row& row : rows()) {
    if (row.event == "first") continue;
    EXPECT_TRUE(seen.insert(row.event).second) << row.event << " is in the file twice";
    if (!stored.count(row.event) || (row.deleted && !deleted.count(row.event))) {
      EXPECT_TRUE(killedTags.count(tagOf(row.event)) != 0) << row.event << " was never said so";
      ++unsaid[tagOf(row.event)];
    }
  }
  for (const std::string& event : stored) {
    if (seen.count(event) || deleted.count(event)) continue;
    EXPECT_TRUE(killedTags.count(tagOf(event)) != 0) << event << " was said stored and is lost";
    ++unsaid[tagOf(event)];
  }
  for (const auto& [tag, games] : unsaid) EXPECT_LE(games, 1) << tag;
  EXPECT_EQ(databaseInUse().condition, DatabaseCondition::Whole);
  std::ostringstream figures;
  figures << programs << " programs at once, " << started << " started, " << seconds << " s: " << kills
          << " killed, " << stopCount << " stops; " << stored.size() << " games stored, " << deleted.size()
          << " deleted, " << purges << " purges; refused:";
  for (const auto& [why, n] : refusals) figures << " " << n << " held by " << why;
  for (const std::string& holder : runningHolders) figures << "; " << holder;
  std::printf("%s\n", figures.str().c_str());
}

}  // namespace
}  // namespace cc
