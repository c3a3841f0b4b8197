/*
 * Exercises the path of the player's settings from the stored profile to the engine and back. One
 * half of the tests writes keys into a store, closes it, opens a second store on the same program
 * key and checks what the reader makes of them: defaults, bounds, and the exact text and key order
 * of the file. The other half hands settings to the engine's global options and game clock and
 * takes them back. The time control decides which values are stored, read and handed over, so many
 * expectations hold for one mode only, and the order of the modes matters where a test writes more
 * than once.
 */
#include "player/frame/frame_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/learning_table.h"
#include "player/frame/engine_settings.h"
#include "player/frame/tool_windows.h"
#include "platform/settings/profile_store.h"
#include "tests/player/config_home.h"
#include "tests/support/changed_leaves.h"
#include "tests/support/game_guard.h"

namespace zm {
namespace {

// Kept in 64 bits because the memory sizes built from it pass 32 bits: 16 * kGiB is 2^34.
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// GoogleTest builds this fixture anew for each test, so the tests do not share a `home`. Calls of
// readBack() within one test do share it, and keys written by an earlier call are still in the
// store for a later one.
class FrameSettingsTest : public ::testing::Test {
 protected:
  test::TemporaryConfigHome home;

  // Writes the values into a fresh store and reads them back as the frame does.
  FrameSettings readBack(std::initializer_list<std::pair<const char*, int>> options,
                         std::uint64_t memory = 16 * kGiB) {
    {
      // The writer lives in a scope of its own, closed and destroyed before the reader opens, so
      // the values have to pass through the stored file and not through one object's memory.
      CProfileStore store;
      // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
      // returning FrameSettings cannot do.
      EXPECT_TRUE(store.open(kPlayerProgramKey));
      for (const auto& [key, value] : options) store.writeInt(kOptionsSection, key, value);
      EXPECT_TRUE(store.close());
    }
    CProfileStore store;
    store.open(kPlayerProgramKey);
    // `memory` stands in for the machine's physical memory, which bounds the table sizes, so
    // results do not depend on where the test runs.
    return readFrameSettings(store, memory);
  }
};

TEST_F(FrameSettingsTest, ACleanStoreGivesTheDefaults) {
  const FrameSettings s = readBack({});
  // Compares the reader's defaults with the struct's own initialisers. The two must agree, since
  // other tests use FrameSettings{} as the expected result for values that are not read.
  EXPECT_EQ(s, FrameSettings{});
  // Time per move with 2000 ms, although the engine's own first mode is depth.
  EXPECT_EQ(s.engine.timeControlMode, 1u);
  EXPECT_EQ(s.engine.msPerMove, 2000u);
}

// A choice from a list is not moved to the nearest entry, as a quantity is: board type 22 is one
// past the last entry, 21, yet gives the default 15.
TEST_F(FrameSettingsTest, ChoicesOffTheirListTakeTheirDefault) {
  const FrameSettings s = readBack({{"Pieces Set", 0},
                                    {"Board type", 22},
                                    {"Board size", 9},
                                    {"Handicap", 12},
                                    {"Notation type", 7},
                                    {"TC", 5},
                                    {"Board coordinate", -1},
                                    {"Animation Speed", 3},
                                    {"Book Mode 1", 9},
                                    {"Book Mode 2", -4}});
  EXPECT_EQ(s.pieceSet, 4u);
  EXPECT_EQ(s.boardType, 15u);
  EXPECT_EQ(s.boardSize, 1);
  EXPECT_EQ(s.engine.handicap, 0u);
  EXPECT_EQ(s.engine.notationType, 0u);
  EXPECT_EQ(s.engine.timeControlMode, 1u);
  EXPECT_EQ(s.boardCoordinate, 0u);
  EXPECT_EQ(s.animationSpeed, 2u);
  // The two books have different defaults, so the stored 9 and -4 give unused for the first and
  // normal for the second. The outer parentheses keep the macro from splitting its argument at the
  // commas in the braces.
  EXPECT_EQ(s.engine.bookModes, (std::array<cc::BookMode, 2>{cc::BookUnused, cc::BookNormal}));
  // The last entries of each list are kept.
  const FrameSettings last = readBack({{"Pieces Set", 10},
                                       {"Board type", 21},
                                       {"Board size", 5},
                                       {"Handicap", 9},
                                       {"Notation type", 6},
                                       {"TC", 4},
                                       {"Board coordinate", 4},
                                       {"Animation Speed", 0}});
  EXPECT_EQ(last.pieceSet, 10u);
  EXPECT_EQ(last.boardType, 21u);
  EXPECT_EQ(last.boardSize, 5);
  EXPECT_EQ(last.engine.handicap, 9u);
  EXPECT_EQ(last.engine.notationType, 6u);
  EXPECT_EQ(last.engine.timeControlMode, 4u);
  EXPECT_EQ(last.boardCoordinate, 4u);
  EXPECT_EQ(last.animationSpeed, 0u);
}

// Quantities keep as much of the stored value as their range allows: an alpha of 300 becomes 255
// and a delay of -4 becomes 0, not their defaults of 128 and 2.
TEST_F(FrameSettingsTest, QuantitiesOutsideTheirBoundsTakeTheNearestBound) {
  const FrameSettings s = readBack({{"Alpha factor", 300},
                                    {"TimeReplay", -4},
                                    {"TCMove1", 0},
                                    {"TCTime2", -5},
                                    {"TCTime3", 2147483647},
                                    {"contemptRed", -2000000000},
                                    {"contemptBlack", 2000000000},
                                    {"MiddleKnowledge", 99},
                                    {"EGDepth", 0},
                                    {"Rotation", 7},
                                    {"Sound", -1}});
  EXPECT_EQ(s.alphaFactor, 255u);
  EXPECT_EQ(s.replayDelay, 0);  // a replay on every tick
  // The stored names count periods from 1 and the arrays from 0, so TCMove1 lands in element 0 and
  // TCTime2 in element 1. A period has at least one move and one second.
  EXPECT_EQ(s.engine.periodMoves[0], 1u);
  EXPECT_EQ(s.engine.periodSeconds[1], 1u);
  EXPECT_EQ(s.engine.periodSeconds[2], kSecondsLimit);
  EXPECT_EQ(s.engine.contemptRed, -kContemptLimit);
  EXPECT_EQ(s.engine.contemptBlack, kContemptLimit);
  EXPECT_EQ(s.engine.evalLevel, kHighestEvalLevel);
  EXPECT_EQ(s.engine.libraryDepth, 1);
  EXPECT_EQ(s.rotation, 1u);
  // A switch takes any non-zero number tried here as on: -1 gives 1, where the nearest bound of 0
  // to 1 would have been 0.
  EXPECT_EQ(s.sound, 1u);
}

TEST_F(FrameSettingsTest, TheTimeControlReadsOnlyItsOwnValuesEachBounded) {
  EXPECT_EQ(readBack({{"TC", 1}, {"thinkingTime", 0}}).engine.msPerMove, 1u);
  // The depth runs from -2 to 127, so 500 stops at 127 and, in the next check, -9 stops at -2.
  EXPECT_EQ(readBack({{"TC", 2}, {"searchDepth", 500}}).engine.searchLevel, 127);
  EXPECT_EQ(readBack({{"TC", 2}, {"searchDepth", -9}}).engine.searchLevel, -2);
  // The weakest levels are depths of their own and survive a restart.
  EXPECT_EQ(readBack({{"TC", 2}, {"searchDepth", -1}}).engine.searchLevel, -1);
  // A depth stored in another mode is not read.
  EXPECT_EQ(readBack({{"TC", 1}, {"searchDepth", 9}}).engine.searchLevel, 4);
  const FrameSettings game = readBack({{"TC", 3}, {"min", 0}, {"sec", 0}, {"inc", -3}});
  EXPECT_EQ(game.gameMinutes, 0u);
  // The one second is given because minutes and seconds are both 0. With minutes on the clock, 0
  // seconds is kept, as the default of 5 minutes and 0 seconds shows.
  EXPECT_EQ(game.gameSeconds, 1u);  // never a game without time
  EXPECT_EQ(game.incrementSeconds, 0u);
  // Surplus seconds are cut and not carried into the minutes: 75 gives 59, not 1 minute and 15
  // seconds.
  EXPECT_EQ(readBack({{"TC", 3}, {"sec", 75}}).gameSeconds, 59u);
}

TEST_F(FrameSettingsTest, TableSizesAreBoundedByThePhysicalMemory) {
  // A quarter of the memory in megabytes, computed in 64 bits.
  EXPECT_EQ(memoryLimitMegabytes(16 * kGiB, 65536), 4096);
  // 2^45 bytes are 2^25 megabytes, and a quarter of that is 8388608, so the second argument caps
  // the result at 65536.
  EXPECT_EQ(memoryLimitMegabytes(std::uint64_t{1} << 45, 65536), 65536);
  // An unknown memory size of 0 still gives a limit of one megabyte, never 0, which for the stored
  // sizes has a meaning of its own.
  EXPECT_EQ(memoryLimitMegabytes(0, 65536), 1);
  // 2 GiB are 2048 megabytes, so both tables stop at a quarter of that, 512.
  const FrameSettings s = readBack({{"HTSize", 2000000000}, {"LearningTSize", 2000000000}}, 2 * kGiB);
  EXPECT_EQ(s.engine.hashSize, 512);
  EXPECT_EQ(s.learningSize, 512);
  // 0 and below ask for the automatic hash size and the default learning table.
  const FrameSettings automatic = readBack({{"HTSize", -7}, {"LearningTSize", -7}});
  // The hash size keeps the negative number as stored, while the learning size is brought to 0.
  EXPECT_EQ(automatic.engine.hashSize, -7);
  EXPECT_EQ(automatic.learningSize, 0);
}

TEST_F(FrameSettingsTest, PieceValuesAreReadPerSideAndBounded) {
  {
    CProfileStore store;
    store.open(kPlayerProgramKey);
    // Red is side 0 and Black side 1, and the stored name "Knight" belongs to the ValueHorse slot.
    store.writeInt(kPieceValuesSection, "Red Chariot", 99999);
    store.writeInt(kPieceValuesSection, "Black Pawn", -5);
    store.writeInt(kPieceValuesSection, "Black Knight", 600);
    store.close();
  }
  CProfileStore store;
  store.open(kPlayerProgramKey);
  const FrameSettings s = readFrameSettings(store, 16 * kGiB);
  EXPECT_EQ(s.engine.pieceValues[0][cc::ValueChariot], kPieceValueLimit);
  EXPECT_EQ(s.engine.pieceValues[1][cc::ValuePawn], 0);
  // 600 differs from the knight's default of 550, so it can only come from the stored key.
  EXPECT_EQ(s.engine.pieceValues[1][cc::ValueHorse], 600);
  // No key was written for the red cannon: this 600 is its default, and not the number stored for
  // the black knight.
  EXPECT_EQ(s.engine.pieceValues[0][cc::ValueCannon], 600);
}

TEST_F(FrameSettingsTest, PermanentAnalysisAlwaysStartsOff) {
  // The stored 1 is not taken up: the analysis is off after reading, whatever state the program
  // was closed in.
  EXPECT_EQ(readBack({{"Permanent Analysis", 1}}).engine.permanentAnalysis, 0u);
}

// The four passes share one store, so values written under an earlier mode stay in the file. The
// depth of -2 from the fixed-depth pass is still there under game time, and the comparison holds
// only because that mode does not read it and gives the default 4.
TEST_F(FrameSettingsTest, WrittenSettingsReadBackTheSameInEachTimeControl) {
  for (const cc::TimeControlMode mode : {cc::TimePerMove, cc::FixedDepth, cc::GameTime, cc::MovesPerPeriod}) {
    FrameSettings s;
    s.pieceSet = 7;
    s.boardType = 3;
    s.boardSize = 4;
    s.symmetry = 1;
    s.engine.handicap = 6;
    s.engine.periodMoves = {40, 20, 10};
    s.engine.periodSeconds = {7200, 3600, 1800};
    s.engine.contemptRed = -30;
    s.engine.bookModes = {cc::BookTournament, cc::BookBlitz};
    s.engine.book1 = "MYBOOK";
    s.engine.notationType = cc::NotationChineseEq;
    s.engine.timeControlMode = mode;
    s.engine.evalLevel = 1;
    s.engine.hashSize = 64;
    s.learningSize = 3;
    s.engine.msPerMove = mode == cc::TimePerMove ? 5000 : 2000;  // each mode reads only its own values
    s.engine.searchLevel = mode == cc::FixedDepth ? -2 : 4;
    // Set for game time alone: the other modes do not read these three, so values off their
    // defaults would not come back and the comparison would fail.
    if (mode == cc::GameTime) {
      s.gameMinutes = 10;
      s.gameSeconds = 30;
      s.incrementSeconds = 5;
    }
    {
      CProfileStore store;
      store.open(kPlayerProgramKey);
      writeFrameSettings(store, s, StoredWindowState{});
      ASSERT_TRUE(store.close());
    }
    CProfileStore store;
    store.open(kPlayerProgramKey);
    FrameSettings back = readFrameSettings(store, 16 * kGiB);
    EXPECT_EQ(back, s) << "mode " << mode;
  }
}

// Every stored value set off its default, so that each key carries a value
// of its own in the file.
FrameSettings everyValueSet() {
  // Sets the values of all modes at once. Callers replace the time control as they need, since no
  // single mode stores the time per move and the game time together.
  FrameSettings s;
  s.pieceSet = 7;
  s.boardType = 3;
  s.rotation = 1;
  s.symmetry = 1;
  s.boardSize = 4;
  s.disableDoubleClick = 1;
  s.alphaFactor = 200;
  s.moveSelection = 0;
  s.boardCoordinate = 3;
  s.animationSpeed = 1;
  s.replayDelay = 9;
  s.spyComputing = 0;
  s.sound = 1;
  s.learningSize = 3;
  s.gameMinutes = 10;
  s.gameSeconds = 30;
  s.incrementSeconds = 5;
  cc::EngineOptions& e = s.engine;
  e.handicap = 6;
  e.ponder = 0;
  e.saveOnEachMove = 1;
  e.periodMoves = {40, 20, 10};
  e.periodSeconds = {7200, 3600, 1800};
  e.exactTime = 0;
  e.contemptRed = -30;
  e.contemptBlack = 45;
  e.selectiveSearch = 0;
  e.bookModes = {cc::BookTournament, cc::BookBlitz};
  e.book1 = "MYBOOK";
  e.book2 = "OTHER BOOK";
  e.notationType = cc::NotationChineseEq;
  e.timeControlMode = cc::GameTime;
  e.msPerMove = 5000;
  e.searchLevel = 9;
  e.useLearning = 0;
  e.learnMoves = 0;
  e.evalLevel = 2;
  e.hashSize = 64;
  e.libraryDepth = 33;
  e.useLibrary = 0;
  // Numbers the slots in turn so that a swapped side or piece shows in the file: red takes 101 for
  // the pawn up to 106 for the chariot, and black 107 to 112.
  int v = 101;
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < cc::kPieceValueSlots; ++k) e.pieceValues[side][k] = v++;
  return s;
}

// A file that cannot be opened gives an empty string, so the caller's comparison with an expected
// text fails and nothing is thrown.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The "Options" keys of a settings text, in the file's order.
std::vector<std::string> optionKeys(const std::string& text) {
  std::vector<std::string> keys;
  std::istringstream lines(text);
  bool inOptions = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('[')) {
      // Any other section's heading switches collecting off again, which keeps the piece values
      // out of the list.
      inOptions = line == "[Options]";
    } else if (inOptions && line.find('=') != std::string::npos) {
      keys.push_back(line.substr(0, line.find('=')));
    }
  }
  return keys;
}

