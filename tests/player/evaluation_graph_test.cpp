#include <gtest/gtest.h>

#include <vector>

#include <wx/image.h>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/search/engine_state.h"
#include "player/imaging/pictures.h"
#include "player/windows/board_background.h"
#include "player/windows/evaluation_graph_layout.h"
#include "player/windows/evaluation_graph_picture.h"
#include "tests/player/gui_app.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;

std::vector<cc::PlyRecord> pliesWithScores(std::initializer_list<std::int32_t> scores) {
  std::vector<cc::PlyRecord> plies;
  for (const std::int32_t s : scores) {
    cc::PlyRecord p{};
    p.score = s;
    plies.push_back(p);
  }
  return plies;
}

TEST(EvaluationGraph, AnEmptyGameShowsTheSmallestScaleAndNoScores) {
  const GraphScale scale = graphScale({});
  EXPECT_EQ(scale.max, 500);
  EXPECT_EQ(scale.min, -500);
  EXPECT_EQ(scale.span, 11);
  const GraphPanelTexts t = graphPanelTexts({}, 0, 0, scale);
  EXPECT_EQ(t.max, "Max  =  5.00");
  EXPECT_EQ(t.min, "Min  = -5.00");
  EXPECT_EQ(t.red, "Red  = 0.00");
  EXPECT_EQ(t.blue, "Blue = 0.00");
  EXPECT_EQ(t.move, "Move = 0/0");
  EXPECT_FALSE(graphCursorX(GraphArea{300, 200}, 0, 0));
}

TEST(EvaluationGraph, MateScoresAreShownAtFiftyPawns) {
  const auto plies = pliesWithScores({3200000, -3199990, 120});
  const GraphScale scale = graphScale(plies);
  EXPECT_EQ(scale.max, 5000);
  EXPECT_EQ(scale.min, -5000);
  EXPECT_EQ(scale.span, 101);
  const GraphPanelTexts t = graphPanelTexts(plies, 1, 0, scale);
  EXPECT_EQ(t.max, "Max  = 50.00");
  EXPECT_EQ(t.min, "Min  = -50.00");
  EXPECT_EQ(t.red, "Red = 50.00");  // red's last move, then black's next
  EXPECT_EQ(t.blue, "Blue = -50.00");
  const GraphArea area{400, 240};
  EXPECT_EQ(graphScoreY(area, scale, 3200000), graphScoreY(area, scale, 5000));
  EXPECT_EQ(graphScoreY(area, scale, -3200000), graphScoreY(area, scale, -5000));
  // The ends of the scale lie on the plot's top and bottom margins.
  EXPECT_NEAR(graphScoreY(area, scale, 5000), 20, 2);
  EXPECT_NEAR(graphScoreY(area, scale, -5000), 220, 2);
}

TEST(EvaluationGraph, SmallScoresKeepTheScaleAtFivePawnsEachWay) {
  const auto plies = pliesWithScores({30, -80, 0, 450});
  const GraphScale scale = graphScale(plies);
  EXPECT_EQ(scale.max, 500);
  EXPECT_EQ(scale.min, -500);
  const GraphScale wide = graphScale(pliesWithScores({1234, -777}));
  EXPECT_EQ(wide.top, 12);
  EXPECT_EQ(wide.bottom, -7);
  EXPECT_EQ(wide.span, 20);
  const GraphArea area{400, 240};
  EXPECT_NEAR(graphZeroY(area, scale), graphScoreY(area, scale, 0), 1);
  EXPECT_LT(graphScoreY(area, scale, 100), graphScoreY(area, scale, 0));
}

TEST(EvaluationGraph, PanelScoresAroundTheShownPositionAndMoveNumbers) {
  const auto plies = pliesWithScores({10, 20, 30, 40, 50});
  const GraphScale scale = graphScale(plies);
  struct Case {
    int shownPly;
    std::uint32_t startSide;
    const char* red;
    const char* blue;
    const char* move;
  } cases[] = {
      {1, 0, "Red =  0.10", "Blue =  0.20", "Move = 1/3"},  // red moved, black's ply 1 is next
      {2, 0, "Red =  0.30", "Blue =  0.20", "Move = 1/3"},
      {5, 0, "Red =  0.50", "Blue =  0.40", "Move = 3/3"},  // at the end ply 3 stands in
      // Black began: ply 0 is black's, and moves count in pairs of plies
      // from it all the same.
      {2, 1, "Red =  0.20", "Blue =  0.30", "Move = 1/3"},
      {3, 1, "Red =  0.40", "Blue =  0.30", "Move = 2/3"},
      {0, 1, "Red  = 0.00", "Blue = 0.00", "Move = 0/3"},
  };
  for (const Case& c : cases) {
    const GraphPanelTexts t = graphPanelTexts(plies, c.shownPly, c.startSide, scale);
    EXPECT_EQ(t.red, c.red) << c.shownPly << "/" << c.startSide;
    EXPECT_EQ(t.blue, c.blue) << c.shownPly << "/" << c.startSide;
    EXPECT_EQ(t.move, c.move) << c.shownPly << "/" << c.startSide;
  }
  // A one-move game at its end has no next move: 0.00, not a read past it.
  const auto one = pliesWithScores({70});
  const GraphPanelTexts t = graphPanelTexts(one, 1, 0, graphScale(one));
  EXPECT_EQ(t.red, "Red =  0.70");
  EXPECT_EQ(t.blue, "Blue =  0.00");
}

