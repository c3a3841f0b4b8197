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
#include "player/frame/tool_windows.h"

namespace zm {

// 1 while Chinese player names are shown in pinyin. Never stored: every run
// of the program starts with pinyin.
extern std::uint32_t namesInPinyin;

// The program's name and version, the main window's title.
inline constexpr const char* kMainWindowTitle = "ZorvanMaster 2.8.1";

class CProfileStore;

inline constexpr const char* kOptionsSection = "Options";
inline constexpr const char* kPieceValuesSection = "Pieces Value";
// In "Options"; read before the frame exists, written with the frame's values.
inline constexpr const char* kLanguageKey = "Language";

// Ranges of the values.
inline constexpr std::uint32_t kPieceSetCount = 10;       // sets 1..10
inline constexpr std::uint32_t kBoardTypeCount = 22;      // types 0..21
inline constexpr std::int32_t kBoardSizeCount = 5;        // sizes 1..5
inline constexpr std::uint32_t kHandicapCount = 10;       // 0 none .. 9
inline constexpr std::uint32_t kNotationCount = 7;        // NotationType 0..6
inline constexpr std::uint32_t kBookModeCount = 4;        // BookMode 0..3
inline constexpr std::uint32_t kTimeControlCount = 4;     // TimeControlMode 1..4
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

// What the frame reads at start and writes at close. A fresh one holds the
// defaults of a clean configuration, from the same rows that read and write
// the file.
struct FrameSettings {
  FrameSettings();

  // Board and window.
  std::uint32_t pieceSet{};
  std::uint32_t boardType{};
  std::uint32_t rotation{};
  std::uint32_t symmetry{};
  std::int32_t boardSize{};
  std::uint32_t disableDoubleClick{};
  std::uint32_t alphaFactor{};
  std::uint32_t moveSelection{};  // 1 drag and drop, 0 click and click
  std::uint32_t boardCoordinate{};
  std::uint32_t animationSpeed{};  // 0 none, 1 slow, 2 fast
  std::int32_t replayDelay{};      // seconds
  // Game and engine. The engine's own options (permanent analysis is stored
  // but never read back: it starts off).
  cc::EngineOptions engine;
  std::uint32_t spyComputing{};
  std::uint32_t sound{};
  std::int32_t learningSize{};  // megabytes; 0: the default table
  // The game-time control's values (mode 3).
  std::uint32_t gameMinutes{};
  std::uint32_t gameSeconds{};
  std::uint32_t incrementSeconds{};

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
  std::array<int, kToolWindowCount> toolWindowOpen{};  // by ToolWindow, 1 when open
};

// The usual tool windows' flags and the rows Shift at start-up gives back
// their defaults.
void writeShiftDefaults(CProfileStore& store);

// The tool windows' "open at start" flags, by ToolWindow.
std::array<int, kToolWindowCount> readToolWindowFlags(CProfileStore& store);

// Writes "Options" in the program's order, then the values of the current
// time control.
void writeFrameSettings(CProfileStore& store, const FrameSettings& settings,
                        const StoredWindowState& windows);

}  // namespace zm
