// The board appearance commands: the cycles of the toolbar buttons, the
// check marks of the menus, and what each command changes on the board.
#include "player/commands/appearance_commands.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "cc_engine/position/game_record.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/imaging/pictures.h"
#include "player/text/command_ids.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

// The buttons cycle through piece sets 1 to 8 and board types 0 to 21. Sets 9 and 10 can be chosen
// by their own commands but lie outside the cycle, so the next set after either is 1. The largest
// unsigned value must also lead to the first entry: adding one to it would wrap to 0, which is no
// piece set.
TEST(AppearanceCycles, WrapAtTheEndAndFromAnyValueOutsideTheCycle) {
  struct Case {
    std::uint32_t (*next)(std::uint32_t);
    std::uint32_t from, to;
  };
  const Case cases[] = {
      {&nextPieceSet, 1, 2},    {&nextPieceSet, 7, 8},    {&nextPieceSet, 8, 1},
      {&nextPieceSet, 9, 1},    {&nextPieceSet, 10, 1},   {&nextPieceSet, 0, 1},
      {&nextPieceSet, 0xFFFFFFFFu, 1},
      {&nextBoardType, 0, 1},   {&nextBoardType, 5, 6},   {&nextBoardType, 20, 21},
      {&nextBoardType, 21, 0},  {&nextBoardType, 22, 0},  {&nextBoardType, 0xFFFFFFFFu, 0},
      {&toggledAlphaFactor, 255, 128}, {&toggledAlphaFactor, 128, 255},
      {&toggledAlphaFactor, 200, 255}, {&toggledAlphaFactor, 0, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(c.next(c.from), c.to) << c.from;
  // Board sizes are signed, so they need their own table; zero and negative values also lead to
  // size 1.
  const std::pair<std::int32_t, std::int32_t> sizes[] = {{1, 2}, {4, 5}, {5, 1}, {6, 1}, {0, 1}, {-3, 1}};
  for (const auto& [from, to] : sizes) EXPECT_EQ(nextBoardSize(from), to) << from;
  EXPECT_TRUE(transparencyChecked(128));
  EXPECT_FALSE(transparencyChecked(255));
  EXPECT_FALSE(transparencyChecked(200));  // a stored odd value shows unchecked
}

class AppearanceCommands : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this test the
    // code below would go on to use a frame that may not exist.
    if (HasFatalFailure()) return;
    buildFrame();
    cc::test::setStartPosition();
    frame->boardCanvas()->showGame();
  }

  // Draws the shown part of the board into a bitmap in memory, so that tests can compare what a
  // player would see without reading the screen.
  wxImage board() const {
    const BoardCanvas& canvas = *frame->boardCanvas();
    const PixelSize shown = shownAreaOf(canvas.geometry());
    wxBitmap target(shown.width, shown.height, 24);
    {
      // The inner block ends the life of the DC, which releases the bitmap; it must not be
      // selected into a DC while it is converted.
      wxMemoryDC dc(target);
      canvas.render(dc);
    }
    return target.ConvertToImage();
  }

  // The size test has to come first: it stops std::equal from reading past the end of the smaller
  // image. wxImage stores three bytes per pixel, hence the factor 3.
  static bool samePixels(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
  }
};

