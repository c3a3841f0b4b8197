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
  // Game and engine.
  std::uint32_t handicap = 0;
  std::uint32_t saveOnEachMove = 0;
  std::uint32_t ponder = 1;
  std::uint32_t spyComputing = 1;
  std::uint32_t permanentAnalysis = 0;  // stored, but never read back: it starts off
  std::array<std::uint32_t, 3> periodMoves = {50, 200, 200};
  std::array<std::uint32_t, 3> periodSeconds = {2280, 240, 240};
  std::uint32_t exactTime = 1;
  std::int32_t contemptBlack = 0;
  std::int32_t contemptRed = 0;
  std::uint32_t selectiveSearch = 1;
  std::uint32_t sound = 0;
  std::array<int, 2> bookModes = {0, 1};
  std::string book1 = "USERZVBOOK";
  std::string book2 = "ZVBOOK";
  std::uint32_t notationType = 0;
  std::uint32_t timeControlMode = 1;
  std::uint32_t useLearning = 1;
  std::uint32_t learnMoves = 1;
  std::int32_t evalLevel = 6;
  std::int32_t hashSize = 200;      // megabytes; 0 or less: automatic
  std::int32_t learningSize = 0;    // megabytes; 0: the default table
  // Time control by mode: 1 time per move, 2 fixed depth, 3 game time.
  std::uint32_t msPerMove = 2000;
  std::int32_t searchLevel = 4;
  std::uint32_t gameMinutes = 5;
  std::uint32_t gameSeconds = 0;
  std::uint32_t incrementSeconds = 0;
  std::array<cc::SidePieceValues, 2> pieceValues = {cc::kDefaultPieceValues, cc::kDefaultPieceValues};
  std::int32_t libraryDepth = 20;
  std::uint32_t useLibrary = 1;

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
