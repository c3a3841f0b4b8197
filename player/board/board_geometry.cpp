/*
 * Turns board settings into pixel positions with integer arithmetic and fixed tables, keeping no
 * state between calls. boardGeometry clamps a style and packs the cell size, margins and
 * orientation flags that the placing functions then take. Positions come out in picture
 * coordinates, which leave out the toolbar band; windowPointToSquare takes the band off a window
 * point before it looks for the square. It is the inverse of squareToPixel, so a change to an
 * orientation formula in one needs the matching change in the other.
 */
#include "player/board/board_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace zm {

namespace {

// The value stays a long long until it is inside the range, so a stored number too wide for an int
// is clamped, not cut off by the conversion.
int clampTo(long long value, int low, int high) {
  return static_cast<int>(std::clamp<long long>(value, low, high));
}

// Floor division: a point left of or above the first cell is off the board,
// not in the first file or rank.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Indexed by board size minus one: size 1 has 38 pixels between lines, size 5 has 170.
constexpr std::array<int, 5> kCellSizes = {38, 56, 83, 115, 170};

// Pictures of board types 6..21: not a straight sequence.
constexpr std::array<int, 16> kBoardBitmaps = {253, 254, 263, 256, 257, 258, 259, 260,
                                               261, 262, 255, 264, 265, 266, 267, 268};

// Indexed by board type 0..5; the last entry also serves as the fallback in plainBoardColour.
constexpr std::array<Rgb, 6> kPlainColours = {{{171, 196, 180},
                                               {210, 210, 186},
                                               {160, 180, 190},
                                               {210, 210, 210},
                                               {220, 200, 190},
                                               {218, 188, 154}}};

// Sheets of piece sets 1..8; 9 and 10 show set 4's.
constexpr std::array<int, 8> kPieceSheets = {247, 274, 249, 238, 273, 271, 272, 6};

}  // namespace

int clampBoardSize(long long size) { return clampTo(size, kSmallestBoardSize, kLargestBoardSize); }
int clampBoardType(long long type) { return clampTo(type, 0, kLastBoardType); }
int clampPieceSet(long long set) { return clampTo(set, 1, kLastPieceSet); }
int clampAnimationSpeed(long long speed) { return clampTo(speed, 0, kLastAnimationSpeed); }
int clampBoardCoordinate(long long style) { return clampTo(style, 0, kLastBoardCoordinate); }

BoardStyle clamped(BoardStyle style) {
  style.boardSize = clampBoardSize(style.boardSize);
  style.boardType = clampBoardType(style.boardType);
  style.pieceSet = clampPieceSet(style.pieceSet);
  style.animationSpeed = clampAnimationSpeed(style.animationSpeed);
  style.boardCoordinate = clampBoardCoordinate(style.boardCoordinate);
  style.alphaFactor = clampTo(style.alphaFactor, 0, 255);
  return style;
}

int cellSizeOf(int boardSize) { return kCellSizes[clampBoardSize(boardSize) - 1]; }

int topMarginOf(int cellSize, int boardCoordinate) {
  return clampBoardCoordinate(boardCoordinate) == static_cast<int>(CoordinateStyle::Chinese)
             ? cellSize / 3
             : 0;
}

// Two toolbars take 78 pixels from size 2 up. At size 1 the height is halved and 9 is added: 2 *
// 39 / 2 + 9 = 48.
int toolbarBandOf(int boardSize, int toolbarsShown) {
  const int n = std::clamp(toolbarsShown, 0, 2);
  return clampBoardSize(boardSize) >= 2 ? n * 39 : n * 39 / 2 + 9;
}

// The style is clamped before anything is derived from it, so the cell and margin belong to the
// same valid size. A given band replaces the nominal one and counts as 0 when negative.
BoardGeometry boardGeometry(const BoardStyle& raw, std::optional<int> toolbarBand) {
  const BoardStyle style = clamped(raw);
  BoardGeometry g;
  g.boardSize = style.boardSize;
  g.cell = cellSizeOf(style.boardSize);
  g.top = topMarginOf(g.cell, style.boardCoordinate);
  g.band = toolbarBand ? std::max(*toolbarBand, 0)
                       : toolbarBandOf(style.boardSize, static_cast<int>(style.gameToolbarShown) +
                                                            static_cast<int>(style.designToolbarShown));
  g.rotation = style.rotation;
  g.symmetry = style.symmetry;
  g.setupMode = style.setupMode;
  return g;
}

