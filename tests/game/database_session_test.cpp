// Two programs on one database file, the other one a real process that
// reaches the file through the engine's session as this one does: nothing
// stored is lost, nothing said stored fails to read, a change chosen from a
// list the other program made out of date is not made, and a program that
// waits for the other says so, and gives up after a while with the reason.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cc_engine/game/database_session.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/database/gzip_codec.h"
#include "cc_engine/records/game_info/game_header.h"
#include "platform/shared_file.h"
#include "tests/records/record_files.h"
#include "tests/support/child_program.h"
#include "tests/support/process_watch.h"
#include "tests/support/recording_host.h"
#include "tests/support/system_call_table.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::ChildProgram;
using Lines = std::vector<std::string>;

struct Row {
  std::string event;
  bool deleted;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* out) { *out << '"' << row.event << '"' << (row.deleted ? " deleted" : ""); }

class TwoPrograms : public test::GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    closeDatabase();
    ASSERT_TRUE(openDatabase(path()));
  }
  void TearDown() override {
    closeDatabase();
    chooseDatabaseGame(0);
    GameFolderTest::TearDown();
  }

  fs::path path() const { return folder_ / "shared.zvd"; }

  // The list as the user reads it.
  static std::vector<Row> rows() {
    std::vector<Row> list;
    listDatabase([&list](std::int32_t, const DatabaseListEntry& e) { list.push_back({e.event, e.deleted}); });
    return list;
  }
  static std::vector<Row> rowsOf(const std::vector<std::string>& events) {
    std::vector<Row> list;
    for (const std::string& e : events) list.push_back({e, false});
    return list;
  }
  static int storeGame(const std::string& event) {
    newGame(1);
    test::playRandomGame(static_cast<std::uint32_t>(std::hash<std::string>()(event)), 6);
    copyHeaderText(gameHeader.event, event.c_str());
    return storeCurrentGame();
  }
  // Whether the other program said it holds the file.
  static bool saidHeld(ChildProgram& other) {
    std::string said;
    return other.readLine(said) && said == "held";
  }
  // The other program, run to its end over `steps`: what it said.
  Lines peer(std::vector<std::string> steps) const {
    steps.insert(steps.begin(), path().string());
    ChildProgram child(DATABASE_PEER_PATH, steps);
    Lines lines = child.readAll();
    EXPECT_EQ(child.wait(), 0);
    return lines;
  }

  // Each test bounds its waits for the file as it needs.
  zm::platform::test::SystemCallsKept calls_;
};

// Both programs store, delete their own games and purge, at once, many
// rounds over: the file stays whole, every game said stored is there unless
// it was said deleted, and nothing else is.
TEST_F(TwoPrograms, StoringDeletingAndPurgingAtOnceLoseNothing) {
  constexpr int kRounds = 64;
  ChildProgram first(DATABASE_PEER_PATH, {path().string(), "stress", "first", std::to_string(kRounds)});
  ChildProgram second(DATABASE_PEER_PATH, {path().string(), "stress", "second", std::to_string(kRounds)});
  ASSERT_TRUE(first.started() && second.started());
  std::set<std::string> stored, deleted;
  int purges = 0;
  for (ChildProgram* peer : {&first, &second}) {
    for (const std::string& line : peer->readAll()) {
      const std::string word = line.substr(0, line.find(' ')), rest = line.substr(word.size() + 1);
      if (word == "stored") stored.insert(rest);
      else if (word == "deleted") deleted.insert(rest);
      else if (line == "purge done") ++purges;
      else if (word != "purge") ADD_FAILURE() << line;
    }
    EXPECT_EQ(peer->wait(), 0);
  }
  EXPECT_EQ(stored.size(), 2u * kRounds);
  EXPECT_GE(deleted.size(), 2u * kRounds / 4 - 8);
  EXPECT_GT(purges, 0);

  const std::vector<Row> list = rows();
  EXPECT_EQ(databaseInUse().condition, DatabaseCondition::Whole);
  std::map<std::string, int> listed;
  for (std::int32_t n = 0; n < static_cast<std::int32_t>(list.size()); ++n) {
    const Row& row = list[static_cast<std::size_t>(n)];
    ++listed[row.event];
    EXPECT_TRUE(stored.count(row.event)) << "a game nobody stored: " << row.event;
    EXPECT_TRUE(!row.deleted || deleted.count(row.event)) << "deleted by nobody: " << row.event;
    DatabasePreview preview;
    EXPECT_TRUE(previewGameFromDatabase(n, preview)) << row.event;
  }
  for (const std::string& event : stored) {
    if (deleted.count(event)) {
      EXPECT_LE(listed[event], 1) << event;
    } else {
      EXPECT_EQ(listed[event], 1) << "lost: " << event;
    }
  }
}

