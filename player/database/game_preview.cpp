/*
 * Turns a stored game into a small board that can be stepped through its moves. takePreview checks
 * the record and fills the preview at its final position; the two step functions then move it one
 * ply at a time. Board, pieceSquares, ply and side describe one position between them, so a step
 * changes them together or, when it returns false, not at all.
 */
#include "player/database/game_preview.h"

#include <algorithm>
#include <cstring>

#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/database/database_values.h"

namespace zm {

namespace {

// Guards the tables indexed by piece; 0 is an empty square.
bool isPiece(int piece) { return piece >= 1 && piece < cc::kPieceSlots; }

void clearPreview(GamePreview& preview) { preview = GamePreview(); }

}  // namespace

bool takePreview(const cc::DatabasePreview& source, GamePreview& preview) {
  clearPreview(preview);
  // The squares of the pieces follow from the board, so the two tables can
  // never disagree; a piece on two squares is a damaged record.
  for (int sq = 0; sq < cc::kSquareTableSize; ++sq) {
    // Bytes outside the playing squares are skipped, whatever they hold.
    if (!cc::isPlayingSquare(sq)) continue;
    const int piece = source.board[sq];
    if (piece == 0) continue;
    // The range test must come first, since the piece indexes pieceSquares next. A square already
    // set there means the piece was met before.
    if (!isPiece(piece) || preview.pieceSquares[piece] != 0) {
      clearPreview(preview);
      return false;
    }
    preview.board[sq] = static_cast<std::uint8_t>(piece);
    preview.pieceSquares[piece] = sq;
  }
  if (source.plies.size() > static_cast<std::size_t>(cc::kGamePlies)) {
    clearPreview(preview);
    return false;
  }
  for (const cc::PlyRecord& ply : source.plies) {
    const cc::Square from = cc::moveFrom(ply.move), to = cc::moveTo(ply.move);
    // A captured value of 0 passes, as it stands for no capture. The moves are not played against
    // the board here; the step functions test that as they go.
    if (!cc::isPlayingMove(ply.move) || from == to || ply.captured >= cc::kPieceSlots) {
      clearPreview(preview);
      return false;
    }
    preview.plies.push_back({from, to, ply.captured});
  }
  preview.side = source.side == 0 ? 0 : 1;
  // The side to move at the final position: one flip per ply.
  if (preview.plies.size() % 2 != 0) preview.side ^= 1;
  preview.ply = static_cast<int>(preview.plies.size());
  preview.comment = source.comment.substr(0, std::min(source.comment.size(), kPreviewCommentSize));
  return true;
}

bool stepPreviewBack(GamePreview& p) {
  if (p.ply <= 0 || p.ply > static_cast<int>(p.plies.size())) return false;
  const PreviewMove& m = p.plies[static_cast<std::size_t>(p.ply - 1)];
  const int piece = p.board[m.to];
  // The moved piece must stand on its target and its origin must be free, or putting it back would
  // overwrite another piece.
  if (!isPiece(piece) || p.board[m.from] != 0) return false;
  p.board[m.from] = static_cast<std::uint8_t>(piece);
  p.pieceSquares[piece] = m.from;
  p.board[m.to] = 0;
  // A captured piece comes back only to a free square of its own.
  if (isPiece(m.captured) && p.pieceSquares[m.captured] == 0) {
    p.board[m.to] = m.captured;
    p.pieceSquares[m.captured] = m.to;
  }
  --p.ply;
  p.side ^= 1;
  return true;
}

bool stepPreviewForward(GamePreview& p) {
  if (p.ply < 0 || p.ply >= static_cast<int>(p.plies.size())) return false;
  const PreviewMove& m = p.plies[static_cast<std::size_t>(p.ply)];
  const int piece = p.board[m.from];
  if (!isPiece(piece)) return false;
  // What is taken is read from the board, not from the move's captured field. If the step back
  // could not restore that piece, nothing is removed here and the two tables still agree.
  const int taken = p.board[m.to];
  if (isPiece(taken)) p.pieceSquares[taken] = 0;
  p.board[m.to] = static_cast<std::uint8_t>(piece);
  p.board[m.from] = 0;
  p.pieceSquares[piece] = m.to;
  ++p.ply;
  p.side ^= 1;
  return true;
}

int previewPieceFrame(int piece) {
  if (!isPiece(piece)) return -1;
  const int type = cc::pieceType[static_cast<std::size_t>(piece)];
  // Pieces up to 16 use the first row, the rest the second. Type 7 gives frame 0 or 7, type 1
  // gives frame 6 or 13.
  return piece <= 16 ? 7 - type : 14 - type;
}

}  // namespace zm