// Written by the program itself, once under time per move and then under
// game time, so that the file holds every key the program stores.
constexpr const char* kEveryKeyFile = R"([Options]
Language=4
Pieces\ Set=7
Rotation=1
Symetry=1
Board\ size=4
DisableLDBLCLK=1
LogsWindow=1
ThinkingWindow=0
ClockWindow=0
MiniClockWindow=1
BarGraphWindow=0
GameListWindow=1
GameStatusWindow=0
CommentsWindow=1
Handicap=6
Save\ on\ each\ move=1
Ponder=0
SpyComputing=0
Permanent\ Analysis=0
Book1=MYBOOK
Book2=OTHER BOOK
Book\ Mode\ 1=2
Book\ Mode\ 2=3
Sound=1
Notation\ type=5
Move\ selection=0
TC=3
Board\ type=3
Board\ coordinate=3
Animation\ Speed=1
Use\ learning=0
Learn\ Moves=0
HTSize=64
LearningTSize=3
Alpha\ factor=200
MiddleKnowledge=2
UseSelection=0
TimeReplay=9
TCMove1=40
TCTime1=7200
TCMove2=20
TCTime2=3600
TCMove3=10
TCTime3=1800
ExactTime=0
contemptRed=-30
contemptBlack=45
EGDepth=33
UseEG=0
thinkingTime=5000
searchDepth=9
min=10
sec=30
inc=5
[Pieces\ Value]
Red\ Chariot=106
Red\ Cannon=105
Red\ Knight=104
Red\ Elephant=103
Red\ Adviser=102
Red\ Pawn=101
Black\ Chariot=112
Black\ Cannon=111
Black\ Knight=110
Black\ Elephant=109
Black\ Adviser=108
Black\ Pawn=107
)";

