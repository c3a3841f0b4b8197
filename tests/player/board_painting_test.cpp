#include <gtest/gtest.h>

#include <cstring>

#include <wx/dcmemory.h>

#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/notation/pinyin_names.h"
#include "player/board/board_canvas.h"
#include "player/board/board_painter.h"
#include "player/board/board_picture.h"
#include "player/commands/player_commands.h"
#include "player/main_window.h"
#include "player/services/window_refresh.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"
#include "tests/support/game_guard.h"

namespace zm {
namespace {

// A plain green board at size 1 with the letters left off, so that the
// picture around a square is plain colour, grid and nothing else.
BoardStyle plainStyle(int size = 1) {
  BoardStyle style;
  style.boardSize = size;
  style.boardType = 0;
  style.boardCoordinate = 3;
  return style;
}

class BoardPainting : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run"; }

  const cc::test::GameGuard engine;  // a main frame sets the engine up

  static wxImage render(const BoardPainter& painter, const BoardScene& scene) {
    wxBitmap target(painter.picture().GetWidth(), painter.picture().GetHeight(), 24);
    {
      wxMemoryDC dc(target);
      painter.drawScene(dc, scene, wxRect(0, 0, target.GetWidth(), target.GetHeight()), true);
      painter.drawOverlays(dc, scene);
    }
    return target.ConvertToImage();
  }
  static wxImage pictureOf(const BoardPainter& painter) { return painter.picture().ConvertToImage(); }

  // The smallest box holding every pixel where the two images differ.
  static wxRect differences(const wxImage& a, const wxImage& b) {
    int left = a.GetWidth(), top = a.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < a.GetHeight(); ++y) {
      for (int x = 0; x < a.GetWidth(); ++x) {
        if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
            a.GetBlue(x, y) != b.GetBlue(x, y)) {
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
      }
    }
    if (right < 0) return wxRect();
    return wxRect(left, top, right - left + 1, bottom - top + 1);
  }

  // The cell at a screen column and row (0, 0 at the top left): cells start
  // half a cell in from the picture's left edge and from its top band.
  static wxRect screenCell(const BoardPainter& painter, int column, int row) {
    const BoardGeometry& g = painter.geometry();
    return wxRect(column * g.cell + g.cell / 2, row * g.cell + g.top + g.cell / 2, g.cell, g.cell);
  }
  // A square's cell on the board as it stands by default: file a on the
  // left, red's back rank at the bottom.
  static wxRect cellBox(const BoardPainter& painter, int file, int rank) {
    EXPECT_FALSE(painter.geometry().rotation || painter.geometry().symmetry) << "a turned board has its own cells";
    return screenCell(painter, file, 9 - rank);
  }

  static BoardScene sceneWith(std::initializer_list<std::tuple<int, int, int>> pieces) {
    BoardScene scene;
    for (auto [piece, file, rank] : pieces) {
      scene.board[static_cast<std::size_t>(cc::squareAt(file, rank))] = static_cast<std::int8_t>(piece);
    }
    scene.gamePly = 0;
    return scene;
  }
};

TEST_F(BoardPainting, PictureHasThePlainColourOrTheTextureAndAMissingTextureFallsBack) {
  BoardPictureInputs in;
  in.geometry = boardGeometry(plainStyle());
  in.boardType = 2;
  in.boardCoordinate = 3;
  BoardPicture picture = buildBoardPicture(in);
  ASSERT_TRUE(picture.bitmap.IsOk());
  EXPECT_EQ(picture.bitmap.GetWidth(), 13 * 38);
  EXPECT_EQ(picture.bitmap.GetHeight(), 12 * 38);
  EXPECT_FALSE(picture.textured);
  // Between the lines of a cell, away from the marks and the shadows.
  const wxImage image = picture.bitmap.ConvertToImage();
  const int x = 38 + 25, y = 38 + 28;
  EXPECT_EQ(image.GetRed(x, y), 160);
  EXPECT_EQ(image.GetGreen(x, y), 180);
  EXPECT_EQ(image.GetBlue(x, y), 190);
  // The grid line itself is dark.
  EXPECT_LT(image.GetRed(38 * 3, y), 90);

  in.boardType = 12;
  EXPECT_TRUE(buildBoardPicture(in).textured);
  // A texture that cannot be read leaves the plain colour, never a failure.
  in.texture = 9999;
  picture = buildBoardPicture(in);
  EXPECT_FALSE(picture.textured);
  const wxImage fallback = picture.bitmap.ConvertToImage();
  const Rgb c = plainBoardColour(12);
  EXPECT_EQ(fallback.GetRed(x, y), c.r);
  EXPECT_EQ(fallback.GetGreen(x, y), c.g);
  EXPECT_EQ(fallback.GetBlue(x, y), c.b);
}

