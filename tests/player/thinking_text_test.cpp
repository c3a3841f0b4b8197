#include "player/windows/thinking_text.h"

#include <gtest/gtest.h>

#include <string>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/search_line_text.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;

class ThinkingText : public ::testing::Test {
 protected:
  void SetUp() override {
    cc::test::setStartPosition();
    cc::refreshGameBoard();
    // No ponder move left over from another test's search.
    cc::searchControl.programState = cc::StateIdle;
    cc::keepLineStart();
  }
  void TearDown() override {
    cc::notationType = cc::NotationCoord0;
    cc::searchControl.programState = cc::StateIdle;
    cc::ponderMove = 0;
    cc::iterationCount = 0;
    cc::nodeCount = cc::nodeWrapCount = 0;
    cc::currentOpening = 0;
    cc::languageIndex = 1;
  }

  static void addRecord(std::int32_t kind, std::int32_t value, std::vector<cc::Move> pv = {}) {
    cc::IterationRecord& r = cc::iterationLog[cc::iterationCount++];
    r = {};
    r.kind = kind;
    r.value = value;
    r.nodes = 1234;
    r.seconds = 0.5f;
    r.pvLength = static_cast<std::int16_t>(pv.size());
    for (std::size_t i = 0; i < pv.size(); ++i) r.pv[i] = pv[i];
  }
  static std::string lineOf(const cc::IterationRecord& r) {
    return cc::formatSearchLine(r);
  }
};

