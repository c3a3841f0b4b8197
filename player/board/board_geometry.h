// Where everything of the board lies: cell sizes by board size, margins, the
// toolbar band, the window size and the mapping between squares and pixels
// under the two orientation flags. Plain functions, no window needed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zm {

inline constexpr int kSmallestBoardSize = 1;
inline constexpr int kLargestBoardSize = 5;
inline constexpr int kLastBoardType = 21;
inline constexpr int kLastPlainBoardType = 5;
inline constexpr int kLastPieceSet = 10;
inline constexpr int kLastAnimationSpeed = 2;
inline constexpr int kLastBoardCoordinate = 4;

// Stored values can hold anything: each is brought into its range where it
// is read, so no table is ever indexed outside its bounds.
int clampBoardSize(long long size);
int clampBoardType(long long type);
int clampPieceSet(long long set);
int clampAnimationSpeed(long long speed);
int clampBoardCoordinate(long long style);

enum class AnimationSpeed { None = 0, Slow = 1, Fast = 2 };
enum class CoordinateStyle { FromZero = 0, FromOne = 1, Chinese = 2, None = 3, Cxq = 4 };

// The frame's fields that shape the board, as the board code reads them.
struct BoardStyle {
  int boardSize = 1;
  int boardType = 15;
  int pieceSet = 4;
  int boardCoordinate = 0;
  int animationSpeed = 2;
  int alphaFactor = 128;  // opacity of a dragged or slowly animated piece
  bool rotation = false;  // seen from black's side
  bool symmetry = false;  // mirrored left to right
  bool setupMode = false;
  bool gameToolbarShown = true;
  bool designToolbarShown = true;
  bool namesInPinyin = false;
};

// The style with every field in its range.
BoardStyle clamped(BoardStyle style);

// Pixels between two board lines for a board size.
int cellSizeOf(int boardSize);
// Room above the grid for the Chinese labels above the board.
int topMarginOf(int cellSize, int boardCoordinate);
// Height the switched-on toolbars take above the board; small toolbars at
// board size 1.
int toolbarBandOf(int boardSize, int toolbarsShown);

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct BoardSquare {
  int file = 0;  // 0..8, a..i from red's left
  int rank = 0;  // 0..9, red's back rank 0
  bool operator==(const BoardSquare&) const = default;
};

// The numbers the drawing uses, computed once per layout.
struct BoardGeometry {
  int boardSize = 1;
  int cell = 38;  // s
  int top = 0;    // t
  int band = 0;   // toolbar band above the board, in window coordinates
  bool rotation = false;
  bool symmetry = false;
  bool setupMode = false;
};

// `toolbarBand` is the height the toolbars really take above the board; the
// default takes the nominal band of the style's toolbars.
BoardGeometry boardGeometry(const BoardStyle& style, std::optional<int> toolbarBand = std::nullopt);

// Top-left corner of the cell-sized box centred on the square's grid point,
// in board-picture coordinates (add the band for window coordinates).
PixelPoint squareToPixel(const BoardGeometry& g, int file, int rank);
// The square under a window point, or none off the board.
std::optional<BoardSquare> windowPointToSquare(const BoardGeometry& g, int x, int y);

// Client area of the main window: the board, the palette in setup mode and
// the toolbar band.
PixelSize clientAreaOf(const BoardGeometry& g);
// The board picture, with room for the palette and the bevel.
PixelSize pictureSizeOf(const BoardGeometry& g);
// The part of the picture that painting shows.
PixelSize shownAreaOf(const BoardGeometry& g);
// The board area of a window: the client area without the toolbars.
PixelSize boardAreaOf(const BoardGeometry& g);

// PNG texture of a board type, 0 for the plain colours.
int boardBitmapId(int boardType);

struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The plain colour of types 0..5; textured types that lost their picture
// take the last plain colour, the one closest to wood.
Rgb plainBoardColour(int boardType);
// Colour of the setup label: a tenth darker than a plain board, grey on a
// texture.
Rgb labelColourOf(int boardType, bool textured);

// Thin and thick pen widths by cell size.
struct PenWidths {
  int thin = 2;
  int thick = 4;
};
PenWidths penWidthsOf(int cellSize);

// Percentage at which the river ornament, the iron-pawn marker, the turn
// markers and the setup buttons are drawn.
int ornamentScaleOf(int boardSize);

// Piece pictures: the resource of a piece set's sheet (2 rows of 7) and the
// percentage it is drawn at on a board size.
int pieceSheetResourceOf(int pieceSet);
int pieceScaleOf(int pieceSet, int boardSize);
// Frame of a piece index in the sheet: kings 0 and 7; -1 for no piece.
int spriteFrameOf(int piece);

// The L-shaped marks at the cannon and pawn points.
struct Segment {
  PixelPoint from;
  PixelPoint to;
  bool operator==(const Segment&) const = default;
};
std::vector<Segment> cornerMarkSegments(const BoardGeometry& g);

// A text to draw centred in a rectangle of the picture.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
  bool contains(PixelPoint p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
};
struct Label {
  std::string text;
  PixelRect box;
};

// The boxes of all the squares together, in board-picture coordinates: where
// the pieces stand and the user clicks.
PixelRect squaresBoxOf(const BoardGeometry& g);
std::vector<Label> coordinateLabels(const BoardGeometry& g, int boardCoordinate);

// The result part of the players' line by the header's result.
const char* resultText(int result);

// ---- Painting

// Corner brackets of the last move: kind 1 (the to-square) is the larger.
struct MoveMarkShape {
  int side = 0;
  int thickness = 0;
  int arm = 0;
};
MoveMarkShape moveMarkShapeOf(int cellSize, int boardSize, int kind);
// The eight filled rectangles of a mark on the cell box at `corner`.
std::array<PixelRect, 8> moveMarkRects(const BoardGeometry& g, PixelPoint corner, int kind);

enum class ArrowKind {
  PonderMove,             // the move the engine expects while it ponders
  BestWhilePondering,
  ExpectedReply,          // second move of the principal line
  BestWhileThinking,      // thinking, analysing a game or permanent analysis
};
struct ArrowStyle {
  Rgb first;
  Rgb second;
  int width = 0;
};
ArrowStyle arrowStyleOf(ArrowKind kind, int boardSize, bool pondering);
// The colour a piece's arrow is drawn in: the pair as given for black, swapped
// for red.
Rgb arrowColourFor(const ArrowStyle& style, bool redPiece);

// Pixels a piece moves per animation frame.
int animationStepOf(int boardSize, int animationSpeed);
// Frames of a move over `distance` pixels (the larger of the two axes): a
// short pause at the target follows the travel.
int animationFrameCount(int distance, int step);
// The sprite's position in each frame: every axis moves towards the target
// by at most `step` and stops once it has arrived.
std::vector<PixelPoint> animationPath(PixelPoint from, PixelPoint to, int step);

// The side-to-move markers: red's and black's top-left corners.
struct TurnMarkerPlaces {
  PixelPoint red;
  PixelPoint black;
};
TurnMarkerPlaces turnMarkerPlaces(const BoardGeometry& g);
// The rectangle the move number is centred in.
PixelRect moveNumberBox(const BoardGeometry& g);

// Setup palette: top-left corner of the palette cell of a kind row (0..5:
// chariot, cannon, horse, elephant, adviser, pawn) for red or black.
PixelPoint paletteCell(const BoardGeometry& g, bool black, int row);

}  // namespace zm
