/*
 * Tests the judging of a recorded game at three levels: the comment and mark for one move, the
 * clamping of the ply range, and whole runs of analyzeGameReport. The runs replay a short game
 * with a known blunder, take a GameSnapshot, and compare game and Settings afterwards; unless a
 * new game was asked for, both must be unchanged while comments, scores and evaluations may
 * differ. AnalysisHost counts the searches and can raise a stop from inside one. All of it works
 * on the engine's globals, so a game has to be replayed before its snapshot is taken. The runs are
 * repeated with and without the game flow installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/game/analysis_comment.h"
#include "cc_engine/game/game_analysis.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/ply_range.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/score_text.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using test::mv;

// Reads a missing comment as an empty string, since building a std::string from null is undefined.
// A test that must tell a missing comment from an empty one looks at the text pointer itself.
std::string commentText(int entry) {
  const char* t = moveComments[entry].text;
  return t ? t : "";
}

// Formats with the engine's own scoreToText, so the expected comments of the whole runs follow its
// format. The fixed strings in the table below pin that format down: -51 reads -0.51.
std::string scoreText(std::int32_t s) {
  char text[48];
  scoreToText(s, text);
  return text;
}

// The loss is the engine's score minus the played move's. The comment for ply p sits in entry p +
// 1 and carries move number p / 2 + 1, so ply 3 is written to entry 4 as move 2.
TEST(AnalysisComment, TextsAndMarksFollowTheLoss) {
  struct Case {
    const char* name;
    int ply;
    std::int32_t played, engine;
    MoveMark markBefore, markAfter;
    const char* playedLine;
    const char* engineLine;
    const char* text;  // null: no comment
  };
  // The limits are tested on both sides: 100 - (-50) = 150 gives no mark, 151 a mistake, 400 still
  // a mistake, 401 a blunder. The wording goes with the mark the move ends up with, not with the
  // loss alone: a loss of 100 with a kept MarkGood reads as the marked form. With no loss at all,
  // both comment and mark are removed.
  const Case cases[] = {
      {"a loss of 150 is no mistake", 0, -50, 100, MarkNone, MarkNone, "", "",
       "1 -  C2.5\t\t( This move, score =  -0.50  )\r\n"
       "1 -  H8+7\t\t( Alternate move, score =   1.00  )"},
      {"151 is a mistake", 0, -51, 100, MarkNone, MarkMistake, "", "",
       "1 -  C2.5\t\t( Bad move ! score =  -0.51  )\r\n"
       "1 -  H8+7\t\t( Better move ! score =   1.00  )"},
      {"400 is still a mistake", 3, -300, 100, MarkNone, MarkMistake, "", "",
       "2 -  C2.5\t\t( Bad move ! score =  -3.00  )\r\n"
       "2 -  H8+7\t\t( Better move ! score =   1.00  )"},
      {"401 is a blunder", 3, -301, 100, MarkNone, MarkBlunder, "", "",
       "2 -  C2.5\t\t( Bad move ! score =  -3.01  )\r\n"
       "2 -  H8+7\t\t( Better move ! score =   1.00  )"},
      {"a mark the move had stays for a small loss", 4, 0, 100, MarkGood, MarkGood, "", "",
       "3 -  C2.5\t\t( Bad move ! score =   0.00  )\r\n"
       "3 -  H8+7\t\t( Better move ! score =   1.00  )"},
      {"a blunder replaces the mark the move had", 4, -500, 100, MarkGood, MarkBlunder, "", "",
       "3 -  C2.5\t\t( Bad move ! score =  -5.00  )\r\n"
       "3 -  H8+7\t\t( Better move ! score =   1.00  )"},
      {"lines follow the scores", 0, -50, 100, MarkNone, MarkNone, " H2+3 ", " C8.5 ",
       "1 -  C2.5\t\t( This move, score =  -0.50  ( H2+3  ))\r\n"
       "1 -  H8+7\t\t( Alternate move, score =   1.00  ( C8.5  ))"},
      {"as good as the engine's: comment and mark go", 0, 100, 100, MarkMistake, MarkNone, "", "", nullptr},
      {"better than the engine's", 0, 300, 100, MarkBlunder, MarkNone, "", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    initMoveComments();
    // The old comment shows that the new text replaces it and is not appended, and that a move
    // without loss has its comment deleted.
    setMoveComment(c.ply + 1, "an older comment");
    moveComments[c.ply + 1].mark = c.markBefore;
    commentAnalysedMove({c.ply, c.played, c.engine, " C2.5", " H8+7", c.playedLine, c.engineLine},
                        kEnglishAnalysisLabels);
    EXPECT_EQ(moveComments[c.ply + 1].mark, c.markAfter);
    if (c.text)
      EXPECT_EQ(commentText(c.ply + 1), c.text);
    else
      EXPECT_EQ(moveComments[c.ply + 1].text, nullptr);
    // Only the analysed move's entry changes.
    EXPECT_EQ(moveComments[c.ply].text, nullptr);
    EXPECT_EQ(moveComments[c.ply + 2].text, nullptr);
  }
  // The comments are global, so the last case's text is cleared for the tests that follow.
  initMoveComments();
}

TEST(AnalysisComment, LastPlyOfAFullGameHasNoEntryToWrite) {
  initMoveComments();
  // Ply kCommentPlies - 1 would need entry kCommentPlies, and ply -1 would land in entry 0;
  // neither may be written. The loss of 1100 is far past the blunder limit, so a write would show
  // up both as a text and as a mark.
  commentAnalysedMove({kCommentPlies - 1, -1000, 100, " C2.5", " H8+7", "", ""}, kEnglishAnalysisLabels);
  commentAnalysedMove({-1, -1000, 100, " C2.5", " H8+7", "", ""}, kEnglishAnalysisLabels);
  for (const MoveComment& c : moveComments) {
    EXPECT_EQ(c.text, nullptr);
    EXPECT_EQ(c.mark, MarkNone);
  }
}

TEST(AnalysisRange, ClampedToTheGame) {
  struct Case {
    int first, last, length;
    int wantFirst, wantLast;  // wantFirst > wantLast: nothing
  };
  // Each end is clamped by itself: -3..2 of 5 plies becomes 0..2, and 0..2000 of 1230 becomes
  // 0..1229. Nothing is left when the ends are reversed, when the range lies wholly before or
  // after the game, or when the game has no plies. The wanted pair 1, 0 merely stands for empty.
  const Case cases[] = {
      {0, 4, 5, 0, 4},     {-3, 2, 5, 0, 2},  {2, 99, 5, 2, 4},  {-7, 99, 5, 0, 4},
      {3, 3, 5, 3, 3},     {4, 2, 5, 1, 0},   {5, 9, 5, 1, 0},   {-5, -1, 5, 1, 0},
      {0, 0, 0, 1, 0},     {0, 2000, 1230, 0, 1229},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " of " << c.length);
    const PlyRange r = clampToGame(c.first, c.last, c.length);
    // An empty range has no particular ends to compare, so it is judged by empty() alone.
    if (c.wantFirst > c.wantLast) {
      EXPECT_TRUE(r.empty());
      continue;
    }
    EXPECT_EQ(r.first, c.wantFirst);
    EXPECT_EQ(r.last, c.wantLast);
  }
}

// Counts the searches (each empties its thinking log first) and hands each
// poll the number of the running search. Its clock moves on a second at every
// reading, so that every search of the analysis ends after one iteration.
class AnalysisHost : public test::RecordingHost {
 public:
  void clearThinkingLog(ThinkingLog) override { ++searches; }
  void pumpMessages() override {
    // Tests that merely count searches leave onPump unset, and calling an empty std::function
    // would throw.
    if (onPump) onPump(searches);
  }
  std::uint32_t tickCount() override { return ticks += 1000; }

  int searches = 0;
  std::function<void(int)> onPump;
};

// The blunder game: red's central cannon takes the centre pawn at ply 2 and
// black's horse takes the cannon back.
const std::initializer_list<const char*> kBlunderGame = {"h2e2", "h9g7", "e2e6", "g7e6", "b0c2"};

// The settings that an analysis must hand back. The defaulted comparison covers each member, so a
// setting added here is checked wherever a test compares Settings, provided now() fills it in the
// same order.
struct Settings {
  std::uint32_t exactTime, timeControlMode, msPerMove, useLearning, learningEnabled;
  bool operator==(const Settings&) const = default;
  static Settings now() {
    return {cc::searchSettings.exactTime, cc::searchSettings.timeControlMode, cc::searchSettings.msPerMove,
            cc::learningSettings.useLearning, cc::learningSettings.learningEnabled};
  }
};

// What a game is made of, for comparisons before and after an analysis (the
// scores and evaluations of the records are the analysis's own output).
struct GameSnapshot {
  std::vector<Move> moves;
  std::vector<std::string> texts;
  std::vector<PositionKey> keys;
  std::vector<std::int8_t> board, gameBoard;
  std::int32_t gamePly, gameLength;
  std::uint32_t sideToMove;
  PositionKey key;

  // Compares the stored bytes, so any padding in a key would count as well.
  static bool sameKey(const PositionKey& a, const PositionKey& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  // Copies the whole stored game up to gameLength, including moves after the current ply that the
  // user took back. The cc:: prefix is needed where a member has the global's name: a bare
  // gameLength here would mean the snapshot's own.
  static GameSnapshot take() {
    GameSnapshot s;
    for (int i = 0; i < cc::gameLength; ++i) {
      const PlyRecord& r = gameRecord[i];
      s.moves.push_back(r.move);
      // The four texts are joined with a separator into one string, so a single vector comparison
      // covers them and text moving from one field to the next still shows.
      s.texts.push_back(std::string(r.text) + "|" + r.textEq + "|" + r.chineseText + "|" + r.chineseTextEq);
      s.keys.push_back(r.key);
    }
    s.board.assign(std::begin(cc::board), std::end(cc::board));
    s.gameBoard.assign(std::begin(cc::gameBoard), std::end(cc::gameBoard));
    s.gamePly = cc::gamePly;
    s.gameLength = cc::gameLength;
    s.sideToMove = cc::sideToMove;
    s.key = positionKey;
    return s;
  }
  // The four-iterator form of std::equal also compares the lengths, so two games of different
  // length give false and no key is read past the end.
  bool operator==(const GameSnapshot& o) const {
    return moves == o.moves && texts == o.texts && board == o.board && gameBoard == o.gameBoard &&
           gamePly == o.gamePly && gameLength == o.gameLength && sideToMove == o.sideToMove &&
           sameKey(key, o.key) &&
           std::equal(keys.begin(), keys.end(), o.keys.begin(), o.keys.end(), sameKey);
  }
};

// Run with the program's game flow installed, as the program runs it, and
// without it, as a driver that leaves the engine's move to the analysis.
class GameAnalysisRun : public ::testing::TestWithParam<bool> {
 protected:
  // Puts the engine in a known idle state before each run. Pondering is off, so the searches a
  // test counts come from the analysis and not from a ponder search on top of it.
  void SetUp() override {
    initEngineOnce();
    test::ensureZobristTables();
    notationType = NotationWxf;
    gameFlowOptions.ponderEnabled = 0;
    searchControl.programState = StateIdle;
    searchControl.stopReason = StopNone;
    searchControl.abortFlag = 0;
    // Settings the analysis must hand back as it found them.
    searchSettings.exactTime = 0;
    searchSettings.timeControlMode = FixedDepth;
    searchSettings.msPerMove = 1234;
    learningSettings.useLearning = 0;
    learningSettings.learningEnabled = 0;
    // Copied after the settings are chosen and before the flow is enabled, so whatever changes
    // later counts as a difference.
    settings_ = Settings::now();
    if (GetParam()) enableGameFlow();
  }
  void TearDown() override {
    disableGameFlow();  // the fresh game is no game of the flow's
    newGame(1);
  }

  // Writes the moves straight into the records and lets replayMove play them one by one, which
  // leaves the user at the end of the game. A move that cannot be replayed ends this helper with a
  // failure; the ASSERT does not end the test that called it.
  static void playGame(std::initializer_list<const char*> moves) {
    newGame(1);
    int n = 0;
    for (const char* m : moves) gameRecord[n++].move = mv(m);
    gameLength = n;
    for (int i = 0; i < n; ++i) ASSERT_EQ(replayMove(), 1) << i;
  }

  // Value-initialised, so fields not set here start at zero; the learning tests switch learnGame
  // on afterwards.
  static AnalysisRequest request(int first, int last, bool red, bool black) {
    AnalysisRequest r{};
    r.firstPly = first;
    r.lastPly = last;
    r.secondsPerMove = 0;
    r.analyseRed = red;
    r.analyseBlack = black;
    return r;
  }

  // Declared first, so it is built before the host and destroyed after it, once TearDown has run.
  const test::GameGuard guard_;  // fresh 1 MB tables
  AnalysisHost host_;
  Settings settings_;
  // Passed by address to analyzeGameReport, so a host callback can raise it while the analysis is
  // running.
  std::uint32_t stop_ = 0;
};

// Tells whether the record of ply k holds an evaluation, by comparing it with a zeroed one. This
// means something only if the test zeroed the records before the analysis.
bool evalFilled(int k) {
  static const ScoreRecord empty{};
  return std::memcmp(&gameRecord[k].eval, &empty, sizeof empty) != 0;
}

TEST_P(GameAnalysisRun, EvaluatesExactlyThePliesOfTheClampedRange) {
  struct Case {
    int first, last;
    std::vector<int> evaluated;
  };
  // The game has five plies, 0 to 4. Asking for 3..40 must evaluate plies 3 and 4, while 4..1 and
  // 5..8 must evaluate none.
  const Case cases[] = {
      {0, 4, {0, 1, 2, 3, 4}}, {-5, 1, {0, 1}}, {3, 40, {3, 4}},
      {2, 2, {2}},             {4, 1, {}},      {5, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    playGame(kBlunderGame);
    for (int k = 0; k < gameLength; ++k) gameRecord[k].eval = ScoreRecord{};
    const GameSnapshot before = GameSnapshot::take();
    // No colour analysed: the walk and the evaluations, without a search.
    analyzeGameReport(request(c.first, c.last, false, false), &stop_);
    std::vector<int> evaluated;
    for (int k = 0; k < gameLength; ++k)
      if (evalFilled(k)) evaluated.push_back(k);
    EXPECT_EQ(evaluated, c.evaluated);
    EXPECT_EQ(host_.searches, 0);
    EXPECT_TRUE(GameSnapshot::take() == before);
    EXPECT_EQ(Settings::now(), settings_);
  }
}

TEST_P(GameAnalysisRun, EmptyGameIsLeftAlone) {
  newGame(1);
  analyzeGameReport(request(0, 10, true, true), &stop_);
  EXPECT_EQ(gameLength, 0);
  EXPECT_EQ(host_.searches, 0);
  EXPECT_EQ(Settings::now(), settings_);
}

TEST_P(GameAnalysisRun, MarksTheBlunderAndRestoresTheGame) {
  playGame(kBlunderGame);
  // The user stands in the middle of the game.
  takeBackMove();
  takeBackMove();
  setMoveComment(1, "the user's note on the first move");
  // Two of five moves are taken back, so the game stands at ply 3 with gameLength 5. The analysis
  // walks other plies and has to come back to exactly this point, with the later moves still
  // stored.
  const GameSnapshot before = GameSnapshot::take();

  analyzeGameReport(request(0, 4, true, true), &stop_);

  EXPECT_TRUE(GameSnapshot::take() == before);
  EXPECT_EQ(Settings::now(), settings_);
  EXPECT_EQ(searchControl.programState, StateIdle);
  EXPECT_GT(host_.searches, 0);

  // Both colours analysed: the played move's score is the negated engine
  // score of the position after it, which the records keep.
  const std::int32_t e = gameRecord[2].score;
  const std::int32_t p = -gameRecord[3].score;
  // The checks below expect the wording for a bad move, which holds only if the search sees a
  // large enough loss, so the test stops here otherwise.
  ASSERT_GT(e - p, kMistakeLoss) << "the engine sees the cannon lost";
  // By the limits in the table above, a loss of 450 would be a blunder and one of 300 a mistake.
  // The exact scores are left to the search.
  EXPECT_EQ(moveComments[3].mark, e - p > kBlunderLoss ? MarkBlunder : MarkMistake);
  const std::string text = commentText(3);
  // Only the start of the line is compared, because a line of moves may follow the score.
  const std::string first = "2 -  C5+4\t\t( Bad move ! score = " + scoreText(p);
  EXPECT_EQ(text.substr(0, first.size()), first) << text;
  const std::size_t secondLine = text.find("\r\n2 - ");
  ASSERT_NE(secondLine, std::string::npos) << text;
  // The search starts at the second line, so the engine's score has to stand there and not in the
  // line of the played move. Which move the engine prefers is left open.
  EXPECT_NE(text.find("( Better move ! score = " + scoreText(e), secondLine), std::string::npos) << text;

  // Every comment the analysis wrote names its move and both verdicts.
  for (int k = 0; k < gameLength; ++k) {
    // Entry 1 got the user's note before the run, and that note has no move number, so ply 0 is
    // left out.
    if (!moveComments[k + 1].text || k == 0) continue;
    const std::string t = commentText(k + 1);
    EXPECT_EQ(t.rfind(std::to_string(k / 2 + 1) + " - ", 0), 0u) << t;
    EXPECT_NE(t.find("\r\n"), std::string::npos) << t;
  }
}

// With black not analysed, no search of black's own turn can supply the score of red's move. The
// position after the move is searched for it and the result is stored with the move itself,
// already from red's side, so it is read here without a change of sign.
TEST_P(GameAnalysisRun, OneColourSearchesAfterThePlayedMove) {
  playGame(kBlunderGame);
  setMoveComment(2, "black's move, not analysed");
  const GameSnapshot before = GameSnapshot::take();

  analyzeGameReport(request(0, 4, true, false), &stop_);

  EXPECT_TRUE(GameSnapshot::take() == before);
  EXPECT_EQ(commentText(2), "black's move, not analysed");
  EXPECT_EQ(commentText(4), "");
  // The played move's own score is kept in its record.
  const std::int32_t p = gameRecord[2].score;
  const std::string first = "2 -  C5+4\t\t( Bad move ! score = " + scoreText(p);
  EXPECT_EQ(commentText(3).substr(0, first.size()), first) << commentText(3);
  EXPECT_NE(moveComments[3].mark, MarkNone);
}

// The range holds just ply 3, a black move, while only red is analysed. Text, mark and score must
// all survive, so skipping a colour must not clear its entries either.
TEST_P(GameAnalysisRun, MoveOfTheColourNotAnalysedChangesNothing) {
  playGame(kBlunderGame);
  setMoveComment(4, "kept");
  moveComments[4].mark = MarkGood;
  const std::int32_t score = gameRecord[3].score;
  analyzeGameReport(request(3, 3, true, false), &stop_);
  EXPECT_EQ(host_.searches, 0);
  EXPECT_EQ(commentText(4), "kept");
  EXPECT_EQ(moveComments[4].mark, MarkGood);
  EXPECT_EQ(gameRecord[3].score, score);
}

TEST_P(GameAnalysisRun, LastPlyIsJudgedFromASearchNotFromAStaleScore) {
  playGame(kBlunderGame);
  // A score the record carried from elsewhere; were it read as the engine's
  // view after the blunder, the blunder would look like a fine move.
  gameRecord[3].score = -100000;
  // Ply 3 lies outside the range, so this run has no search of its own for it. Taken as fresh, its
  // score would make the played move worth 100000, the loss negative, and the comment and mark
  // would be removed.
  analyzeGameReport(request(2, 2, true, true), &stop_);
  EXPECT_NE(moveComments[3].mark, MarkNone) << commentText(3);
  EXPECT_EQ(commentText(3).rfind("2 -  C5+4\t\t( Bad move ! ", 0), 0u) << commentText(3);
}

TEST_P(GameAnalysisRun, NewGameAskedMidAnalysisEndsItAndStartsTheGame) {
  playGame(kBlunderGame);
  // Acts in the second search, when the analysis is already under way. stopReason says what is
  // wanted and abortFlag makes the search end.
  host_.onPump = [](int n) {
    if (n == 2) {
      searchControl.stopReason = StopNewGame;
      searchControl.abortFlag = 1;
    }
  };
  analyzeGameReport(request(0, 4, true, true), &stop_);

  EXPECT_EQ(host_.searches, 2) << "no search after the request";
  EXPECT_EQ(searchControl.programState, StateIdle);
  EXPECT_EQ(Settings::now(), settings_);
  EXPECT_EQ(gameLength, 0);
  EXPECT_EQ(gamePly, 0);
  // The game that was started must equal one made directly by newGame(1), and the comment check
  // after it shows that nothing written before the stop remains.
  const GameSnapshot after = GameSnapshot::take();
  newGame(1);
  EXPECT_TRUE(GameSnapshot::take() == after);
  for (const MoveComment& c : moveComments) EXPECT_EQ(c.text, nullptr);
}

TEST_P(GameAnalysisRun, StopFlagInTheLearningPassSkipsTheMainPass) {
  playGame(kBlunderGame);
  for (int k = 0; k < gameLength; ++k) gameRecord[k].eval = ScoreRecord{};
  const GameSnapshot before = GameSnapshot::take();
  // Raises only the analysis's own flag and leaves abortFlag alone. The one search that is counted
  // is the one during which the flag went up.
  host_.onPump = [this](int) { stop_ = 1; };
  AnalysisRequest r = request(0, 4, true, true);
  r.learnGame = 1;
  analyzeGameReport(r, &stop_);

  EXPECT_EQ(host_.searches, 1);
  EXPECT_TRUE(GameSnapshot::take() == before);
  EXPECT_EQ(Settings::now(), settings_);
  // The main pass fills in the evaluations, so records that are still zero show that it did not
  // run.
  for (int k = 0; k < gameLength; ++k) EXPECT_FALSE(evalFilled(k)) << k;
  for (const MoveComment& c : moveComments) EXPECT_EQ(c.text, nullptr);
}

// No colour is analysed, so the three searches counted below belong to the learning pass. It
// stores the score from the side of the player who moved: losing the cannon at ply 2 gives red's
// record a score below -kMistakeLoss.
TEST_P(GameAnalysisRun, LearningPassScoresThePlayedMoves) {
  playGame(kBlunderGame);
  const GameSnapshot before = GameSnapshot::take();
  AnalysisRequest r = request(1, 3, false, false);
  r.learnGame = 1;
  analyzeGameReport(r, &stop_);
  EXPECT_TRUE(GameSnapshot::take() == before);
  EXPECT_EQ(Settings::now(), settings_);
  // Plies 1..3 were searched after they were played; ply 2 loses the cannon.
  EXPECT_EQ(host_.searches, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(gameRecord[k].byEngine, 1) << k;
  EXPECT_EQ(gameRecord[0].byEngine, 0);
  EXPECT_EQ(gameRecord[4].byEngine, 0);
  EXPECT_LT(gameRecord[2].score, -kMistakeLoss);
}

// Bool() supplies false and true; the names replace the plain indexes in the test output.
INSTANTIATE_TEST_SUITE_P(FlowInstalledOrNot, GameAnalysisRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& instance) {
                           return instance.param ? "WithGameFlow" : "WithoutGameFlow";
                         });

}  // namespace
}  // namespace cc
