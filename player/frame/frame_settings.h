// The "Options" and "Pieces Value" settings the main frame reads when it is
// built and writes back when it closes. The file can hold anything, so every
// value is brought into its range where it is read: a choice from a list that
// is not on the list takes its default, a quantity outside its bounds the
// nearest bound.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/game/engine_options.h"

namespace zm {

class CProfileStore;

inline constexpr const char* kOptionsSection = "Options";
inline constexpr const char* kPieceValuesSection = "Pieces Value";

// Ranges of the values.
inline constexpr std::uint32_t kPieceSetCount = 10;       // sets 1..10
inline constexpr std::uint32_t kBoardTypeCount = 22;      // types 0..21
inline constexpr std::int32_t kBoardSizeCount = 5;        // sizes 1..5
inline constexpr std::uint32_t kHandicapCount = 10;       // 0 none .. 9
inline constexpr std::uint32_t kNotationCount = 7;        // NotationType 0..6
inline constexpr std::uint32_t kCoordinateStyleCount = 5; // 0 none .. 4
inline constexpr std::int32_t kLowestSearchLevel = -2;    // "First steps 1"
inline constexpr std::int32_t kHighestSearchLevel = 127;  // no depth limit
inline constexpr std::int32_t kHighestEvalLevel = 12;
inline constexpr std::int32_t kHighestLibraryDepth = 255;
inline constexpr std::int32_t kPieceValueLimit = 10000;
inline constexpr std::int32_t kContemptLimit = 10000;
inline constexpr std::uint32_t kPeriodMovesLimit = 1200;      // the game's move limit
inline constexpr std::uint32_t kSecondsLimit = 100 * 3600;    // 100 hours: ms fit 32 bits
inline constexpr std::uint32_t kReplayDelayLimit = 3600;

// The order the piece values are read, written and shown in: chariot first.
inline constexpr std::array<cc::PieceValueSlot, cc::kPieceValueSlots> kPieceValueOrder = {
    cc::ValueChariot, cc::ValueCannon, cc::ValueHorse, cc::ValueElephant, cc::ValueAdvisor, cc::ValuePawn};

// The engine's options of a fresh configuration.
cc::EngineOptions defaultEngineSettings();

struct FrameSettings {
  // Board and window.
  std::uint32_t pieceSet = 4;
  std::uint32_t boardType = 15;
  std::uint32_t rotation = 0;
  std::uint32_t symmetry = 0;
  std::int32_t boardSize = 1;
  std::uint32_t disableDoubleClick = 0;
  std::uint32_t alphaFactor = 128;
  std::uint32_t moveSelection = 1;  // 1 drag and drop, 0 click and click
  std::uint32_t boardCoordinate = 0;
  std::uint32_t animationSpeed = 2;  // 0 none, 1 slow, 2 fast
  std::int32_t replayDelay = 2;      // seconds
  // Game and engine. The engine's own options (permanent analysis is stored
  // but never read back: it starts off).
  cc::EngineOptions engine = defaultEngineSettings();
  std::uint32_t spyComputing = 1;
  std::uint32_t sound = 0;
  std::int32_t learningSize = 0;  // megabytes; 0: the default table
  // The game-time control's values (mode 3).
  std::uint32_t gameMinutes = 5;
  std::uint32_t gameSeconds = 0;
  std::uint32_t incrementSeconds = 0;

  bool operator==(const FrameSettings&) const = default;
};

// The largest hash or learning size, in megabytes, that the machine's memory
// allows: a quarter of it, since the hash tables take their size twice over.
// At least 1.
std::int32_t memoryLimitMegabytes(std::uint64_t physicalMemoryBytes, std::int32_t cap);

// Reads every value the frame's construction reads, and the books' names,
// each brought into range.
FrameSettings readFrameSettings(CProfileStore& store, std::uint64_t physicalMemoryBytes);

// Writes the twelve "Pieces Value" entries, red's then black's.
void writePieceValues(CProfileStore& store, const std::array<cc::SidePieceValues, 2>& values);

// What "Options" holds besides the frame's own values.
struct StoredWindowState {
  std::uint32_t language = 1;  // written only when it is a language
  std::array<int, 8> toolWindowOpen{};  // by ToolWindow, 1 when open
};

// Writes "Options" in the program's order, then the values of the current
// time control.
void writeFrameSettings(CProfileStore& store, const FrameSettings& settings,
                        const StoredWindowState& windows);

}  // namespace zm