// A clean store's values as the program wrote them back, under time per move.
constexpr const char* kDefaultsFile = R"([Options]
Language=1
Pieces\ Set=4
Rotation=0
Symetry=0
Board\ size=1
DisableLDBLCLK=0
LogsWindow=0
ThinkingWindow=0
ClockWindow=0
MiniClockWindow=0
BarGraphWindow=0
GameListWindow=0
GameStatusWindow=0
CommentsWindow=0
Handicap=0
Save\ on\ each\ move=0
Ponder=1
SpyComputing=1
Permanent\ Analysis=0
Book1=USERZVBOOK
Book2=ZVBOOK
Book\ Mode\ 1=0
Book\ Mode\ 2=1
Sound=0
Notation\ type=0
Move\ selection=1
TC=1
Board\ type=15
Board\ coordinate=0
Animation\ Speed=2
Use\ learning=1
Learn\ Moves=1
HTSize=200
LearningTSize=0
Alpha\ factor=128
MiddleKnowledge=6
UseSelection=1
TimeReplay=2
TCMove1=50
TCTime1=2280
TCMove2=200
TCTime2=240
TCMove3=200
TCTime3=240
ExactTime=1
contemptRed=0
contemptBlack=0
EGDepth=20
UseEG=1
thinkingTime=2000
searchDepth=4
[Pieces\ Value]
Red\ Chariot=1280
Red\ Cannon=600
Red\ Knight=550
Red\ Elephant=195
Red\ Adviser=185
Red\ Pawn=100
Black\ Chariot=1280
Black\ Cannon=600
Black\ Knight=550
Black\ Elephant=195
Black\ Adviser=185
Black\ Pawn=100
)";