// Program 1 reads the list; program 2 deletes game 1 and purges; program 1
// then deletes its game 6, which is game 5 of the file now. The flag is not
// written: the list is read again, and from it the user deletes the game
// meant. A purge, a reset and an undelete from an out-of-date list are not
// made either.
TEST_F(TwoPrograms, AChangeFromAListTheOtherMadeOutOfDateIsNotMade) {
  std::vector<std::string> events;
  for (int n = 0; n < 10; ++n) {
    events.push_back("game " + std::to_string(n));
    ASSERT_EQ(storeGame(events.back()), kStored);
  }
  ASSERT_EQ(rows(), rowsOf(events));
  EXPECT_EQ(peer({"list", "delete", "1", "purge"}), (Lines{"listed 10", "delete done", "purge done"}));
  events.erase(events.begin() + 1);
  const std::string afterPeer = test::fileBytes(path());

  EXPECT_EQ(markDatabaseGame(6, true), kChangeListReread);
  EXPECT_EQ(test::fileBytes(path()), afterPeer);
  ASSERT_EQ(rows(), rowsOf(events));
  ASSERT_EQ(markDatabaseGame(5, true), kChangeDone);
  std::vector<Row> want = rowsOf(events);
  want[5].deleted = true;
  ASSERT_EQ(rows(), want);

  struct Change {
    const char* name;
    std::function<int()> make;
  };
  const Change changes[] = {
      {"undelete", [] { return markDatabaseGame(5, false); }},
      {"delete", [] { return markDatabaseGame(2, true); }},
      {"purge", [] { return purgeDatabaseInUse(); }},
      {"reset", [] { return resetDatabaseInUse(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ASSERT_EQ(rows(), want);
    ASSERT_EQ(peer({"store", std::string("before the ") + change.name}), Lines{"store 0"});
    want.push_back({std::string("before the ") + change.name, false});
    const std::string bytes = test::fileBytes(path());
    EXPECT_EQ(change.make(), kChangeListReread);
    EXPECT_EQ(test::fileBytes(path()), bytes);
  }
  EXPECT_EQ(rows(), want);
}

// The other program purges (renaming a new file over the name) while this
// one imports and between two stores: every game stored goes into the new
// file.
TEST_F(TwoPrograms, StoresAfterTheOthersPurgeGoIntoTheNewFile) {
  std::vector<std::string> events;
  for (int n = 0; n < 4; ++n) {
    events.push_back("game " + std::to_string(n));
    ASSERT_EQ(storeGame(events.back()), kStored);
  }
  std::vector<fs::path> files;
  for (int n = 0; n < 6; ++n) {
    files.push_back(file("import " + std::to_string(n) + ".pgn"));
    std::ofstream(files.back()) << "[Variant \"Xiangqi\"]\n[Event \"import " << n
                                << "\"]\n[Result \"0-0\"]\n\n1. Ce2 Hg7 2. Hg2 Rh9 *\n";
    events.push_back("import " + std::to_string(n));
  }
  Lines peerSaid;
  const ImportResult imported = importIntoDatabase(files, [&](int done, int) {
    if (done == 2) peerSaid = peer({"list", "delete", "0", "purge"});
    return true;
  });
  EXPECT_EQ(imported.gamesStored, 6);
  EXPECT_EQ(peerSaid, (Lines{"listed 6", "delete done", "purge done"}));
  events.erase(events.begin());
  EXPECT_EQ(rows(), rowsOf(events));

  EXPECT_EQ(peer({"list", "delete", "0", "purge"}), (Lines{"listed 9", "delete done", "purge done"}));
  events.erase(events.begin());
  ASSERT_EQ(storeGame("after the purge"), kStored);
  events.push_back("after the purge");
  EXPECT_EQ(rows(), rowsOf(events));
  EXPECT_EQ(databaseInUse().condition, DatabaseCondition::Whole);
}

// While the other program holds the file, every store, change and list
// waits, tells the host that it does, and after its bound gives up with the
// reason, the file as it was. A program that lets go in time is waited for.
TEST_F(TwoPrograms, AWaitForTheOtherProgramIsToldAndEnds) {
  for (int n = 0; n < 3; ++n) ASSERT_EQ(storeGame("game " + std::to_string(n)), kStored);
  ASSERT_EQ(rows().size(), 3u);
  test::RecordingHost host;
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(300));
  const std::string name = path().string();
  const std::string because = ": another program kept the file locked for 0.3 seconds";
  {
    ChildProgram holder(DATABASE_PEER_PATH, {name, "hold"});
    ASSERT_TRUE(saidHeld(holder));
    const std::string bytes = test::fileBytes(path());
    struct Attempt {
      const char* name;
      std::function<std::string()> make;  // what the user is told
    };
    const Attempt attempts[] = {
        {"store",
         [] {
           const int code = storeGame("refused");
           return databaseStoreFailureText(code, databaseInUse());
         }},
        {"delete",
         [] { return markDatabaseGame(0, true) == kChangeFailed ? databaseInUse().failureReason : "made"; }},
        {"purge", [] { return purgeDatabaseInUse() == kChangeFailed ? databasePurgeFailureText(databaseInUse()) : "made"; }},
        {"reset", [] { return resetDatabaseInUse() == kChangeFailed ? databaseInUse().failureReason : "made"; }},
        {"list", [] { return rows().empty() ? databaseConditionText(databaseInUse()) : "listed"; }},
    };
    const std::string told[] = {
        "The game cannot be stored in " + name + because,
        because.substr(2),
        "The database was not purged, and the file is as it was" + because,
        because.substr(2),
        name + " cannot be read" + because,
    };
    for (std::size_t i = 0; i < std::size(attempts); ++i) {
      SCOPED_TRACE(attempts[i].name);
      host.databaseWaits.clear();
      EXPECT_EQ(attempts[i].make(), told[i]);
      EXPECT_EQ(host.databaseWaits, (std::vector<bool>{true, false}));
      EXPECT_EQ(test::fileBytes(path()), bytes);
    }
  }
  // The other program lets go once this one is seen waiting in line for
  // it, however slow the machine: a time of holding fixed in advance may
  // run out before the store has even tried.
  zm::platform::test::boundLockWaits(std::chrono::seconds(60));
  struct stat named{};
  ASSERT_EQ(::stat(path().c_str(), &named), 0);
  ChildProgram brief(DATABASE_PEER_PATH, {name, "hold"});
  ASSERT_TRUE(saidHeld(brief));
  std::thread letsGo([&brief, inode = named.st_ino] {
    test::eventually([inode] { return test::lockWaitedFor(inode); });
    brief.closeInput();
  });
  host.databaseWaits.clear();
  EXPECT_EQ(storeGame("after the wait"), kStored);
  letsGo.join();
  EXPECT_EQ(host.databaseWaits, (std::vector<bool>{true, false}));
  EXPECT_EQ(brief.wait(), 0);
  const std::vector<Row> list = rows();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list.back().event, "after the wait");
  host.databaseWaits.clear();
  EXPECT_EQ(markDatabaseGame(3, true), kChangeDone);
  EXPECT_TRUE(host.databaseWaits.empty());  // nobody held it: no word of waiting
}

// Program 1 reads the list; program 2 deletes game 1, purges and stores
// three games, so that the new file is longer than the one listed; program 1
// then stores a game, and deletes its game 6 from the list it read. The store
// goes into the new file, every game of both programs is there, and the
// delete is refused with the list read again, whatever inode number the file
// system gives the new file: as its own, or the very one the listed file had.
TEST_F(TwoPrograms, AStoreAfterTheOthersPurgeGoesIntoTheNewFileAndLeavesTheListOutOfDate) {
  struct Case {
    const char* name;
    bool oneNumber;  // every file has the same number, as the program stamps it
  };
  const Case cases[] = {{"numbers as the file system gives them", false}, {"one number for every file", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // However the test ends, the file system's numbers come back.
    const zm::platform::test::SystemCallsKept numbers;
    closeDatabase();
    fs::remove(path());
    ASSERT_TRUE(openDatabase(path()));
    std::vector<std::string> events;
    for (int n = 0; n < 10; ++n) {
      events.push_back("game " + std::to_string(n));
      ASSERT_EQ(storeGame(events.back()), kStored);
    }
    if (c.oneNumber) {
      auto& calls = zm::platform::test::systemCalls();
      calls.statusOf = [of = calls.statusOf](const char* path, struct ::stat* status) {
        const int result = of(path, status);
        status->st_ino = 7;
        return result;
      };
      calls.statusOfOpen = [of = calls.statusOfOpen](int fd, struct ::stat* status) {
        const int result = of(fd, status);
        status->st_ino = 7;
        return result;
      };
    }
    ASSERT_EQ(rows(), rowsOf(events));
    EXPECT_EQ(peer({"list", "delete", "1", "purge", "store", "theirs 0", "store", "theirs 1", "store", "theirs 2"}),
              (Lines{"listed 10", "delete done", "purge done", "store 0", "store 0", "store 0"}));
    events.erase(events.begin() + 1);
    events.insert(events.end(), {"theirs 0", "theirs 1", "theirs 2"});

    EXPECT_EQ(storeGame("mine"), kStored);
    events.push_back("mine");
    const std::string stored = test::fileBytes(path());
    EXPECT_EQ(markDatabaseGame(6, true), kChangeListReread);
    EXPECT_EQ(test::fileBytes(path()), stored);
    EXPECT_EQ(rows(), rowsOf(events));
    EXPECT_EQ(peer({"list"}), Lines{"listed 13"});
  }
}

// The records of a database file's bytes, each with its head.
std::vector<std::string> recordsOf(const std::string& file) {
  std::vector<std::string> records;
  for (std::size_t at = kDatabaseHeaderSize; at + kRecordHeadSize <= file.size();) {
    const std::size_t length = static_cast<std::uint8_t>(file[at]) | static_cast<std::uint8_t>(file[at + 1]) << 8;
    records.push_back(file.substr(at, length));
    at += length;
  }
  return records;
}

// A record of a game the list never showed, exactly `length` bytes long:
// one of many random games, the first whose record has that length; its
// event goes to `event`.
std::string otherRecordOfLength(std::size_t length, std::string& event) {
  for (std::uint32_t seed = 1; seed < 5000; ++seed) {
    newGame(1);
    test::playRandomGame(seed, 2 + static_cast<int>(seed % 9));
    event = "other " + std::to_string(seed);
    copyHeaderText(gameHeader.event, event.c_str());
    const std::vector<std::uint8_t> encoded = encodeDatabaseGame(captureDatabaseGame(gameHeader));
    const CGzipWriter member(encoded.data(), static_cast<long long>(encoded.size()));
    if (member.size() + kRecordHeadSize != length) continue;
    std::string record = {static_cast<char>(length), static_cast<char>(length >> 8), 0};
    return record + std::string(reinterpret_cast<const char*>(member.data()), member.size());
  }
  return {};
}

// Program 1 reads the list; another program copies a backup over the file
// in place (cp: the same inode, the same size); program 1 stores a game and
// then deletes, purges, opens or previews from the list it read. The store
// goes behind the backup's games, and the change or the read is refused
// with the list read again, the file as the store left it: whether the
// backup holds the same games in another order or another game where a
// listed one stood, and games the list never showed deleted.
TEST_F(TwoPrograms, AChangeAfterTheFileWasCopiedOverInPlaceAndAStoreIsNotMade) {
  std::vector<std::string> events;
  for (int n = 0; n < 10; ++n) {
    events.push_back("game " + std::to_string(n));
    ASSERT_EQ(storeGame(events.back()), kStored);
  }
  const std::string listedBytes = test::fileBytes(path());
  const std::vector<std::string> records = recordsOf(listedBytes);
  ASSERT_EQ(records.size(), 10u);
  const std::string header = listedBytes.substr(0, kDatabaseHeaderSize);
  std::string otherEvent;
  const std::string other = otherRecordOfLength(records[1].size(), otherEvent);
  ASSERT_FALSE(other.empty());

  struct Layout {
    const char* name;
    std::vector<std::string> records;  // of the backup
    std::vector<std::string> events;   // its games
  };
  std::vector<std::string> rotated(records.begin() + 1, records.end()), rotatedEvents(events.begin() + 1, events.end());
  rotated.push_back(records[0]);
  rotatedEvents.push_back(events[0]);
  std::vector<std::string> sameLayout = records, sameLayoutEvents = events;
  sameLayout[1] = other;
  sameLayoutEvents[1] = otherEvent;
  const Layout layouts[] = {
      {"the same games in another order", rotated, rotatedEvents},
      {"another game where a listed one stood", sameLayout, sameLayoutEvents},
  };
  struct Change {
    const char* name;
    std::function<int()> make;
  };
  const Change changes[] = {
      {"delete", [] { return markDatabaseGame(1, true); }},
      {"purge", [] { return purgeDatabaseInUse(); }},
      {"open", [] { return loadGameFromDatabase(1); }},
      {"preview", [] {
         DatabasePreview preview;
         return previewListedGame(1, preview);
       }},
  };
  const fs::path backup = folder_ / "backup.zvd";
  for (const Layout& layout : layouts) {
    std::string backupBytes = header;
    for (const std::string& r : layout.records) backupBytes += r;
    ASSERT_EQ(backupBytes.size(), listedBytes.size());
    // A game the list shows kept is deleted in the backup.
    backupBytes[kDatabaseHeaderSize + layout.records[0].size() + layout.records[1].size() +
                layout.records[2].size() + 2] = 1;
    std::ofstream(backup, std::ios::binary | std::ios::trunc) << backupBytes;
    std::vector<Row> want = rowsOf(layout.events);
    want[3].deleted = true;
    want.push_back({"mine", false});
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(layout.name) + ", " + change.name);
      closeDatabase();
      std::ofstream(path(), std::ios::binary | std::ios::trunc) << listedBytes;
      ASSERT_TRUE(openDatabase(path()));
      ASSERT_EQ(rows(), rowsOf(events));
      struct stat before{}, after{};
      ASSERT_EQ(::stat(path().c_str(), &before), 0);
      ChildProgram copy("/bin/cp", {backup.string(), path().string()});
      ASSERT_EQ(copy.wait(), 0);
      ASSERT_EQ(::stat(path().c_str(), &after), 0);
      ASSERT_EQ(after.st_ino, before.st_ino);
      ASSERT_EQ(test::fileBytes(path()), backupBytes);

      ASSERT_EQ(storeGame("mine"), kStored);
      const std::string stored = test::fileBytes(path());
      EXPECT_TRUE(stored.substr(0, backupBytes.size()) == backupBytes) << "the store wrote over the backup";
      EXPECT_EQ(change.make(), kChangeListReread);
      EXPECT_TRUE(test::fileBytes(path()) == stored) << "the " << change.name << " changed the file";
      EXPECT_EQ(rows(), want);
      EXPECT_EQ(databaseInUse().condition, DatabaseCondition::Whole);
    }
  }
}