TEST_F(BoardPainting, TheRiverTextKeepsToTheRiverOfABoardSmallerThanItsSize) {
  // The database's preview: size 1 drawn at 18 pixels a cell.
  BoardPictureInputs in;
  in.geometry.boardSize = 1;
  in.geometry.cell = 18;
  in.boardType = 2;
  in.boardCoordinate = static_cast<int>(CoordinateStyle::None);
  const wxImage image = buildBoardPicture(in).bitmap.ConvertToImage();
  const Rgb plain = plainBoardColour(2);
  const auto isPlain = [&](int x, int y) {
    return image.GetRed(x, y) == plain.r && image.GetGreen(x, y) == plain.g && image.GetBlue(x, y) == plain.b;
  };
  // Level with the river, outside the board's frame, nothing is drawn.
  const int s = 18, top = 5 * s + 3, bottom = 6 * s - 3;
  int inked = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < s / 2 - 1; ++x) EXPECT_TRUE(isPlain(x, y)) << x << "," << y;
    for (int x = 9 * s + s / 2 + 4; x < 11 * s; ++x) EXPECT_TRUE(isPlain(x, y)) << x << "," << y;
    for (int x = s + 3; x < 9 * s - 3; ++x) inked += isPlain(x, y) ? 0 : 1;
  }
  EXPECT_GT(inked, 50);  // and the text is there
}

TEST_F(BoardPainting, ChineseLabelsMoveTheGridDown) {
  BoardPictureInputs in;
  in.geometry = boardGeometry(plainStyle());
  in.boardType = 3;
  in.boardCoordinate = 3;
  const wxImage flat = buildBoardPicture(in).bitmap.ConvertToImage();
  BoardStyle chinese = plainStyle();
  chinese.boardCoordinate = 2;
  in.geometry = boardGeometry(chinese);
  in.boardCoordinate = 2;
  const wxImage tall = buildBoardPicture(in).bitmap.ConvertToImage();
  EXPECT_EQ(tall.GetHeight(), flat.GetHeight() + 12);
  // The first rank's line lies 12 pixels lower.
  EXPECT_LT(flat.GetRed(100, 38), 90);
  EXPECT_GT(tall.GetRed(100, 38), 150);
  EXPECT_LT(tall.GetRed(100, 38 + 12), 90);
}

TEST_F(BoardPainting, APieceLandsInItsCellInEveryOrientation) {
  // The horse on b0: the turned board shows red's back rank at the top and
  // reads the files from the right; the mirror swaps the files once more.
  struct Orientation {
    bool rotation, symmetry;
    int column, row;
  };
  const Orientation orientations[] = {{false, false, 1, 9}, {false, true, 7, 9}, {true, false, 7, 0}, {true, true, 1, 0}};
  for (const auto& [rotation, symmetry, column, row] : orientations) {
    BoardStyle style = plainStyle();
    style.rotation = rotation;
    style.symmetry = symmetry;
    BoardPainter painter;
    painter.relayout(style, 1, PlayersLine{});
    ASSERT_TRUE(painter.hasPieces());
    const BoardScene scene = sceneWith({{cc::piece::RedHorse1, 1, 0}});
    const wxRect changed = differences(render(painter, scene), render(painter, BoardScene{}));
    ASSERT_FALSE(changed.IsEmpty());
    EXPECT_TRUE(screenCell(painter, column, row).Contains(changed)) << rotation << symmetry;
    // The sprite fills most of its cell.
    EXPECT_GT(changed.width, 30);
    EXPECT_GT(changed.height, 30);
  }
}

TEST_F(BoardPainting, EraseRestoresTheBoardUnderASquareIncludingTheFirstRowAndColumn) {
  for (bool rotation : {false, true}) {
    BoardStyle style = plainStyle(2);
    style.rotation = rotation;
    BoardPainter painter;
    painter.relayout(style, 1, PlayersLine{});
    // Corners of the board: their grown boxes reach the picture's edges
    // nearest to the first row and column. A turned board shows a0 at the
    // top right.
    for (auto [file, rank] : {std::pair{0, 0}, {8, 9}, {0, 9}, {8, 0}, {4, 5}}) {
      const int column = rotation ? 8 - file : file, row = rotation ? rank : 9 - rank;
      const BoardScene scene = sceneWith({{cc::piece::BlackChariot1, file, rank}});
      wxBitmap target(painter.picture().GetWidth(), painter.picture().GetHeight(), 24);
      wxMemoryDC dc(target);
      painter.drawScene(dc, scene, std::nullopt, true);
      EXPECT_TRUE(painter.eraseSquare(dc, file, rank));
      dc.SelectObject(wxNullBitmap);
      const wxImage after = target.ConvertToImage();
      const wxImage picture = pictureOf(painter);
      const wxRect box = screenCell(painter, column, row);
      for (int y = box.y; y < box.GetBottom(); ++y) {
        for (int x = box.x; x < box.GetRight(); ++x) {
          ASSERT_EQ(after.GetRed(x, y), picture.GetRed(x, y)) << file << "," << rank << " at " << x << "," << y;
          ASSERT_EQ(after.GetBlue(x, y), picture.GetBlue(x, y));
        }
      }
    }
  }
}

