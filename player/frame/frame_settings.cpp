/*
 * Reads and writes the frame's settings through one table, kOptionRows, in which each row names a
 * key, the member it fills, its default and its limits. The constructor, readFrameSettings,
 * writeFrameSettings and writeShiftDefaults all walk this table, so a new setting is mostly a new
 * row. Its order matters: the "TC" row must come before the rows that are read under only some
 * time controls, because the mode just read decides whether they are read. Piece values and the
 * tool windows' flags have keys of their own and are handled beside the table.
 */
#include "player/frame/frame_settings.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "player/frame/tool_windows.h"
#include "platform/settings/profile_store.h"
#include "player/text/translated_text.h"

namespace zm {

std::uint32_t namesInPinyin = 1;

namespace {

// Where a row's value lives in the settings.
using Field = std::variant<bool*, std::uint32_t*, std::int32_t*, std::string*, cc::BookMode*, cc::NotationType*,
                           cc::TimeControlMode*>;
using Member = Field (*)(FrameSettings&);

// Decides how readRow treats a number that is out of range and which branch writeFrameSettings
// takes. Language and ToolWindows rows have no member, so they are written but skipped when
// settings are read.
enum class Stored {
  Choice,       // a choice from a list: anything off it is the default
  Flag,         // a switch: anything but 0 is on
  Bounded,      // a quantity: the nearest bound when outside them
  Memory,       // a table size: at most what the machine's memory allows
  Text,
  Language,     // the interface's language, written when it is one
  ToolWindows,  // the tool windows' "open at start" flags
};

// The time controls (TC 1..4) under which a row is read or written; most
// rows are under every one, and under none the program knows.
constexpr unsigned kEveryMode = ~0u;
// One bit for each mode, at the mode's own value: a mode with value 3 sets bit 3, which is 8.
// inMode tests the same bit.
constexpr unsigned modes(std::initializer_list<cc::TimeControlMode> list) {
  unsigned mask = 0;
  for (const cc::TimeControlMode m : list) mask |= 1u << m;
  return mask;
}

// The helpers below fill this by position, so the order of the fields must not change without
// them.
struct SettingRow {
  const char* key;
  Stored stored;
  // A function rather than a pointer to member, because a row may reach into the nested `engine`
  // or into an array element. Null when the row has no single member.
  Member member;
  std::int64_t defaultValue = 0;
  // Choice: the first and the last entry; Bounded: the bounds; Memory: the
  // lower bound.
  std::int64_t low = 0;
  std::int64_t high = 0;
  // Set for Text rows only; they are also the rows that leave defaultValue unused.
  const char* defaultText = nullptr;
  unsigned readIn = kEveryMode;
  unsigned writtenIn = kEveryMode;
  // Shift at start-up gives back the default.
  bool resetOnShift = false;
};

// Takes a count, not a last value: "Animation Speed" starts at 0 with 3 entries, so high is 0 + 3
// - 1 = 2.
constexpr SettingRow choice(const char* key, Member m, std::int64_t def, std::int64_t first, std::int64_t count) {
  return {key, Stored::Choice, m, def, first, first + count - 1};
}
constexpr SettingRow flag(const char* key, Member m, std::int64_t def) { return {key, Stored::Flag, m, def}; }
constexpr SettingRow bounded(const char* key, Member m, std::int64_t def, std::int64_t low, std::int64_t high,
                             unsigned readIn = kEveryMode, unsigned writtenIn = kEveryMode) {
  return {key, Stored::Bounded, m, def, low, high, nullptr, readIn, writtenIn};
}
// high stays 0 and is not used: the upper bound depends on the machine and reaches readRow as
// memoryLimit.
constexpr SettingRow memory(const char* key, Member m, std::int64_t def, std::int64_t low) {
  return {key, Stored::Memory, m, def, low};
}
constexpr SettingRow text(const char* key, Member m, const char* def) {
  return {key, Stored::Text, m, 0, 0, 0, def};
}
// Works on a copy, so it can wrap any of the helpers above inside the constant table.
constexpr SettingRow resetOnShift(SettingRow row) {
  row.resetOnShift = true;
  return row;
}

// "Options" in the order the program writes it. The time control is read
// before the values that depend on it.
constexpr SettingRow kOptionRows[] = {
    {kLanguageKey, Stored::Language, nullptr},
    choice("Pieces Set", [](FrameSettings& s) -> Field { return &s.pieceSet; }, 4, 1, kPieceSetCount),
    flag("Rotation", [](FrameSettings& s) -> Field { return &s.rotation; }, 0),
    flag("Symetry", [](FrameSettings& s) -> Field { return &s.symmetry; }, 0),
    choice("Board size", [](FrameSettings& s) -> Field { return &s.boardSize; }, 1, 1, kBoardSizeCount),
    flag("DisableLDBLCLK", [](FrameSettings& s) -> Field { return &s.disableDoubleClick; }, 0),
    {nullptr, Stored::ToolWindows, nullptr},
    choice("Handicap", [](FrameSettings& s) -> Field { return &s.engine.handicap; }, 0, 0, kHandicapCount),
    flag("Save on each move", [](FrameSettings& s) -> Field { return &s.engine.saveOnEachMove; }, 0),
    flag("Ponder", [](FrameSettings& s) -> Field { return &s.engine.ponder; }, 1),
    flag("SpyComputing", [](FrameSettings& s) -> Field { return &s.spyComputing; }, 1),
    // Stored but never read back: the analysis always starts off.
    {"Permanent Analysis", Stored::Flag, [](FrameSettings& s) -> Field { return &s.engine.permanentAnalysis; }, 0,
     0, 0, nullptr, 0},
    resetOnShift(text("Book1", [](FrameSettings& s) -> Field { return &s.engine.book1; }, "USERZVBOOK")),
    resetOnShift(text("Book2", [](FrameSettings& s) -> Field { return &s.engine.book2; }, "ZVBOOK")),
    resetOnShift(choice("Book Mode 1", [](FrameSettings& s) -> Field { return &s.engine.bookModes[0]; },
                        cc::BookUnused, cc::BookUnused, kBookModeCount)),
    resetOnShift(choice("Book Mode 2", [](FrameSettings& s) -> Field { return &s.engine.bookModes[1]; },
                        cc::BookNormal, cc::BookUnused, kBookModeCount)),
    flag("Sound", [](FrameSettings& s) -> Field { return &s.sound; }, 0),
    choice("Notation type", [](FrameSettings& s) -> Field { return &s.engine.notationType; }, cc::NotationCoord0,
           cc::NotationCoord0, kNotationCount),
    flag("Move selection", [](FrameSettings& s) -> Field { return &s.moveSelection; }, 1),
    // Time per move, though the engine's own first mode is depth.
    choice("TC", [](FrameSettings& s) -> Field { return &s.engine.timeControlMode; }, cc::TimePerMove,
           cc::TimePerMove, kTimeControlCount),
    choice("Board type", [](FrameSettings& s) -> Field { return &s.boardType; }, 15, 0, kBoardTypeCount),
    choice("Board coordinate", [](FrameSettings& s) -> Field { return &s.boardCoordinate; }, 0, 0,
           kCoordinateStyleCount),
    choice("Animation Speed", [](FrameSettings& s) -> Field { return &s.animationSpeed; }, 2, 0, 3),
    flag("Use learning", [](FrameSettings& s) -> Field { return &s.engine.useLearning; }, 1),
    flag("Learn Moves", [](FrameSettings& s) -> Field { return &s.engine.learnMoves; }, 1),
    // 0 or less asks for the automatic size and is kept as stored.
    memory("HTSize", [](FrameSettings& s) -> Field { return &s.engine.hashSize; }, 200,
           std::numeric_limits<std::int32_t>::min()),
    // 0: the default table.
    memory("LearningTSize", [](FrameSettings& s) -> Field { return &s.learningSize; }, 0, 0),
    bounded("Alpha factor", [](FrameSettings& s) -> Field { return &s.alphaFactor; }, 128, 0, 255),
    bounded("MiddleKnowledge", [](FrameSettings& s) -> Field { return &s.engine.evalLevel; }, 6, 0,
            kHighestEvalLevel),
    flag("UseSelection", [](FrameSettings& s) -> Field { return &s.engine.selectiveSearch; }, 1),
    bounded("TimeReplay", [](FrameSettings& s) -> Field { return &s.replayDelay; }, 2, 0, kReplayDelayLimit),
    bounded("TCMove1", [](FrameSettings& s) -> Field { return &s.engine.periodMoves[0]; }, 50, 1, kPeriodMovesLimit),
    bounded("TCTime1", [](FrameSettings& s) -> Field { return &s.engine.periodSeconds[0]; }, 2280, 1, kSecondsLimit),
    bounded("TCMove2", [](FrameSettings& s) -> Field { return &s.engine.periodMoves[1]; }, 200, 1, kPeriodMovesLimit),
    bounded("TCTime2", [](FrameSettings& s) -> Field { return &s.engine.periodSeconds[1]; }, 240, 1, kSecondsLimit),
    bounded("TCMove3", [](FrameSettings& s) -> Field { return &s.engine.periodMoves[2]; }, 200, 1, kPeriodMovesLimit),
    bounded("TCTime3", [](FrameSettings& s) -> Field { return &s.engine.periodSeconds[2]; }, 240, 1, kSecondsLimit),
    flag("ExactTime", [](FrameSettings& s) -> Field { return &s.engine.exactTime; }, 1),
    bounded("contemptRed", [](FrameSettings& s) -> Field { return &s.engine.contemptRed; }, 0, -kContemptLimit,
            kContemptLimit),
    bounded("contemptBlack", [](FrameSettings& s) -> Field { return &s.engine.contemptBlack; }, 0, -kContemptLimit,
            kContemptLimit),
    bounded("EGDepth", [](FrameSettings& s) -> Field { return &s.engine.libraryDepth; }, 20, 1, kHighestLibraryDepth),
    flag("UseEG", [](FrameSettings& s) -> Field { return &s.engine.useLibrary; }, 1),
    // The values of the time controls, each read under its own; time per move
    // keeps the depth too.
    bounded("thinkingTime", [](FrameSettings& s) -> Field { return &s.engine.msPerMove; }, 2000, 1,
            std::int64_t{kSecondsLimit} * 1000, modes({cc::TimePerMove}), modes({cc::TimePerMove})),
    bounded("searchDepth", [](FrameSettings& s) -> Field { return &s.engine.searchLevel; }, 4, kLowestSearchLevel,
            kHighestSearchLevel, modes({cc::FixedDepth}), modes({cc::TimePerMove, cc::FixedDepth})),
    bounded("min", [](FrameSettings& s) -> Field { return &s.gameMinutes; }, 5, 0, kSecondsLimit / 60,
            modes({cc::GameTime}), modes({cc::GameTime})),
    bounded("sec", [](FrameSettings& s) -> Field { return &s.gameSeconds; }, 0, 0, 59, modes({cc::GameTime}),
            modes({cc::GameTime})),
    bounded("inc", [](FrameSettings& s) -> Field { return &s.incrementSeconds; }, 0, 0, 3600, modes({cc::GameTime}),
            modes({cc::GameTime})),
};

// "Pieces Value" keys by side and slot.
constexpr const char* kPieceValueKeys[2][cc::kPieceValueSlots] = {
    {"Red Pawn", "Red Adviser", "Red Elephant", "Red Knight", "Red Cannon", "Red Chariot"},
    {"Black Pawn", "Black Adviser", "Black Elephant", "Black Knight", "Black Cannon", "Black Chariot"},
};

// Widens each kind of number to 64 bits, so one path can write switches, enums and both signs of
// integer.
std::int64_t valueOf(const Field& field) {
  return std::visit(
      [](auto* p) -> std::int64_t {
        if constexpr (std::is_same_v<decltype(p), std::string*>) {
          return 0;  // text rows are written as text
        } else {
          return *p;
        }
      },
      field);
}

// The counterpart of valueOf. It checks no range, so callers limit the value first; for a text
// member it does nothing.
void assign(const Field& field, std::int64_t value) {
  std::visit(
      [value](auto* p) {
        using Value = std::remove_pointer_t<decltype(p)>;
        if constexpr (!std::is_same_v<Value, std::string>) *p = static_cast<Value>(value);
      },
      field);
}

bool inMode(unsigned mask, cc::TimeControlMode mode) {
  // kEveryMode is tested first, so such a row passes even for a mode that has no bit. The test
  // against 32 keeps the shift within the mask's width. A mask of 0 passes for no mode, which is
  // how "Permanent Analysis" is written but not read.
  return mask == kEveryMode || (mode < 32 && (mask >> mode & 1u) != 0);
}

// Needs a row with a member: the call through row.member would fail on a null one, so the caller
// filters those out.
void readRow(CProfileStore& store, const SettingRow& row, FrameSettings& s, std::int32_t memoryLimit) {
  const Field field = row.member(s);
  if (row.stored == Stored::Text) {
    *std::get<std::string*>(field) = store.getString(kOptionsSection, row.key, row.defaultText);
    return;
  }
  // The default also goes through the checks below, so a Memory default of 200 on a machine with a
  // limit of 128 becomes 128.
  const int def = static_cast<int>(row.defaultValue);
  const int v = store.getInt(kOptionsSection, row.key, def);
  switch (row.stored) {
    case Stored::Choice:
      // Falls back to the default instead of the nearest entry, as neighbours in a list are not
      // alike: an "Animation Speed" of 7 becomes 2 because that is the default, not because it is
      // the last entry.
      assign(field, v < row.low || v > row.high ? def : v);
      break;
    case Stored::Flag:
      // Any stored number but 0 is made exactly 1, so -1 and 5 both read as on.
      assign(field, v != 0 ? 1 : 0);
      break;
    case Stored::Bounded:
      // Here the nearest bound is meaningful: an "Alpha factor" of 300 becomes 255 and one of -5
      // becomes 0.
      assign(field, std::clamp<std::int64_t>(v, row.low, row.high));
      break;
    case Stored::Memory:
      // Only the upper end depends on the machine. "HTSize" has the lowest 32-bit number as its
      // lower bound, so a stored -1 passes unchanged, while "LearningTSize" stops at 0.
      assign(field, std::clamp<std::int64_t>(v, row.low, memoryLimit));
      break;
    default:
      break;
  }
}

}  // namespace

// Takes the defaults from the same rows that reading uses, so a fresh object equals what an empty
// store gives, except that reading also applies the memory limit.
FrameSettings::FrameSettings() {
  for (const SettingRow& row : kOptionRows) {
    if (row.member == nullptr) continue;
    const Field field = row.member(*this);
    // Text must be split off here, since assign would leave a string empty without a word.
    if (row.stored == Stored::Text) {
      *std::get<std::string*>(field) = row.defaultText;
    } else {
      assign(field, row.defaultValue);
    }
  }
  engine.pieceValues = {cc::kDefaultPieceValues, cc::kDefaultPieceValues};
}

std::int32_t memoryLimitMegabytes(std::uint64_t physicalMemoryBytes, std::int32_t cap) {
  // Bytes to whole megabytes, then a quarter of them: 8 GiB is 8192 MB and gives 2048. Below 4 MB
  // the quarter is 0 and the clamp makes it 1.
  const std::uint64_t quarter = (physicalMemoryBytes >> 20) / 4;
  // std::clamp needs its lower bound not to exceed the upper one, so a cap of 0 or less is raised
  // to 1. It is raised before the cast, as a negative cap would turn into a huge unsigned number.
  return static_cast<std::int32_t>(
      std::clamp<std::uint64_t>(quarter, 1, static_cast<std::uint64_t>(std::max(cap, 1))));
}

FrameSettings readFrameSettings(CProfileStore& store, std::uint64_t physicalMemoryBytes) {
  // Starts with all defaults in place, so each row skipped below still has a usable value.
  FrameSettings s;
  const std::int32_t memoryLimit = memoryLimitMegabytes(physicalMemoryBytes, 65536);
  for (const SettingRow& row : kOptionRows) {
    // The mode is looked up again for each row, because the "TC" row changes it during this loop.
    // Under FixedDepth "searchDepth" is read, while "thinkingTime" is skipped and stays at 2000.
    if (row.member != nullptr && inMode(row.readIn, s.engine.timeControlMode)) readRow(store, row, s, memoryLimit);
  }
  // A game with no time at all would be lost before its first move.
  if (s.engine.timeControlMode == cc::GameTime && s.gameMinutes == 0 && s.gameSeconds == 0) s.gameSeconds = 1;
  for (int side = 0; side < 2; ++side) {
    // Each value is limited on its own to 0..kPieceValueLimit, and a missing key gives that slot's
    // default, the same for both sides.
    for (const cc::PieceValueSlot slot : kPieceValueOrder) {
      s.engine.pieceValues[side][slot] = std::clamp(
          store.getInt(kPieceValuesSection, kPieceValueKeys[side][slot], cc::kDefaultPieceValues[slot]), 0,
          kPieceValueLimit);
    }
  }
  return s;
}

// The stored numbers are returned as they are, not reduced to 0 or 1, so callers should test them
// against 0.
std::array<int, kToolWindowCount> readToolWindowFlags(CProfileStore& store) {
  std::array<int, kToolWindowCount> open{};
  for (const ToolWindowRow& row : kToolWindowRows)
    open[static_cast<std::size_t>(row.window)] = store.getInt(kOptionsSection, row.optionsFlag, row.openByDefault);
  return open;
}

void writeShiftDefaults(CProfileStore& store) {
  for (const ToolWindowRow& row : kToolWindowRows) {
    // Only windows that are open by default are written. The flag of any other window stays as
    // stored, so one the user had open is not closed by this.
    if (row.openByDefault != 0) store.writeInt(kOptionsSection, row.optionsFlag, row.openByDefault);
  }
  // Changes the store and no FrameSettings object, so it has to run before the settings are read
  // for the defaults to take effect.
  for (const SettingRow& row : kOptionRows) {
    if (!row.resetOnShift) continue;
    if (row.stored == Stored::Text) {
      store.writeString(kOptionsSection, row.key, row.defaultText);
    } else {
      store.writeInt(kOptionsSection, row.key, static_cast<int>(row.defaultValue));
    }
  }
}

// Kept apart from writeFrameSettings, which does not write these values; a caller that wants them
// stored has to call both.
void writePieceValues(CProfileStore& store, const std::array<cc::SidePieceValues, 2>& values) {
  for (int side = 0; side < 2; ++side) {
    for (const cc::PieceValueSlot slot : kPieceValueOrder)
      store.writeInt(kPieceValuesSection, kPieceValueKeys[side][slot], values[side][slot]);
  }
}

void writeFrameSettings(CProfileStore& store, const FrameSettings& settings, const StoredWindowState& w) {
  // The rows reach their members through settings they may change; here a
  // copy is only read.
  FrameSettings s = settings;
  for (const SettingRow& row : kOptionRows) {
    switch (row.stored) {
      case Stored::Language:
        // When the value is not a language, the key is left alone and an earlier choice in the
        // store survives.
        if (isLanguage(w.language)) store.writeInt(kOptionsSection, row.key, static_cast<int>(w.language));
        break;
      case Stored::ToolWindows:
        // Goes by its own save order rather than the order of kToolWindowRows, and looks each row
        // up by window. Each flag is written as 0 or 1.
        for (const ToolWindow t : kFlagSaveOrder) {
          store.writeInt(kOptionsSection, toolWindowRow(t).optionsFlag,
                         w.toolWindowOpen[static_cast<std::size_t>(t)] != 0 ? 1 : 0);
        }
        break;
      case Stored::Text:
        store.writeString(kOptionsSection, row.key, std::get<std::string*>(row.member(s))->c_str());
        break;
      default:
        // Keys that belong to another time control are not touched, so their last stored values
        // remain: saving under GameTime writes "min", "sec" and "inc" and leaves "thinkingTime"
        // and "searchDepth" as they were.
        if (inMode(row.writtenIn, s.engine.timeControlMode))
          store.writeInt(kOptionsSection, row.key, static_cast<int>(valueOf(row.member(s))));
        break;
    }
  }
}

}  // namespace zm