// Waits until the file system's clock, as it stamps a change, has passed the
// last change of `path`: a change made from here on gives the file another
// stamp, however coarse that clock is.
void waitForTheFileClockPast(const fs::path& path) {
  struct stat last{};
  ASSERT_EQ(::stat(path.c_str(), &last), 0);
  const auto later = [&last](const struct stat& s) {
    return s.st_ctim.tv_sec != last.st_ctim.tv_sec ? s.st_ctim.tv_sec > last.st_ctim.tv_sec
                                                   : s.st_ctim.tv_nsec > last.st_ctim.tv_nsec;
  };
  const fs::path probe = path.parent_path() / "clock probe";
  for (struct stat now{}; !later(now);) {
    std::ofstream(probe, std::ios::trunc) << 'x';
    ASSERT_EQ(::stat(probe.c_str(), &now), 0);
  }
  fs::remove(probe);
}

// The moves a preview shows, as a text to compare.
std::string previewMoves(const DatabasePreview& preview) {
  std::string moves;
  for (const PlyRecord& ply : preview.plies) moves += std::to_string(ply.move) + " ";
  return moves;
}

// Program 1 reads the list; another program copies a backup over the file in
// place (cp: the same inode, the same size) in which no flag changed and
// game 1 is another game of the same length, the same game damaged in its
// middle, or (the games in another order) the record of another game. Open
// and preview of game 1 read neither that game nor the damage: the list is
// read again (the damage then shown) and the game in memory stays, while
// game 0, still where the list shows it, opens and shows. So it is after a
// store here, which finds another game of the same length where game 1 was,
// no flag changed. A delete of game 1 after two stores here flags the game
// the user saw there, or nothing with the list read again.
TEST_F(TwoPrograms, AGameWrittenOverInPlaceIsNeitherReadNorChangedByItsRow) {
  std::vector<std::string> events;
  for (int n = 0; n < 10; ++n) {
    events.push_back("game " + std::to_string(n));
    ASSERT_EQ(storeGame(events.back()), kStored);
  }
  const std::string listedBytes = test::fileBytes(path());
  const std::vector<std::string> records = recordsOf(listedBytes);
  ASSERT_EQ(records.size(), 10u);
  std::string otherEvent;
  const std::string other = otherRecordOfLength(records[1].size(), otherEvent);
  ASSERT_FALSE(other.empty());
  std::string damaged = records[1];
  damaged[damaged.size() / 2] ^= 0x5A;

  struct Layout {
    const char* name;
    std::vector<std::string> records;  // of the backup
    std::vector<std::string> events;   // the list read from it
    DatabaseCondition condition;
  };
  std::vector<std::string> swapped = records, swappedEvents = events;
  swapped[1] = other;
  swappedEvents[1] = otherEvent;
  std::vector<std::string> broken = records, brokenEvents = events;
  broken[1] = damaged;
  brokenEvents.erase(brokenEvents.begin() + 1);
  std::vector<std::string> rotated(records.begin() + 1, records.end()), rotatedEvents(events.begin() + 1, events.end());
  rotated.push_back(records[0]);
  rotatedEvents.push_back(events[0]);
  const Layout swappedLayout = {"another game of the same length", swapped, swappedEvents, DatabaseCondition::Whole};
  const Layout brokenLayout = {"the same game damaged in its middle", broken, brokenEvents, DatabaseCondition::Damaged};
  const Layout rotatedLayout = {"the same games in another order", rotated, rotatedEvents, DatabaseCondition::Whole};

  // What a read or change of row `n` reached (the game opened, the moves
  // shown, the games flagged), and what the user saw in that row of the list
  // as the action reaches it.
  struct Action {
    const char* name;
    int stores;  // made here between the copy and the action
    std::function<int(std::int32_t n, std::string& reached)> make;
    std::function<std::string(std::int32_t n)> seen;
  };
  const auto eventSeen = [&events](std::int32_t n) { return events[static_cast<std::size_t>(n)]; };
  const Action open = {"open", 0,
                       [](std::int32_t n, std::string& reached) {
                         const int code = loadGameFromDatabase(n);
                         reached = gameHeader.event;
                         return code;
                       },
                       eventSeen};
  const Action preview = {"preview", 0,
                          [](std::int32_t n, std::string& reached) {
                            DatabasePreview shown;
                            const int code = previewListedGame(n, shown);
                            reached = previewMoves(shown);
                            return code;
                          },
                          [](std::int32_t n) {
                            DatabasePreview shown;
                            return previewGameFromDatabase(n, shown) ? previewMoves(shown) : std::string("unread");
                          }};
  const Action storesThenDelete = {"two stores, then a delete", 2,
                                   [](std::int32_t n, std::string& reached) {
                                     const int code = markDatabaseGame(n, true);
                                     for (const Row& row : rows())
                                       if (row.deleted) reached += row.event;
                                     return code;
                                   },
                                   eventSeen};
  // A store here keeps the index only where every record still ends in the
  // trailer it was read with: the game behind the row is the one listed.
  const Action storeThenOpen = {"a store, then open", 1, open.make, open.seen};
  const Action storeThenPreview = {"a store, then preview", 1, preview.make, preview.seen};
  const struct {
    const Layout& layout;
    const Action& action;
  } cases[] = {
      {swappedLayout, open},          {swappedLayout, preview},          {brokenLayout, open},
      {brokenLayout, preview},        {swappedLayout, storesThenDelete}, {rotatedLayout, storesThenDelete},
      {swappedLayout, storeThenOpen}, {swappedLayout, storeThenPreview},
  };
  const fs::path backup = folder_ / "backup.zvd";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout.name) + ", " + c.action.name);
    std::string backupBytes = listedBytes.substr(0, kDatabaseHeaderSize);
    for (const std::string& r : c.layout.records) backupBytes += r;
    ASSERT_EQ(backupBytes.size(), listedBytes.size());
    std::ofstream(backup, std::ios::binary | std::ios::trunc) << backupBytes;
    closeDatabase();
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << listedBytes;
    ASSERT_TRUE(openDatabase(path()));
    ASSERT_EQ(rows(), rowsOf(events));
    const std::string seen0 = c.action.seen(0), seen1 = c.action.seen(1);
    newGame(1);
    copyHeaderText(gameHeader.event, "in memory");

    waitForTheFileClockPast(path());
    struct stat before{}, after{};
    ASSERT_EQ(::stat(path().c_str(), &before), 0);
    ChildProgram copy("/bin/cp", {backup.string(), path().string()});
    ASSERT_EQ(copy.wait(), 0);
    ASSERT_EQ(::stat(path().c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(test::fileBytes(path()), backupBytes);
    std::vector<std::string> want = c.layout.events;
    for (int n = 0; n < c.action.stores; ++n) {
      want.push_back("mine " + std::to_string(n));
      ASSERT_EQ(storeGame(want.back()), kStored);
    }
    const std::string bytes = test::fileBytes(path());

    std::string reached;
    if (c.action.stores == 0) {
      // Game 0 stands where it was listed.
      EXPECT_EQ(c.action.make(0, reached), kChangeDone);
      EXPECT_EQ(reached, seen0);
    }
    const std::string inMemory = gameHeader.event;
    reached.clear();
    const int code = c.action.make(1, reached);
    if (code == kChangeDone) {
      EXPECT_EQ(reached, seen1) << "another game than the one the user saw";
      continue;
    }
    EXPECT_EQ(code, kChangeListReread);
    EXPECT_TRUE(test::fileBytes(path()) == bytes) << "the " << c.action.name << " changed the file";
    EXPECT_EQ(gameHeader.event, inMemory);
    EXPECT_EQ(databaseInUse().condition, c.layout.condition);
    EXPECT_EQ(rows(), rowsOf(want));
  }
}