TEST_F(BoardPainting, LastMoveMarksTheEmptyOriginAndTheTargetOverItsPiece) {
  BoardPainter painter;
  painter.relayout(plainStyle(), 1, PlayersLine{});
  BoardScene scene = sceneWith({{cc::piece::RedChariot1, 0, 2}});
  scene.lastMove = cc::makeMoveValue(cc::squareAt(0, 0), cc::squareAt(0, 2));
  const wxImage image = render(painter, scene);
  const wxImage bare = render(painter, sceneWith({{cc::piece::RedChariot1, 0, 2}}));
  const BoardGeometry& g = painter.geometry();
  auto isMark = [](const wxImage& im, PixelPoint p) {
    return im.GetRed(p.x, p.y) == 20 && im.GetGreen(p.x, p.y) == 20 && im.GetBlue(p.x, p.y) == 240;
  };
  for (int kind : {0, 1}) {
    const BoardSquare square = kind == 0 ? BoardSquare{0, 0} : BoardSquare{0, 2};
    for (const PixelRect& r : moveMarkRects(g, squareToPixel(g, square.file, square.rank), kind)) {
      const PixelPoint inside{r.x + r.width / 2, r.y + r.height / 2};
      EXPECT_TRUE(isMark(image, inside)) << kind;
      EXPECT_FALSE(isMark(bare, inside)) << kind;
    }
  }
  // The origin's mark goes once a piece stands there.
  scene.board[static_cast<std::size_t>(cc::squareAt(0, 0))] = cc::piece::RedChariot2;
  const wxImage covered = render(painter, scene);
  const PixelRect corner = moveMarkRects(g, squareToPixel(g, 0, 0), 0)[0];
  EXPECT_FALSE(isMark(covered, {corner.x, corner.y}));
}

TEST_F(BoardPainting, ArrowsTakeTheColourOfTheMovingSideAndNeedAPiece) {
  BoardPainter painter;
  painter.relayout(plainStyle(3), 1, PlayersLine{});
  const cc::Move move = cc::makeMoveValue(cc::squareAt(4, 2), cc::squareAt(4, 6));
  const BoardGeometry& g = painter.geometry();
  const PixelPoint mid = squareToPixel(g, 4, 4);
  const int cx = mid.x + g.cell / 2, cy = mid.y + g.cell / 2;  // on the arrow's shaft
  auto colourAt = [&](const BoardScene& scene) {
    const wxImage image = render(painter, scene);
    return Rgb{image.GetRed(cx, cy), image.GetGreen(cx, cy), image.GetBlue(cx, cy)};
  };
  BoardScene red = sceneWith({{cc::piece::RedCannon1, 4, 2}});
  red.arrows = {{move, ArrowKind::BestWhileThinking}};
  EXPECT_EQ(colourAt(red), (Rgb{50, 50, 250}));
  BoardScene black = sceneWith({{cc::piece::BlackCannon1, 4, 2}});
  black.arrows = {{move, ArrowKind::BestWhileThinking}};
  EXPECT_EQ(colourAt(black), (Rgb{250, 50, 50}));
  // No piece on the from-square, no move, or a value that is no move: nothing.
  BoardScene empty;
  empty.arrows = {{move, ArrowKind::BestWhileThinking}, {0, ArrowKind::PonderMove},
                  {cc::kNoMoveChosen, ArrowKind::ExpectedReply}};
  EXPECT_TRUE(differences(render(painter, empty), render(painter, BoardScene{})).IsEmpty());
}

