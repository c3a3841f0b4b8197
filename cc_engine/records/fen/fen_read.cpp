#include "cc_engine/records/fen/fen_read.h"

#include <algorithm>
#include <cstring>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_walk/new_game.h"

namespace cc {

namespace {

struct IndexRange {
  int first, last;  // red piece indices; black ones are + 16
};

// The red piece indices a letter may take, in order; {0, 0} for no letter.
IndexRange redIndicesOf(char upper) {
  switch (upper) {
    case 'K': return {1, 1};
    case 'A': return {2, 3};
    case 'E': case 'B': return {4, 5};
    case 'H': case 'N': return {6, 7};
    case 'R': return {8, 9};
    case 'C': return {10, 11};
    case 'P': return {12, 16};
    default: return {0, 0};
  }
}

// What a letter of the text does: not a piece letter at all, a piece that
// takes the first free index of its kind, or a piece of a kind whose
// pieces are all placed already.
struct FenLetter {
  bool isPiece = false;
  int index = 0;  // 0 when the kind is full
};

FenLetter readLetter(char c) {
  const bool black = c >= 'a' && c <= 'z';
  const IndexRange r = redIndicesOf(black ? static_cast<char>(c - 'a' + 'A') : c);
  if (!r.first) return {};
  const int base = black ? 16 : 0;
  for (int p = r.first + base; p <= r.last + base; ++p)
    if (posPiece[p] == 0) return {true, p};
  return {true, 0};
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Places the pieces of the text's board part and returns where it ends. The
// squares are counted in reading order (a9 .. i9, a8 .. i0), so a digit that
// runs past file i carries on into the next rank and slashes are optional.
// Reading stops placing after i0: the text can never put a piece off the board
// or on a square it has already filled. A piece of a kind already full is
// left off its square, which stays empty: the pieces after it keep the
// squares the text gives them.
const char* placeFenPieces(const char* text) {
  std::memset(board, 0, sizeof board);
  std::memset(posPiece, 0, sizeof posPiece);
  int cell = 0;  // 0 = a9, 89 = i0
  // A text that writes all ten ranks with slashes gives each rank before
  // the last its nine squares: a rank of eight or ten would put every later
  // piece one square off, in a position that may well look playable. Such a
  // text places nothing, and the board check refuses it.
  int slashes = 0;
  bool ranksWhole = true;
  int rankSquares = 0;
  for (; *text && !isBlank(*text); ++text) {
    const char c = *text;
    if (c == '/') {
      ++slashes;
      ranksWhole = ranksWhole && rankSquares == 9;
      rankSquares = 0;
      continue;
    }
    if (c >= '1' && c <= '9') {
      cell = std::min(cell + (c - '0'), 90);
      rankSquares += c - '0';
      continue;
    }
    const FenLetter letter = readLetter(c);
    if (letter.isPiece) ++rankSquares;
    if (!letter.isPiece || cell >= 90) continue;
    if (letter.index != 0) {
      const Square s = squareAt(cell % 9, 9 - cell / 9);
      board[s] = static_cast<std::int8_t>(letter.index);
      posPiece[letter.index] = s;
    }
    ++cell;
  }
  if (slashes == 9 && !ranksWhole) {
    std::memset(board, 0, sizeof board);
    std::memset(posPiece, 0, sizeof posPiece);
  }
  return text;
}

}  // namespace

int readFen(const char* text, int startNewGame) {
  if (startNewGame) newGame(0);
  if (!text) text = "";
  text = placeFenPieces(text);
  while (isBlank(*text)) ++text;
  sideToMove = *text == 'w' || *text == 'r' ? Red : Black;

  computePositionKey();
  gamePly = gameLength = 0;
  // The game restarts at its first record: keep the record base in step.
  restPlyCursorOnGame();
  quietMoveCount = 0;
  pieceSquareScore = computePieceSquareScore();
  // boardPiece, the occupancy words and the piece counters, so that the
  // position is whole before anything plays on it.
  recountPieces();
  return 0;
}

}  // namespace cc
