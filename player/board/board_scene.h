// What the board shows, as plain data: the game snapshot with its last move,
// the piece in the hand, the arrows of computed moves and a running
// animation. The painter reads it; input and the timer fill it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cc_engine/position/types.h"
#include "cc_engine/search/search_values.h"
#include "player/board/board_geometry.h"

namespace zm {

// A piece picked up by the mouse. A piece taken from the setup palette has
// no square of origin; the sprite follows the mouse while it is dragged.
struct HeldPiece {
  int piece = 0;
  std::optional<BoardSquare> from;
  std::optional<PixelPoint> spriteAt;  // top-left corner, board coordinates
  // Selected by a click: the piece stays in place under the selection mark.
  bool marked = false;
  // The sprite has been painted where the mouse last put it. A paint that
  // comes before the mouse moves it again (the window uncovered, say) draws
  // it half transparent, whatever the transparency option says.
  bool painted = false;
};

// The opacity of a dragged sprite painted again where it stands.
inline constexpr int kRepaintedSpriteOpacity = 128;

struct ShownArrow {
  cc::Move move = 0;
  ArrowKind kind = ArrowKind::BestWhileThinking;
  bool operator==(const ShownArrow&) const = default;
};

// A piece sliding from one square to another. The game snapshot already
// holds the move; until the sprite arrives the target keeps showing the
// piece it had (`underPiece`, 0 for none).
struct PieceAnimation {
  int piece = 0;
  BoardSquare from;
  BoardSquare to;
  int underPiece = 0;
  std::vector<PixelPoint> path;  // one position per frame
  std::size_t frame = 0;
  int alpha = 255;
  bool finished() const { return frame >= path.size(); }
};

struct BoardScene {
  std::array<std::int8_t, cc::kSquareTableSize> board{};  // piece index per square
  cc::Move lastMove = 0;
  std::uint32_t sideToMove = 0;
  int gamePly = 0;
  bool redIronPawn = false;
  bool blackIronPawn = false;
  // Setup palette: for each kind slot (1..6 red, 8..13 black) the piece that
  // can still be added, else 0.
  std::array<std::int32_t, 14> piecesToAdd{};
  std::optional<HeldPiece> held;
  std::vector<ShownArrow> arrows;
  bool pondering = false;
  std::optional<PieceAnimation> animation;

  int pieceAt(int file, int rank) const;
};

// The last move the marks show: while a ponder search has its predicted move
// on top of the game, the one before it is shown.
cc::Move lastShownMove(int gamePly, bool predictedMoveOnTop);

// The arrows of the moves the engine is computing, in drawing order; none
// when it is idle or pondering without a predicted move.
std::vector<ShownArrow> computedMoveArrows(cc::ProgramState programState, cc::Move ponderMove,
                                           cc::Move bestMove, cc::Move expectedReply);

// Whether `next` is drawn over the arrows last shown: while pondering only a
// new ponder move or best move counts (the expected reply follows them), in
// the other searches a new best move or expected reply.
bool computedMovesChanged(const std::vector<ShownArrow>& next, const std::vector<ShownArrow>& shown);

// Copies the game snapshot (position, side, ply, last move) into the scene.
void readGameIntoScene(BoardScene& scene);

}  // namespace zm