TEST_F(BoardPainting, HeldAndSlidingPiecesAreDrawnOverTheScene) {
  BoardPainter painter;
  BoardStyle style = plainStyle();
  style.alphaFactor = 255;
  painter.relayout(style, 1, PlayersLine{});
  BoardScene scene;
  HeldPiece held;
  held.piece = cc::piece::RedPawn1;
  held.spriteAt = PixelPoint{150, 150};
  scene.held = held;
  const wxRect changed = differences(render(painter, scene), render(painter, BoardScene{}));
  EXPECT_TRUE(wxRect(150, 150, painter.pieceWidth(), painter.pieceHeight()).Contains(changed));
  EXPECT_FALSE(changed.IsEmpty());

  // Halfway through a slide the piece is on neither square; the target still
  // shows the piece that stood there.
  BoardScene sliding = sceneWith({{cc::piece::RedChariot1, 0, 5}});
  PieceAnimation a;
  a.piece = cc::piece::RedChariot1;
  a.from = {0, 0};
  a.to = {0, 5};
  a.underPiece = cc::piece::BlackPawn1;
  a.path = animationPath(painter.pieceCorner(0, 0), painter.pieceCorner(0, 5), 2);
  a.frame = a.path.size() / 3;
  sliding.animation = a;
  const wxImage during = render(painter, sliding);
  const wxImage blackPawnThere = render(painter, sceneWith({{cc::piece::BlackPawn1, 0, 5}}));
  const wxRect target = cellBox(painter, 0, 5);
  const wxRect sprite(a.path[a.frame].x, a.path[a.frame].y, painter.pieceWidth(), painter.pieceHeight());
  EXPECT_TRUE(sprite.Union(target).Contains(differences(during, render(painter, BoardScene{}))));
  EXPECT_TRUE(differences(during.GetSubImage(target), blackPawnThere.GetSubImage(target)).IsEmpty());
}

TEST(BoardPlayersLine, DrawnForANameOrAKnownResult) {
  PlayersLine line;
  EXPECT_FALSE(playersLineText(line));  // result 0 and no names
  line.blackPlayer = "Hu";
  EXPECT_EQ(playersLineText(line), std::optional<std::string>("  ? - ?  Hu"));
  line = PlayersLine{};
  line.result = 2;
  EXPECT_EQ(playersLineText(line), std::optional<std::string>("  0 - 1  "));

  cc::GameHeader header = cc::defaultGameHeader;
  std::strcpy(header.redPlayer, cc::pinyinNames[0].gbk);
  std::strcpy(header.blackPlayer, "Smith");
  header.result = cc::RedWon;
  const PlayersLine shown = playersLineOf(header, true);
  EXPECT_EQ(shown.redPlayer, cc::pinyinNames[0].pinyin);
  EXPECT_EQ(shown.blackPlayer, "Smith");
  EXPECT_EQ(shown.result, 1);
  EXPECT_EQ(playersLineOf(header, false).redPlayer, cc::pinyinNames[0].gbk);
}

TEST_F(BoardPainting, SetupLabelOutsideChineseAndThePlayersLine) {
  BoardStyle setup = plainStyle(2);
  setup.setupMode = true;
  BoardPictureInputs in;
  in.geometry = boardGeometry(setup);
  in.boardType = 0;
  in.boardCoordinate = 3;
  in.language = kEnglish;
  const wxImage english = buildBoardPicture(in).bitmap.ConvertToImage();
  in.language = kSimplifiedChinese;
  const wxImage chinese = buildBoardPicture(in).bitmap.ConvertToImage();
  const int s = in.geometry.cell;
  const wxRect label = differences(english, chinese);
  ASSERT_FALSE(label.IsEmpty());
  EXPECT_TRUE(wxRect(0, 0, 4 * s, 11 * s).Contains(label));

  in.players.redPlayer = "Lee";
  in.players.blackPlayer = "Wong";
  const wxImage named = buildBoardPicture(in).bitmap.ConvertToImage();
  const wxRect line = differences(named, chinese);
  ASSERT_FALSE(line.IsEmpty());
  EXPECT_TRUE(wxRect(0, 0, 11 * s, 2 * s / 3).Contains(line));
}