TEST_F(FrameSettingsTest, EveryKeyIsWrittenInItsPlaceAndReadBack) {
  FrameSettings every = everyValueSet();
  StoredWindowState windows;
  windows.language = 4;
  // Indexed by tool window, while the file lists the windows in an order of its own, where the
  // same flags read 1, 0, 0, 1, 0, 1, 0, 1.
  windows.toolWindowOpen = {1, 0, 1, 0, 1, 0, 1, 0};
  std::filesystem::path file;
  // Time per move has to come first: it adds thinkingTime and searchDepth, and game time then adds
  // min, sec and inc behind them. Keys already present keep their place and take the new value, so
  // the file ends with TC=3.
  for (const cc::TimeControlMode mode : {cc::TimePerMove, cc::GameTime}) {
    every.engine.timeControlMode = mode;
    CProfileStore store;
    store.open(kPlayerProgramKey);
    writeFrameSettings(store, every, windows);
    // Written in the first pass only. That the section is still there at the end shows that
    // writing the frame's settings leaves the piece values alone.
    if (mode == cc::TimePerMove) writePieceValues(store, every.engine.pieceValues);
    ASSERT_TRUE(store.close());
    file = store.filePath();
  }
  EXPECT_EQ(fileText(file), kEveryKeyFile);

  CProfileStore store;
  store.open(kPlayerProgramKey);
  FrameSettings expected = every;
  // Game time reads neither the time per move nor the depth, and the analysis
  // always starts off.
  expected.engine.msPerMove = FrameSettings{}.engine.msPerMove;
  expected.engine.searchLevel = FrameSettings{}.engine.searchLevel;
  EXPECT_EQ(readFrameSettings(store, 16 * kGiB), expected);
  for (const ToolWindowRow& names : kToolWindowRows) {
    // The fallback of -1 is neither open nor closed, so a missing key cannot pass for a closed
    // window.
    EXPECT_EQ(store.getInt(kOptionsSection, names.optionsFlag, -1),
              windows.toolWindowOpen[static_cast<std::size_t>(names.window)])
        << names.optionsFlag;
  }
}

