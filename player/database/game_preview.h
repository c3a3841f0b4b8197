// The browser's small board: a stored game shown at its last position, and
// stepped back and forth through its moves. The record's bytes come from any
// file, so everything read is checked before it indexes a table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cc_engine/position/types.h"

namespace cc {
struct DatabasePreview;
}

namespace zm {

// The longest comment the preview shows, in bytes.
inline constexpr std::size_t kPreviewCommentSize = 12287;

struct PreviewMove {
  cc::Square from = 0;
  cc::Square to = 0;
  std::uint8_t captured = 0;  // piece index, 0 for none
};

struct GamePreview {
  std::uint8_t board[cc::kSquareTableSize] = {};    // square -> piece index
  std::int32_t pieceSquares[cc::kPieceSlots] = {};  // piece -> square, 0 captured
  int side = 0;
  std::vector<PreviewMove> plies;
  int ply = 0;  // plies played on the board, 0..plies.size()
  std::string comment;
};

// Takes a record's preview, showing its final position. False, and an empty
// board, when a square, a piece, the plies or their moves do not hold up.
bool takePreview(const cc::DatabasePreview& source, GamePreview& preview);

// One ply back or forward; false at either end or when the board does not
// hold the piece the move needs.
bool stepPreviewBack(GamePreview& preview);
bool stepPreviewForward(GamePreview& preview);

// The frame of the preview sheet (7 columns, red on the first row) that
// shows a piece; -1 for no piece.
int previewPieceFrame(int piece);

}  // namespace zm