// The setup label is drawn in the river: the river's own text is left out
// there, so the two never run over each other.
TEST_F(BoardPainting, TheSetupLabelNeverRunsOverTheRiverText) {
  const Rgb plain = plainBoardColour(0);
  for (const int size : {1, 3, 5}) {
    BoardStyle style = plainStyle(size);
    BoardPictureInputs in;
    in.boardType = 0;
    in.boardCoordinate = 3;
    in.language = kSimplifiedChinese;  // no label
    in.geometry = boardGeometry(style);
    const wxImage playing = buildBoardPicture(in).bitmap.ConvertToImage();
    style.setupMode = true;
    in.geometry = boardGeometry(style);
    in.language = kGerman;  // the longest label
    const wxImage setup = buildBoardPicture(in).bitmap.ConvertToImage();
    const int s = in.geometry.cell;
    // The river band between the fifth and sixth ranks, clear of the lines
    // and their shadows.
    const wxRect river(s + s / 4, 5 * s + s / 4, 8 * s - s / 2, s / 2);
    // Pixels of the area that are not the board's plain colour, as a box.
    const auto marks = [&](const wxImage& image, const wxRect& area) {
      wxRect box;
      for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x) {
          if (image.GetRed(x, y) != plain.r || image.GetGreen(x, y) != plain.g || image.GetBlue(x, y) != plain.b)
            box.Union(wxRect(x, y, 1, 1));
        }
      }
      return box;
    };
    EXPECT_FALSE(marks(playing, river).IsEmpty()) << "size " << size << ": the river text while playing";
    const wxRect label = marks(setup, river);
    ASSERT_FALSE(label.IsEmpty()) << size;
    // Only the label, in its box left of the board's middle, and nothing else.
    EXPECT_TRUE(wxRect(0, 0, 4 * s, 11 * s).Contains(label)) << size;
    EXPECT_TRUE(marks(setup, wxRect(4 * s, river.y, river.GetRight() - 4 * s + 1, river.height)).IsEmpty()) << size;
  }
}

TEST_F(BoardPainting, IronPawnMarkerOnlyOverThePawnOnItsSquare) {
  BoardPainter painter;
  painter.relayout(plainStyle(), 1, PlayersLine{});
  BoardScene plain = sceneWith({{cc::piece::BlackPawn1 + 2, 4, 6}, {cc::piece::RedPawn1 + 2, 4, 3}});
  BoardScene iron = plain;
  iron.blackIronPawn = true;
  const wxRect marked = differences(render(painter, iron), render(painter, plain));
  ASSERT_FALSE(marked.IsEmpty());
  EXPECT_TRUE(cellBox(painter, 4, 6).Contains(marked));
  // A pawn elsewhere, or a red piece on black's square, gets no marker.
  BoardScene moved = sceneWith({{cc::piece::BlackPawn1 + 2, 4, 5}});
  BoardScene movedIron = moved;
  movedIron.blackIronPawn = true;
  EXPECT_TRUE(differences(render(painter, movedIron), render(painter, moved)).IsEmpty());
}

TEST_F(BoardPainting, TurnMarkersShowTheSideToMoveAndTheMoveNumber) {
  BoardPainter painter;
  painter.relayout(plainStyle(), 1, PlayersLine{});
  wxImage red(100, 100), black(100, 100);
  red.SetRGB(wxRect(0, 0, 100, 100), 255, 0, 0);
  black.SetRGB(wxRect(0, 0, 100, 100), 0, 0, 0);
  painter.setTurnMarkers(red, black);
  auto drawn = [&](std::uint32_t side, int ply) {
    BoardScene scene;
    scene.sideToMove = side;
    scene.gamePly = ply;
    wxBitmap target(painter.picture().GetWidth(), painter.picture().GetHeight(), 24);
    {
      wxMemoryDC dc(target);
      painter.drawScene(dc, scene);
    }
    return target.ConvertToImage();
  };
  const TurnMarkerPlaces places = turnMarkerPlaces(painter.geometry());
  // Red to move: its marker nearly opaque, black's faint.
  const wxImage redTurn = drawn(cc::Red, 0);
  const PixelPoint r{places.red.x + 5, places.red.y + 5}, b{places.black.x + 5, places.black.y + 5};
  EXPECT_GT(redTurn.GetRed(r.x, r.y), 190);
  EXPECT_LT(redTurn.GetGreen(r.x, r.y), 70);
  EXPECT_GT(redTurn.GetGreen(b.x, b.y), 100);
  const wxImage blackTurn = drawn(cc::Black, 1);
  EXPECT_LT(blackTurn.GetGreen(b.x, b.y), 70);
  // The move number changes with the ply.
  EXPECT_FALSE(differences(drawn(cc::Red, 2), drawn(cc::Red, 4)).IsEmpty());
}

