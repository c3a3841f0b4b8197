/*
 * Takes a library query from permission to score: the setting, ply and material are checked, the
 * shared libraryPosition is refilled and sent, and the answer is converted by parity and distance.
 * A caller has to drop kLibraryUnknown before converting, since the score functions single out
 * only the draw and read a verdict into whatever else they get.
 */
#include "cc_engine/search/library_probes.h"

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/search/endgame_files.h"
#include "cc_engine/search/endgame_library.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/library_position.h"

namespace cc {

std::uint32_t libraryProbeCount = 0;

namespace {

bool libraryCoversPosition() {
  // The entry pointer is tested first, so the material lookup is skipped when no library is
  // loaded.
  return endgameLibrary.dllForthEntry != nullptr && endgameFiles.endgameAvailability[currentMaterialSignature()] != 0;
}

std::uint32_t redToMove() { return sideToMove == Red ? 1u : 0u; }

std::int32_t knownOrUnknown(std::int32_t answer) {
  return answer < 0 ? kLibraryUnknown : answer;
}

}  // namespace

bool mayProbeLibraryAtRoot(std::int32_t ply) {
  return endgameLibrary.useEndgameLibrary != 0 && ply <= endgameLibrary.endgameLibraryDepth && libraryCoversPosition();
}

bool mayProbeLibrary(std::int32_t ply) {
  return endgameLibrary.useEndgameLibrary != 0 && majorCount[Red] <= 2 && majorCount[Black] <= 2 &&
         ply < endgameLibrary.endgameLibraryDepth && libraryCoversPosition();
}

std::int32_t probeLibrary() {
  fillLibraryPosition();
  const std::int32_t answer =
      knownOrUnknown(sendLibraryCommand(LibraryProbe, 0, redToMove(), &libraryPosition));
  if (answer != kLibraryUnknown) ++libraryProbeCount;
  return answer;
}

std::int32_t probeLibraryAtRoot() {
  fillLibraryPosition();
  return knownOrUnknown(
      sendLibraryCommand(LibraryRootProbe, libraryLastMove(), redToMove(), &libraryPosition));
}

Move libraryRootMove() {
  fillLibraryPosition();
  return fromLibraryMove(
      sendLibraryCommand(LibraryBestMove, libraryLastMove(), redToMove(), &libraryPosition));
}

std::int32_t libraryVerdictScore(std::int32_t answer, std::int32_t ply) {
  // At ply 3, answer 7 has distance 3 and scores LIBRARY_WIN_SCORE - 6; answer 8 has distance 4
  // and scores 7 - LIBRARY_WIN_SCORE. Quicker wins and slower losses therefore score higher.
  const std::int32_t distance = (answer % 1000) / 2;
  if (answer % 2 != 0) return LIBRARY_WIN_SCORE - distance - ply;
  return distance + ply - LIBRARY_WIN_SCORE;
}

std::int32_t libraryScoreBelowRoot(std::int32_t answer, std::int32_t ply,
                                   bool afterCapture) {
  // The draw has to be caught first: 255 is odd and would otherwise score as a win.
  if (answer == kLibraryDraw) return 0;
  // A capture changes the material, so the distance the library gives is
  // that of another table and is not comparable with its neighbours'.
  if (afterCapture) answer %= 2;
  return libraryVerdictScore(answer, ply);
}

std::int32_t libraryScoreAtRoot(std::int32_t answer, std::int32_t ply) {
  if (answer == kLibraryDraw) return 0;
  return libraryVerdictScore(answer, ply);
}

bool reachedByCapture() {
  const std::int32_t index = gamePly + searchPly - 1;
  // At the root the last record is a move of the game, not of the search, so it does not count as
  // a capture here.
  if (searchPly <= 0 || index < 0 || index >= kPlyRecordCapacity) return false;
  return gameRecord[index].captured != 0;
}

}  // namespace cc