// The file the program writes at close for these engine options, with the
// frame's own values at their defaults.
std::string fileWrittenFor(const cc::EngineOptions& engine) {
  // A config home for this call alone, so that keys left by an earlier call cannot appear in the
  // text. The text is read before `fresh` is destroyed at the return.
  test::TemporaryConfigHome fresh;
  FrameSettings s;
  s.engine = engine;
  CProfileStore store;
  store.open(kPlayerProgramKey);
  writeFrameSettings(store, s, StoredWindowState{});
  // Piece values are stored by a call of their own. Without it, a changed piece value would leave
  // the file the same and the caller would report it as not stored.
  writePieceValues(store, engine.pieceValues);
  EXPECT_TRUE(store.close());
  return fileText(store.filePath());
}

// Every leaf of the engine's options (a field, or one element of an array
// field), changed alone, changes the file: each has a settings row, but the
// sides the computer plays, which belong to the game. Made without naming a
// field, so that an option added without its row fails here.
TEST_F(FrameSettingsTest, EveryEngineOptionIsStored) {
  // The plain options need time per move as their mode for the loop to hold: of the four modes it
  // is the one that writes both the time per move and the depth, so under another a change to one
  // of them would not reach the file.
  const cc::EngineOptions plain = cc::test::plainLeaves<cc::EngineOptions>();
  const std::string plainFile = fileWrittenFor(plain);
  const int leaves = cc::test::leafCount<cc::EngineOptions>();
  int stored = 0;
  for (int leaf = 0; leaf < leaves; ++leaf) {
    const cc::EngineOptions changed = cc::test::withLeafChanged<cc::EngineOptions>(leaf);
    // Recognises the two exempt leaves by their effect, since the leaves are known only by index.
    if (changed.computerPlaysRed != plain.computerPlaysRed || changed.computerPlaysBlack != plain.computerPlaysBlack)
      continue;
    EXPECT_NE(fileWrittenFor(changed), plainFile) << "leaf " << leaf << " is not stored";
    ++stored;
  }
  // Guards the exemption itself: exactly two leaves may be skipped, one for each side the computer
  // can play.
  EXPECT_EQ(stored, leaves - 2);
}