TEST_F(BoardPainting, TheProgramsOwnTurnMarkersAreDrawnBesideTheBoard) {
  for (const int size : {1, 2, 3, 4, 5}) {
    BoardStyle style = plainStyle();
    style.boardSize = size;
    BoardPainter painter;
    painter.relayout(style, 1, PlayersLine{});
    const auto drawn = [&](std::uint32_t side) {
      BoardScene scene;
      scene.sideToMove = side;
      wxBitmap target(painter.picture().GetWidth(), painter.picture().GetHeight(), 24);
      {
        wxMemoryDC dc(target);
        painter.drawScene(dc, scene);
      }
      return target.ConvertToImage();
    };
    // Only the markers change with the side to move; each stays on the picture.
    const wxRect changed = differences(drawn(cc::Red), drawn(cc::Black));
    ASSERT_FALSE(changed.IsEmpty()) << size;
    const TurnMarkerPlaces places = turnMarkerPlaces(painter.geometry());
    const int s = painter.geometry().cell;
    EXPECT_TRUE(wxRect(places.red.x, places.red.y, s * 2, s * 2).Intersects(changed)) << size;
    EXPECT_TRUE(wxRect(places.black.x, places.black.y, s * 2, s * 2).Intersects(changed)) << size;
    EXPECT_TRUE(wxRect(0, 0, painter.picture().GetWidth(), painter.picture().GetHeight()).Contains(changed)) << size;
    // Beside the board, right of the last file's pieces, and within the
    // window's board area.
    EXPECT_GE(changed.GetLeft(), 9 * s + s / 2) << size;
    const PixelSize shown = shownAreaOf(painter.geometry());
    EXPECT_TRUE(wxRect(0, 0, shown.width, shown.height).Contains(changed)) << size;
  }
}

TEST_F(BoardPainting, SetupPaletteShowsKindsToAddAndGreysTheOthers) {
  BoardStyle setup = plainStyle();
  setup.setupMode = true;
  BoardPainter painter;
  painter.relayout(setup, kEnglish, PlayersLine{});
  BoardScene scene;
  scene.piecesToAdd[cc::ptype::Chariot] = cc::piece::RedChariot2;  // red row 0
  const wxImage image = render(painter, scene);
  const wxImage picture = pictureOf(painter);
  const BoardGeometry& g = painter.geometry();
  const int w = painter.pieceWidth(), h = painter.pieceHeight();
  auto centre = [&](bool black, int row) {
    const PixelPoint at = paletteCell(g, black, row);
    return wxColour(image.GetRed(at.x + w / 2, at.y + h / 2), image.GetGreen(at.x + w / 2, at.y + h / 2),
                    image.GetBlue(at.x + w / 2, at.y + h / 2));
  };
  auto grey = [](const wxColour& c) { return c.Red() == c.Green() && c.Green() == c.Blue(); };
  EXPECT_FALSE(grey(centre(false, 0)));  // a red chariot can be added
  for (int row = 1; row < 6; ++row) EXPECT_TRUE(grey(centre(false, row))) << row;
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(grey(centre(true, row))) << row;
  // A greyed piece keeps its round shape: the corner of its picture shows
  // the board.
  const PixelPoint at = paletteCell(g, true, 2);
  EXPECT_NEAR(image.GetRed(at.x + 4, at.y + 4), picture.GetRed(at.x + 4, at.y + 4), 8);
  EXPECT_NEAR(image.GetGreen(at.x + 4, at.y + 4), picture.GetGreen(at.x + 4, at.y + 4), 8);
}

class BoardCanvasWindow : public BoardPainting {
 protected:
  test::TemporaryConfigHome home;
};

TEST_F(BoardCanvasWindow, MainFrameShowsTheBoardAndFollowsTheBoardSize) {
  auto* frame = new CMainWindow(playerCommands());
  frame->Show();
  test::flushGuiEvents();
  BoardCanvas* canvas = frame->boardCanvas();
  ASSERT_NE(canvas, nullptr);
  for (int size = 1; size <= 5; ++size) {
    BoardStyle style = canvas->style();
    style.boardSize = size;
    canvas->setStyle(style);
    const PixelSize area = boardAreaOf(canvas->geometry());
    EXPECT_EQ(canvas->GetSize(), wxSize(area.width, area.height)) << size;
    EXPECT_GE(frame->GetClientSize().x, area.width) << size;
    EXPECT_GE(frame->GetClientSize().y, area.height) << size;
  }
  frame->Destroy();
  test::flushGuiEvents();
}

TEST_F(BoardCanvasWindow, AnimationRunsItsFramesAndEndsOnTheTarget) {
  wxFrame frame(nullptr, wxID_ANY, "board");
  BoardStyle style = plainStyle(2);
  style.animationSpeed = 2;
  auto* canvas = new BoardCanvas(&frame, style);
  canvas->scene().board.fill(0);
  canvas->scene().board[static_cast<std::size_t>(cc::squareAt(1, 2))] = cc::piece::RedCannon1;
  canvas->animatePiece(cc::piece::RedCannon1, {1, 0}, {1, 2}, 0);
  ASSERT_TRUE(canvas->animating());
  const int step = animationStepOf(2, 2);
  const int expected = animationFrameCount(2 * canvas->geometry().cell, step);
  int frames = 1;
  while (canvas->stepAnimation()) ++frames;
  EXPECT_EQ(frames, expected);
  EXPECT_FALSE(canvas->animating());

  // No animation when it is switched off.
  style.animationSpeed = 0;
  canvas->setStyle(style);
  canvas->animatePiece(cc::piece::RedCannon1, {1, 0}, {1, 2}, 0);
  EXPECT_FALSE(canvas->animating());
}