// With cell 38, no margin and no flags, file 0 rank 9 gives (19, 19) and file 0 rank 0 gives (19,
// 361). Rotation turns both axes, so file 0 rank 0 moves to (323, 19); symmetry then mirrors the
// files alone. The half cell h puts the box centre on the grid point.
PixelPoint squareToPixel(const BoardGeometry& g, int file, int rank) {
  const int s = g.cell, h = s / 2;
  if (!g.rotation) {
    return {(g.symmetry ? 8 - file : file) * s + h, (9 - rank) * s + g.top + h};
  }
  return {(g.symmetry ? file : 8 - file) * s + h, rank * s + g.top + h};
}

PixelRect squaresBoxOf(const BoardGeometry& g) {
  // Both orientations put the boxes of the corner squares at the same places.
  const int h = g.cell / 2;
  return {h, g.top + h, 9 * g.cell, 10 * g.cell};
}

// Undoes squareToPixel, with the band taken off y as well. With cell 38, x = 18 gives column -1
// and is off the board, while x = 19 is the first pixel of column 0.
std::optional<BoardSquare> windowPointToSquare(const BoardGeometry& g, int x, int y) {
  const int s = g.cell, h = s / 2;
  const int col = floorDiv(x - h, s);
  const int row = floorDiv(y - h - g.top - g.band, s);
  BoardSquare square;
  if (!g.rotation) {
    square = {g.symmetry ? 8 - col : col, 9 - row};
  } else {
    square = {g.symmetry ? col : 8 - col, row};
  }
  // Testing the column and row covers both orientations, since 8 - col and 9 - row are in range
  // exactly when col and row are.
  if (col < 0 || col > 8 || row < 0 || row > 9) return std::nullopt;
  return square;
}

// Setup mode widens the window by three cells, which hold the palette columns placed by
// paletteCell.
PixelSize clientAreaOf(const BoardGeometry& g) {
  return {(g.setupMode ? 13 : 10) * g.cell, 11 * g.cell + g.top + g.band};
}

PixelSize pictureSizeOf(const BoardGeometry& g) { return {13 * g.cell, 12 * g.cell + g.top}; }

// Outside setup mode this is half a cell taller than boardAreaOf; in setup mode it is the whole
// picture.
PixelSize shownAreaOf(const BoardGeometry& g) {
  if (g.setupMode) return pictureSizeOf(g);
  return {10 * g.cell, 11 * g.cell + g.cell / 2 + g.top};
}

PixelSize boardAreaOf(const BoardGeometry& g) {
  const PixelSize client = clientAreaOf(g);
  return {client.width, client.height - g.band};
}

// Type 6 takes the first table entry, 253. The range test comes first because the subtraction
// would give a bad index for the plain types.
int boardBitmapId(int boardType) {
  if (boardType <= kLastPlainBoardType || boardType > kLastBoardType) return 0;
  return kBoardBitmaps[static_cast<std::size_t>(boardType - kLastPlainBoardType - 1)];
}

Rgb plainBoardColour(int boardType) {
  if (boardType < 0 || boardType > kLastPlainBoardType) return kPlainColours[kLastPlainBoardType];
  return kPlainColours[static_cast<std::size_t>(boardType)];
}

Rgb labelColourOf(int boardType, bool textured) {
  if (textured) return {60, 60, 60};
  const Rgb c = plainBoardColour(boardType);
  // Integer division rounds the tenth down: 171 becomes 171 - 17 = 154. The result can't drop
  // below zero.
  auto darker = [](unsigned char v) { return static_cast<unsigned char>(v - v / 10); };
  return {darker(c.r), darker(c.g), darker(c.b)};
}

// Compares with the exact values of the cell table, so 38 and a cell size that is not in the table
// get the thin pair.
PenWidths penWidthsOf(int cellSize) {
  if (cellSize == 170) return {4, 6};
  if (cellSize == 56 || cellSize == 83 || cellSize == 115) return {3, 6};
  return {2, 4};
}

