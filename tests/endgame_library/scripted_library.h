// The extra exports of the scripted endgame library that the search tests load
// in place of the outside one: a test sets the answers and reads back what the
// engine sent.
#pragma once

#include <cstdint>

extern "C" {

struct ScriptedLibraryCall {
  std::uint32_t command;
  std::uint32_t lastMove;
  std::uint32_t redToMove;
  std::uint32_t hadPosition;
  std::uint8_t position[32];
};

// Answers to LibraryProbe (101), LibraryRootProbe (106), LibraryBestMove (104)
// and LibraryVersion (105); everything answers -1 (105: 7) until set.
using ScriptLibraryFn = void (*)(std::int32_t probe, std::int32_t rootProbe,
                                 std::int32_t bestMove, std::int32_t version);
// The last call received and the number of calls since the last script.
using LastLibraryCallFn = const ScriptedLibraryCall* (*)(std::uint32_t* calls);

// The library's exports, which the tests find by name: the outside
// library's entry and the two above.
std::int32_t DLLForthEntry(std::uint32_t command, std::uint32_t lastMove, std::uint32_t redToMove,
                           const std::uint8_t* position);
void ScriptLibrary(std::int32_t probe, std::int32_t rootProbe, std::int32_t bestMove, std::int32_t version);
const ScriptedLibraryCall* LastLibraryCall(std::uint32_t* calls);

}