// Program 1 reads the list, game 2 deleted in it. Program 2 deletes or
// undeletes a game, nothing else, and program 1 then stores a game: the store
// reads the flags afresh, and leaves the list behind, so that a delete, an
// undelete or a purge chosen from it is refused with the list read again,
// the file as the store left it. After program 2 stored a game, the row one
// past the last of the list is refused, though the file has a game there:
// nothing is read, changed or read again.
TEST_F(TwoPrograms, AChangeByRowAfterTheOthersChangeIsMadeOnlyWhereTheListStands) {
  std::vector<std::string> events;
  for (int n = 0; n < 8; ++n) {
    events.push_back("game " + std::to_string(n));
    ASSERT_EQ(storeGame(events.back()), kStored);
  }
  ASSERT_EQ(markDatabaseGame(2, true), kChangeDone);
  const std::string listedBytes = test::fileBytes(path());
  std::vector<Row> listed = rowsOf(events);
  listed[2].deleted = true;

  struct Change {
    const char* name;
    std::function<int()> make;
  };
  const Change deleteSix = {"delete 6", [] { return markDatabaseGame(6, true); }};
  const Change undeleteTwo = {"undelete 2", [] { return markDatabaseGame(2, false); }};
  const Change purge = {"purge", [] { return purgeDatabaseInUse(); }};
  const Change deletePast = {"delete 8", [] { return markDatabaseGame(8, true); }};
  const Change undeletePast = {"undelete 8", [] { return markDatabaseGame(8, false); }};
  const Change openPast = {"open 8", [] { return loadGameFromDatabase(8); }};
  const Change previewPast = {"preview 8", [] {
                                DatabasePreview preview;
                                const int code = previewListedGame(8, preview);
                                return preview.plies.empty() ? code : -1;
                              }};
  std::vector<Row> theirDelete = listed, theirUndelete = listed, theirStore = listed;
  theirDelete[4].deleted = true;
  theirUndelete[2].deleted = false;
  theirStore.push_back({"theirs", false});
  for (std::vector<Row>* want : {&theirDelete, &theirUndelete}) want->push_back({"mine", false});
  struct Case {
    std::vector<std::string> theirSteps;
    Lines theySaid;
    bool storeHere;
    const Change& change;
    int code;
    const std::vector<Row>& want;  // the list after the change
  };
  const Case cases[] = {
      {{"list", "delete", "4"}, {"listed 8", "delete done"}, true, deleteSix, kChangeListReread, theirDelete},
      {{"list", "delete", "4"}, {"listed 8", "delete done"}, true, undeleteTwo, kChangeListReread, theirDelete},
      {{"list", "delete", "4"}, {"listed 8", "delete done"}, true, purge, kChangeListReread, theirDelete},
      {{"list", "undelete", "2"}, {"listed 8", "undelete done"}, true, deleteSix, kChangeListReread, theirUndelete},
      {{"list", "undelete", "2"}, {"listed 8", "undelete done"}, true, purge, kChangeListReread, theirUndelete},
      {{"store", "theirs"}, {"store 0"}, false, deletePast, kChangeFailed, theirStore},
      {{"store", "theirs"}, {"store 0"}, false, undeletePast, kChangeFailed, theirStore},
      {{"store", "theirs"}, {"store 0"}, false, openPast, kChangeFailed, theirStore},
      {{"store", "theirs"}, {"store 0"}, false, previewPast, kChangeFailed, theirStore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theirSteps[c.theirSteps.size() - 2] + " " + c.theirSteps.back() + ", then " + c.change.name);
    closeDatabase();
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << listedBytes;
    ASSERT_TRUE(openDatabase(path()));
    ASSERT_EQ(rows(), listed);
    newGame(1);
    copyHeaderText(gameHeader.event, "in memory");
    waitForTheFileClockPast(path());
    ASSERT_EQ(peer(c.theirSteps), c.theySaid);
    if (c.storeHere) {
      ASSERT_EQ(storeGame("mine"), kStored);
    }
    const std::string bytes = test::fileBytes(path());
    const std::int32_t count = databaseInUse().count;

    EXPECT_EQ(c.change.make(), c.code);
    EXPECT_TRUE(test::fileBytes(path()) == bytes) << "the " << c.change.name << " changed the file";
    if (c.code == kChangeFailed) {
      EXPECT_EQ(databaseInUse().count, count) << "the list was read again";
    }
    EXPECT_STREQ(gameHeader.event, c.storeHere ? "mine" : "in memory");
    EXPECT_EQ(rows(), c.want);
  }
}

