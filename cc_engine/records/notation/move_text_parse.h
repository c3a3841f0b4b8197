// Move texts read back into moves of the working position: WXF text (piece
// letter, file numbers, direction), the same with Chinese characters (GBK),
// the algebraic form of PGN, and the coordinate pairs of MXQ files. The side to move and the board
// decide which piece a text means. Nothing here judges legality: callers
// range-check the squares (isPlayingMove), then validateUserMove and makeMove.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cc_engine/position/types.h"

namespace cc {

// Result of parseWxfMove for a text that is no move text at all.
constexpr Move kMalformedMoveText = 255;

// The one-character ASCII text (into `out`) of a GBK character whose first
// byte is the high half of `glyph`: digits, piece names, directions and
// position marks; "?" for anything else.
void chineseGlyphToAscii(std::uint16_t glyph, std::span<char> out);

// `in` with every GBK character replaced by its ASCII character and every
// ASCII byte kept; a lone lead byte at the end is dropped.
// 炮二平五 gives C2.5, 前车进一 gives +R+1.
std::string chineseMoveToAscii(std::string_view in);

// "0".."9" -> 0..9, anything else -> -1.
int digitValue(char c);

// The WXF file number (in `side`'s numbering) of the first piece of `kind`
// met scanning from rank 0 upward, files a to i; -1 when there is none.
int fileNumberOfPiece(PieceKind kind, Side side);

// The square of the piece of `kind` that a position mark names on board file
// `file` (0 = a .. 8 = i), or -1. Mark 0: the piece nearest rank 9. "+" and
// "-": the front and rear piece (front = nearer the opponent) of two on the
// file; for pawns the file is ignored and the file holding two or three
// pawns is used, when only one holds more than one (else the first holding
// exactly two). "M": the middle one of three pawns on a file.
int findPieceByPositionMark(int file, int mark, PieceKind kind, Side side);

// The move a WXF text names for the side to move, from the first characters
// of `text` (leading blanks skipped; anything after the move is ignored):
// kMalformedMoveText when the direction sign is missing, 0 for an unknown
// piece letter, a from-square of -1 (all bits of the high half) when no
// piece fits, a to-square of 0 when the target is off the board or the
// direction does not suit the piece.
//   Plain:             C2.5  H2+3  r4-5
//   Tandem marks:      R+.4  +R.4 (mark first)  H-+4  P+.4  PM.4 (middle of three)
//   Two pawn files:    +7.6  (front pawn of file 7; the letter gives way to the file)
//   Four or five pawns on a file: 2P.6 (the second from the front)
// An unmarked text for a piece with a twin on its file names the one that
// can make the move when only one can; else the one nearest rank 9.
Move parseWxfMove(std::string_view text);

// The algebraic token forms of PGN ("Ce2", "Rxe5", "Hbc2", pawns as "e4" or
// "ef4"), for the side to move on the working position; 0 when no piece fits
// or the text names no square.
Move parsePgnMove(std::string_view token);                     // "Hbc2", "Rxe5+"
Move parsePgnPieceMove(std::string_view token, bool capture);  // "Ce2", "ef4"
Move parsePgnPawnMove(std::string_view token);                 // "e4"

// The move of an MXQ coordinate text: "h2e2", or, after a "(...)" prefix and
// one more character, "H2-E2". Texts that do not name two board squares give 0.
Move parseMxqMove(std::string_view text);

}  // namespace cc