TEST_F(BoardCanvasWindow, ComputedMoveArrowsAreDrawnOnlyWhenTheyChange) {
  wxFrame frame(nullptr, wxID_ANY, "board");
  auto* canvas = new BoardCanvas(&frame, plainStyle());
  const cc::Move best = cc::makeMoveValue(cc::squareAt(1, 2), cc::squareAt(4, 2));
  const cc::Move reply = cc::makeMoveValue(cc::squareAt(7, 9), cc::squareAt(6, 7));
  // Off, or a piece in the hand: nothing, and the request stays.
  EXPECT_FALSE(canvas->animateComputedMoves(false, cc::StateComputerMove, 0, best, reply));
  EXPECT_TRUE(canvas->arrowsPending());
  canvas->setHeldPiece(HeldPiece{1, std::nullopt, std::nullopt});
  EXPECT_FALSE(canvas->animateComputedMoves(true, cc::StateComputerMove, 0, best, reply));
  EXPECT_TRUE(canvas->arrowsPending());
  canvas->setHeldPiece(std::nullopt);

  EXPECT_TRUE(canvas->animateComputedMoves(true, cc::StateComputerMove, 0, best, reply));
  EXPECT_FALSE(canvas->arrowsPending());
  EXPECT_EQ(canvas->scene().arrows.size(), 2u);
  EXPECT_FALSE(canvas->animateComputedMoves(true, cc::StateComputerMove, 0, best, reply));  // unchanged
  // Pondering adds the predicted move in front.
  EXPECT_TRUE(canvas->animateComputedMoves(true, cc::StatePonder, reply, best, reply));
  ASSERT_EQ(canvas->scene().arrows.size(), 3u);
  EXPECT_EQ(canvas->scene().arrows[0], (ShownArrow{reply, ArrowKind::PonderMove}));
  // While pondering a new expected reply alone is not drawn; a new best move
  // or ponder move is, with the reply of then.
  const cc::Move otherReply = cc::makeMoveValue(cc::squareAt(1, 9), cc::squareAt(2, 7));
  EXPECT_FALSE(canvas->animateComputedMoves(true, cc::StatePonder, reply, best, otherReply));
  EXPECT_EQ(canvas->scene().arrows[2], (ShownArrow{reply, ArrowKind::ExpectedReply}));
  const cc::Move otherBest = cc::makeMoveValue(cc::squareAt(7, 2), cc::squareAt(4, 2));
  EXPECT_TRUE(canvas->animateComputedMoves(true, cc::StatePonder, reply, otherBest, otherReply));
  EXPECT_EQ(canvas->scene().arrows[2], (ShownArrow{otherReply, ArrowKind::ExpectedReply}));
  EXPECT_TRUE(canvas->animateComputedMoves(true, cc::StatePonder, otherReply, otherBest, otherReply));
  EXPECT_EQ(canvas->scene().arrows[0], (ShownArrow{otherReply, ArrowKind::PonderMove}));
  // Thinking, a new expected reply alone is drawn.
  EXPECT_TRUE(canvas->animateComputedMoves(true, cc::StateComputerMove, 0, best, reply));
  EXPECT_TRUE(canvas->animateComputedMoves(true, cc::StateComputerMove, 0, best, otherReply));
  EXPECT_EQ(canvas->scene().arrows[1], (ShownArrow{otherReply, ArrowKind::ExpectedReply}));
  EXPECT_TRUE(canvas->animateComputedMoves(true, cc::StatePonder, reply, best, reply));
  // A relayout forgets them, so the next tick draws them again.
  canvas->relayout();
  EXPECT_TRUE(canvas->scene().arrows.empty());
  EXPECT_TRUE(canvas->arrowsPending());
  EXPECT_TRUE(canvas->animateComputedMoves(true, cc::StatePonder, reply, best, reply));
}