// Program 1 reads the list; program 2 deletes a game and purges. A game of
// the list behind the purged one is neither opened nor previewed, whether
// the purged game or the one at its number now: the list is read again, and
// the game in memory stays. A game before the purged one, or any game after
// program 2 only stored more, is where the list shows it, and opens.
TEST_F(TwoPrograms, AGameOfAListTheOtherMadeOutOfDateIsNotOpened) {
  std::vector<std::string> events;
  for (int n = 0; n < 8; ++n) {
    events.push_back("game " + std::to_string(n));
    ASSERT_EQ(storeGame(events.back()), kStored);
  }
  newGame(1);
  copyHeaderText(gameHeader.event, "in memory");
  ASSERT_EQ(rows(), rowsOf(events));
  DatabasePreview preview;

  EXPECT_EQ(peer({"list", "delete", "3", "purge"}), (Lines{"listed 8", "delete done", "purge done"}));
  events.erase(events.begin() + 3);
  EXPECT_EQ(previewListedGame(5, preview), kChangeListReread);
  EXPECT_EQ(databaseInUse().count, 7);
  EXPECT_EQ(peer({"list", "delete", "3", "purge"}), (Lines{"listed 7", "delete done", "purge done"}));
  events.erase(events.begin() + 3);
  EXPECT_EQ(loadGameFromDatabase(3), kChangeListReread);
  EXPECT_EQ(databaseInUse().count, 6);
  EXPECT_STREQ(gameHeader.event, "in memory");

  ASSERT_EQ(rows(), rowsOf(events));
  EXPECT_EQ(peer({"store", "theirs"}), Lines{"store 0"});
  EXPECT_EQ(previewListedGame(4, preview), kChangeDone);
  EXPECT_FALSE(preview.plies.empty());
  ASSERT_EQ(loadGameFromDatabase(4), kChangeDone);
  EXPECT_EQ(gameHeader.event, events[4]);
  events.push_back("theirs");

  ASSERT_EQ(rows(), rowsOf(events));
  EXPECT_EQ(peer({"list", "delete", "3", "purge"}), (Lines{"listed 7", "delete done", "purge done"}));
  ASSERT_EQ(loadGameFromDatabase(2), kChangeDone);
  EXPECT_EQ(gameHeader.event, events[2]);
  EXPECT_EQ(loadGameFromDatabase(4), kChangeListReread);
  EXPECT_EQ(gameHeader.event, events[2]);
}