TEST(EvaluationGraph, AClickGoesToThePlyUnderTheMouseWithinTheGame) {
  const GraphArea area{300, 150};
  struct Case {
    int x, length, ply;
  } cases[] = {{0, 40, 0},   {99, 40, 0},    {100, 40, 0},  {150, 40, 10}, {300, 40, 40},
               {500, 40, 40}, {-30, 40, 0}, {250, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(graphPlyAtX(area, c.x, c.length), c.ply) << c.x;
  // A window no wider than its panel has nothing to divide by.
  for (const int width : {100, 60, 0}) EXPECT_EQ(graphPlyAtX(GraphArea{width, 150}, 120, 40), 0) << width;
  EXPECT_EQ(*graphCursorX(area, 40, 40), 300);
  EXPECT_EQ(*graphCursorX(area, 20, 40), 200);
  EXPECT_FALSE(graphCursorX(area, 41, 40));
}

class GraphJumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cc::gameStartSide = 0;
    cc::test::setStartPosition();
    cc::refreshGameBoard();
    for (const char* m : {"h2e2", "h9g7", "h0g2", "i9h9"}) ASSERT_TRUE(cc::playReadMove(mv(m))) << m;
  }
  void TearDown() override {
    cc::searchControl.programState = cc::StateIdle;
    cc::searchControl.stopReason = cc::StopNone;
    cc::searchControl.abortFlag = 0;
    cc::gamePly = cc::gameLength = 0;
  }
  const GraphArea area{500, 150};  // 100 pixels a ply
};

// A ponder search records its predicted move on top of the game; the graph
// still shows the game the user sees, at its end.
TEST_F(GraphJumpTest, WhilePonderingTheGraphShowsTheGameAsTheUserSeesIt) {
  cc::gameRecord[3].score = 120;
  ASSERT_NE(cc::recordGameMove(mv("b0c2")), 0);  // ply 5 of a 4-ply game
  cc::searchControl.programState = cc::StatePonder;
  const GraphGame game = currentGraphGame();
  EXPECT_EQ(game.shownPly, 4);
  const GraphPanelTexts texts = graphPanelTexts(game.plies, game.shownPly, game.startSide, graphScale(game.plies));
  EXPECT_EQ(texts.move, "Move = 2/2");
  EXPECT_EQ(texts.blue, "Blue =  1.20");
  cc::searchControl.programState = cc::StateIdle;
  cc::takeBackMove();
}

TEST_F(GraphJumpTest, JumpsReplayTheGameToThePly) {
  bool stop = false;
  EXPECT_EQ(jumpGameToGraphX(area, 300, false, stop), GraphJump::Moved);
  EXPECT_EQ(cc::gamePly, 2);
  EXPECT_EQ(cc::gameLength, 4);
  EXPECT_NE(cc::gameBoard[cc::test::sq("g7")], 0);
  EXPECT_EQ(cc::gameBoard[cc::test::sq("g2")], 0);
  EXPECT_EQ(jumpGameToGraphX(area, 20, false, stop), GraphJump::Moved);
  EXPECT_EQ(cc::gamePly, 0);
  EXPECT_EQ(jumpGameToGraphX(area, 900, false, stop), GraphJump::Moved);
  EXPECT_EQ(cc::gamePly, 4);
  EXPECT_EQ(jumpGameToGraphX(area, 200, true, stop), GraphJump::Nothing);  // setup mode
  EXPECT_EQ(cc::gamePly, 4);
  EXPECT_FALSE(stop);
}

TEST_F(GraphJumpTest, ASearchIsAskedOnceToStopAndTheGameStays) {
  cc::searchControl.programState = cc::StatePonder;
  bool stop = false;
  EXPECT_EQ(jumpGameToGraphX(area, 200, false, stop), GraphJump::StopRequested);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
  EXPECT_EQ(cc::gamePly, 4);
  cc::searchControl.abortFlag = 0;
  // The rest of the drag asks nothing more.
  EXPECT_EQ(jumpGameToGraphX(area, 300, false, stop), GraphJump::Nothing);
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);
  // A command's stop request keeps its reason.
  cc::searchControl.stopReason = cc::StopExit;
  stop = false;
  EXPECT_EQ(jumpGameToGraphX(area, 300, false, stop), GraphJump::StopRequested);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopExit);
  // Once the search has ended, the next click works.
  cc::searchControl.programState = cc::StateIdle;
  stop = false;
  EXPECT_EQ(jumpGameToGraphX(area, 200, false, stop), GraphJump::Moved);
  EXPECT_EQ(cc::gamePly, 1);
}

