/*
 * Runs turns of a game through think and finishComputerMove and checks what remains: the records,
 * the clock, the host's calls and an idle engine. The callbacks of FlowHost play the user's part
 * from inside a running search: they set stopReason, then abortFlag, and the flow carries out the
 * request once the search has unwound. Two boards are involved, the engine's working board, which
 * runs a move ahead while pondering, and the game board that the user sees; sameBoards checks that
 * they agree again afterwards. FlowGame gives each test a new game, a fixed search depth and a
 * folder of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/game_flow_steps.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/opening_book.h"
#include "cc_engine/search/ponder.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "tests/support/book_files.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/environment_variable.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::mv;

// A host whose message pump and toolbar refresh run what the test scripts:
// the pump is where the user's commands reach a running search, the toolbar
// refresh is called by think itself as each search starts.
class FlowHost : public test::RecordingHost {
 public:
  void pumpMessages() override {
    // Counted even without a callback, so a count of zero shows that no search polled the host.
    ++pumps;
    if (onPump) onPump();
  }
  void updateToolbars() override {
    if (onToolbars) onToolbars();
  }
  // With step at 0 the clock stands still, and the searches are ended by their depth or by a
  // callback, not by time.
  std::uint32_t tickCount() override { return ticks += step; }

  std::function<void()> onPump, onToolbars;
  int pumps = 0;
  std::uint32_t step = 0;
};

// Compares the squares and the side to move. After a ponder search this fails if the predicted
// move was left on the working board.
bool sameBoards() { return std::memcmp(board, gameBoard, sizeof gameBoard) == 0 && sideToMove == gameSideToMove; }

// The first of `candidates` the user may play on the board the user sees,
// other than `not`.
Move userMoveOnGameBoard(std::initializer_list<const char*> candidates, Move avoid) {
  // The move is checked against gameBoard, because the working board already has the predicted
  // move on it while the engine ponders. Returns 0 if no candidate fits, and 0 is no move.
  for (const char* c : candidates) {
    const Move m = mv(c);
    if (m != avoid && validateUserMove(m, gameSideToMove, gameBoard)) return m;
  }
  return 0;
}

class FlowGame : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureZobristTables();
    // Learning is off so that scores stored by an earlier search cannot sway the moves played
    // here.
    learningSettings.useLearning = 0;
    learningSettings.learningEnabled = 0;
    searchSettings.exactTime = 1;
    gameFlowOptions.ponderEnabled = 0;
    gameFlowOptions.permanentAnalysis = 0;
    gameFlowOptions.saveOnEachMove = 0;
    gameFlowOptions.computerPlaysRed = 0;
    gameFlowOptions.computerPlaysBlack = 1;
    searchSettings.timeControlMode = FixedDepth;
    // Depth 3 is what the tests expect to find in the record of the engine's own move.
    searchSettings.searchLevel = 3;
    searchControl.nodePollStep = kDefaultNodePollStep;
    // Named after the running test, so tests run side by side do not share files. What an
    // interrupted run left there is deleted before the folder is made again.
    folder_ = fs::temp_directory_path() /
              ("zm-flow-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Keeps the files a test writes, such as the autosaved game, inside the test's own folder.
    dataHome_.set(folder_.string());
    gameDataFolder = folder_ / "zorvanmaster";
    // Without a book the engine has to search for its move; a test that wants a book move loads
    // one through bookWithMove.
    freeBooks();
    handicap = 0;
    gameClock = THorloge{};
    newGame(1);
    enableGameFlow();
  }
  void TearDown() override {
    disableGameFlow();  // the fresh game is no game of the flow's
    newGame(1);
    std::error_code ignored;
    // The error_code form does not throw, so a folder that cannot be deleted does not fail the
    // test.
    fs::remove_all(folder_, ignored);
  }

  // Book 1 holds the working position with one move; book 2 is unused.
  void bookWithMove(const char* move) {
    // Reads the side to move and the squares of the working board, so the moves that lead to the
    // position have to be played first.
    const std::vector<std::uint8_t> bytes =
        test::bookBytes({{static_cast<std::uint8_t>(sideToMove), test::currentSquares(), {test::bookEntry(move, 3)}}});
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before loadBooks opens it.
    std::ofstream(folder_ / "flow.bk", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    openingBooks.bookFolder = folder_;
    openingBooks.book1Name = "flow.bk";
    openingBooks.book2Name = "none.bk";
    openingBooks.bookMode[0] = BookNormal;
    openingBooks.bookMode[1] = BookUnused;
    loadBooks();
  }

  // Plays the moves as the user's, as the board input does.
  static void playUserMoves(std::initializer_list<const char*> moves) {
    for (const char* m : moves) {
      ASSERT_EQ(recordGameMove(mv(m)), 1) << m;
      // Cuts off any moves stored beyond the one just played, so the game ends at the user's move.
      gameLength = gamePly;
    }
    // The moves went to the working board; this brings the board that the user sees up to date.
    refreshGameBoard();
  }

  const test::GameGuard guard_;  // fresh 1 MB tables
  test::EnvironmentVariable dataHome_{"XDG_DATA_HOME"};
  FlowHost host_;
  fs::path folder_;
};

TEST_F(FlowGame, TheEnginesMoveIsPlayedAndRecordedWithItsTexts) {
  // The second argument is a move the engine must not choose; 0 rules out none.
  think(ThinkComputerMove, 0);

  ASSERT_EQ(gameLength, 1);
  EXPECT_EQ(gamePly, 1);
  // A copy, because taking the move back and replaying it below writes to the same record.
  const PlyRecord played = gameRecord[0];
  EXPECT_EQ(played.move, bestMove);
  EXPECT_EQ(played.byEngine, 1);
  EXPECT_EQ(played.byBook, 0);
  EXPECT_EQ(played.depth, 3);
  EXPECT_EQ(played.score, lastSearchScore);
  EXPECT_TRUE(sameBoards());
  EXPECT_EQ(gameSideToMove, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(searchControl.programState, StateIdle);
  EXPECT_EQ(gameClock.runningSide, static_cast<int>(Black));
  EXPECT_EQ(host_.animations, std::vector<std::uint32_t>{played.move});
  EXPECT_EQ(host_.sounds, std::vector<Sound>{Sound::MovePlayed});

  // The texts are those the game gets when the move is replayed.
  ASSERT_EQ(takeBackMove(), 1);
  // Two of the texts are wiped first, so for them the match below can only come from replayMove
  // writing them again.
  std::memset(gameRecord[0].text, 0, sizeof gameRecord[0].text);
  std::memset(gameRecord[0].chineseTextEq, 0, sizeof gameRecord[0].chineseTextEq);
  ASSERT_EQ(replayMove(), 1);
  EXPECT_STREQ(played.text, gameRecord[0].text);
  EXPECT_STREQ(played.textEq, gameRecord[0].textEq);
  EXPECT_STREQ(played.chineseText, gameRecord[0].chineseText);
  EXPECT_STREQ(played.chineseTextEq, gameRecord[0].chineseTextEq);
  // Guards against the comparison passing with empty texts on both sides.
  EXPECT_GT(std::strlen(played.text), 1u);
}

TEST_F(FlowGame, TheEndOfTheGameIsAnnouncedForEitherColour) {
  struct Case {
    const char* name;
    test::NamedPlacement red;  // the engine's side, to move
    bool engineWins;
  };
  const Case cases[] = {
      // Rb0-b9 mates: rank 8 is the a8 chariot's.
      {"the engine mates", {{1, "d0"}, {8, "a8"}, {9, "b0"}, {17, "e9"}}, true},
      // Checked along rank 0, every way out covered by the chariots.
      {"the engine is mated", {{1, "e0"}, {24, "a1"}, {25, "b0"}, {17, "d9"}}, false},
  };
  for (const Case& c : cases) {
    for (Side side : {Red, Black}) {
      SCOPED_TRACE(std::string(c.name) + (side == Red ? ", red" : ", black"));
      host_.gameOverBlackLost.clear();
      host_.animations.clear();
      gameClock = THorloge{};
      // Pondering is switched on deliberately: after a mate it must not start, even though the
      // option allows it.
      gameFlowOptions.ponderEnabled = 1;
      // Each position is written with red as the engine's side; setPositionFor sets it up for
      // either colour, so both are tested from one table.
      test::setPositionFor(side, test::placement(c.red));
      refreshGameBoard();
      think(ThinkComputerMove, 0);

      // Black has lost when red mates or when black is the engine and is mated. For the engine as
      // black being mated, false == false gives true.
      const bool blackLost = c.engineWins == (side == Red);
      EXPECT_EQ(host_.gameOverBlackLost, std::vector<bool>{blackLost});
      // An engine that is already mated has no move to play, so the game stays empty and nothing
      // is animated.
      EXPECT_EQ(gameLength, c.engineWins ? 1 : 0);
      // No pondering after a mate: nothing is on top of the game.
      EXPECT_EQ(gamePly, gameLength);
      EXPECT_EQ(host_.animations.size(), c.engineWins ? 1u : 0u);
      if (c.engineWins) {
        EXPECT_EQ(gameClock.runningSide, static_cast<int>(opponent(side)));
      }
      EXPECT_EQ(searchControl.programState, StateIdle);
      EXPECT_TRUE(sameBoards());
    }
  }
}

TEST_F(FlowGame, ABookMoveIsPlayedWithoutASearch) {
  // Not the start position: that is its own mirror image, whose book move
  // may come out mirrored.
  playUserMoves({"c3c4", "c6c5"});
  // Called after the two moves, because the book is built for the position on the board at that
  // moment.
  bookWithMove("b2e2");
  think(ThinkComputerMove, 0);
  ASSERT_EQ(gameLength, 3);
  EXPECT_EQ(gameRecord[2].move, mv("b2e2"));
  EXPECT_EQ(gameRecord[2].byBook, 1);
  EXPECT_EQ(gameRecord[2].byEngine, 1);
  EXPECT_EQ(gameRecord[2].score, 0);
  EXPECT_EQ(gameRecord[2].depth, 0);
  EXPECT_EQ(host_.pumps, 0);  // no search ran
  EXPECT_EQ(gameClock.runningSide, static_cast<int>(Black));
  EXPECT_TRUE(sameBoards());
  EXPECT_EQ(searchControl.programState, StateIdle);

  // The hint answers from the book too, at once.
  ASSERT_EQ(takeBackMove(), 1);
  // Taking the move back leaves it stored, so the length is cut to 2 as well. The hint puts its
  // answer in ponderMove and must not add to the game.
  gameLength = 2;
  thinkForHint();
  EXPECT_EQ(ponderMove, mv("b2e2"));
  EXPECT_EQ(host_.pumps, 0);
  EXPECT_EQ(gameLength, 2);

  // The next best move: the book's only move is off, so the engine searches.
  think(ThinkComputerMove, mv("b2e2"));
  ASSERT_EQ(gameLength, 3);
  EXPECT_NE(gameRecord[2].move, mv("b2e2"));
  EXPECT_EQ(gameRecord[2].byBook, 0);
  EXPECT_GT(host_.pumps, 0);
}

TEST_F(FlowGame, PonderMissPlaysTheUsersMoveAndTheEngineAnswers) {
  gameFlowOptions.ponderEnabled = 1;
  int ponders = 0;
  Move predicted = 0, played = 0;
  host_.onPump = [&] {
    // Ignores polls outside the ponder search and polls that still arrive after the stop was
    // raised, so each ponder search is counted once.
    if (searchControl.abortFlag || searchControl.programState != StatePonder) return;
    // The predicted move stays off the board the user sees.
    EXPECT_EQ(gameSideToMove, static_cast<std::uint32_t>(Black));
    if (++ponders == 1) {
      predicted = ponderMove;
      // The user's move differs from the predicted one, which makes this a miss. The flow must
      // take the prediction off the working board and play userMove in its place.
      played = userMove = userMoveOnGameBoard({"a6a5", "i6i5", "c6c5"}, predicted);
      searchControl.stopReason = StopUserMove;
    } else {
      gameFlowOptions.ponderEnabled = 0;  // switched off: the second ponder search ends
      searchControl.stopReason = StopNone;
    }
    searchControl.abortFlag = 1;
  };
  think(ThinkComputerMove, 0);

  EXPECT_EQ(ponders, 2);
  EXPECT_NE(predicted, 0u);
  // Engine, user, engine: the second ponder search had its own prediction on the working board,
  // and that must be gone from the game too.
  ASSERT_EQ(gameLength, 3);
  EXPECT_EQ(gamePly, 3);
  EXPECT_EQ(gameRecord[1].move, played);
  EXPECT_EQ(gameRecord[0].byEngine + gameRecord[1].byEngine + gameRecord[2].byEngine, 2);
  EXPECT_EQ(gameRecord[1].byEngine, 0);
  EXPECT_TRUE(sameBoards());
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(searchControl.programState, StateIdle);
}

TEST_F(FlowGame, PonderHitTurnsThePonderSearchIntoTheEnginesOwn) {
  gameFlowOptions.ponderEnabled = 1;
  int ponders = 0;
  Move predicted = 0;
  host_.onPump = [&] {
    if (searchControl.abortFlag || searchControl.programState != StatePonder) return;
    if (++ponders == 1) {
      predicted = ponderMove;
      // No stop is raised here. The running search goes on, now as the engine's own, and the
      // predicted move becomes the user's move on the visible board, so red is to move there.
      ponderHit();
      EXPECT_EQ(searchControl.programState, StateComputerMove);
      EXPECT_EQ(gameSideToMove, static_cast<std::uint32_t>(Red));
      return;
    }
    // The engine has answered and ponders again. Switching the option off before the stop keeps a
    // further ponder search from starting.
    gameFlowOptions.ponderEnabled = 0;
    searchControl.stopReason = StopNone;
    searchControl.abortFlag = 1;
  };
  think(ThinkComputerMove, 0);

  EXPECT_EQ(ponders, 2);
  ASSERT_EQ(gameLength, 3);
  EXPECT_EQ(gamePly, 3);
  EXPECT_EQ(gameRecord[1].move, predicted);
  EXPECT_EQ(gameRecord[1].byEngine, 0);
  EXPECT_EQ(gameRecord[2].byEngine, 1);
  // Stopped by the fixed depth, as the engine's own search is: at its poll
  // in the next iteration.
  EXPECT_GE(gameRecord[2].depth, 3);
  EXPECT_LE(gameRecord[2].depth, 4);
  EXPECT_TRUE(sameBoards());
  EXPECT_EQ(searchControl.programState, StateIdle);
}

TEST_F(FlowGame, ClosingDuringASearchSavesTheGameAndClosesOnce) {
  struct Case {
    const char* name;
    ThinkMode mode;
    ProgramState stopIn;
    std::uint32_t ponder, analysis;
    // While pondering, the saved game holds h2e2 and the engine's reply, two plies, and not the
    // predicted move that stands on the working board.
    int savedPlies;  // the game as the user sees it
  };
  const Case cases[] = {
      {"the engine's move", ThinkComputerMove, StateComputerMove, 0, 0, 1},
      {"pondering", ThinkComputerMove, StatePonder, 1, 0, 2},
      {"permanent analysis", ThinkPermanentAnalysis, StatePermanentAnalysis, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newGame(1);
    playUserMoves({"h2e2"});
    gameFlowOptions.ponderEnabled = c.ponder;
    gameFlowOptions.permanentAnalysis = c.analysis;
    host_.closeCalls = 0;
    int searches = 0;
    // The toolbar refresh comes as each search starts, so it counts searches. Pondering needs two,
    // the engine's own move and the ponder search.
    host_.onToolbars = [&] {
      if (searchControl.programState != StateIdle) ++searches;
    };
    host_.onPump = [&] {
      if (searchControl.abortFlag || searchControl.programState != c.stopIn) return;
      searchControl.stopReason = StopExit;
      searchControl.abortFlag = 1;
    };
    // Removes the file of the previous case, so finding one afterwards proves that this case saved
    // it.
    fs::remove(autosavePath());
    think(c.mode, 0);

    EXPECT_EQ(host_.closeCalls, 1);
    EXPECT_EQ(searches, c.stopIn == StatePonder ? 2 : 1);  // nothing ran after the close
    EXPECT_EQ(searchControl.programState, StateIdle);
    ASSERT_TRUE(fs::exists(autosavePath()));
    // Empties the game in memory, so what is checked next comes from the file.
    newGame(1);
    ASSERT_EQ(readAutosavedGame(1), 0);
    EXPECT_EQ(gameLength, c.savedPlies + 0);
    EXPECT_EQ(gameRecord[0].move, mv("h2e2"));
  }
  host_.onPump = nullptr;
  host_.onToolbars = nullptr;
}

TEST_F(FlowGame, PermanentAnalysisOverManyMovesKeepsTheStackFlat) {
  // The horses go out and back: 200 legal user moves.
  const char* const cycle[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
  // Four plies bring all the horses home, so the cycle can be repeated and the same four moves
  // stay legal for the whole run.
  constexpr int kMoves = 200;
  int fed = 0, analyses = 0;
  std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
  gameFlowOptions.permanentAnalysis = 1;
  gameFlowOptions.computerPlaysRed = gameFlowOptions.computerPlaysBlack = 0;
  host_.onToolbars = [&] {
    if (searchControl.programState != StatePermanentAnalysis) return;
    ++analyses;
    // The address of the callback's frame shows how deep the stack is when an analysis starts.
    // Were each analysis started from inside the last, the addresses would drift apart with every
    // move.
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    lowest = std::min(lowest, frame);
    highest = std::max(highest, frame);
  };
  host_.onPump = [&] {
    if (searchControl.abortFlag || searchControl.programState != StatePermanentAnalysis) return;
    if (fed < kMoves) {
      // Hands over the next move and stops the analysis; the flow plays it and starts analysing
      // the new position.
      userMove = mv(cycle[fed++ % 4]);
      searchControl.stopReason = StopPlayNow;
    } else {
      searchControl.stopReason = StopNone;  // stopped without a request: the analysis ends
    }
    searchControl.abortFlag = 1;
  };
  think(ThinkPermanentAnalysis, 0);

  EXPECT_EQ(fed, kMoves);
  // One analysis for each position a move was fed in, plus the one after the last move.
  EXPECT_EQ(analyses, kMoves + 1);
  EXPECT_EQ(gameLength, kMoves);
  EXPECT_EQ(gamePly, kMoves);
  // Each analysis starts from the same frame; nested, 200 of them would have
  // taken tens of kilobytes.
  EXPECT_LT(highest - lowest, 2048u);
  // Ending an analysis without a request also switches the option off.
  EXPECT_EQ(gameFlowOptions.permanentAnalysis, 0u);
  EXPECT_EQ(searchControl.programState, StateIdle);
  EXPECT_TRUE(sameBoards());
}

TEST_F(FlowGame, ANewGameAskedDuringASearchWaitsForItToUnwind) {
  struct Case {
    const char* name;
    ThinkMode mode;
    ProgramState stopIn;
    std::uint32_t ponder, analysis;
  };
  const Case cases[] = {
      {"pondering", ThinkComputerMove, StatePonder, 1, 0},
      {"permanent analysis", ThinkPermanentAnalysis, StatePermanentAnalysis, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newGame(1);
    playUserMoves({"h2e2"});
    gameFlowOptions.ponderEnabled = c.ponder;
    gameFlowOptions.permanentAnalysis = c.analysis;
    int asked = 0, afterwards = 0;
    host_.onPump = [&] {
      if (searchControl.abortFlag || searchControl.programState != c.stopIn) return;
      // The first poll asks for the new game. requestNewGame may only note the wish and stop the
      // search, because the search still has moves of its own on the working board.
      if (asked++ == 0) {
        requestNewGame();
        // Nothing of the game changes under the running search.
        EXPECT_GT(gamePly, 0);
        EXPECT_EQ(searchControl.programState, c.stopIn);
        return;
      }
      ++afterwards;  // the analysis restarted on the new game: end it
      EXPECT_EQ(gamePly, 0);
      searchControl.stopReason = StopNone;
      searchControl.abortFlag = 1;
    };
    think(c.mode, 0);

    EXPECT_EQ(gameLength, 0);
    EXPECT_EQ(gamePly, 0);
    // The permanent analysis goes on with the new, empty game and needs a second stop. Pondering
    // has nothing to go on with and simply ends.
    EXPECT_EQ(afterwards, c.analysis ? 1 : 0);
    EXPECT_EQ(searchControl.programState, StateIdle);
    EXPECT_TRUE(sameBoards());
  }
}

TEST_F(FlowGame, AStoppedSearchLeavesTheStoredGameWhole) {
  playUserMoves({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"});
  const std::vector<Move> stored = {gameRecord[0].move, gameRecord[1].move, gameRecord[2].move,
                                    gameRecord[3].move, gameRecord[4].move, gameRecord[5].move};
  struct Case {
    StopReason reason;
    int plyAfter;
  };
  // Starting at ply 4 of 6, one step back gives 3, one step forward 5, and the full steps give 0
  // and 6.
  for (const Case c : {Case{StopTakeBack, 3}, Case{StopReplay, 5}, Case{StopTakeBackAll, 0}, Case{StopReplayAll, 6}}) {
    SCOPED_TRACE(c.reason);
    while (gamePly > 4) takeBackMove();
    while (gamePly < 4) replayMove();
    // The loops above return to ply 4 from wherever the last case ended. That works only as long
    // as the stored moves beyond the current ply survive.
    host_.onPump = [&] {
      if (searchControl.abortFlag || searchControl.programState != StateComputerMove) return;
      searchControl.stopReason = c.reason;
      searchControl.abortFlag = 1;
    };
    think(ThinkComputerMove, 0);
    EXPECT_EQ(gamePly, c.plyAfter);
    // A finished search at ply 4 would have recorded its move there and cut off the rest. A
    // stopped one must leave all six moves as they were.
    ASSERT_EQ(gameLength, 6);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(gameRecord[k].move, stored[k]) << k;
    EXPECT_TRUE(sameBoards());
    EXPECT_EQ(searchControl.programState, StateIdle);
  }
}

TEST_F(FlowGame, ASaveAskedDuringASearchRunsWithTheEngineIdleAPlyBack) {
  struct Case {
    const char* name;
    ThinkMode mode;
    std::uint32_t analysis;
  };
  for (const Case c : {Case{"computer's move", ThinkComputerMove, 0}, Case{"permanent analysis", ThinkPermanentAnalysis, 1}}) {
    SCOPED_TRACE(c.name);
    newGame(1);
    playUserMoves({"h2e2", "h9g7"});
    gameFlowOptions.permanentAnalysis = c.analysis;
    host_.stoppedCommands.clear();
    int pumpsWithStop = 0;
    host_.onPump = [&] {
      if (searchControl.abortFlag) return;
      // The save first; the analysis that goes on after it is then ended.
      searchControl.stopReason = pumpsWithStop++ == 0 ? StopSaveGame : StopNone;
      searchControl.abortFlag = 1;
    };
    think(c.mode, 0);
    EXPECT_EQ(host_.stoppedCommands, std::vector<std::uint32_t>{StopSaveGame});
    // The game had two plies when the save was asked for, and it ends one ply back.
    EXPECT_EQ(gamePly, 1);
    // The engine's move is not taken up again after the save, so one stop is enough; the analysis
    // resumes and has to be stopped once more.
    EXPECT_EQ(pumpsWithStop, c.analysis ? 2 : 1);
    EXPECT_EQ(searchControl.programState, StateIdle);
    EXPECT_TRUE(sameBoards());
  }
}

// The drop is the engine's score at its previous move, here 100, minus its score now. It credits
// the user's reply in between, ply 1, whose comment entry is 2.
TEST_F(FlowGame, AScoreDropMarksTheUsersReply) {
  playUserMoves({"h2e2", "h9g7"});
  gameRecord[0].byEngine = 1;
  gameRecord[0].score = 100;
  struct Case {
    std::int32_t drop;
    ProgramState state;
    std::uint8_t mark;
  };
  // The limits are tested on both sides: 200 leaves no mark, 201 is good, 400 is still good, 401
  // is brilliant. In StateGameAnalysis even 401 gives none.
  const Case cases[] = {
      {-50, StateComputerMove, MarkNone},      {200, StateComputerMove, MarkNone},
      {201, StateComputerMove, MarkGood},      {400, StateComputerMove, MarkGood},
      {401, StateComputerMove, MarkBrilliant}, {401, StateGameAnalysis, MarkNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    // Later cases begin with the previous case's move still on the board, so it is taken back and
    // the length cut to the two user plies.
    if (gamePly == 3) takeBackMove();
    gameLength = 2;
    moveComments[2].mark = MarkNone;
    searchControl.programState = c.state;
    searchControl.stopReason = StopNone;
    bestMove = mv("b0c2");
    bestReply = 0;
    // These globals are what a finished search leaves behind, so finishComputerMove can be tested
    // with exact scores and no search. A drop of 201 means a score of -101.
    lastSearchScore = 100 - c.drop;
    iterationDepth = 5;
    finishComputerMove(1);
    ASSERT_EQ(gamePly, 3);
    EXPECT_EQ(moveComments[2].mark, c.mark);
    EXPECT_EQ(gameRecord[2].score, 100 - c.drop);
    EXPECT_EQ(gameRecord[2].depth, 5);
    EXPECT_EQ(searchControl.programState, StateIdle);
  }
}

TEST_F(FlowGame, ADropSinceTheEnginesBookMoveTeachesTheUsersReply) {
  allocLearningTable(1);
  learningSettings.learningEnabled = 1;
  for (const std::int32_t drop : {75, 76}) {
    SCOPED_TRACE(drop);
    newGame(1);
    // A new table for each drop, so a lesson from one round cannot be found in the other.
    allocLearningTable(1);
    playUserMoves({"h2e2", "h9g7"});
    gameRecord[0].byEngine = gameRecord[0].byBook = 1;  // the engine's book move scores 0
    searchControl.programState = StateComputerMove;
    searchControl.stopReason = StopNone;
    bestMove = mv("h0g2");
    bestReply = 0;
    // The book move counts as 0, so a score of -76 is a drop of 76. That is the first value to
    // teach anything; 75 must store nothing.
    lastSearchScore = -drop;
    iterationDepth = 4;
    finishComputerMove(1);
    ASSERT_EQ(gameLength, 3);
    EXPECT_TRUE(sameBoards());

    // The lesson sits in the position the user's reply was played from.
    takeBackMove();
    takeBackMove();
    // Two moves back from ply 3 is the position after h2e2 with black to move. The lesson there
    // names the reply h9g7, with score 76 - 1 = 75 and the depth of the finished search.
    const LearningRecord* lesson = probeLearning();
    if (drop == 75) {
      EXPECT_EQ(lesson, nullptr);
    } else {
      ASSERT_NE(lesson, nullptr);
      EXPECT_EQ(lesson->move, mv("h9g7"));
      EXPECT_EQ(lesson->score, drop - 1);
      EXPECT_EQ(lesson->depth, 4);
    }
  }
  learningSettings.learningEnabled = 0;
}

}  // namespace
}  // namespace cc
