#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/search/endgame_files.h"
#include "cc_engine/search/endgame_library.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/library_position.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"
#include "cc_engine/position/keys/search_state.h"
#include "platform/shared_library.h"
#include "tests/endgame_library/scripted_library.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/search_guard.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::mv;
using test::sq;

const fs::path kProgramFolder = SCRIPTED_LIBRARY_FOLDER;

// The scripted library's own exports, reached through the same loaded copy
// that the engine calls.
struct Script {
  ScriptLibraryFn script = nullptr;
  LastLibraryCallFn lastCall = nullptr;
};

const Script& scripted() {
  static const Script s = [] {
    void* library = zm::platform::openSharedLibrary(kProgramFolder / kEndgameLibraryFileName);
    Script r;
    r.script = reinterpret_cast<ScriptLibraryFn>(
        zm::platform::findLibraryExport(library, "ScriptLibrary"));
    r.lastCall = reinterpret_cast<LastLibraryCallFn>(
        zm::platform::findLibraryExport(library, "LastLibraryCall"));
    return r;
  }();
  return s;
}

MaterialCounts counts(std::initializer_list<std::pair<int, int>> slots) {
  MaterialCounts c{};
  for (auto [slot, n] : slots) c[slot] = n;
  return c;
}
// Slots of MaterialCounts.
constexpr int rP = 0, rH = 3, rC = 4, rR = 5, bH = 9, bR = 11;

TEST(LibraryPoints, NumberedFromBlacksBackRankAndInvertible) {
  EXPECT_EQ(square90[sq("a9")], 0);
  EXPECT_EQ(square90[sq("i9")], 8);
  EXPECT_EQ(square90[sq("a0")], 81);
  EXPECT_EQ(square90[sq("i0")], 89);
  EXPECT_EQ(square90[0], 0);  // off the board
  for (int p = 0; p < 90; ++p) EXPECT_EQ(square90[square90ToSquare[p]], p);
  EXPECT_EQ(toLibraryMove(mv("a0a8")), 81u * 256 + 9);
  EXPECT_EQ(toLibraryMove(0), 0u);
}

TEST(LibraryPosition, OneBytePerPieceCannonsBeforeChariots) {
  test::setStartPosition();
  fillLibraryPosition();
  // The full start position has no piece off the board.
  for (std::uint8_t b : libraryPosition.point) EXPECT_NE(b, kLibraryNoSquare);
  EXPECT_EQ(libraryPosition.point[15], square90[sq("e9")]);  // black king
  EXPECT_EQ(libraryPosition.point[31], square90[sq("e0")]);  // red king
  EXPECT_EQ(libraryPosition.point[27], square90[sq("b2")]);  // red cannon 10
  EXPECT_EQ(libraryPosition.point[29], square90[sq("a0")]);  // red chariot 8
  EXPECT_EQ(libraryPosition.point[13], square90[sq("a9")]);  // black chariot 24

  test::setPosition({{1, "d0"}, {17, "e9"}, {9, "a3"}, {23, "g7"}}, Red);
  fillLibraryPosition();
  for (int i = 0; i < 32; ++i) {
    const int expected = i == 31   ? square90[sq("d0")]
                         : i == 15 ? square90[sq("e9")]
                         : i == 30 ? square90[sq("a3")]
                         : i == 10 ? square90[sq("g7")]
                                   : kLibraryNoSquare;
    EXPECT_EQ(libraryPosition.point[i], expected) << "byte " << i;
  }
}

TEST(MaterialSignature, MixedRadixOverTheWholeTable) {
  EXPECT_EQ(materialSignature(MaterialCounts{}), 0);
  EXPECT_EQ(materialSignature(counts({{bR, 1}})), 1);
  EXPECT_EQ(materialSignature(counts({{6, 1}})), 243);  // one black pawn
  EXPECT_EQ(materialSignature(counts({{rP, 1}})), 354294);
  const MaterialCounts most = {5, 2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2};
  EXPECT_TRUE(materialFitsSignature(most));
  EXPECT_EQ(materialSignature(most), kMaterialSignatures - 1);
  EXPECT_FALSE(materialFitsSignature(counts({{rP, 6}})));
  EXPECT_FALSE(materialFitsSignature(counts({{bH, 3}})));

  test::setPosition({{1, "d0"}, {17, "e9"}, {9, "a3"}, {23, "g7"}}, Red);
  EXPECT_EQ(currentMaterialSignature(), materialSignature(counts({{rR, 1}, {bH, 1}})));
}