// Program 1 reads the list once and then stores one game after each game
// program 2 stores: each of its stores first reads the records program 2
// appended, and writes behind them.
TEST_F(TwoPrograms, StoresFromAListReadOnceGoBehindTheOthersNewGames) {
  ASSERT_EQ(storeGame("first"), kStored);
  ASSERT_EQ(rows(), rowsOf({"first"}));
  std::vector<std::string> events = {"first"};
  for (int n = 0; n < 5; ++n) {
    const std::string theirs = "theirs " + std::to_string(n), mine = "mine " + std::to_string(n);
    ASSERT_EQ(peer({"store", theirs}), Lines{"store 0"});
    ASSERT_EQ(storeGame(mine), kStored);
    events.insert(events.end(), {theirs, mine});
  }
  EXPECT_EQ(peer({"list"}), Lines{"listed 11"});
  EXPECT_EQ(rows(), rowsOf(events));
  EXPECT_EQ(databaseInUse().condition, DatabaseCondition::Whole);
}

// Program 2 holds the file, and once program 1 waits for it, lets go and at
// once wants it again, as a program storing game after game does. Program 1
// is served at that first letting go.
TEST_F(TwoPrograms, AWaiterIsServedBeforeTheHolderTakesTheFileAgain) {
  ASSERT_EQ(storeGame("first"), kStored);
  ChildProgram holder(DATABASE_PEER_PATH, {path().string(), "hold-cycle"});
  ASSERT_TRUE(saidHeld(holder));
  test::RecordingHost host;
  zm::platform::test::boundLockWaits(std::chrono::seconds(3));
  EXPECT_EQ(storeGame("served"), kStored);
  EXPECT_EQ(host.databaseWaits, (std::vector<bool>{true, false}));
  holder.closeInput();
  EXPECT_EQ(holder.readAll(), Lines{"served"});
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_EQ(rows(), rowsOf({"first", "served"}));
}

