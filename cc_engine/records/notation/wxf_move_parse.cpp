#include <array>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "cc_engine/records/notation/tandem_pieces.h"

namespace cc {

namespace {

// WXF file numbers count from each player's right: red's 1 is file i,
// black's 1 is file a. Numbers outside 1..9 give -1.
int boardFileOfNumber(int n, Side side) {
  if (n < 1 || n > 9) return -1;
  return side == Black ? n - 1 : 9 - n;
}
int numberOfBoardFile(int file, Side side) { return side == Black ? file + 1 : 9 - file; }

// The square, or 0 (no playing square) when the file or rank is off the board.
Square squareOrNone(int file, int rank) {
  return file >= 0 && file <= 8 && rank >= 0 && rank <= 9 ? squareAt(file, rank) : 0;
}

int typeOfLetter(char upper) {
  switch (upper) {
    case 'K': return ptype::King;
    case 'A': return ptype::Advisor;
    case 'E': return ptype::Elephant;
    case 'H': return ptype::Horse;
    case 'R': return ptype::Chariot;
    case 'C': return ptype::Cannon;
    case 'P': return ptype::Pawn;
    default: return 0;
  }
}

bool isMarkChar(char c) { return c == '+' || c == '-' || c == 'M' || c == 'm'; }
char normalMark(char c) { return c == 'm' ? 'M' : c; }

// The piece a mark names in a column of pieces, front first.
int pickByMark(const FileColumn& column, char mark) {
  if (column.count < 2) return -1;
  switch (mark) {
    case '+': return column.squares[0];
    case '-': return column.squares[column.count - 1];
    case 'M': return column.count == 3 ? column.squares[1] : -1;
    default: return -1;
  }
}

// The column of pawns that a mark without a file names: the only file where
// pawns are doubled; else, as old files expect, the first file (a to i)
// holding exactly two ("M": three).
const FileColumn* markedPawnColumn(const std::array<FileColumn, 9>& columns, char mark) {
  if (tandemFileCount(columns) == 1) {
    for (const FileColumn& c : columns)
      if (c.count > 1) return &c;
  }
  const int wanted = mark == 'M' ? 3 : 2;
  for (const FileColumn& c : columns)
    if (c.count == wanted) return &c;
  return nullptr;
}

// Advisor and elephant moves that the file alone cannot name, since two of
// them may share it: fixed moves for red and for black.
struct FixedMove {
  const char* text;
  const char* red[2];
  const char* black[2];
};
constexpr FixedMove kFixedMoves[] = {
    {"A4+5", {"f0", "e1"}, {"d9", "e8"}}, {"A6+5", {"d0", "e1"}, {"f9", "e8"}},
    {"A6-5", {"d2", "e1"}, {"f7", "e8"}}, {"A4-5", {"f2", "e1"}, {"d7", "e8"}},
    {"E3+5", {"g0", "e2"}, {"c9", "e7"}}, {"E3-5", {"g4", "e2"}, {"c5", "e7"}},
    {"E7+5", {"c0", "e2"}, {"g9", "e7"}}, {"E7-5", {"c4", "e2"}, {"g5", "e7"}},
    {"E3-1", {"g4", "i2"}, {"c5", "a7"}}, {"E3+1", {"g0", "i2"}, {"c9", "a7"}},
    {"E7+9", {"c0", "a2"}, {"g9", "i7"}}, {"E7-9", {"c4", "a2"}, {"g5", "i7"}},
};


// The target of a piece of `type` on `from` for direction `dir` and digit `d`.
Square targetSquare(int type, Side side, Square from, char dir, int d) {
  const int file = fileOf(from), rank = rankOf(from);
  const int forward = side == Black ? -1 : 1;
  const int sign = dir == '+' ? forward : dir == '-' ? -forward : 0;
  const bool alongRank = dir == '.' || dir == '=';
  const int toFile = boardFileOfNumber(d, side);
  switch (type) {
    case ptype::Chariot:
    case ptype::Cannon:
    case ptype::Pawn:
    case ptype::King:
      if (alongRank) return toFile < 0 ? 0 : squareOrNone(toFile, rank);
      if (type == ptype::King) return squareOrNone(file, rank + sign);
      return d <= 0 ? 0 : squareOrNone(file, rank + sign * d);
    case ptype::Advisor:
    case ptype::Elephant: {
      if (alongRank || toFile < 0) return 0;
      return squareOrNone(toFile, rank + sign * (type == ptype::Advisor ? 1 : 2));
    }
    case ptype::Horse: {
      if (alongRank || toFile < 0) return 0;
      const int k = d - numberOfBoardFile(file, side);
      if (k == 2 || k == -2) return squareOrNone(toFile, rank + sign);
      if (k == 1 || k == -1) return squareOrNone(toFile, rank + 2 * sign);
      return 0;
    }
    default:
      return 0;
  }
}

constexpr Move kNoPieceFound = 0xFFFF0000u;

}  // namespace

int fileNumberOfPiece(PieceKind kind, Side side) {
  for (int rank = 0; rank <= 9; ++rank)
    for (int file = 0; file <= 8; ++file)
      if (boardPiece[squareAt(file, rank)] == kind) return numberOfBoardFile(file, side);
  return -1;
}

int findPieceByPositionMark(int file, int mark, PieceKind kind, Side side) {
  if (kind < kind::RedPawn || kind > kind::BlackKing) return -1;
  const int type = kind > kind::RedKing ? kind - 7 : kind;
  const auto columns = piecesByFile(type + kindBase(side));
  if (type == ptype::Pawn && (mark == '+' || mark == '-' || mark == 'M')) {
    const FileColumn* column = markedPawnColumn(columns, static_cast<char>(mark));
    return column ? pickByMark(*column, static_cast<char>(mark)) : -1;
  }
  if (file < 0 || file > 8) return -1;
  const FileColumn& column = columns[file];
  if (mark == 0) {
    if (column.count == 0) return -1;
    // Nearest rank 9: red's front piece, black's rear one.
    return side == Black ? column.squares[column.count - 1] : column.squares[0];
  }
  return pickByMark(column, static_cast<char>(mark));
}

Move parseWxfMove(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.size() < 4) return kMalformedMoveText;
  char t[4] = {text[0], text[1], text[2], text[3]};
  const Side side = sideToMove == Black ? Black : Red;

