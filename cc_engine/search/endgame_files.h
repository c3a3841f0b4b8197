// Which materials the outside library has endgame files for. The files are
// found by the program's folder scan at start-up and registered by name only
// (the library itself reads them); the search asks before each probe.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cc {

// Piece counts without the kings: red pawns, advisors, elephants, horses,
// cannons, chariots, then black in the same order.
using MaterialCounts = std::array<std::int32_t, 12>;

// One entry per material: every count but black pawns has base 3, black
// pawns base 6, and red pawns are the top digit (0..5).
constexpr std::int32_t kMaterialSignatures = 2125764;

// The mixed-radix number of the counts, most significant first.
constexpr std::int32_t materialSignature(const MaterialCounts& c) {
  std::int32_t s = 0;
  for (std::size_t i = 0; i < c.size(); ++i) s = s * (i == 6 ? 6 : 3) + c[i];
  return s;
}

// Whether each count fits its digit (at most five pawns, two of any other
// kind a side), so that the signature is that material's and in the table.
constexpr bool materialFitsSignature(const MaterialCounts& c) {
  for (std::size_t i = 0; i < c.size(); ++i) {
    const std::int32_t most = (i % 6 == 0) ? 5 : 2;
    if (c[i] < 0 || c[i] > most) return false;
  }
  return true;
}

// The signature of the working position's material (pieceCountOfKind).
std::int32_t currentMaterialSignature();

// What the scan registered: nonzero where an endgame file of that material
// was found, and how many materials; a file and its colour swap count once.
struct EndgameFiles {
  std::uint8_t endgameAvailability[kMaterialSignatures] = {};
  std::uint32_t registeredEndgameCount = 0;
};
extern EndgameFiles endgameFiles;

// Forgets every registration (the start-up step before the scan).
void clearEndgameFiles();

// The folder scan's callback for each file found; `name` may carry folders.
// A name must end in "endgame" and spell its material in its base name, the
// first side's pieces up to the second "K": KRPKN.endgame is chariot and pawn
// against horse. That material is registered for either colour, with a log
// line. Names with another ending, and names that spell more pieces of a kind
// than a side can have, are ignored.
void registerEndgameFile(std::string_view name);

}  // namespace cc