// Each time control writes its own values after the others: time per move
// keeps the depth too.
TEST_F(FrameSettingsTest, EachTimeControlWritesItsOwnValuesLast) {
  // Moves per period adds nothing at the end because its numbers, TCMove1 to TCTime3, are among
  // the keys written in every mode.
  const struct {
    cc::TimeControlMode mode;
    std::vector<std::string> last;
  } cases[] = {
      {cc::TimePerMove, {"thinkingTime", "searchDepth"}},
      {cc::FixedDepth, {"searchDepth"}},
      {cc::GameTime, {"min", "sec", "inc"}},
      {cc::MovesPerPeriod, {}},
  };
  std::vector<std::string> common = optionKeys(kEveryKeyFile);
  // Drops thinkingTime, searchDepth, min, sec and inc, the keys at the end that depend on the
  // mode. The count has to follow when such a key is added to the expected file.
  common.resize(common.size() - 5);
  for (const auto& c : cases) {
    // A new home for each case: in a shared one, the keys of the modes before would stay in the
    // file and lengthen the list.
    test::TemporaryConfigHome fresh;
    FrameSettings s = everyValueSet();
    s.engine.timeControlMode = c.mode;
    CProfileStore store;
    store.open(kPlayerProgramKey);
    writeFrameSettings(store, s, StoredWindowState{.language = 4});
    ASSERT_TRUE(store.close());
    std::vector<std::string> expected = common;
    expected.insert(expected.end(), c.last.begin(), c.last.end());
    EXPECT_EQ(optionKeys(fileText(store.filePath())), expected) << "mode " << c.mode;
  }
}