int ornamentScaleOf(int boardSize) {
  constexpr std::array<int, 5> kScales = {24, 34, 50, 75, 100};
  return kScales[clampBoardSize(boardSize) - 1];
}

// Sets 9 and 10, like a number out of range, use the sheet of set 4.
int pieceSheetResourceOf(int pieceSet) {
  if (pieceSet < 1 || pieceSet > 8) return kPieceSheets[3];
  return kPieceSheets[static_cast<std::size_t>(pieceSet - 1)];
}

int pieceScaleOf(int pieceSet, int boardSize) {
  // Sets 6 and 8 have wider pictures: slightly smaller on the big boards.
  const bool wide = pieceSet == 6 || pieceSet == 8;
  switch (clampBoardSize(boardSize)) {
    case 1: return 22;
    case 2: return 32;
    case 3: return 47;
    case 4: return wide ? 65 : 68;
    default: return wide ? 95 : 100;
  }
}

// Pieces 1..16 are red and 17..32 black in the same order, so the remainder folds both onto one
// list. The sheet runs from king to pawn: piece 1 has type 7 and frame 7 - 7 = 0, piece 17 frame
// 14 - 7 = 7, and pawn 12 frame 7 - 1 = 6.
int spriteFrameOf(int piece) {
  if (piece < 1 || piece > 32) return -1;
  const int redIndex = (piece - 1) % 16 + 1;
  int type;  // pawn 1 .. king 7
  if (redIndex == 1) type = 7;
  else if (redIndex <= 3) type = 2;
  else if (redIndex <= 5) type = 3;
  else if (redIndex <= 7) type = 4;
  else if (redIndex <= 9) type = 6;
  else if (redIndex <= 11) type = 5;
  else type = 1;
  return (piece <= 16 ? 7 : 14) - type;
}

// Returns two segments for each quadrant drawn around a point, 96 in total. The orientation flags
// are not needed, because the set of points maps onto itself when the board is turned or mirrored.
std::vector<Segment> cornerMarkSegments(const BoardGeometry& g) {
  const int s = g.cell;
  // Cells too small for a quarter-cell gap (the database preview's) take
  // their marks further out, with short arms of their own.
  const int gap = s >= 20 ? s / 4 : s / 2 - 2;
  const int arm = s >= 20 ? s / 4 - 5 : 3;
  struct Point { int col, row; };
  std::vector<Point> points;
  for (int row : {2, 7}) {
    for (int col : {1, 7}) points.push_back({col, row});
  }
  for (int row : {3, 6}) {
    for (int col : {0, 2, 4, 6, 8}) points.push_back({col, row});
  }
  std::vector<Segment> out;
  for (const Point& p : points) {
    // With cell 38 and no margin, the point in column 1, row 2 lies at (76, 114). Its upper left
    // corner is 9 pixels away at (67, 105), and the arms run 4 pixels outwards, to (63, 105) and
    // (67, 101).
    const int px = s * (p.col + 1), py = g.top + s * (p.row + 1);
    for (int dx : {-1, 1}) {
      // The edge files get only the quadrants facing the board, whichever
      // way the board is turned: a mark outside the grid points nowhere.
      if ((p.col == 0 && dx < 0) || (p.col == 8 && dx > 0)) continue;
      for (int dy : {-1, 1}) {
        const PixelPoint corner{px + dx * gap, py + dy * gap};
        out.push_back({corner, {corner.x + dx * arm, corner.y}});
        out.push_back({corner, {corner.x, corner.y + dy * arm}});
      }
    }
  }
  return out;
}