class EndgameFiles : public ::testing::Test {
 protected:
  void SetUp() override { clearEndgameFiles(); }
  const test::SearchGuard guard;
  test::RecordingHost host;
};

const std::int32_t kRookVsHorse = materialSignature(counts({{rR, 1}, {bH, 1}}));
const std::int32_t kHorseVsRook = materialSignature(counts({{rH, 1}, {bR, 1}}));

TEST_F(EndgameFiles, RegistersBothColoursAndCountsAMaterialOnce) {
  registerEndgameFile("/data/tables/KRKN.endgame");
  EXPECT_EQ(endgameFiles.registeredEndgameCount, 1u);
  EXPECT_NE(endgameFiles.endgameAvailability[kRookVsHorse], 0);
  EXPECT_NE(endgameFiles.endgameAvailability[kHorseVsRook], 0);

  // The same material again, in lower case and by its colour swap: a log
  // line each, nothing else.
  registerEndgameFile("/other/krkn.endgame");
  registerEndgameFile("KNKR.endgame");
  EXPECT_EQ(endgameFiles.registeredEndgameCount, 1u);
  const std::vector<std::string> expected = {"Registering : 0 - KRKN.endgame",
                                             "Registering : 1 - krkn.endgame",
                                             "Registering : 1 - KNKR.endgame"};
  EXPECT_EQ(host.log, expected);
  int set = 0;
  for (std::uint8_t b : endgameFiles.endgameAvailability) set += b != 0;
  EXPECT_EQ(set, 2);
}

TEST_F(EndgameFiles, NamesThatAreIgnored) {
  for (const char* name : {"krkn.ENDGAME", "KRKN.endgam", "endgame", "/x/KRKN.endgame.bak",
                           // more pieces of a kind than a side has
                           "KPPPPPPKN.endgame", "KRRRK.endgame", "KRKBBB.endgame"}) {
    registerEndgameFile(name);
    EXPECT_EQ(endgameFiles.registeredEndgameCount, 0u) << name;
  }
  EXPECT_TRUE(host.log.empty());
  for (std::uint8_t b : endgameFiles.endgameAvailability) ASSERT_EQ(b, 0);
}

TEST_F(EndgameFiles, BaseNameAndSpelling) {
  struct Case {
    const char* name;
    MaterialCounts material;
  } cases[] = {
      {".KRKN.endgame", counts({{rR, 1}, {bH, 1}})},       // a bare name loses one dot
      {"tb/KRPKN.endgame", counts({{rR, 1}, {rP, 1}, {bH, 1}})},
      {"kcpkb.v2.endgame", counts({{rC, 1}, {rP, 1}, {7, 1}})},  // stops at the first dot
      {"KRxyzKR.endgame", counts({{rR, 1}, {bR, 1}})},     // other letters are ignored
      {"/a.b/KPPPPPK.endgame", counts({{rP, 5}})},
  };
  for (const Case& c : cases) {
    clearEndgameFiles();
    registerEndgameFile(c.name);
    EXPECT_EQ(endgameFiles.registeredEndgameCount, 1u) << c.name;
    EXPECT_NE(endgameFiles.endgameAvailability[materialSignature(c.material)], 0) << c.name;
  }
  EXPECT_EQ(host.log.front(), "Registering : 0 - KRKN.endgame");
}

class LibraryBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(loadEndgameLibrary(kProgramFolder), 1);
    ASSERT_NE(scripted().script, nullptr);
    scripted().script(-1, -1, -1, 7);
    clearEndgameFiles();
    registerEndgameFile("KRKN.endgame");
    endgameLibrary.useEndgameLibrary = 1;
    endgameLibrary.endgameLibraryDepth = 20;
    libraryProbeCount = 0;
    // Red: king d0, chariot a0; black: king e9, horse g7, pawn a5 for the
    // chariot to take.
    test::setPosition({{1, "d0"}, {8, "a0"}, {17, "e9"}, {22, "g7"}, {28, "a5"}}, Red);
  }
  const ScriptedLibraryCall& last(std::uint32_t* calls = nullptr) {
    return *scripted().lastCall(calls);
  }
  // The next test finds the engine as it was: the loaded copy stays in the
  // process, but an engine that had no library does not call it.
  const test::SearchGuard guard;
  test::RecordingHost host;
};