// A host that runs `whileWaiting` whenever the engine says it still waits
// for the file.
class WatchingHost : public test::RecordingHost {
 public:
  void waitingForDatabase(bool waiting) override {
    RecordingHost::waitingForDatabase(waiting);
    if (waiting && whileWaiting) whileWaiting();
  }
  std::function<void()> whileWaiting;
};

// Program 2 holds the file; program 3 waits for it in turn and is stopped
// there (SIGSTOP, as Ctrl-Z or a debugger stops it). While program 2 holds
// it, a store of program 1 is refused with that reason; once program 2 has
// let go, program 1 is served though program 3 still keeps its turn: its
// store, which would wait as long as it takes, is done while program 3 is
// still stopped, a moment after the file was left free. Program 3 stores its
// game too once it goes on.
TEST_F(TwoPrograms, AWaiterThatStopsKeepsNoOtherProgramOut) {
  ASSERT_EQ(storeGame("first"), kStored);
  struct stat named{};
  ASSERT_EQ(::stat(path().c_str(), &named), 0);
  ChildProgram holder(DATABASE_PEER_PATH, {path().string(), "hold"});
  ASSERT_TRUE(saidHeld(holder));
  ChildProgram stopped(DATABASE_PEER_PATH, {path().string(), "store", "stopped"});
  ASSERT_TRUE(test::eventually([&] { return test::lockWaitedFor(named.st_ino); }));
  ASSERT_EQ(::kill(stopped.pid(), SIGSTOP), 0);
  // However the test ends, the stopped program goes on and ends.
  struct GoesOn {
    pid_t pid;
    ~GoesOn() { ::kill(pid, SIGCONT); }
  } goesOn{stopped.pid()};
  ASSERT_TRUE(test::eventually([&] { return test::processStopped(stopped.pid()); }));

  WatchingHost host;
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(300));
  const int refused = storeGame("refused");
  EXPECT_EQ(databaseStoreFailureText(refused, databaseInUse()),
            "The game cannot be stored in " + path().string() +
                ": another program kept the file locked for 0.3 seconds");
  holder.closeInput();
  EXPECT_EQ(holder.wait(), 0);
  // No bound: a store that waited for program 3 would wait for ever. Should
  // it wait a whole minute, program 3 goes on, so that the test ends.
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(-1));
  const auto storeBegan = std::chrono::steady_clock::now();
  bool woken = false;
  host.whileWaiting = [&] {
    if (woken || std::chrono::steady_clock::now() - storeBegan < std::chrono::minutes(1)) return;
    woken = true;
    ::kill(stopped.pid(), SIGCONT);
  };
  EXPECT_EQ(storeGame("mine"), kStored);
  EXPECT_FALSE(woken) << "the store waited for the stopped program";
  EXPECT_TRUE(test::processStopped(stopped.pid())) << "the store was done after program 3 went on";
  ASSERT_EQ(::kill(stopped.pid(), SIGCONT), 0);
  EXPECT_EQ(stopped.readAll(), Lines{"store 0"});
  EXPECT_EQ(stopped.wait(), 0);
  EXPECT_EQ(rows(), rowsOf({"first", "mine", "stopped"}));
}