TEST_F(ThinkingText, NodeAndSpeedFields) {
  // One wrap of 90 000 000 and 5 000 000 more.
  cc::nodeWrapCount = 1;
  cc::nodeCount = 5'000'000;
  EXPECT_EQ(searchNodeTotal(), 95'000'000u);
  EXPECT_EQ(nodesFieldText(searchNodeTotal()), "95000");
  EXPECT_EQ(nodesFieldText(999), "0");
  // Nodes per millisecond are thousands per second.
  EXPECT_EQ(speedFieldText(95'000'000, 40'000, cc::StateComputerMove), "2375");
  EXPECT_EQ(speedFieldText(2'000, 3, cc::StatePonder), "667");
  // Idle, or not a millisecond into the search: the field keeps its text.
  EXPECT_EQ(speedFieldText(95'000'000, 40'000, cc::StateIdle), std::nullopt);
  EXPECT_EQ(speedFieldText(500, 0, cc::StateComputerMove), std::nullopt);
}

TEST_F(ThinkingText, TimeFieldsShowTheBudgetUnderTheGameClocks) {
  const struct {
    std::uint32_t control;
    std::uint32_t elapsed, budget;
    const char* text;
  } cases[] = {
      {cc::TimePerMove, 1500, 30000, "    1.50"},
      {cc::FixedDepth, 123456, 1000000000, "  123.46"},
      {cc::GameTime, 1500, 30000, "    1.50 /    30.00"},
      {cc::MovesPerPeriod, 61250, 4000000000u, "   61.25 / 4000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(timeFieldText(c.elapsed, c.control, c.budget), c.text) << c.control;
  EXPECT_TRUE(timeOfOwnMove(cc::StateComputerMove));
  for (const cc::ProgramState state : {cc::StatePonder, cc::StateGameAnalysis, cc::StatePermanentAnalysis})
    EXPECT_FALSE(timeOfOwnMove(state)) << state;
}

TEST_F(ThinkingText, LogsByProgramState) {
  using cc::ThinkingLog;
  EXPECT_EQ(searchLogOf(cc::StateComputerMove), ThinkingLog::Upper);
  EXPECT_EQ(searchLogOf(cc::StateGameAnalysis), ThinkingLog::Upper);
  EXPECT_EQ(searchLogOf(cc::StatePermanentAnalysis), ThinkingLog::Upper);
  EXPECT_EQ(searchLogOf(cc::StatePonder), ThinkingLog::Lower);
  EXPECT_EQ(searchLogOf(cc::StateIdle), ThinkingLog::Lower);
}

// The current-move field names the root move on its own: a capture in
// coordinates with "-" like any other move, and a move along a rank with "."
// in every piece notation, AXF and Chinese with "=" too.
TEST_F(ThinkingText, CurrentMoveInEachNotationFromTheGamePosition) {
  cc::searchControl.programState = cc::StateComputerMove;
  cc::iterationDepth = 5;
  cc::currentRootIndex = 2;
  cc::rootMoveCount = 44;
  const struct {
    cc::NotationType type;
    const char* move;
    const char* text;
  } cases[] = {
      {cc::NotationCoord0, "h2h9", "(5)   h2-h9 (3/44)"},
      {cc::NotationCoord1, "h2h9", "(5)   h3-h10 (3/44)"},
      {cc::NotationCxq, "h2h9", "(5)   C2-J2 (3/44)"},
      {cc::NotationCoord0, "h2e2", "(5)   h2-e2 (3/44)"},
      {cc::NotationWxf, "h2h9", "(5)   C2+7 (3/44)"},
      {cc::NotationAxf, "h2h9", "(5)   C2+7 (3/44)"},
      {cc::NotationChinese, "h2h9", "(5)   \xC5\xDA" "2+7 (3/44)"},
      {cc::NotationWxf, "h2e2", "(5)   C2.5 (3/44)"},
      {cc::NotationAxf, "h2e2", "(5)   C2.5 (3/44)"},
      {cc::NotationChinese, "h2e2", "(5)   \xC5\xDA" "2.5 (3/44)"},
      {cc::NotationChineseEq, "h2e2", "(5)   \xC5\xDA" "2.5 (3/44)"},
  };
  // A search deep in its tree: the texts still name the game's pieces and the
  // working position stays as it was.
  ASSERT_EQ(cc::makeMove(mv("b2e2"), 0), 1);
  ASSERT_EQ(cc::makeMove(mv("h9g7"), 0), 1);
  const cc::test::PositionSnapshot before = cc::test::snapshotPosition();
  for (const auto& c : cases) {
    cc::notationType = c.type;
    cc::currentRootMove = mv(c.move);
    EXPECT_EQ(currentMoveFieldText(), c.text) << c.type << " " << c.move;
  }
  EXPECT_EQ(cc::test::snapshotPosition(), before);

  cc::searchControl.programState = cc::StateIdle;
  EXPECT_EQ(currentMoveFieldText(), "");
}

// While pondering, each log line with a variation shows the predicted move
// as the current-move field shows a move ("-" and "." whatever the
// notation's lines use); the variation keeps the notation's own signs.
TEST_F(ThinkingText, ThePonderMarkIsWrittenAsTheCurrentMoveField) {
  ASSERT_EQ(cc::makeMove(mv("h2e2"), 0), 1);
  ASSERT_EQ(cc::makeMove(mv("h9g7"), 0), 1);
  cc::refreshGameBoard();
  cc::searchControl.programState = cc::StatePonder;
  const struct {
    cc::NotationType type;
    const char* ponder;
    const char* mark;
    const char* line;
  } cases[] = {
      // The cannon takes the pawn, the horse the cannon.
      {cc::NotationCoord0, "e2e6", " ( e2-e6) ", "  g7xe6"},
      {cc::NotationAxf, "b2c2", " ( C8.7) ", " c2=3 "},
      {cc::NotationChineseEq, "b2c2", " ( \xC5\xDA" "8.7) ", " \xC5\xDA" "2=3 "},
      {cc::NotationWxf, "b2c2", " ( C8.7) ", " c2.3 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ponder);
    cc::notationType = c.type;
    cc::ponderMove = mv(c.ponder);
    cc::iterationCount = 0;
    cc::keepLineStart();
    addRecord(35, 4, {mv(c.type == cc::NotationCoord0 ? "g7e6" : "b7c7")});
    EXPECT_EQ(searchLogText(), std::string(kSearchLogHeader) + lineOf(cc::iterationLog[0]) + c.mark + c.line + "\r\n");
  }
}

TEST_F(ThinkingText, WhilePonderingTheRootMoveIsReadAfterThePonderMove) {
  cc::notationType = cc::NotationWxf;
  cc::searchControl.programState = cc::StatePonder;
  cc::ponderMove = mv("h2e2");
  cc::iterationDepth = 7;
  cc::currentRootIndex = 0;
  cc::rootMoveCount = 40;
  // The black cannon on h7 names its file 8 for black; after red's central
  // cannon, e2 holds that cannon for the next texts.
  cc::currentRootMove = mv("h9g7");
  EXPECT_EQ(currentMoveFieldText(), "(7)   h8+7 (1/40)");
}

TEST_F(ThinkingText, SearchLogHasTheHeaderAndOneLinePerRecord) {
  cc::notationType = cc::NotationWxf;
  cc::searchControl.programState = cc::StateComputerMove;
  cc::iterationCount = 0;
  cc::keepLineStart();  // as the search begins
  addRecord(35, 4, {mv("h2e2"), mv("h9g7")});
  addRecord(cc::kLogFailHigh, 120, {mv("b2e2")});
  addRecord(cc::kLogFailLow, -80, {mv("b2e2")});
  addRecord(cc::kLogIterationEnd, 4);
  const std::string log = searchLogText();
  const std::string expected = std::string("ply      nodes  score  pv\r\n") +
                               lineOf(cc::iterationLog[0]) + " C2.5  h8+7 \r\n" +
                               lineOf(cc::iterationLog[1]) + " C8.5 \r\n" +
                               // fail-low and end lines carry no variation
                               lineOf(cc::iterationLog[2]) + "\r\n" + lineOf(cc::iterationLog[3]) + "\r\n";
  EXPECT_EQ(log, expected);

  // While pondering, the lines with a variation show the predicted move, and
  // the variation goes on from the position after it.
  cc::searchControl.programState = cc::StatePonder;
  cc::ponderMove = mv("h2e2");
  cc::iterationCount = 0;
  cc::keepLineStart();
  addRecord(35, 4, {mv("h9g7")});
  addRecord(cc::kLogFailLow, -80, {mv("h9g7")});
  EXPECT_EQ(searchLogText(), std::string(kSearchLogHeader) + lineOf(cc::iterationLog[0]) +
                                 " ( C2.5)  h8+7 \r\n" + lineOf(cc::iterationLog[1]) + "\r\n");
}

// A ponder search's lines, written again after the game has moved on (the
// user took a move back: the ponder move is forgotten, the search stops and
// the board goes back a move), read as they did: the predicted move and the
// moves after it, each named on the position the search started from. Only
// another notation changes them, into the same moves.
TEST_F(ThinkingText, ALineReadsTheSameAfterTheGameHasMovedOn) {
  // Red's horse went out to g2 and black's cannon answered; the engine
  // ponders on the chariot's step to h0, where the horse stood.
  for (const char* m : {"h0g2", "h7e7"}) ASSERT_EQ(cc::makeMove(mv(m), 0), 1);
  cc::refreshGameBoard();
  cc::searchControl.programState = cc::StatePonder;
  cc::ponderMove = mv("i0h0");
  cc::iterationCount = 0;
  cc::keepLineStart();
  addRecord(35, 15, {mv("h9g7"), mv("h0h6")});
  addRecord(cc::kLogFailHigh, 120, {mv("b9c7")});
  const std::string line0 = lineOf(cc::iterationLog[0]) + " ( i0-h0)   h9-g7  h0-h6\r\n";
  const std::string shown = searchLogText();
  EXPECT_EQ(shown, std::string(kSearchLogHeader) + line0 + lineOf(cc::iterationLog[1]) + " ( i0-h0)   b9-c7\r\n");

  // Taken back while the search unwinds, and once it has.
  cc::ponderMove = 0;
  cc::unmakeMove();
  cc::unmakeMove();
  cc::refreshGameBoard();
  EXPECT_EQ(searchLogText(), shown);
  cc::searchControl.programState = cc::StateIdle;
  EXPECT_EQ(searchLogText(), shown);

  cc::notationType = cc::NotationWxf;
  EXPECT_EQ(searchLogText().rfind(std::string(kSearchLogHeader) + lineOf(cc::iterationLog[0]) + " ( R1.2)  h8+7  R2+6 \r\n", 0), 0u);
}

TEST_F(ThinkingText, SearchLogClampsCountsAndLineLengths) {
  cc::notationType = cc::NotationChinese;
  cc::searchControl.programState = cc::StateComputerMove;
  cc::iterationCount = 0;
  addRecord(35, 9);
  cc::iterationLog[0].pvLength = 30000;  // a damaged length reads the whole line only
  for (cc::Move& m : cc::iterationLog[0].pv) m = mv("h2e2");
  addRecord(36, 9);
  cc::iterationLog[1].pvLength = -5;
  const std::string log = searchLogText();
  EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
  EXPECT_NE(log.find(lineOf(cc::iterationLog[1]) + "\r\n"), std::string::npos);

  cc::iterationCount = cc::kMaxIterationRecords + 100;
  EXPECT_NO_FATAL_FAILURE(searchLogText());
  cc::iterationCount = -1;
  EXPECT_EQ(searchLogText(), kSearchLogHeader);
}

TEST_F(ThinkingText, OpeningFieldAndRecognitionOnTheGamePosition) {
  cc::languageIndex = 1;
  EXPECT_EQ(openingFieldText(0), " ");
  EXPECT_EQ(openingFieldText(1), " Central cannon");
  EXPECT_EQ(openingFieldText(21), " Side elephant");
  EXPECT_EQ(openingFieldText(22), " ");
  EXPECT_EQ(openingFieldText(0x10001), " Central cannon");  // as a 16-bit number
  cc::languageIndex = 0;
  EXPECT_EQ(openingFieldText(1), " Canon central");

  // The game stands after red's central cannon, black to move; a search has
  // made one more move on the working board, so red is to move there.
  ASSERT_EQ(cc::makeMove(mv("h2e2"), 0), 1);
  cc::refreshGameBoard();
  ASSERT_EQ(cc::makeMove(mv("h9g7"), 0), 1);
  ASSERT_EQ(cc::sideToMove, cc::Red);
  cc::currentOpening = 0;
  recogniseGameOpening();
  EXPECT_EQ(cc::currentOpening, 1u);
  EXPECT_EQ(cc::sideToMove, cc::Red);

  // A position of no opening keeps the last one recognised.
  cc::test::setStartPosition();
  cc::refreshGameBoard();
  recogniseGameOpening();
  EXPECT_EQ(cc::currentOpening, 1u);
}

}  // namespace
}  // namespace zm