TEST_F(LibraryBridge, LoadsOnlyByAbsolutePathFromTheProgramFolder) {
  const LibraryEntry loaded = endgameLibrary.dllForthEntry;
  endgameLibrary.dllForthEntry = nullptr;
  EXPECT_EQ(loadEndgameLibrary(""), 0);
  EXPECT_EQ(loadEndgameLibrary("relative/folder"), 0);
  EXPECT_EQ(loadEndgameLibrary(kProgramFolder / "no-such-folder"), 0);
  EXPECT_EQ(endgameLibrary.dllForthEntry, nullptr);
  EXPECT_EQ(sendLibraryCommand(LibraryVersion, 0, 0, nullptr), kLibraryUnknown);
  EXPECT_FALSE(mayProbeLibraryAtRoot(0));

  EXPECT_EQ(zm::platform::openSharedLibrary(kEndgameLibraryFileName), nullptr);
  const fs::path relative = fs::path(".") / kEndgameLibraryFileName;
  EXPECT_EQ(zm::platform::openSharedLibrary(relative), nullptr);

  EXPECT_EQ(loadEndgameLibrary(kProgramFolder), 1);
  EXPECT_EQ(endgameLibrary.dllForthEntry, loaded);  // the same copy stays loaded
  EXPECT_EQ(sendLibraryCommand(LibraryVersion, 0, 0, nullptr), 7);
  EXPECT_EQ(last().hadPosition, 0u);
}

TEST_F(LibraryBridge, WhenANodeMayAsk) {
  test::setPosition({{1, "d0"}, {8, "a0"}, {17, "e9"}, {22, "g7"}}, Red);
  EXPECT_TRUE(mayProbeLibraryAtRoot(0));
  EXPECT_TRUE(mayProbeLibraryAtRoot(20));
  EXPECT_FALSE(mayProbeLibraryAtRoot(21));
  EXPECT_TRUE(mayProbeLibrary(19));
  EXPECT_FALSE(mayProbeLibrary(20));
  endgameLibrary.useEndgameLibrary = 0;
  EXPECT_FALSE(mayProbeLibraryAtRoot(0));
  EXPECT_FALSE(mayProbeLibrary(1));
  endgameLibrary.useEndgameLibrary = 1;

  // A material without a file: nobody asks.
  test::setPosition({{1, "d0"}, {8, "a0"}, {17, "e9"}, {26, "g7"}}, Red);
  EXPECT_FALSE(mayProbeLibraryAtRoot(0));

  // Three majors on a side: only the root asks.
  registerEndgameFile("KRNCKN.endgame");
  test::setPosition({{1, "d0"}, {8, "a0"}, {6, "b0"}, {10, "b2"}, {17, "e9"}, {22, "g7"}}, Red);
  EXPECT_TRUE(mayProbeLibraryAtRoot(0));
  EXPECT_FALSE(mayProbeLibrary(1));
}

TEST_F(LibraryBridge, ProbeSendsThePositionAndCountsAnswers) {
  scripted().script(17, -1, -1, 7);
  ASSERT_EQ(makeMove(mv("a0a5"), 0), 1);  // takes the pawn: chariot against horse
  ASSERT_TRUE(mayProbeLibrary(searchPly));
  EXPECT_EQ(probeLibrary(), 17);
  EXPECT_EQ(libraryProbeCount, 1u);
  const ScriptedLibraryCall& call = last();
  EXPECT_EQ(call.command, static_cast<std::uint32_t>(LibraryProbe));
  EXPECT_EQ(call.lastMove, 0u);
  EXPECT_EQ(call.redToMove, 0u);
  EXPECT_EQ(call.position[29], square90[sq("a5")]);  // red chariot 8
  EXPECT_EQ(call.position[0], kLibraryNoSquare);     // the pawn taken

  scripted().script(-1, -1, -1, 7);
  EXPECT_EQ(probeLibrary(), kLibraryUnknown);
  scripted().script(-7, -1, -1, 7);  // not an answer the library gives
  EXPECT_EQ(probeLibrary(), kLibraryUnknown);
  EXPECT_EQ(libraryProbeCount, 1u);
}