TEST_F(GraphJumpTest, AGameAnalysisIgnoresClicks) {
  cc::searchControl.programState = cc::StateGameAnalysis;
  bool stop = false;
  EXPECT_EQ(jumpGameToGraphX(area, 200, false, stop), GraphJump::Nothing);
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);
  EXPECT_EQ(cc::gamePly, 4);
}

// Pixels of the drawn graph.
class GraphPicture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run"; }
  static wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
};

TEST_F(GraphPicture, MarkedBadMovesAreDotsInTheOtherSidesColour) {
  const auto plies = pliesWithScores({200, -100, 300, -200});
  const GraphArea area{500, 240};
  const GraphScale scale = graphScale(plies);
  // The last move of each curve, so that no later line crosses its dot.
  const wxPoint red(graphPlyX(area, 2, 4), graphScoreY(area, scale, 300));
  const wxPoint black(graphPlyX(area, 3, 4), graphScoreY(area, scale, -200));
  const auto draw = [&plies, &area](std::vector<std::uint8_t> marks) {
    GraphGame game;
    game.plies = plies;
    game.marks = std::move(marks);
    return drawEvaluationGraph(game, 0, area).ConvertToImage();
  };
  const wxImage unmarked = draw({0, 0, 0, 0});
  EXPECT_EQ(pixel(unmarked, red.x, red.y), kGraphRedColour);
  EXPECT_EQ(pixel(unmarked, black.x, black.y), kGraphBlueColour);
  const wxImage blunders = draw({0, 0, cc::MarkBlunder, cc::MarkBlunder});
  EXPECT_EQ(pixel(blunders, red.x, red.y), kGraphBlueColour);
  EXPECT_EQ(pixel(blunders, red.x + 3, red.y), kGraphBlueColour);  // radius 6
  EXPECT_EQ(pixel(blunders, black.x, black.y), kGraphRedColour);
  const wxImage mistakes = draw({0, 0, cc::MarkMistake, cc::MarkGood});
  EXPECT_EQ(pixel(mistakes, red.x, red.y), kGraphBlueColour);
  EXPECT_NE(pixel(mistakes, red.x + 3, red.y), kGraphBlueColour);  // radius 4: the rim
  EXPECT_EQ(pixel(mistakes, black.x, black.y), kGraphBlueColour);  // "!" draws nothing
}

TEST_F(GraphPicture, TheCursorStandsAtTheShownPly) {
  const auto plies = pliesWithScores({0, 0, 0, 0});
  GraphGame game;
  game.plies = plies;
  game.shownPly = 2;
  const GraphArea area{500, 240};
  const wxImage image = drawEvaluationGraph(game, 0, area).ConvertToImage();
  EXPECT_EQ(pixel(image, 300, 100), kGraphAxisColour);
  EXPECT_NE(pixel(image, 350, 100), kGraphAxisColour);
  // Tiny areas draw without fault.
  EXPECT_TRUE(drawEvaluationGraph(game, 21, GraphArea{1, 1}).IsOk());
  EXPECT_TRUE(drawEvaluationGraph(game, 3, GraphArea{90, 30}).IsOk());
}

// Behind the curves the board's own picture, tiled at its size from the
// top-left corner; a plain board type, or one without a picture, its colour.
TEST_F(GraphPicture, TheBoardsPictureIsTiledBehindTheGraph) {
  CGdiPlusBitmapResource texture;
  ASSERT_TRUE(texture.load(262));  // board type 15's picture
  const wxImage& tile = texture.image();
  ASSERT_EQ(tile.GetWidth(), 160);
  GraphGame game;
  const GraphArea area{600, 300};
  const wxImage textured = drawEvaluationGraph(game, 15, area).ConvertToImage();
  // Away from the zero line (y 150) and the bevel, in the third column of
  // tiles and the first and second rows.
  for (const wxPoint p : {wxPoint(450, 60), wxPoint(470, 200), wxPoint(330, 170)}) {
    const wxPoint inTile(p.x % tile.GetWidth(), p.y % tile.GetHeight());
    EXPECT_EQ(pixel(textured, p.x, p.y), pixel(tile, inTile.x, inTile.y)) << p.x << "," << p.y;
  }
  EXPECT_EQ(pixel(drawEvaluationGraph(game, 2, area).ConvertToImage(), 450, 60), boardTypeColour(2));
  EXPECT_EQ(pixel(drawEvaluationGraph(game, 22, area).ConvertToImage(), 450, 60), boardTypeColour(0));
}

}  // namespace
}  // namespace zm