// Every command of a family ticks itself only while its value is current.
TEST_F(AppearanceCommands, EachChoiceTicksOnlyItself) {
  struct Family {
    // Points at the live setting, except for the board size. Writing through it changes the
    // current value without sending a command, so only the menu's answers are tested here, not the
    // redrawing.
    std::uint32_t* value;
    std::vector<std::pair<int, std::uint32_t>> commands;
  };
  FrameSettings& s = frame->settings();
  // The board size setting is signed while the table holds pointers to unsigned values, so this
  // family writes here and the loop copies the value over.
  std::uint32_t boardSize = 0;
  const Family families[] = {
      {&s.pieceSet,
       {{kCommandPieceSet1, 1},
        {kCommandPieceSet2, 2},
        {kCommandPieceSet3, 3},
        {kCommandPieceSet4, 4},
        {kCommandPieceSet5, 5},
        {kCommandPieceSet6, 6},
        {kCommandPieceSet7, 7},
        {kCommandPieceSetWestern, 8},
        {kCommandPieceSet9, 9},
        {kCommandPieceSet10, 10}}},
      {&s.boardType, {{kCommandBoardStyleGreen, 0},         {kCommandBoardStyleKaki, 1},
                      {kCommandBoardStyleBlue, 2},          {kCommandBoardStyleGrey, 3},
                      {kCommandBoardStylePink, 4},          {kCommandBoardStyleBeige, 5},
                      {kCommandBoardStyleWood1, 6},         {kCommandBoardStyleWoodBrown, 7},
                      {kCommandBoardStyleGreyWall, 8},      {kCommandBoardStyleRosePaper, 9},
                      {kCommandBoardStyleSoftGreen, 10},    {kCommandBoardStyleMarbleYellow, 11},
                      {kCommandBoardStyleWoodGrey, 12},     {kCommandBoardStyleMarbleGrey, 13},
                      {kCommandBoardStyleWoodOrange, 14},   {kCommandBoardStyleWoodBrownLight, 15},
                      {kCommandBoardStyleLeatherGreen, 16}, {kCommandBoardStyleMiscBeige, 17},
                      {kCommandBoardStyleStoneGreen, 18},   {kCommandBoardStyleWoodBeige, 19},
                      {kCommandBoardStyleWoodMixed, 20},    {kCommandBoardStyleStoneRed, 21}}},
      {&boardSize,
       {{kCommandBoardSize1, 1},
        {kCommandBoardSize2, 2},
        {kCommandBoardSize3, 3},
        {kCommandBoardSize4, 4},
        {kCommandBoardSize5, 5}}},
      {&s.animationSpeed,
       {{kCommandAnimationNone, 0}, {kCommandSlowAnimation, 1}, {kCommandFastAnimation, 2}}},
  };
  for (const Family& family : families) {
    // Each value is made current in turn and all commands of the family are asked about it, so ten
    // piece sets give a hundred checks with ten ticks.
    for (const auto& [command, value] : family.commands) {
      *family.value = value;
      s.boardSize = static_cast<std::int32_t>(boardSize);
      for (const auto& [other, otherValue] : family.commands) {
        EXPECT_EQ(menuCommandChecked(*frame, other), other == command) << command << " / " << other;
        // Board sizes are offered as far as they fit the display.
        const bool offered = family.value != &boardSize || boardSizeOffered(*frame, static_cast<int>(
                                                                   std::find_if(family.commands.begin(), family.commands.end(),
                                                                                [&](const auto& c) { return c.first == other; })
                                                                       ->second));
        EXPECT_EQ(menuCommandEnabled(*frame, other), offered);
      }
    }
  }
}

// A few commands of each family, through the menu: the board changes.
TEST_F(AppearanceCommands, EachFamilyRedrawsTheBoard) {
  // The order matters: a command that chose the value already current would leave the picture
  // unchanged and fail the comparison. Size 2 therefore comes before size 1.
  const int commands[] = {kCommandPieceSet1,       kCommandPieceSetWestern,    kCommandBoardStyleGreen,
                          kCommandBoardStyleBeige, kCommandBoardStyleStoneRed, kCommandBoardStyleWoodBrown,
                          kCommandBoardSize2,      kCommandBoardSize1};
  for (const int command : commands) {
    const wxImage before = board();
    send(command);
    EXPECT_FALSE(samePixels(before, board())) << command;
    EXPECT_TRUE(menuCommandChecked(*frame, command)) << command;
  }
  // What remains is the last choice of each family: the Western set is 8, brown wood is 7, and the
  // size is back to 1.
  EXPECT_EQ(frame->settings().pieceSet, 8u);
  EXPECT_EQ(frame->settings().boardType, 7u);
  EXPECT_EQ(frame->settings().boardSize, 1);
  // The choice must reach the canvas's style as well as the frame's settings.
  EXPECT_EQ(frame->boardCanvas()->style().boardType, 7);
  EXPECT_EQ(frame->boardCanvas()->style().pieceSet, 8);
}

// The tick follows the stored number and not the pictures drawn, so sets 4, 9 and 10 look the same
// yet tick different commands.
TEST_F(AppearanceCommands, SetsNineAndTenDrawTheFourthSetsPicturesAndShowTheirTick) {
  send(kCommandPieceSet4);
  const wxImage fourth = board();
  for (const int command : {kCommandPieceSet9, kCommandPieceSet10}) {
    send(command);
    EXPECT_TRUE(samePixels(fourth, board())) << command;
    EXPECT_TRUE(menuCommandChecked(*frame, command));
    EXPECT_FALSE(menuCommandChecked(*frame, kCommandPieceSet4));
  }
  send(kCommandPiecesStyle);  // from 10 back to the first set
  EXPECT_EQ(frame->settings().pieceSet, 1u);
}

TEST_F(AppearanceCommands, PiecesAreDrawnAtTheSizeOfTheirSetAndBoard) {
  // The expected piece width is a percentage of one frame of the set's picture sheet. It depends
  // on both set and size: at size 4, set 4 is drawn at 68 percent but set 6 at 65.
  struct Case {
    int command, set, percent;
  };
  // One command at a time, each changing the set or the size.
  const Case cases[] = {
      {kCommandBoardSize4, 4, 68}, {kCommandPieceSet6, 6, 65}, {kCommandPieceSetWestern, 8, 65},
      {kCommandBoardSize5, 8, 95}, {kCommandPieceSet1, 1, 100},
  };
  // The cases build on each other, since a command changes only the set or the size: the Western
  // set chosen in the third case is still current when size 5 is set, and size 5 stays for set 1.
  for (const Case& c : cases) {
    if ((c.command == kCommandBoardSize4 || c.command == kCommandBoardSize5) &&
        !menuCommandEnabled(*frame, c.command)) {
      // A size the test display cannot hold is not offered: the board gets it directly.
      frame->settings().boardSize = c.command == kCommandBoardSize4 ? 4 : 5;
      // Writing the setting does not go through the command, so the new layout has to be asked for
      // here.
      relayoutBoard(*frame);
    } else {
      send(c.command);
    }
    const CgdipSprite sheet(pieceSheetResourceOf(c.set), 7, 2);
    // One pixel either way is allowed for rounding in the scaling.
    EXPECT_NEAR(frame->boardCanvas()->painter().pieceWidth(), sheet.frameWidth() * c.percent / 100, 1)
        << "set " << c.set << " at " << c.percent;
  }
}

