// A stand-in for the outside endgame library, with the same export, whose
// answers each test scripts.
#include "tests/endgame_library/scripted_library.h"

#include <cstring>

namespace {
// These values stay in force across calls until ScriptLibrary overwrites all four.
std::int32_t probeAnswer = -1;
std::int32_t rootAnswer = -1;
std::int32_t moveAnswer = -1;
std::int32_t versionAnswer = 7;
ScriptedLibraryCall lastCall{};
std::uint32_t callCount = 0;
}  // namespace

extern "C" {

// Records the call before choosing the answer, so a command without a scripted answer is still
// counted and kept.
__attribute__((visibility("default"))) std::int32_t DLLForthEntry(
    std::uint32_t command, std::uint32_t lastMove, std::uint32_t redToMove,
    const std::uint8_t* position) {
  ++callCount;
  lastCall.command = command;
  lastCall.lastMove = lastMove;
  lastCall.redToMove = redToMove;
  lastCall.hadPosition = position != nullptr;
  // A non-null position must point to at least 32 readable bytes. Null clears the copy, so the
  // board of an earlier call does not linger.
  if (position != nullptr) std::memcpy(lastCall.position, position, sizeof lastCall.position);
  else std::memset(lastCall.position, 0, sizeof lastCall.position);
  switch (command) {
    case 101: return probeAnswer;
    case 104: return moveAnswer;
    case 105: return versionAnswer;
    case 106: return rootAnswer;
    default: return 0;
  }
}

__attribute__((visibility("default"))) void ScriptLibrary(std::int32_t probe,
                                                          std::int32_t rootProbe,
                                                          std::int32_t bestMove,
                                                          std::int32_t version) {
  probeAnswer = probe;
  rootAnswer = rootProbe;
  moveAnswer = bestMove;
  versionAnswer = version;
  // Only the count restarts; lastCall keeps the earlier call, so its contents are stale while the
  // count is 0.
  callCount = 0;
}

__attribute__((visibility("default"))) const ScriptedLibraryCall* LastLibraryCall(
    std::uint32_t* calls) {
  if (calls != nullptr) *calls = callCount;
  // The caller gets the live record, which the next DLLForthEntry call overwrites; copy it to
  // compare two calls.
  return &lastCall;
}

}