std::vector<Label> coordinateLabels(const BoardGeometry& g, int boardCoordinate) {
  const int s = g.cell, t = g.top;
  std::vector<Label> out;
  // Rotation and symmetry each reverse the files, so together they cancel out; the letters run
  // backwards when just one of them is set.
  const bool oneFlip = g.rotation != g.symmetry;
  // Labels under the board, one per file column, left to right.
  auto under = [&](auto textOf, int top, int bottom) {
    for (int i = 1; i <= 9; ++i) {
      out.push_back({textOf(i - 1), {i * s - s / 2, top, s, bottom - top}});
    }
  };
  // Labels left of the board, one per horizontal line, from the bottom up.
  auto left = [&](auto textOf) {
    for (int k = 0; k < 10; ++k) {
      // k = 0 is the bottom line, ten cells below the margin. The box is one cell high and centred
      // on that line.
      const int lineY = t + (10 - k) * s;
      out.push_back({textOf(k), {0, lineY - s / 2, 3 * s / 4, s}});
    }
  };
  const auto str = [](auto v) { return std::string(v); };
  switch (static_cast<CoordinateStyle>(clampBoardCoordinate(boardCoordinate))) {
    case CoordinateStyle::FromZero:
    case CoordinateStyle::FromOne: {
      // Both styles share the letters under the board and differ in whether the ranks start at 0
      // or at 1.
      const int first = boardCoordinate == 0 ? 0 : 1;
      under([&](int i) { return str(std::string(1, static_cast<char>(oneFlip ? 'i' - i : 'a' + i))); },
            t + 10 * s + s / 3, t + 11 * s);
      left([&](int k) { return std::to_string(first + (g.rotation ? 9 - k : k)); });
      break;
    }
    // Rotation plays no part here: whichever side is at the bottom counts its files from its own
    // right, so the lower row reads 9 to 1 and the upper row 1 to 9. Only mirroring reverses them.
    // The upper row needs the room that topMarginOf adds.
    case CoordinateStyle::Chinese:
      under([&](int i) { return std::to_string(g.symmetry ? i + 1 : 9 - i); },
            t + 10 * s + s / 3 - 2, t + 11 * s - 1);
      for (int i = 1; i <= 9; ++i) {
        const int digit = g.symmetry ? 10 - i : i;
        out.push_back({std::to_string(digit), {i * s - s / 2, t + s / 4, s, s / 2 - s / 4}});
      }
      break;
    case CoordinateStyle::None:
      break;
    // Here the digit belongs to the file itself, so unlike the Chinese style it follows the
    // rotation too.
    case CoordinateStyle::Cxq:
      under([&](int i) { return std::to_string(oneFlip ? i + 1 : 9 - i); }, t + 10 * s + s / 3,
            t + 11 * s);
      left([&](int k) { return std::string(1, static_cast<char>('A' + (g.rotation ? 9 - k : k))); });
      break;
  }
  return out;
}

const char* resultText(int result) {
  switch (result) {
    case 0: return " ? - ? ";
    case 1: return " 1 - 0 ";
    case 2: return " 0 - 1 ";
    case 3: return " 0 - 0 ";
    default: return "  -  ";
  }
}

// With cell 56 at size 2, kind 1 gives a side of 50 and an arm of 8, and kind 0 a side of 44 and
// an arm of 7; both are 3 pixels thick.
MoveMarkShape moveMarkShapeOf(int cellSize, int boardSize, int kind) {
  MoveMarkShape shape;
  shape.side = (kind == 1 ? 9 : 8) * cellSize / 10;
  const int size = clampBoardSize(boardSize);
  shape.thickness = size == 1 ? 2 : size == 2 ? 3 : 5;
  shape.arm = shape.side / 6;
  return shape;
}

std::array<PixelRect, 8> moveMarkRects(const BoardGeometry& g, PixelPoint corner, int kind) {
  const MoveMarkShape m = moveMarkShapeOf(g.cell, g.boardSize, kind);
  // Centres the mark in the cell: a side of 50 in a cell of 56 leaves 3 pixels at the left and
  // top.
  const int x0 = corner.x + (g.cell - m.side) / 2, y0 = corner.y + (g.cell - m.side) / 2;
  const int x1 = x0 + m.side, y1 = y0 + m.side;  // one past the square
  const int a = m.arm, w = m.thickness;
  return {{
      {x0, y0, a, w}, {x0, y0, w, a},                  // top left
      {x1 - a, y0, a, w}, {x1 - w, y0, w, a},          // top right
      {x0, y1 - w, a, w}, {x0, y1 - a, w, a},          // bottom left
      {x1 - a, y1 - w, a, w}, {x1 - w, y1 - a, w, a},  // bottom right
  }};
}

