// The call that puts a file's or a folder's bytes on the disk (fsync),
// changed for one test and given back after it whatever the test's end.
#pragma once

#include <functional>
#include <utility>

#include "tests/support/system_call_table.h"

namespace cc::test {

using SyncCall = std::function<int(int fd)>;

class SyncCallFor {
 public:
  explicit SyncCallFor(SyncCall call) { zm::platform::test::systemCalls().syncFile = std::move(call); }
  SyncCallFor(const SyncCallFor&) = delete;
  SyncCallFor& operator=(const SyncCallFor&) = delete;

 private:
  const zm::platform::test::SystemCallsKept kept_;
};

}  // namespace cc::test
