// The settings that the evaluation set-up reads. The engine reads no settings
// file: the program fills this from its own store and from its dialogs, and a
// change takes effect at the next set-up (every new game and every search).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace cc {

// Columns of a side's piece values, in the settings' order.
enum PieceValueSlot : int { ValuePawn, ValueAdvisor, ValueElephant, ValueHorse, ValueCannon, ValueChariot };
constexpr int kPieceValueSlots = 6;

using SidePieceValues = std::array<std::int32_t, kPieceValueSlots>;
inline constexpr SidePieceValues kDefaultPieceValues = {100, 185, 195, 550, 600, 1280};

// Game-knowledge levels with an evaluator of their own; every other value
// selects the full evaluation.
constexpr std::int32_t kMaterialOnlyLevel = 0;
constexpr std::int32_t kLightLevel = 1;
constexpr std::int32_t kDefaultEvalLevel = 6;

struct EvaluationOptions {
  // "Pieces Value": red's then black's.
  std::array<SidePieceValues, 2> pieceValues = {kDefaultPieceValues, kDefaultPieceValues};
  // "MiddleKnowledge", the game-knowledge level.
  std::int32_t evalLevel = kDefaultEvalLevel;
  // The folder the program was started in; every set-up makes it the current
  // folder again, since the engine's data files are named relative to it.
  // Empty: the current folder is left alone.
  std::filesystem::path startFolder;
};

}  // namespace cc