TEST_F(AppearanceCommands, CyclingButtonsWalkTheirValues) {
  // Starting one step before the end, two presses cover both an ordinary step, 7 to 8, and the
  // wrap, 8 to 1.
  frame->settings().pieceSet = 7;
  send(kCommandPiecesStyle);
  EXPECT_EQ(frame->settings().pieceSet, 8u);
  send(kCommandPiecesStyle);
  EXPECT_EQ(frame->settings().pieceSet, 1u);
  EXPECT_EQ(frame->boardCanvas()->style().pieceSet, 1);

  frame->settings().boardType = 21;
  const wxImage before = board();
  send(kCommandBoardStyle);
  EXPECT_EQ(frame->settings().boardType, 0u);
  EXPECT_FALSE(samePixels(before, board()));

  // Size 5 is the last, so the presses give 1 and then 2; the second is read from the canvas to
  // show that the size arrived there.
  frame->settings().boardSize = 5;
  send(kCommandNextBoardSize);
  EXPECT_EQ(frame->settings().boardSize, 1);
  send(kCommandNextBoardSize);
  EXPECT_EQ(frame->boardCanvas()->style().boardSize, 2);
  // The cycling buttons have no tick.
  EXPECT_FALSE(menuCommandChecked(*frame, kCommandNextBoardSize));
}

TEST_F(AppearanceCommands, SymmetriesTurnTheBoardAndComeBack) {
  // Kept for both symmetries: if the first did not undo itself fully, the second round would fail
  // too.
  const wxImage start = board();
  for (const int command : {kCommandVerticalSymmetry, kCommandHorizontalSymmetry}) {
    EXPECT_FALSE(menuCommandChecked(*frame, command));
    send(command);
    EXPECT_TRUE(menuCommandChecked(*frame, command));
    EXPECT_FALSE(samePixels(start, board())) << command;
    send(command);
    EXPECT_FALSE(menuCommandChecked(*frame, command));
    EXPECT_TRUE(samePixels(start, board())) << command;
  }
  // The vertical symmetry is the one stored as rotation, in the settings and in the canvas's
  // geometry.
  send(kCommandVerticalSymmetry);
  EXPECT_EQ(frame->settings().rotation, 1u);
  EXPECT_TRUE(frame->boardCanvas()->geometry().rotation);
}

TEST_F(AppearanceCommands, TransparencyShowsOnThePieceInTheHand) {
  // Only 255 toggles to 128. Any other value, such as 200, goes to 255 first, so it takes two
  // presses to reach transparency from here.
  frame->settings().alphaFactor = 200;  // as a settings file may hold
  EXPECT_FALSE(menuCommandChecked(*frame, kCommandAnimationUseTransparency));
  send(kCommandAnimationUseTransparency);
  EXPECT_EQ(frame->settings().alphaFactor, 255u);
  BoardCanvas& canvas = *frame->boardCanvas();
  // The factor shows on a held piece, so one is put in the hand before the opaque picture is
  // taken; the same piece stays there for the second picture.
  canvas.setHeldPiece(HeldPiece{cc::piece::RedChariot1, BoardSquare{0, 0}, std::nullopt});
  const wxImage opaque = board();
  send(kCommandAnimationUseTransparency);
  EXPECT_EQ(frame->settings().alphaFactor, 128u);
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandAnimationUseTransparency));
  EXPECT_FALSE(samePixels(opaque, board()));
  canvas.setHeldPiece(std::nullopt);
}

TEST_F(AppearanceCommands, AnimationSpeedsAreExclusive) {
  // The position in this array is the stored speed: 0 for none, 1 for slow, 2 for fast. The loops
  // below use the index as both command and expected value.
  const int commands[] = {kCommandAnimationNone, kCommandSlowAnimation, kCommandFastAnimation};
  for (std::uint32_t speed = 0; speed < 3; ++speed) {
    send(commands[speed]);
    EXPECT_EQ(frame->settings().animationSpeed, speed);
    EXPECT_EQ(frame->boardCanvas()->style().animationSpeed, static_cast<int>(speed));
    for (std::uint32_t other = 0; other < 3; ++other)
      EXPECT_EQ(menuCommandChecked(*frame, commands[other]), other == speed);
  }
}

}  // namespace
}  // namespace zm