// The first colour is for a black piece and the second for a red one. At size 3 the best move is
// 10 wide, and the reply 5 while pondering and 7 otherwise, so the best move stands out.
ArrowStyle arrowStyleOf(ArrowKind kind, int boardSize, bool pondering) {
  const int w = clampBoardSize(boardSize);
  switch (kind) {
    case ArrowKind::PonderMove: return {{250, 250, 0}, {250, 250, 0}, w + 4};
    case ArrowKind::BestWhilePondering: return {{240, 20, 20}, {20, 20, 240}, 2 * w + 4};
    case ArrowKind::ExpectedReply:
      return {{250, 50, 50}, {50, 50, 250}, pondering ? w + 2 : w + 4};
    case ArrowKind::BestWhileThinking: return {{250, 50, 50}, {50, 50, 250}, 2 * w + 4};
  }
  return {};
}

Rgb arrowColourFor(const ArrowStyle& style, bool redPiece) {
  return redPiece ? style.second : style.first;
}

int animationStepOf(int boardSize, int animationSpeed) {
  const int size = clampBoardSize(boardSize);
  const auto speed = static_cast<AnimationSpeed>(clampAnimationSpeed(animationSpeed));
  int p = size == 3 ? 3 : size == 2 ? 2 : 1;
  if (speed == AnimationSpeed::Fast) p *= 2;
  if (size >= 3) p *= 2;
  if (size >= 4) p *= 3;
  // Halving comes after the multiplications so that less is lost to rounding: size 3 gives 3 * 2 /
  // 2 = 3, where halving first would give 2. Size 1 halves to 0, which the final max lifts to 1 so
  // that the piece still moves.
  if (speed == AnimationSpeed::Slow) p /= 2;
  return std::max(p, 1);
}

// A distance of 38 at step 2 gives 19 + 2 = 21 frames, the last two at rest on the target. A
// distance no longer than the step gets as many frames as pixels, and zero gets none.
int animationFrameCount(int distance, int step) {
  step = std::max(step, 1);
  distance = std::max(distance, 0);
  return distance > step ? distance / step + step : distance;
}

std::vector<PixelPoint> animationPath(PixelPoint from, PixelPoint to, int step) {
  step = std::max(step, 1);
  const int n = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  const int frames = animationFrameCount(n, step);
  std::vector<PixelPoint> path;
  path.reserve(static_cast<std::size_t>(frames));
  auto advance = [step](int at, int target) {
    if (at == target) return at;
    // The last stride is cut to what is left, so an axis lands exactly on its target.
    const int d = std::min(std::abs(target - at), step);
    return target > at ? at + d : at - d;
  };
  // The start is not stored, so the first entry is already one step on and the last one is the
  // target. When start and target are equal the path is empty. On a horse's move the shorter axis
  // arrives first and the piece goes on straight.
  PixelPoint at = from;
  for (int i = 0; i < frames; ++i) {
    at = {advance(at.x, to.x), advance(at.y, to.y)};
    path.push_back(at);
  }
  return path;
}

// Rotation swaps the two places so that each marker stays on its own side; mirroring doesn't
// affect them.
TurnMarkerPlaces turnMarkerPlaces(const BoardGeometry& g) {
  const int s = g.cell;
  const PixelPoint bottom{9 * s + s / 2, 10 * s}, top{9 * s + s / 2, s / 2};
  return g.rotation ? TurnMarkerPlaces{top, bottom} : TurnMarkerPlaces{bottom, top};
}

PixelRect moveNumberBox(const BoardGeometry& g) { return {9 * g.cell, 0, g.cell, 2 * g.cell / 3}; }

// The red column starts half a cell and 4 pixels past the tenth cell, the black one a cell further
// right. Rows are a cell plus 5 pixels apart: with cell 38 and no margin, red's rows 0 and 1 are
// at y = 19 and 62.
PixelPoint paletteCell(const BoardGeometry& g, bool black, int row) {
  const int s = g.cell;
  return {(black ? 11 : 10) * s + s / 2 + 4, (s + 5) * row + s / 2 + g.top};
}

}  // namespace zm
