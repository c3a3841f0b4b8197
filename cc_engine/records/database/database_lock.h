// How the database's reads and changes wait for another program that holds
// the file: for kDatabaseLockWait at most, with the program told through the
// engine's host while they wait.
#pragma once

#include "cc_engine/engine_host.h"
#include "cc_engine/records/database/game_database.h"
#include "platform/shared_file.h"

namespace cc {

inline zm::platform::LockWait waitForOthers() {
  return {kDatabaseLockWait, [](bool waiting) { host().waitingForDatabase(waiting); }};
}

// Lets go of the file's lock at the end of a read or a change, however it
// ends; the file stays open.
class Unlock {
 public:
  explicit Unlock(zm::platform::SharedFile& file) : file_(file) {}
  ~Unlock() { file_.unlock(); }
  Unlock(const Unlock&) = delete;
  Unlock& operator=(const Unlock&) = delete;

 private:
  zm::platform::SharedFile& file_;
};

}  // namespace cc
