#include "cc_engine/search/endgame_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/types.h"

namespace cc {

EndgameFiles endgameFiles;

namespace {

// Offsets of a kind within one side's six counts.
constexpr int kPawns = 0, kAdvisors = 1, kElephants = 2, kHorses = 3, kCannons = 4,
              kChariots = 5;

int countSlot(char letter) {
  switch (letter) {
    case 'P': return kPawns;
    case 'B': return kAdvisors;
    case 'E': return kElephants;
    case 'N': return kHorses;
    case 'C': return kCannons;
    case 'R': return kChariots;
    default: return -1;
  }
}

// The same material with the colours exchanged.
MaterialCounts swapColours(const MaterialCounts& c) {
  MaterialCounts s{};
  for (int i = 0; i < 6; ++i) {
    s[i] = c[i + 6];
    s[i + 6] = c[i];
  }
  return s;
}

}  // namespace

std::int32_t currentMaterialSignature() {
  MaterialCounts c{};
  for (int i = 0; i < 6; ++i) {
    c[i] = pieceCountOfKind[kind::RedPawn - 1 + i];
    c[i + 6] = pieceCountOfKind[kind::BlackPawn - 1 + i];
  }
  return materialSignature(c);
}

void clearEndgameFiles() {
  std::fill(std::begin(endgameFiles.endgameAvailability), std::end(endgameFiles.endgameAvailability), 0);
  endgameFiles.registeredEndgameCount = 0;
}

void registerEndgameFile(std::string_view name) {
  constexpr std::string_view kEnding = "endgame";
  if (name.size() <= kEnding.size() || !name.ends_with(kEnding)) return;

  std::string_view base = name;
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos) {
    base = name.substr(slash + 1);
  } else if (base.front() == '.') {
    base.remove_prefix(1);  // the scan may hand a bare name with a leading dot
  }

  MaterialCounts counts{};
  std::size_t i = 0;
  if (i < base.size() && (base[i] == 'k' || base[i] == 'K')) ++i;
  int side = 0;  // 0 the first side's counts, 6 the second's
  for (; i < base.size() && base[i] != '.'; ++i) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(base[i])));
    if (letter == 'K') {
      side = 6;
      continue;
    }
    // Capped so that a long name cannot overflow a count; any count past the
    // cap is refused below all the same.
    if (const int slot = countSlot(letter); slot >= 0 && counts[side + slot] < 9)
      ++counts[side + slot];
  }
  // A count beyond its digit would carry into the next one and name another
  // material, or fall past the end of the table.
  if (!materialFitsSignature(counts)) return;

  char line[320];
  std::snprintf(line, sizeof line, "Registering : %u - %.*s", endgameFiles.registeredEndgameCount,
                static_cast<int>(base.size()), base.data());
  appendLogLine(line);

  const std::int32_t s1 = materialSignature(counts);
  const std::int32_t s2 = materialSignature(swapColours(counts));
  if (endgameFiles.endgameAvailability[s1] == 0) ++endgameFiles.registeredEndgameCount;
  endgameFiles.endgameAvailability[s1] = 1;
  endgameFiles.endgameAvailability[s2] = 1;
}

}  // namespace cc
