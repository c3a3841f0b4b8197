#include "cc_engine/records/notation/line_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/root_search.h"

namespace cc {

namespace {

// The game position, on which the line's moves are played one by one so that
// each text names the piece that will really make the move.
class ScratchPosition {
 public:
  explicit ScratchPosition(const std::int8_t (&from)[kSquareTableSize] = gameBoard) {
    std::copy(std::begin(from), std::end(from), std::begin(board_));
    std::fill(std::begin(squares_), std::end(squares_), 0);
    for (Square s = 0; s < kSquareTableSize; ++s) {
      const int p = board_[s];
      if (p > 0 && p < kPieceSlots && isPlayingSquare(s)) squares_[p] = s;
    }
  }

  int pieceOn(Square s) const { return board_[s]; }

  void play(Move m) {
    const Square from = moveFrom(m), to = moveTo(m);
    const int piece = board_[from];
    if (board_[to] > 0) squares_[board_[to]] = 0;
    board_[to] = static_cast<std::int8_t>(piece);
    board_[from] = 0;
    squares_[piece] = to;
  }

  // The move texts read the piece squares of the working position; while a
  // search runs that is a position deep in the tree, so they are shown this
  // copy's squares for the one call and the working ones are put back.
  void notation(int piece, Move m, std::span<char> out, const char* sameRankSign,
                int chinese) const {
    std::int32_t working[kPieceSlots];
    std::copy(std::begin(posPiece), std::end(posPiece), std::begin(working));
    std::copy(std::begin(squares_), std::end(squares_), std::begin(posPiece));
    moveToNotation(piece, m, out, sameRankSign, chinese);
    std::copy(std::begin(working), std::end(working), std::begin(posPiece));
  }

 private:
  std::int8_t board_[kSquareTableSize];
  std::int32_t squares_[kPieceSlots];
};

bool usesPieceNotation(std::uint32_t type) {
  return type == NotationWxf || type == NotationAxf || type == NotationChineseEq ||
         type == NotationChinese;
}

// The letter text with "." of the game's last move.
std::string lastGameMoveText() {
  if (gamePly <= 0 || gamePly > kPlyRecordCapacity) return {};
  const PlyRecord& r = gameRecord[gamePly - 1];
  return std::string(r.text, strnlen(r.text, sizeof r.text));
}

const char* sameRankSignOf(std::uint32_t type) {
  return type == NotationAxf || type == NotationChineseEq ? "=" : ".";
}

int usesChineseNames(std::uint32_t type) {
  return type == NotationChineseEq || type == NotationChinese;
}

}  // namespace

namespace {

// The text of one move on its own, as the current-move field and the ponder
// mark show it on `scratch`: in every piece notation a move along a rank
// takes ".", and a coordinate move is written with "-" whether it takes or not.
void moveTextOn(ScratchPosition scratch, Move move, std::span<char> out) {
  if (move == 0 || !isPlayingMove(move)) {
    std::snprintf(out.data(), out.size(), " ????");
    return;
  }
  const std::uint32_t type = notationType;
  const int piece = scratch.pieceOn(moveFrom(move));
  if (!usesPieceNotation(type)) {
    moveToCoordText(move, 0, out);
  } else if (piece == 0) {
    std::snprintf(out.data(), out.size(), "%s", lastGameMoveText().c_str());
  } else {
    scratch.play(move);
    scratch.notation(piece, move, out, ".", usesChineseNames(type));
  }
}

// Plays the ponder move on the scratch position when it fits there.
void playPonderMove(ScratchPosition& scratch, Move move) {
  if (isPlayingMove(move) && scratch.pieceOn(moveFrom(move)) > 0) scratch.play(move);
}

// Appends the texts of the moves, each played on the scratch position after
// its text is made.
void appendLine(ScratchPosition& scratch, int count, const Move* moves, std::string& text) {
  const std::uint32_t type = notationType;
  const char* sameRankSign = sameRankSignOf(type);
  const int chinese = usesChineseNames(type);
  char moveText[2 * kMoveTextSize];
  for (int i = 0; i < count && moves != nullptr; ++i) {
    const Move m = moves[i];
    if (m == 0 || !isPlayingMove(m)) {
      text += " ????";
      continue;
    }
    const int piece = scratch.pieceOn(moveFrom(m));
    if (usesPieceNotation(type)) {
      if (piece == 0) {
        text += lastGameMoveText();
      } else {
        scratch.play(m);
        scratch.notation(piece, m, moveText, sameRankSign, chinese);
        text += moveText;
      }
      text += ' ';
    } else {
      moveToCoordText(m, scratch.pieceOn(moveTo(m)) > 0, moveText);
      if (piece > 0) scratch.play(m);
      text += ' ';
      text += moveText;
    }
  }
}

void copyOut(const std::string& text, std::span<char> out) {
  const std::size_t n = std::min(text.size(), out.size() - 1);
  std::memcpy(out.data(), text.data(), n);
  out[n] = '\0';
}

}  // namespace

void gameMoveText(Move move, int afterPonderMove, std::span<char> out) {
  if (out.empty()) return;
  out[0] = '\0';
  ScratchPosition scratch;
  if (afterPonderMove) playPonderMove(scratch, ponderMove);
  moveTextOn(scratch, move, out);
}

void pvToText(int count, const Move* moves, std::span<char> out, int clear) {
  if (out.empty()) return;
  std::string text;
  if (!clear) text.assign(out.data(), strnlen(out.data(), out.size()));
  ScratchPosition scratch;
  if (searchControl.programState == StatePonder) playPonderMove(scratch, ponderMove);
  appendLine(scratch, count, moves, text);
  copyOut(text, out);
}

void logLineMovesText(int count, const Move* moves, std::span<char> out) {
  if (out.empty()) return;
  std::string text(out.data(), strnlen(out.data(), out.size()));
  ScratchPosition scratch(lineStartBoard);
  if (lineStartMove != 0) {
    char mark[2 * kMoveTextSize];
    moveTextOn(scratch, lineStartMove, mark);
    text += " (";
    text += mark;
    text += ") ";
    playPonderMove(scratch, lineStartMove);
  }
  appendLine(scratch, count, moves, text);
  copyOut(text, out);
}

}  // namespace cc
