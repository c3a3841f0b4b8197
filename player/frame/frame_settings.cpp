#include "player/frame/frame_settings.h"

#include <algorithm>

#include "player/frame/tool_windows.h"
#include "platform/settings/profile_store.h"
#include "player/text/translated_text.h"

namespace zm {

namespace {

// A choice from a list: anything off the list is the default.
std::uint32_t readChoice(CProfileStore& store, const char* key, std::uint32_t def,
                         std::uint32_t first, std::uint32_t count) {
  const int v = store.getInt(kOptionsSection, key, static_cast<int>(def));
  if (v < static_cast<int>(first) || v >= static_cast<int>(first + count)) return def;
  return static_cast<std::uint32_t>(v);
}

// A switch: any non-zero value is on.
std::uint32_t readFlag(CProfileStore& store, const char* key, std::uint32_t def) {
  return store.getInt(kOptionsSection, key, static_cast<int>(def)) != 0 ? 1u : 0u;
}

// A quantity: the nearest bound when outside them.
std::int32_t readBounded(CProfileStore& store, const char* section, const char* key, std::int32_t def,
                         std::int32_t low, std::int32_t high) {
  return std::clamp(store.getInt(section, key, def), low, high);
}

std::int32_t readBounded(CProfileStore& store, const char* key, std::int32_t def, std::int32_t low,
                         std::int32_t high) {
  return readBounded(store, kOptionsSection, key, def, low, high);
}

std::uint32_t readUnsigned(CProfileStore& store, const char* key, std::uint32_t def, std::uint32_t low,
                           std::uint32_t high) {
  return static_cast<std::uint32_t>(readBounded(store, key, static_cast<std::int32_t>(def),
                                                static_cast<std::int32_t>(low),
                                                static_cast<std::int32_t>(high)));
}

constexpr const char* kPeriodMoveKeys[3] = {"TCMove1", "TCMove2", "TCMove3"};
constexpr const char* kPeriodTimeKeys[3] = {"TCTime1", "TCTime2", "TCTime3"};

// "Pieces Value" keys by side and slot.
constexpr const char* kPieceValueKeys[2][cc::kPieceValueSlots] = {
    {"Red Pawn", "Red Adviser", "Red Elephant", "Red Knight", "Red Cannon", "Red Chariot"},
    {"Black Pawn", "Black Adviser", "Black Elephant", "Black Knight", "Black Cannon", "Black Chariot"},
};

void write(CProfileStore& store, const char* key, std::int64_t value) {
  store.writeInt(kOptionsSection, key, static_cast<int>(value));
}

}  // namespace

std::int32_t memoryLimitMegabytes(std::uint64_t physicalMemoryBytes, std::int32_t cap) {
  const std::uint64_t quarter = (physicalMemoryBytes >> 20) / 4;
  return static_cast<std::int32_t>(
      std::clamp<std::uint64_t>(quarter, 1, static_cast<std::uint64_t>(std::max(cap, 1))));
}

cc::EngineOptions defaultEngineSettings() {
  cc::EngineOptions o;
  o.ponder = 1;
  o.periodMoves = {50, 200, 200};
  o.periodSeconds = {2280, 240, 240};
  o.exactTime = 1;
  o.selectiveSearch = 1;
  o.bookModes = {0, 1};
  o.book1 = "USERZVBOOK";
  o.book2 = "ZVBOOK";
  o.timeControlMode = 1;  // time per move
  o.msPerMove = 2000;
  o.searchLevel = 4;
  o.useLearning = 1;
  o.learnMoves = 1;
  o.evalLevel = 6;
  o.pieceValues = {cc::kDefaultPieceValues, cc::kDefaultPieceValues};
  o.hashSize = 200;  // megabytes; 0 or less: automatic
  o.libraryDepth = 20;
  o.useLibrary = 1;
  return o;
}

FrameSettings readFrameSettings(CProfileStore& store, std::uint64_t physicalMemoryBytes) {
  FrameSettings s;
  s.pieceSet = readChoice(store, "Pieces Set", s.pieceSet, 1, kPieceSetCount);
  s.boardType = readChoice(store, "Board type", s.boardType, 0, kBoardTypeCount);
  s.rotation = readFlag(store, "Rotation", s.rotation);
  s.symmetry = readFlag(store, "Symetry", s.symmetry);
  s.boardSize = static_cast<std::int32_t>(
      readChoice(store, "Board size", static_cast<std::uint32_t>(s.boardSize), 1, kBoardSizeCount));
  s.disableDoubleClick = readFlag(store, "DisableLDBLCLK", s.disableDoubleClick);
  s.engine.handicap = readChoice(store, "Handicap", s.engine.handicap, 0, kHandicapCount);
  s.engine.saveOnEachMove = readFlag(store, "Save on each move", s.engine.saveOnEachMove);
  s.engine.ponder = readFlag(store, "Ponder", s.engine.ponder);
  s.spyComputing = readFlag(store, "SpyComputing", s.spyComputing);
  for (int i = 0; i < 3; ++i) {
    s.engine.periodMoves[i] = readUnsigned(store, kPeriodMoveKeys[i], s.engine.periodMoves[i], 1, kPeriodMovesLimit);
    s.engine.periodSeconds[i] = readUnsigned(store, kPeriodTimeKeys[i], s.engine.periodSeconds[i], 1, kSecondsLimit);
  }
  s.engine.exactTime = readFlag(store, "ExactTime", s.engine.exactTime);
  s.engine.contemptBlack = readBounded(store, "contemptBlack", 0, -kContemptLimit, kContemptLimit);
  s.engine.contemptRed = readBounded(store, "contemptRed", 0, -kContemptLimit, kContemptLimit);
  s.replayDelay = readBounded(store, "TimeReplay", s.replayDelay, 1, kReplayDelayLimit);
  s.engine.permanentAnalysis = 0;  // always starts off, whatever was stored
  s.engine.selectiveSearch = readFlag(store, "UseSelection", s.engine.selectiveSearch);
  s.sound = readFlag(store, "Sound", s.sound);
  s.engine.book1 = store.getString(kOptionsSection, "Book1", s.engine.book1);
  s.engine.book2 = store.getString(kOptionsSection, "Book2", s.engine.book2);
  s.engine.bookModes[0] = static_cast<int>(readChoice(store, "Book Mode 1", 0, 0, 4));
  s.engine.bookModes[1] = static_cast<int>(readChoice(store, "Book Mode 2", 1, 0, 4));
  s.alphaFactor = readUnsigned(store, "Alpha factor", s.alphaFactor, 0, 255);
  s.engine.notationType = readChoice(store, "Notation type", s.engine.notationType, 0, kNotationCount);
  s.moveSelection = readFlag(store, "Move selection", s.moveSelection);
  s.engine.timeControlMode = readChoice(store, "TC", s.engine.timeControlMode, 1, 4);
  s.boardCoordinate = readChoice(store, "Board coordinate", s.boardCoordinate, 0, kCoordinateStyleCount);
  s.animationSpeed = readChoice(store, "Animation Speed", s.animationSpeed, 0, 3);
  s.engine.useLearning = readFlag(store, "Use learning", s.engine.useLearning);
  s.engine.learnMoves = readFlag(store, "Learn Moves", s.engine.learnMoves);
  s.engine.evalLevel = readBounded(store, "MiddleKnowledge", s.engine.evalLevel, 0, kHighestEvalLevel);
  // 0 or less asks for the automatic size and is kept as stored.
  s.engine.hashSize = std::min(store.getInt(kOptionsSection, "HTSize", s.engine.hashSize),
                        memoryLimitMegabytes(physicalMemoryBytes, 65536));
  s.learningSize = std::clamp(store.getInt(kOptionsSection, "LearningTSize", 0), 0,
                              memoryLimitMegabytes(physicalMemoryBytes, 65536));
  switch (s.engine.timeControlMode) {
    case 1:
      s.engine.msPerMove = readUnsigned(store, "thinkingTime", s.engine.msPerMove, 1, kSecondsLimit * 1000);
      break;
    case 2:
      s.engine.searchLevel = readBounded(store, "searchDepth", s.engine.searchLevel, kLowestSearchLevel, kHighestSearchLevel);
      break;
    case 3:
      s.gameMinutes = readUnsigned(store, "min", s.gameMinutes, 0, kSecondsLimit / 60);
      s.gameSeconds = readUnsigned(store, "sec", s.gameSeconds, 0, 59);
      // A game with no time at all would be lost before its first move.
      if (s.gameMinutes == 0 && s.gameSeconds == 0) s.gameSeconds = 1;
      s.incrementSeconds = readUnsigned(store, "inc", s.incrementSeconds, 0, 3600);
      break;
    default:
      break;
  }
  for (int side = 0; side < 2; ++side) {
    for (const cc::PieceValueSlot slot : kPieceValueOrder) {
      s.engine.pieceValues[side][slot] = readBounded(store, kPieceValuesSection, kPieceValueKeys[side][slot],
                                              cc::kDefaultPieceValues[slot], 0, kPieceValueLimit);
    }
  }
  s.engine.libraryDepth = readBounded(store, "EGDepth", s.engine.libraryDepth, 1, kHighestLibraryDepth);
  s.engine.useLibrary = readFlag(store, "UseEG", s.engine.useLibrary);
  return s;
}

void writePieceValues(CProfileStore& store, const std::array<cc::SidePieceValues, 2>& values) {
  for (int side = 0; side < 2; ++side) {
    for (const cc::PieceValueSlot slot : kPieceValueOrder)
      store.writeInt(kPieceValuesSection, kPieceValueKeys[side][slot], values[side][slot]);
  }
}

void writeFrameSettings(CProfileStore& store, const FrameSettings& s, const StoredWindowState& w) {
  if (isLanguage(w.language)) write(store, "Language", w.language);
  write(store, "Pieces Set", s.pieceSet);
  write(store, "Rotation", s.rotation);
  write(store, "Symetry", s.symmetry);
  write(store, "Board size", s.boardSize);
  write(store, "DisableLDBLCLK", s.disableDoubleClick);
  const auto flag = [&](ToolWindow t) { return w.toolWindowOpen[static_cast<std::size_t>(t)] != 0 ? 1 : 0; };
  write(store, "LogsWindow", flag(ToolWindow::Log));
  write(store, "ThinkingWindow", flag(ToolWindow::Thinking));
  write(store, "ClockWindow", flag(ToolWindow::Clock));
  write(store, "MiniClockWindow", flag(ToolWindow::MiniClock));
  write(store, "BarGraphWindow", flag(ToolWindow::EvaluationGraph));
  write(store, "GameListWindow", flag(ToolWindow::MoveList));
  write(store, "GameStatusWindow", flag(ToolWindow::GameStatus));
  write(store, "CommentsWindow", flag(ToolWindow::Comment));
  write(store, "Handicap", s.engine.handicap);
  write(store, "Save on each move", s.engine.saveOnEachMove);
  write(store, "Ponder", s.engine.ponder);
  write(store, "SpyComputing", s.spyComputing);
  write(store, "Permanent Analysis", s.engine.permanentAnalysis);
  store.writeString(kOptionsSection, "Book1", s.engine.book1.c_str());
  store.writeString(kOptionsSection, "Book2", s.engine.book2.c_str());
  write(store, "Book Mode 1", s.engine.bookModes[0]);
  write(store, "Book Mode 2", s.engine.bookModes[1]);
  write(store, "Sound", s.sound);
  write(store, "Notation type", s.engine.notationType);
  write(store, "Move selection", s.moveSelection);
  write(store, "TC", s.engine.timeControlMode);
  write(store, "Board type", s.boardType);
  write(store, "Board coordinate", s.boardCoordinate);
  write(store, "Animation Speed", s.animationSpeed);
  write(store, "Use learning", s.engine.useLearning);
  write(store, "Learn Moves", s.engine.learnMoves);
  write(store, "HTSize", s.engine.hashSize);
  write(store, "LearningTSize", s.learningSize);
  write(store, "Alpha factor", s.alphaFactor);
  write(store, "MiddleKnowledge", s.engine.evalLevel);
  write(store, "UseSelection", s.engine.selectiveSearch);
  write(store, "TimeReplay", s.replayDelay);
  for (int i = 0; i < 3; ++i) {
    write(store, kPeriodMoveKeys[i], s.engine.periodMoves[i]);
    write(store, kPeriodTimeKeys[i], s.engine.periodSeconds[i]);
  }
  write(store, "ExactTime", s.engine.exactTime);
  write(store, "contemptRed", s.engine.contemptRed);
  write(store, "contemptBlack", s.engine.contemptBlack);
  write(store, "EGDepth", s.engine.libraryDepth);
  write(store, "UseEG", s.engine.useLibrary);
  switch (s.engine.timeControlMode) {
    case 1:
      write(store, "thinkingTime", s.engine.msPerMove);
      write(store, "searchDepth", s.engine.searchLevel);
      break;
    case 2:
      write(store, "searchDepth", s.engine.searchLevel);
      break;
    case 3:
      write(store, "min", s.gameMinutes);
      write(store, "sec", s.gameSeconds);
      write(store, "inc", s.incrementSeconds);
      break;
    default:
      break;
  }
}

}  // namespace zm
