// The file replacement's sync call, changed for one test and given back
// after it whatever the test's end.
#pragma once

#include "platform/replace_file.h"

namespace cc::test {

class SyncCallFor {
 public:
  explicit SyncCallFor(zm::platform::SyncCall call) : kept_(zm::platform::syncToDisk) {
    zm::platform::syncToDisk = call;
  }
  ~SyncCallFor() { zm::platform::syncToDisk = kept_; }
  SyncCallFor(const SyncCallFor&) = delete;
  SyncCallFor& operator=(const SyncCallFor&) = delete;

 private:
  zm::platform::SyncCall kept_;
};

}  // namespace cc::test