TEST_F(LibraryBridge, AnswerToScoreBelowTheRoot) {
  ASSERT_EQ(makeMove(mv("a0a5"), 0), 1);
  EXPECT_TRUE(reachedByCapture());
  const std::int32_t ply = searchPly;
  // After a capture only the verdict counts; after a quiet move, and in the
  // quiescence search, the distance too.
  EXPECT_EQ(libraryScoreBelowRoot(17, ply, reachedByCapture()), LIBRARY_WIN_SCORE - ply);
  EXPECT_EQ(libraryScoreBelowRoot(17, ply, false), LIBRARY_WIN_SCORE - 8 - ply);
  EXPECT_EQ(libraryScoreBelowRoot(18, ply, true), ply - LIBRARY_WIN_SCORE);
  EXPECT_EQ(libraryScoreBelowRoot(18, ply, false), 9 + ply - LIBRARY_WIN_SCORE);
  EXPECT_EQ(libraryScoreBelowRoot(1017, ply, false), LIBRARY_WIN_SCORE - 8 - ply);
  EXPECT_EQ(libraryScoreBelowRoot(kLibraryDraw, ply, true), 0);
  EXPECT_EQ(libraryScoreBelowRoot(kLibraryDraw, ply, false), 0);

  ASSERT_EQ(makeMove(mv("g7f5"), 0), 1);
  EXPECT_FALSE(reachedByCapture());
  EXPECT_TRUE(isLibraryScore(libraryScoreBelowRoot(17, searchPly, reachedByCapture())));
}

TEST_F(LibraryBridge, AnswerToScoreAtTheRoot) {
  EXPECT_EQ(libraryScoreAtRoot(17, 0), LIBRARY_WIN_SCORE - 8);
  EXPECT_EQ(libraryScoreAtRoot(40, 0), 20 - LIBRARY_WIN_SCORE);
  // The library's draw is a draw, not a win in 127.
  EXPECT_EQ(libraryScoreAtRoot(kLibraryDraw, 0), 0);
  EXPECT_FALSE(isLibraryScore(libraryScoreAtRoot(kLibraryDraw, 3)));
}

TEST_F(LibraryBridge, RootProbeSendsTheLastMoveAndChecksTheAnswerMove) {
  scripted().script(-1, 21, -1, 7);
  EXPECT_EQ(probeLibraryAtRoot(), 21);
  EXPECT_EQ(last().command, static_cast<std::uint32_t>(LibraryRootProbe));
  EXPECT_EQ(last().lastMove, 0u);  // no move played yet
  EXPECT_EQ(last().redToMove, 1u);

  ASSERT_EQ(makeMove(mv("a0a5"), 0), 1);
  ASSERT_EQ(makeMove(mv("g7f5"), 0), 1);
  EXPECT_EQ(probeLibraryAtRoot(), 21);
  EXPECT_EQ(last().lastMove, toLibraryMove(mv("g7f5")));

  const auto point = [](const char* s) { return static_cast<std::int32_t>(square90[sq(s)]); };
  const auto answer = [&](const char* from, const char* to) {
    return point(from) * 256 + point(to);
  };
  const test::PositionSnapshot before = test::snapshotPosition();
  struct Case {
    const char* what;
    std::int32_t answer;
    Move expected;
  } cases[] = {
      {"a legal chariot move", answer("a5", "a9"), mv("a5a9")},
      {"none", -1, 0},
      {"zero", 0, 0},
      {"from-point past the board", 90 * 256 + point("a9"), 0},
      {"to-point past the board", point("a5") * 256 + 200, 0},
      {"high bits set", 0x10000 + answer("a5", "a9"), 0},
      {"the opponent's horse", answer("f5", "g7"), 0},
      {"the same point twice", answer("a5", "a5"), 0},
      {"against the movement rule", answer("a5", "b6"), 0},
      {"an empty from-square", answer("b5", "b6"), 0},
  };
  for (const Case& c : cases) {
    scripted().script(-1, 21, c.answer, 7);
    EXPECT_EQ(libraryRootMove(), c.expected) << c.what;
    EXPECT_EQ(last().command, static_cast<std::uint32_t>(LibraryBestMove));
  }
  EXPECT_EQ(test::snapshotPosition(), before);
}