  int pawnFileNumber = 0;  // a doubled-pawn text that names its file
  int order = 0;           // the n-th pawn from the front
  char mark = 0;
  if (isMarkChar(t[0]) && digitValue(t[1]) > 0) {
    mark = normalMark(t[0]);
    pawnFileNumber = digitValue(t[1]);
    t[0] = 'P';
  } else if (digitValue(t[0]) > 0 && typeOfLetter(static_cast<char>(t[1] & ~0x20))) {
    order = digitValue(t[0]);
    t[0] = t[1];
  } else if (isMarkChar(t[0])) {
    std::swap(t[0], t[1]);  // +R+1 reads as R++1
  }

  const char dir = t[2];
  if (dir != '+' && dir != '-' && dir != '.' && dir != '=') return kMalformedMoveText;
  const char letter = t[0];
  const bool lower = letter >= 'a' && letter <= 'z';
  const int type = typeOfLetter(lower ? static_cast<char>(letter - 32) : letter);
  if (type == 0) return 0;
  const char upper = static_cast<char>(lower ? letter - 32 : letter);
  const int d = digitValue(t[3]);

  if (!mark && !order && isMarkChar(t[1])) mark = normalMark(t[1]);
  if (!mark && !order && (type == ptype::Advisor || type == ptype::Elephant)) {
    for (const FixedMove& f : kFixedMoves) {
      if (f.text[0] == upper && f.text[1] == t[1] && f.text[2] == dir && f.text[3] == t[3]) {
        const auto& squares = side == Black ? f.black : f.red;
        return makeMoveValue(namedSquare(squares[0]), namedSquare(squares[1]));
      }
    }
  }

  const PieceKind kind = type + kindBase(side);
  const auto columns = piecesByFile(kind);
  int from = -1;
  if (pawnFileNumber) {
    const int file = boardFileOfNumber(pawnFileNumber, side);
    if (file >= 0) from = pickByMark(columns[file], mark);
  } else if (order) {
    const FileColumn* column = nullptr;
    if (type == ptype::Pawn && tandemFileCount(columns) == 1)
      for (const FileColumn& c : columns)
        if (c.count > 1) column = &c;
    if (column && order <= column->count) from = column->squares[order - 1];
  } else if (mark) {
    const int number = type == ptype::Pawn ? 0 : fileNumberOfPiece(kind, side);
    from = findPieceByPositionMark(boardFileOfNumber(number, side), mark, kind, side);
  } else {
    const int file = boardFileOfNumber(digitValue(t[1]), side);
    if (file >= 0) {
      const FileColumn& column = columns[file];
      from = findPieceByPositionMark(file, 0, kind, side);
      if (column.count > 1) {
        // Old files wrote no mark for doubled horses and pawns: the text is
        // still good when only one of the pieces can make such a move.
        int found = 0, only = -1;
        for (int i = 0; i < column.count; ++i) {
          const Square s = column.squares[i];
          const Move m = makeMoveValue(s, targetSquare(type, side, s, dir, d));
          if (isPlayingMove(m) && validateUserMove(m, side, board) &&
              isLegalMoveOfSideToMove(s, moveTo(m))) {
            ++found;
            only = s;
          }
        }
        if (found == 1) from = only;
      }
    }
  }
  if (from < 0) return kNoPieceFound;
  return makeMoveValue(from, targetSquare(type, side, from, dir, d));
}

}  // namespace cc