// Three programs wait for the file while program 2 holds it, lets go
// whenever one waits and at once wants it again: each of them is served in
// its turn, none refused.
TEST_F(TwoPrograms, ThreeWaitersAreEachServedInTurn) {
  ASSERT_EQ(storeGame("first"), kStored);
  ChildProgram holder(DATABASE_PEER_PATH, {path().string(), "hold-cycle"});
  ASSERT_TRUE(saidHeld(holder));
  std::vector<std::unique_ptr<ChildProgram>> waiters;
  for (const char* event : {"waiter 0", "waiter 1", "waiter 2"})
    waiters.push_back(std::make_unique<ChildProgram>(DATABASE_PEER_PATH, std::vector<std::string>{path().string(), "store", event}));
  for (auto& waiter : waiters) {
    EXPECT_EQ(waiter->readAll(), Lines{"store 0"});
    EXPECT_EQ(waiter->wait(), 0);
  }
  holder.closeInput();
  EXPECT_EQ(holder.wait(), 0);
  std::vector<Row> list = rows();
  ASSERT_EQ(list.size(), 4u);
  std::sort(list.begin() + 1, list.end(), [](const Row& a, const Row& b) { return a.event < b.event; });
  EXPECT_EQ(list, rowsOf({"first", "waiter 0", "waiter 1", "waiter 2"}));
}

// A file missing when the list was read, which program 2 has made since with
// its games, is neither emptied nor purged from that empty list.
TEST_F(TwoPrograms, AFileMadeSinceAnEmptyListIsNotEmptiedFromIt) {
  struct Change {
    const char* name;
    std::function<int()> make;
  };
  const Change changes[] = {
      {"reset", [] { return resetDatabaseInUse(); }},
      {"purge", [] { return purgeDatabaseInUse(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    fs::remove(path());
    ASSERT_TRUE(rows().empty());
    ASSERT_EQ(peer({"store", "a", "store", "b", "list", "delete", "0"}),
              (Lines{"store 0", "store 0", "listed 2", "delete done"}));
    const std::string bytes = test::fileBytes(path());
    EXPECT_EQ(change.make(), kChangeListReread);
    EXPECT_EQ(test::fileBytes(path()), bytes);
    EXPECT_EQ(rows(), (std::vector<Row>{{"a", true}, {"b", false}}));
  }
}

// A database the user may read but not write: another user's file, or one
// without write permission. Its games are listed; a store and a delete are
// refused and the file stays as it was.
TEST_F(TwoPrograms, ADatabaseTheUserMayOnlyReadIsListed) {
  for (int n = 0; n < 3; ++n) ASSERT_EQ(storeGame("game " + std::to_string(n)), kStored);
  closeDatabase();
  std::vector<std::string> arguments = {path().string(), "list", "store", "refused", "delete", "0"};
  // Root may write anything: the other program gives up what lets it.
  if (::geteuid() == 0) arguments.insert(arguments.begin(), "--bound-by-permissions");
  fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string bytes = test::fileBytes(path());
  ChildProgram reader(DATABASE_PEER_PATH, arguments);
  EXPECT_EQ(reader.readAll(), (Lines{"listed 3", "store 3", "delete failed"}));
  EXPECT_EQ(reader.wait(), 0);
  EXPECT_EQ(test::fileBytes(path()), bytes);
}

}  // namespace
}  // namespace cc