// The defaults as a clean store gives them, written back as they were read.
TEST_F(FrameSettingsTest, TheDefaultsAreWrittenBackAsTheyWereRead) {
  {
    CProfileStore store;
    store.open(kPlayerProgramKey);
    // Nothing has been stored yet, so these are the reader's defaults, and the same open store
    // then takes them back.
    const FrameSettings s = readFrameSettings(store, 16 * kGiB);
    writeFrameSettings(store, s, StoredWindowState{});
    writePieceValues(store, s.engine.pieceValues);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(fileText(store.filePath()), kDefaultsFile);
  }
  // The file now holds the defaults under time per move, which include no min, sec or inc, so
  // switching to game time shows the defaults of those three.
  const FrameSettings game = readBack({{"TC", 3}});
  EXPECT_EQ(game.gameMinutes, 5u);
  EXPECT_EQ(game.gameSeconds, 0u);
  EXPECT_EQ(game.incrementSeconds, 0u);
}

// Groups the tests that change the engine's global state: its options, the game clock and the
// learning table's size. That state outlives a single test, hence the guard held as a member for
// the length of each one.
class EngineOptions : public ::testing::Test {
 protected:
  const cc::test::GameGuard engine;  // the game clock too
};

TEST_F(EngineOptions, GameTimeGivesEachSideItsTimeWithNoSideRunning) {
  applyGameTimeControl(5, 30, 2);
  const cc::THorloge clock = cc::gameClock;
  // 5 * 60 + 30 = 330 seconds, held in milliseconds, and the same for both sides.
  EXPECT_EQ(clock.timeMs[0], 330000u);
  EXPECT_EQ(clock.timeMs[1], 330000u);
  EXPECT_EQ(clock.mode, cc::THorloge::SuddenDeath);
  EXPECT_EQ(clock.incrementSeconds, 2u);
  EXPECT_EQ(clock.runningSide, -1);
  EXPECT_EQ(cc::searchSettings.timeControlMode, 3u);
}

