// What every fuzz target needs before its first input: the engine's tables
// built and a new game set up, as the program has them when it starts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cc::fuzz {

// Builds the tables and starts a new game on the first call only.
void setUpEngineOnce();

// The fuzzer cannot report a broken promise of a reader by itself: this
// aborts with `what`, which libFuzzer turns into a saved crash input.
[[noreturn]] void fail(const char* what);

}  // namespace cc::fuzz