TEST_F(LibraryBridge, AMoveThatLeavesTheKingInCheckIsRefused) {
  // The red chariot on e3 shields its king on e0 from the black chariot.
  registerEndgameFile("KRKR.endgame");
  test::setPosition({{1, "e0"}, {8, "e3"}, {17, "d9"}, {24, "e7"}}, Red);
  const auto answer = [](const char* from, const char* to) {
    return square90[sq(from)] * 256 + square90[sq(to)];
  };
  scripted().script(-1, 21, answer("e3", "a3"), 7);
  EXPECT_EQ(libraryRootMove(), 0u);
  scripted().script(-1, 21, answer("e3", "e7"), 7);
  EXPECT_EQ(libraryRootMove(), mv("e3e7"));
}

// The root search's use of the library: its move and verdict end the search,
// except that a draw is scored as a draw and the deepening goes on.
class LibraryAtTheRoot : public LibraryBridge {
 protected:
  void SetUp() override {
    LibraryBridge::SetUp();
    // Chariot against horse, which KRKN.endgame covers.
    test::setPosition({{1, "d0"}, {8, "a0"}, {17, "e9"}, {22, "g7"}}, Red);
  }
  std::int32_t searchTo(std::int32_t level) {
    searchControl.programState = StateComputerMove;
    searchSettings.timeControlMode = FixedDepth;
    searchSettings.searchLevel = level;
    prepareSearch(0);
    iterativeDeepening(level);
    searchControl.programState = StateIdle;
    return lastSearchScore;
  }
  static std::int32_t answer(const char* from, const char* to) {
    return square90[sq(from)] * 256 + square90[sq(to)];
  }
};

TEST_F(LibraryAtTheRoot, AWinIsPlayedAtOnceWithItsDistance) {
  scripted().script(-1, 17, answer("a0", "a7"), 7);
  EXPECT_EQ(searchTo(6), LIBRARY_WIN_SCORE - 8);
  EXPECT_EQ(bestMove, mv("a0a7"));
  EXPECT_EQ(iterationDepth, 1);
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "EG Move found !..."), host.log.end());
}

// A library result ends the deepening (above), a mate does not: with the
// library loaded, a mate found early still leaves the deeper iterations to
// look for a shorter one, as without it. Two chariots against a bare king,
// a material the library has no file for, valued without the endgame
// knowledge that would let the search meet a longer mate first.
TEST_F(LibraryAtTheRoot, AMateDoesNotEndTheDeepeningAsALibraryResultDoes) {
  test::setPosition({{1, "d0"}, {8, "a0"}, {9, "b0"}, {17, "e9"}}, Red);
  ASSERT_FALSE(mayProbeLibraryAtRoot(0));
  evaluator = [](ScoreRecord& r) { return evaluateFullWith(r, [] { return EndgameEvaluator{nullptr}; }); };
  EXPECT_EQ(searchTo(10), MATE_SCORE - 3);
  // The mate in two is seen before the third iteration ends; the deepening
  // stops once an iteration is deeper than its three plies.
  EXPECT_EQ(iterationDepth, 4);
  const auto firstMate = std::find_if(iterationLog, iterationLog + iterationCount,
                                      [](const IterationRecord& r) { return r.kind == MATE_SCORE - 3; });
  ASSERT_NE(firstMate, iterationLog + iterationCount);
  EXPECT_LT(firstMate->value, 4);
}

TEST_F(LibraryAtTheRoot, ADrawIsScoredAsADrawAndTheDeepeningGoesOn) {
  scripted().script(-1, kLibraryDraw, answer("a0", "a1"), 7);
  EXPECT_EQ(searchTo(4), 0);
  EXPECT_EQ(bestMove, mv("a0a1"));
  EXPECT_EQ(iterationDepth, 4);
}

TEST_F(LibraryAtTheRoot, ADeepeningThatNeverStopsEndsAtTheLastPly) {
  // Every iteration ends at once on the library's draw, so only the depth
  // limit ends the loop: the per-ply tables must never be outrun.
  scripted().script(-1, kLibraryDraw, answer("a0", "a1"), 7);
  EXPECT_EQ(searchTo(1000), 0);
  EXPECT_EQ(iterationDepth, kMaxSearchPly);
  EXPECT_EQ(bestMove, mv("a0a1"));
}

TEST_F(LibraryAtTheRoot, WithoutAMoveFromTheLibraryTheSearchRunsAsUsual) {
  scripted().script(-1, 17, 0, 7);
  searchTo(2);
  EXPECT_EQ(iterationDepth, 2);
  ASSERT_NE(bestMove, 0u);
  ASSERT_TRUE(makeMove(bestMove, 0));
  unmakeMove();
}

}  // namespace
}  // namespace cc