TEST_F(EngineOptions, TheEngineTakesTheSettingsAndGivesThemBack) {
  FrameSettings s;
  s.engine.handicap = 3;
  s.engine.ponder = 0;
  s.engine.periodMoves = {30, 15, 10};
  s.engine.contemptBlack = 25;
  s.engine.bookModes = {cc::BookBlitz, cc::BookUnused};
  s.engine.notationType = cc::NotationWxf;
  s.engine.timeControlMode = cc::FixedDepth;
  s.engine.useLearning = 0;
  s.engine.evalLevel = 0;
  s.engine.pieceValues[1][cc::ValueCannon] = 650;
  s.engine.libraryDepth = 40;
  s.engine.searchLevel = 7;
  // The options go first and the time control second, because handing over the options leaves the
  // engine's time per move and depth as they were. The depth of 7 reaches the engine through the
  // second call.
  handEngineOptions(s);
  applyStoredTimeControl(s);
  FrameSettings back;
  takeEngineOptions(back);
  // These four are copied across because they do not come back as given under fixed depth. The
  // learning size, for one, is taken from the engine's table in megabytes, so the default stored
  // as 0 returns as 3. The comparison then covers the remaining fields.
  back.learningSize = s.learningSize;
  back.engine.msPerMove = s.engine.msPerMove;
  back.gameMinutes = s.gameMinutes;
  back.gameSeconds = s.gameSeconds;
  EXPECT_EQ(back, s);
}

// Under game time the clock holds the base time and the increment; the
// settings take back exactly what they gave, each field from its own.
TEST_F(EngineOptions, GameTimeComesBackFromTheClock) {
  // The clock holds one sum, which has to split again into minutes and seconds: 12:34 is 754
  // seconds, and 754 / 60 gives 12 with 34 left. The other rows try no minutes at all and minutes
  // beyond an hour.
  const struct {
    std::uint32_t minutes, seconds, increment;
  } times[] = {{12, 34, 5}, {0, 59, 0}, {90, 0, 30}};
  for (const auto& time : times) {
    FrameSettings s;
    s.engine.timeControlMode = cc::GameTime;
    s.gameMinutes = time.minutes;
    s.gameSeconds = time.seconds;
    s.incrementSeconds = time.increment;
    handEngineOptions(s);
    applyStoredTimeControl(s);
    FrameSettings back;
    takeEngineOptions(back);
    EXPECT_EQ(back.gameMinutes, time.minutes);
    EXPECT_EQ(back.gameSeconds, time.seconds);
    EXPECT_EQ(back.incrementSeconds, time.increment);
  }
}

TEST_F(EngineOptions, WhatTheSettingsDoNotGiveStaysTheEngines) {
  // Starts from the running options and moves five of them off the settings' defaults, so that a
  // value kept and a value replaced can be told apart.
  cc::EngineOptions running = cc::engineOptions();
  running.permanentAnalysis = 1;
  running.computerPlaysRed = 1;
  running.msPerMove = 1234;
  running.searchLevel = 9;
  running.exactTime = 0;
  cc::setEngineOptions(running);

  FrameSettings s;  // analysis off, no side played, 2000 ms, depth 4, exact time
  handEngineOptions(s);
  const cc::EngineOptions now = cc::engineOptions();
  EXPECT_EQ(now.permanentAnalysis, 1u);
  EXPECT_EQ(now.computerPlaysRed, 1u);
  EXPECT_EQ(now.msPerMove, 1234u) << "the time control hands its own values";
  EXPECT_EQ(now.searchLevel, 9);
  // The engine had 0 here and the settings give 1, which shows that the call does replace what the
  // settings are in charge of.
  EXPECT_EQ(now.exactTime, s.engine.exactTime);
  EXPECT_EQ(now.book1, s.engine.book1);
}

TEST_F(EngineOptions, TheDefaultLearningTableIsStoredAsThreeMegabytes) {
  cc::learningTableSize = cc::kDefaultLearningTableSize;
  FrameSettings s;
  takeEngineOptions(s);
  EXPECT_EQ(s.learningSize, 3);  // (131072 * 28) >> 20
  // 1000 * 28 = 28000, and shifted right by 20 that is 0. It is raised to 1 because a stored 0
  // asks for the default table, which would bring back a far larger one.
  cc::learningTableSize = 1000;  // less than a megabyte is stored as one
  takeEngineOptions(s);
  EXPECT_EQ(s.learningSize, 1);
}

}  // namespace
}  // namespace zm