// The mouse draws the dragged piece at the transparency option's opacity; a
// paint before it moves again (the window uncovered, say) draws it at 128,
// as the option's "on" does, whatever the option says.
TEST_F(BoardCanvasWindow, ADraggedPiecePaintedAgainWhereItStandsIsHalfTransparent) {
  wxFrame frames[2] = {{nullptr, wxID_ANY, "opaque"}, {nullptr, wxID_ANY, "transparent"}};
  const auto canvasWith = [](wxFrame& frame, int alphaFactor) {
    BoardStyle style = plainStyle();
    style.alphaFactor = alphaFactor;
    auto* canvas = new BoardCanvas(&frame, style);
    canvas->scene().board.fill(0);
    frame.SetClientSize(canvas->GetSize());
    frame.Show();
    return canvas;
  };
  BoardCanvas* opaque = canvasWith(frames[0], 255);
  BoardCanvas* transparent = canvasWith(frames[1], 128);
  test::flushGuiEvents();
  const PixelPoint corner{150, 150};
  const auto drag = [corner](BoardCanvas* canvas) {
    canvas->setHeldPiece(HeldPiece{cc::piece::RedChariot1, std::nullopt, corner});
  };
  const auto spriteCentre = [corner](const BoardCanvas* canvas) {
    wxBitmap target(canvas->GetSize().x, canvas->GetSize().y, 24);
    {
      wxMemoryDC dc(target);
      canvas->render(dc);
    }
    const wxImage image = target.ConvertToImage();
    const int x = corner.x + canvas->painter().pieceWidth() / 2, y = corner.y + canvas->painter().pieceHeight() / 2;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };
  const auto paint = [](BoardCanvas* canvas) {
    canvas->Refresh(false);
    canvas->Update();
    test::flushGuiEvents();
  };
  drag(transparent);
  const wxColour halfway = spriteCentre(transparent);
  drag(opaque);
  const wxColour moved = spriteCentre(opaque);
  EXPECT_NE(moved, halfway);
  paint(opaque);
  ASSERT_TRUE(opaque->scene().held->painted) << "no paint came";
  EXPECT_EQ(spriteCentre(opaque), halfway);
  // Moved again: the option's opacity again.
  drag(opaque);
  EXPECT_EQ(spriteCentre(opaque), moved);
  // With the option on nothing changes.
  paint(transparent);
  ASSERT_TRUE(transparent->scene().held->painted);
  EXPECT_EQ(spriteCentre(transparent), halfway);
}

TEST_F(BoardCanvasWindow, EngineBoardRefreshShowsTheGameUnlessAPieceIsHeld) {
  wxFrame frame(nullptr, wxID_ANY, "board");
  auto* canvas = new BoardCanvas(&frame, plainStyle());
  const std::int8_t saved = cc::gameBoard[cc::squareAt(4, 4)];
  cc::gameBoard[cc::squareAt(4, 4)] = cc::piece::RedPawn1;
  canvas->setHeldPiece(HeldPiece{cc::piece::RedHorse1, BoardSquare{1, 0}, std::nullopt});
  refreshBoard();
  EXPECT_EQ(canvas->scene().pieceAt(4, 4), 0);
  canvas->setHeldPiece(std::nullopt);
  refreshBoard();
  EXPECT_EQ(canvas->scene().pieceAt(4, 4), cc::piece::RedPawn1);
  cc::gameBoard[cc::squareAt(4, 4)] = saved;
}

TEST(BoardScene, MarksShowTheComputersMoveWhilePondering) {
  const cc::PlyRecord saved[3] = {cc::gameRecord[0], cc::gameRecord[1], cc::gameRecord[2]};
  cc::gameRecord[0].move = 0x00AB00AA;
  cc::gameRecord[1].move = 0x00A200A3;  // the computer's move
  cc::gameRecord[2].move = 0x00AA00A9;  // the predicted reply, pondered on
  EXPECT_EQ(lastShownMove(3, true), 0x00A200A3u);
  EXPECT_EQ(lastShownMove(3, false), 0x00AA00A9u);
  EXPECT_EQ(lastShownMove(0, false), 0u);
  EXPECT_EQ(lastShownMove(1, true), 0u);
  std::memcpy(cc::gameRecord, saved, sizeof saved);

  EXPECT_TRUE(computedMoveArrows(cc::StateIdle, 5, 6, 7).empty());
  EXPECT_TRUE(computedMoveArrows(cc::StatePonder, 0, 6, 7).empty());  // pondering without a predicted move
  EXPECT_EQ(computedMoveArrows(cc::StateGameAnalysis, 0, 6, 7).size(), 2u);
  EXPECT_EQ(computedMoveArrows(cc::StatePermanentAnalysis, 0, 6, 7)[0], (ShownArrow{6, ArrowKind::BestWhileThinking}));
}

}  // namespace
}  // namespace zm
