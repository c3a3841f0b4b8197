/*
 * Checks the board's layout arithmetic without opening a window: sizes, square and pixel mapping,
 * labels, marks, arrows, animation paths and picture numbers. Most tests start from a BoardStyle
 * built by styleOf, let boardGeometry turn it into a BoardGeometry, and hand that to the function
 * under test. Expected values are mostly written out as pixels for board size 1, where a cell is
 * 38 wide, so a changed constant or rounding shows up as a plain number. Square corners are in
 * canvas pixels, while windowPointToSquare takes window pixels, which lie the toolbar band lower.
 * The tests share no state and can run in any order.
 */
#include "player/board/board_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "resources/embedded_resources.h"

namespace zm {
namespace {

// Fields not named here keep BoardStyle's defaults, so the expected sizes below also depend on
// those defaults, such as setup mode being off.
BoardStyle styleOf(int boardSize, bool rotation = false, bool symmetry = false, int coordinate = 0) {
  BoardStyle style;
  style.boardSize = boardSize;
  style.rotation = rotation;
  style.symmetry = symmetry;
  style.boardCoordinate = coordinate;
  return style;
}

TEST(BoardGeometry, CellSizesByBoardSizeAndStoredValuesClamped) {
  const int expected[] = {38, 56, 83, 115, 170};
  for (int size = 1; size <= 5; ++size) EXPECT_EQ(cellSizeOf(size), expected[size - 1]) << size;
  // A stored size of 0, 9 or a huge number still picks a real cell size.
  EXPECT_EQ(cellSizeOf(0), 38);
  EXPECT_EQ(cellSizeOf(9), 170);
  EXPECT_EQ(clampBoardSize(-7), 1);
  // The low 32 bits of this value are all zero. Narrowing it to a 32-bit int before clamping would
  // give 0 and then size 1, so the clamp has to happen on the wide value.
  EXPECT_EQ(clampBoardSize(1LL << 40), 5);
  BoardStyle wild;
  wild.boardSize = 77;
  wild.boardType = -4;
  wild.pieceSet = 0;
  wild.animationSpeed = 9;
  wild.boardCoordinate = 12;
  wild.alphaFactor = 1000;
  // Each field is pulled to the nearer end of its own range, independently of the others. The
  // lower ends differ: a board type of -4 becomes 0, but a piece set of 0 becomes 1.
  const BoardStyle fixed = clamped(wild);
  EXPECT_EQ(fixed.boardSize, 5);
  EXPECT_EQ(fixed.boardType, 0);
  EXPECT_EQ(fixed.pieceSet, 1);
  EXPECT_EQ(fixed.animationSpeed, 2);
  EXPECT_EQ(fixed.boardCoordinate, 4);
  EXPECT_EQ(fixed.alphaFactor, 255);
}

TEST(BoardGeometry, ToolbarBandAndClientArea) {
  EXPECT_EQ(toolbarBandOf(1, 2), 48);
  EXPECT_EQ(toolbarBandOf(1, 1), 28);
  EXPECT_EQ(toolbarBandOf(1, 0), 9);
  EXPECT_EQ(toolbarBandOf(2, 2), 78);
  EXPECT_EQ(toolbarBandOf(5, 1), 39);

  // The window is 10 cells wide and 11 high, plus the toolbar band: 10 * 38 = 380 and 11 * 38 + 48
  // = 466. At size 2 the same sum gives 560 and 616 + 78 = 694.
  EXPECT_EQ(clientAreaOf(boardGeometry(styleOf(1))), (PixelSize{380, 466}));
  EXPECT_EQ(clientAreaOf(boardGeometry(styleOf(2))), (PixelSize{560, 694}));
  // Chinese labels add a third of a cell above the grid; setup mode widens
  // the window for the palette.
  BoardStyle chinese = styleOf(1, false, false, 2);
  chinese.setupMode = true;
  const BoardGeometry g = boardGeometry(chinese);
  EXPECT_EQ(g.top, 12);
  // Setup mode makes the width 13 cells instead of 10, 13 * 38 = 494. The height gains only the
  // label margin, 38 / 3 = 12 in whole pixels.
  EXPECT_EQ(clientAreaOf(g), (PixelSize{494, 418 + 12 + 48}));
  // Another label style drops the margin again.
  EXPECT_EQ(boardGeometry(styleOf(1, false, false, 4)).top, 0);
}

TEST(BoardGeometry, SquareCornersInEachOrientation) {
  // The grid starts half a cell in from the left, 19 pixels, and rank 0 is the tenth row down: 9 *
  // 38 + 19 = 361.
  EXPECT_EQ(squareToPixel(boardGeometry(styleOf(1)), 0, 0), (PixelPoint{19, 361}));
  // Black's side at the bottom: a0 is top right.
  EXPECT_EQ(squareToPixel(boardGeometry(styleOf(1, true)), 0, 0), (PixelPoint{8 * 38 + 19, 19}));
  EXPECT_EQ(squareToPixel(boardGeometry(styleOf(1, false, true)), 0, 0), (PixelPoint{8 * 38 + 19, 361}));
  // Rotation reverses files and ranks, symmetry reverses files only. With both on, the two file
  // reversals cancel and just the ranks stay reversed, so a0 is top left.
  EXPECT_EQ(squareToPixel(boardGeometry(styleOf(1, true, true)), 0, 0), (PixelPoint{19, 19}));
}

TEST(BoardGeometry, EveryOrientationMapsSquaresToPixelsAndBack) {
  for (int size = 1; size <= 5; ++size) {
    for (int coordinate : {0, 2}) {
      for (bool rotation : {false, true}) {
        for (bool symmetry : {false, true}) {
          const BoardGeometry g = boardGeometry(styleOf(size, rotation, symmetry, coordinate));
          std::set<std::pair<int, int>> corners;
          for (int file = 0; file < 9; ++file) {
            for (int rank = 0; rank < 10; ++rank) {
              const PixelPoint p = squareToPixel(g, file, rank);
              corners.insert({p.x, p.y});
              // squareToPixel knows nothing of the toolbars, so the band is added before the way
              // back. Without it the lookup would land a row or more too high, or off the board.
              const int y = p.y + g.band;  // window coordinates
              // Every corner of the box and its centre lead back to the square.
              for (auto [dx, dy] : {std::pair{0, 0}, {g.cell - 1, 0}, {0, g.cell - 1},
                                    {g.cell - 1, g.cell - 1}, {g.cell / 2, g.cell / 2}}) {
                const auto back = windowPointToSquare(g, p.x + dx, y + dy);
                // An assertion rather than an expectation, because the next line dereferences the
                // optional, which is undefined when it is empty.
                ASSERT_TRUE(back.has_value()) << size << rotation << symmetry << file << rank;
                EXPECT_EQ(*back, (BoardSquare{file, rank}));
              }
            }
          }
          EXPECT_EQ(corners.size(), 90u);  // no two squares share a box
        }
      }
    }
  }
}

TEST(BoardGeometry, RotationAndSymmetryAreMirrorsOfThePlainBoard) {
  for (int size = 1; size <= 5; ++size) {
    const BoardGeometry plain = boardGeometry(styleOf(size));
    const BoardGeometry turned = boardGeometry(styleOf(size, true));
    const BoardGeometry mirrored = boardGeometry(styleOf(size, false, true));
    for (int file = 0; file < 9; ++file) {
      for (int rank = 0; rank < 10; ++rank) {
        // A half turn sends file to 8 - file and rank to 9 - rank, so a0 on the turned board lies
        // where i9 lies on the plain one.
        EXPECT_EQ(squareToPixel(turned, file, rank), squareToPixel(plain, 8 - file, 9 - rank));
        EXPECT_EQ(squareToPixel(mirrored, file, rank), squareToPixel(plain, 8 - file, rank));
      }
    }
  }
}

TEST(BoardGeometry, PointsOutsideTheGridAreOffTheBoard) {
  const BoardGeometry g = boardGeometry(styleOf(1));  // band 48
  const int h = 19;
  // The margins left of and above the first cells, the toolbars, and past
  // the last cells.
  EXPECT_FALSE(windowPointToSquare(g, h - 1, 48 + 100));
  // Both margin points are negative once the half cell is taken off: 18 - 19 = -1 and 0 - 19 =
  // -19. Integer division by 38 truncates both to 0, which would pass for file a, so the margin
  // must be ruled out before or apart from the division.
  EXPECT_FALSE(windowPointToSquare(g, 0, 48 + 100));
  EXPECT_FALSE(windowPointToSquare(g, 100, 48 + h - 1));
  EXPECT_FALSE(windowPointToSquare(g, 100, 10));
  // Boxes are half open: 19 + 9 * 38 = 361 is the first column past file i, and the next check
  // does the same for the first row past the tenth.
  EXPECT_FALSE(windowPointToSquare(g, h + 9 * 38, 48 + 100));
  EXPECT_FALSE(windowPointToSquare(g, 100, 48 + h + 10 * 38));
  EXPECT_TRUE(windowPointToSquare(g, h, 48 + h));
}

TEST(BoardGeometry, BoardPicturesByTypeFollowTheirTable) {
  EXPECT_EQ(boardBitmapId(16), 255);
  EXPECT_EQ(boardBitmapId(8), 263);
  // Id 0 means there is no picture. Types 0 to 5 get it, and so do numbers outside the table such
  // as 22 and -1.
  for (int type = 0; type <= 5; ++type) EXPECT_EQ(boardBitmapId(type), 0) << type;
  EXPECT_EQ(boardBitmapId(22), 0);
  EXPECT_EQ(boardBitmapId(-1), 0);
  std::set<int> ids;
  for (int type = 6; type <= 21; ++type) {
    const int id = boardBitmapId(type);
    ids.insert(id);
    // buildBoardPicture falls back to the plain colour when a texture can't be read, so a picture
    // absent from the resources would raise no error there. Here it fails with its type number.
    EXPECT_FALSE(findResource(ResourceKind::Png, id).empty()) << "type " << type;
  }
  EXPECT_EQ(ids.size(), 16u);
  EXPECT_EQ(plainBoardColour(0), (Rgb{171, 196, 180}));
  EXPECT_EQ(plainBoardColour(5), (Rgb{218, 188, 154}));
  EXPECT_EQ(labelColourOf(0, false), (Rgb{154, 177, 162}));
  EXPECT_EQ(labelColourOf(12, true), (Rgb{60, 60, 60}));
}

TEST(BoardGeometry, PieceSheetsAndFrames) {
  for (int set = 1; set <= 10; ++set) {
    EXPECT_FALSE(findResource(ResourceKind::Png, pieceSheetResourceOf(set)).empty()) << set;
  }
  EXPECT_EQ(pieceSheetResourceOf(9), pieceSheetResourceOf(4));
  EXPECT_EQ(pieceSheetResourceOf(10), 238);
  EXPECT_EQ(pieceSheetResourceOf(0), 238);
  EXPECT_EQ(pieceScaleOf(4, 1), 22);
  EXPECT_EQ(pieceScaleOf(6, 4), 65);
  EXPECT_EQ(pieceScaleOf(8, 5), 95);
  EXPECT_EQ(pieceScaleOf(1, 5), 100);
  // Kings 0 and 7; then chariot, cannon, horse, elephant, adviser, pawn.
  const int redFrames[17] = {-1, 0, 5, 5, 4, 4, 3, 3, 1, 1, 2, 2, 6, 6, 6, 6, 6};
  for (int piece = 1; piece <= 16; ++piece) {
    EXPECT_EQ(spriteFrameOf(piece), redFrames[piece]) << piece;
    // The second sixteen piece numbers use the same frames moved on by 7: piece 17 takes frame 7
    // and piece 32 takes 6 + 7 = 13.
    EXPECT_EQ(spriteFrameOf(piece + 16), redFrames[piece] + 7) << piece + 16;
  }
  // 0 is an empty square and 33 is one past the last piece. Both give -1, which callers must not
  // use as a frame index.
  EXPECT_EQ(spriteFrameOf(0), -1);
  EXPECT_EQ(spriteFrameOf(33), -1);
}

// Stops at the end of the labels, so a list that is too short gives a shorter result and a failed
// comparison instead of a read out of bounds.
std::vector<std::string> textsOf(const std::vector<Label>& labels, std::size_t first, std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = first; i < first + count && i < labels.size(); ++i) out.push_back(labels[i].text);
  return out;
}

TEST(BoardGeometry, CoordinateLabelsFollowTheOrientation) {
  const std::vector<std::string> letters = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
  const std::vector<std::string> reversed(letters.rbegin(), letters.rend());
  // Style 0: the letters under the board, then the numbers from the bottom up.
  const BoardGeometry plain = boardGeometry(styleOf(1));
  const auto labels = coordinateLabels(plain, 0);
  // Nine file letters come first and ten rank numbers after them, so index 9 is the bottom number
  // and 18 the top one. Indexing below relies on this size, hence the assertion.
  ASSERT_EQ(labels.size(), 19u);
  EXPECT_EQ(textsOf(labels, 0, 9), letters);
  EXPECT_EQ(labels[9].text, "0");
  EXPECT_EQ(labels[18].text, "9");
  // The middle of file a is 19 + 19 = 38, and rank 0's line is at 361 + 19 = 380, so this point is
  // 20 pixels below that line.
  EXPECT_TRUE(labels[0].box.contains({38, plain.top + 10 * 38 + 20}));
  EXPECT_TRUE(labels[9].box.contains({10, plain.top + 10 * 38}));  // left of the bottom line

  EXPECT_EQ(textsOf(coordinateLabels(boardGeometry(styleOf(1, true)), 0), 0, 9), reversed);
  EXPECT_EQ(textsOf(coordinateLabels(boardGeometry(styleOf(1, false, true)), 0), 0, 9), reversed);
  EXPECT_EQ(textsOf(coordinateLabels(boardGeometry(styleOf(1, true, true)), 0), 0, 9), letters);
  // The list keeps its screen order, bottom to top. Turning the board changes the text at index 9,
  // not the place it stands for.
  EXPECT_EQ(coordinateLabels(boardGeometry(styleOf(1, true)), 0)[9].text, "9");
  EXPECT_EQ(coordinateLabels(plain, 1)[9].text, "1");
  EXPECT_EQ(coordinateLabels(plain, 1)[18].text, "10");

  // Chinese: 9..1 under the board, 1..9 above it, inside the top margin.
  const BoardGeometry chinese = boardGeometry(styleOf(2, false, false, 2));
  const auto cn = coordinateLabels(chinese, 2);
  ASSERT_EQ(cn.size(), 18u);
  EXPECT_EQ(cn[0].text, "9");
  EXPECT_EQ(cn[8].text, "1");
  EXPECT_EQ(cn[9].text, "1");
  EXPECT_EQ(cn[17].text, "9");
  // The top grid line lies one cell below the margin, so the upper labels have to end before it.
  EXPECT_LT(cn[9].box.y + cn[9].box.height, chinese.top + chinese.cell);
  EXPECT_EQ(coordinateLabels(boardGeometry(styleOf(2, false, true, 2)), 2)[0].text, "1");

  EXPECT_TRUE(coordinateLabels(plain, 3).empty());
  const auto cxq = coordinateLabels(plain, 4);
  EXPECT_EQ(cxq[0].text, "9");
  EXPECT_EQ(cxq[9].text, "A");
  EXPECT_EQ(coordinateLabels(boardGeometry(styleOf(1, true)), 4)[9].text, "J");
}

TEST(BoardGeometry, CornerMarksStayOnTheBoardInEveryOrientation) {
  for (bool rotation : {false, true}) {
    const BoardGeometry g = boardGeometry(styleOf(2, rotation));
    const auto marks = cornerMarkSegments(g);
    // 4 cannon points with four quadrants, 6 inner pawn points with four,
    // 4 edge pawn points with two; two arms each.
    EXPECT_EQ(marks.size(), (4u * 4 + 6 * 4 + 4 * 2) * 2);
    for (const Segment& m : marks) {
      for (PixelPoint p : {m.from, m.to}) {
        // File a's line is at x = cell and file i's at 9 * cell. The bounds are strict because the
        // edge points carry only the quadrants that face inwards.
        EXPECT_GT(p.x, g.cell);
        EXPECT_LT(p.x, 9 * g.cell);
      }
    }
  }
}

// Every mark stands off its point by the gap and reaches out by the arm:
// a quarter cell and a quarter less 5 on the board sizes, half a cell less 2
// and 3 pixels on cells under 20 (the database preview's 18).
TEST(BoardGeometry, CornerMarkGapAndArmFollowTheCellSize) {
  struct Case {
    int cell, gap, arm;
  } cases[] = {{38, 9, 4}, {56, 14, 9}, {83, 20, 15}, {115, 28, 23}, {170, 42, 37},
               {20, 5, 0},  {19, 7, 3},  {18, 7, 3}};
  for (const Case& c : cases) {
    // Only the cell is set, since 18, 19 and 20 belong to no board size and styleOf could not
    // produce them.
    BoardGeometry g;
    g.cell = c.cell;
    const int s = c.cell;
    for (const Segment& m : cornerMarkSegments(g)) {
      // The point the mark's corner belongs to, and how far the corner is
      // from it on each axis.
      const int px = (m.from.x + s / 2) / s * s;
      // Adding half a cell before the whole-number division rounds to the nearest grid point. With
      // cell 38 and a point at 76, corners at 67 and 85 both give 2 * 38 = 76. The top margin is
      // taken off first and put back afterwards.
      const int py = g.top + (m.from.y - g.top + s / 2) / s * s;
      EXPECT_EQ(std::abs(m.from.x - px), c.gap) << "cell " << s;
      EXPECT_EQ(std::abs(m.from.y - py), c.gap) << "cell " << s;
      // Each arm runs along one axis, so one of the two differences is zero and the sum is its
      // length. At cell 20 the arm is 20 / 4 - 5 = 0, and both ends coincide.
      EXPECT_EQ(std::abs(m.to.x - m.from.x) + std::abs(m.to.y - m.from.y), c.arm) << "cell " << s;
    }
  }
}

TEST(BoardGeometry, PlayersLineResultTexts) {
  EXPECT_STREQ(resultText(0), " ? - ? ");
  EXPECT_STREQ(resultText(1), " 1 - 0 ");
  EXPECT_STREQ(resultText(2), " 0 - 1 ");
  EXPECT_STREQ(resultText(3), " 0 - 0 ");
  EXPECT_STREQ(resultText(200), "  -  ");
}

TEST(BoardGeometry, LastMoveMarksBySize) {
  struct Case {
    int size, kind, side, thickness, arm;
  } cases[] = {
      {1, 1, 34, 2, 5}, {1, 0, 30, 2, 5}, {2, 1, 50, 3, 8},
      {3, 1, 74, 5, 12}, {5, 0, 136, 5, 22},
  };
  for (const Case& c : cases) {
    const BoardGeometry g = boardGeometry(styleOf(c.size));
    const MoveMarkShape m = moveMarkShapeOf(g.cell, c.size, c.kind);
    EXPECT_EQ(m.side, c.side) << c.size;
    EXPECT_EQ(m.thickness, c.thickness) << c.size;
    EXPECT_EQ(m.arm, c.arm) << c.size;
    // The corner is an arbitrary one away from the origin, so rectangles that ignored the corner
    // passed in would fall outside this box.
    const PixelRect cellBox{100, 200, g.cell, g.cell};
    for (const PixelRect& r : moveMarkRects(g, {100, 200}, c.kind)) {
      EXPECT_TRUE(cellBox.contains({r.x, r.y}));
      // The last pixel covered is at x + width - 1; the one after it may already belong to the
      // neighbouring cell.
      EXPECT_TRUE(cellBox.contains({r.x + r.width - 1, r.y + r.height - 1}));
    }
  }
}

TEST(BoardGeometry, ArrowColoursAndWidthsBySize) {
  for (int w = 1; w <= 5; ++w) {
    EXPECT_EQ(arrowStyleOf(ArrowKind::PonderMove, w, true).width, w + 4);
    EXPECT_EQ(arrowStyleOf(ArrowKind::BestWhilePondering, w, true).width, 2 * w + 4);
    // The expected reply is the one arrow here whose width depends on the last argument: 3 against
    // 5 at size 1.
    EXPECT_EQ(arrowStyleOf(ArrowKind::ExpectedReply, w, true).width, w + 2);
    EXPECT_EQ(arrowStyleOf(ArrowKind::ExpectedReply, w, false).width, w + 4);
    EXPECT_EQ(arrowStyleOf(ArrowKind::BestWhileThinking, w, false).width, 2 * w + 4);
  }
  const ArrowStyle best = arrowStyleOf(ArrowKind::BestWhilePondering, 1, true);
  EXPECT_EQ(arrowColourFor(best, false), (Rgb{240, 20, 20}));  // a black piece: as given
  // The swap exchanges the first and third channels and leaves the second alone, turning (240, 20,
  // 20) into (20, 20, 240).
  EXPECT_EQ(arrowColourFor(best, true), (Rgb{20, 20, 240}));   // a red piece: swapped
  EXPECT_EQ(arrowColourFor(arrowStyleOf(ArrowKind::PonderMove, 3, true), true), (Rgb{250, 250, 0}));
}

TEST(BoardGeometry, AnimationStepsBySizeAndSpeed) {
  struct Case {
    int size, speed, step;
  } cases[] = {
      {1, 1, 1}, {1, 2, 2}, {1, 0, 1}, {2, 1, 1}, {2, 2, 4}, {3, 1, 3},
      {3, 2, 12}, {4, 1, 3}, {4, 2, 12}, {5, 0, 6}, {5, 2, 12},
  };
  // Speed 0 still yields a positive step, 1 at size 1 and 6 at size 5, although the canvas starts
  // no animation at that speed.
  for (const Case& c : cases) {
    EXPECT_EQ(animationStepOf(c.size, c.speed), c.step) << c.size << " " << c.speed;
  }
}

TEST(BoardGeometry, AnimationFramesEndOnTheTargetInSteps) {
  // The count is not simply distance over step: 100 pixels at 4 take 29 frames, not 25. The
  // distances here that don't exceed the step take one frame per pixel, so 3 pixels at step 12
  // take 3.
  EXPECT_EQ(animationFrameCount(100, 4), 29);
  EXPECT_EQ(animationFrameCount(4, 4), 4);
  EXPECT_EQ(animationFrameCount(3, 12), 3);
  EXPECT_EQ(animationFrameCount(0, 2), 0);
  // Slow animation at board size 1: one pixel per frame.
  const auto slow = animationPath({19, 361}, {19, 323}, 1);
  ASSERT_EQ(slow.size(), 38u + 1);
  // Compares the first 38 frames with each other and leaves out the step into the extra last
  // frame.
  for (std::size_t i = 0; i + 1 < 38; ++i) EXPECT_EQ(slow[i].y - slow[i + 1].y, 1);

  struct Case {
    PixelPoint from, to;
    int step;
  } cases[] = {
      {{0, 0}, {100, 30}, 4},  // the short axis arrives first and stops
      {{50, 50}, {-20, 80}, 12},
      {{5, 5}, {6, 5}, 12},
      {{0, 0}, {340, 170}, 7},
  };
  for (const Case& c : cases) {
    const auto path = animationPath(c.from, c.to, c.step);
    // The longer axis sets the number of frames: from (0, 0) to (100, 30) it is 100, so 29 frames
    // at step 4.
    const int n = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    ASSERT_EQ(static_cast<int>(path.size()), animationFrameCount(n, c.step));
    EXPECT_EQ(path.back(), c.to);
    PixelPoint at = c.from;
    for (const PixelPoint& p : path) {
      EXPECT_LE(std::abs(p.x - at.x), c.step);
      EXPECT_LE(std::abs(p.y - at.y), c.step);
      // Never past the target on either axis.
      EXPECT_LE(std::abs(c.to.x - p.x), std::abs(c.to.x - at.x));
      // The distance left may stay the same but never grow. This holds for each axis alone, which
      // lets the shorter one stand still while the longer one finishes.
      EXPECT_LE(std::abs(c.to.y - p.y), std::abs(c.to.y - at.y));
      at = p;
    }
  }
  // No distance means no frames. This case is kept out of the table above because calling back()
  // on an empty path is undefined.
  EXPECT_TRUE(animationPath({3, 3}, {3, 3}, 2).empty());
}

TEST(BoardGeometry, TurnMarkersFollowTheRotation) {
  const BoardGeometry plain = boardGeometry(styleOf(1));
  const BoardGeometry turned = boardGeometry(styleOf(1, true));
  // 9 * 38 + 19 = 361 is the first column to the right of file i. Red's marker is in the lower
  // half, black's level with the top row.
  EXPECT_EQ(turnMarkerPlaces(plain).red, (PixelPoint{9 * 38 + 19, 380}));
  EXPECT_EQ(turnMarkerPlaces(plain).black, (PixelPoint{9 * 38 + 19, 19}));
  // Red's marker is at the top right when the board is turned.
  EXPECT_EQ(turnMarkerPlaces(turned).red, (PixelPoint{9 * 38 + 19, 19}));
  // The box fills the last cell of the window's width, from 342 to 380.
  EXPECT_EQ(moveNumberBox(plain), (PixelRect{342, 0, 38, 25}));
}

}  // namespace
}  // namespace zm
