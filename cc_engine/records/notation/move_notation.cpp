#include "cc_engine/records/notation/move_notation.h"

#include <cstdio>
#include <cstring>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/tandem_pieces.h"

namespace cc {

NotationType notationType = NotationCoord0;

namespace {

// Appends to a zero-terminated text without ever passing the end of `out`.
class TextWriter {
 public:
  explicit TextWriter(std::span<char> out) : out_(out) {
    if (!out_.empty()) out_[0] = '\0';
  }
  void put(const char* s) {
    while (*s) putChar(*s++);
  }
  void putChar(char c) {
    if (len_ + 1 >= out_.size()) return;
    out_[len_++] = c;
    out_[len_] = '\0';
  }
  void putNumber(int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", n);
    put(digits);
  }

 private:
  std::span<char> out_;
  std::size_t len_ = 0;
};

constexpr char kPieceLetter[kPieceSlots + 1] = "\0KAAEEHHRRCCPPPPPkaaeehhrrccppppp";

// GBK names by piece index; index 0 and anything outside 1..32 read "?".
constexpr const char* kKing = "\xCB\xA7";          // red king
constexpr const char* kRedAdvisor = "\xCA\xCB";
constexpr const char* kRedElephant = "\xCF\xE0";
constexpr const char* kHorse = "\xC2\xED";
constexpr const char* kChariot = "\xB3\xB5";
constexpr const char* kCannon = "\xC5\xDA";
constexpr const char* kRedPawn = "\xB1\xF8";
constexpr const char* kGeneral = "\xBD\xAB";       // black king
constexpr const char* kBlackAdvisor = "\xCA\xBF";
constexpr const char* kBlackElephant = "\xCF\xF3";
constexpr const char* kBlackPawn = "\xD7\xE4";

const char* chinesePieceName(int piece) {
  static constexpr const char* kNames[kPieceSlots] = {
      "?",
      kKing, kRedAdvisor, kRedAdvisor, kRedElephant, kRedElephant, kHorse, kHorse,
      kChariot, kChariot, kCannon, kCannon, kRedPawn, kRedPawn, kRedPawn, kRedPawn, kRedPawn,
      kGeneral, kBlackAdvisor, kBlackAdvisor, kBlackElephant, kBlackElephant, kHorse, kHorse,
      kChariot, kChariot, kCannon, kCannon, kBlackPawn, kBlackPawn, kBlackPawn, kBlackPawn,
      kBlackPawn};
  return piece >= 0 && piece < kPieceSlots ? kNames[piece] : "?";
}

// File and rank by the notation's formula, which holds for playing squares;
// other values give other numbers, never an index.
int fileNumber(Square s) { return (0xAB - s) >> 4; }
int rankNumber(Square s) { return (0xAB - s) & 15; }

// Pieces that players mark by their place on a shared file instead of by the
// file: the majors and the pawns. Two advisors or elephants on one file never
// share a target along the same direction, so the file names them well.
bool takesPositionMark(int type) {
  return type == ptype::Horse || type == ptype::Chariot || type == ptype::Cannon ||
         type == ptype::Pawn;
}

}  // namespace

void moveToCoordText(Move move, int capture, std::span<char> out) {
  TextWriter w(out);
  if (move == 0 || !isPlayingMove(move)) {
    w.put("?\?-?\?");
    return;
  }
  const Square from = moveFrom(move), to = moveTo(move);
  const char sep = capture ? 'x' : '-';
  char text[16];
  if (notationType == NotationCxq) {
    std::snprintf(text, sizeof text, " %c%c%c%c%c", 'A' + rankNumber(from), '9' - fileNumber(from),
                  sep, 'A' + rankNumber(to), '9' - fileNumber(to));
  } else {
    const int base = notationType == NotationCoord1 ? 1 : 0;
    std::snprintf(text, sizeof text, " %c%d%c%c%d", 'a' + fileNumber(from),
                  rankNumber(from) + base, sep, 'a' + fileNumber(to), rankNumber(to) + base);
  }
  w.put(text);
}

void moveToNotation(int piece, Move move, std::span<char> out, const char* sameRankSign,
                    int chinese) {
  TextWriter w(out);
  const char* sign = sameRankSign ? sameRankSign : ".";
  const bool black = piece >= 17 && piece <= 32;
  const bool known = piece >= 1 && piece <= 32;
  const Square from = moveFrom(move), to = moveTo(move);
  // WXF counts files from each player's right: red's 1 is file i, black's file a.
  auto wxfFile = [black](Square s) { return black ? fileNumber(s) + 1 : 9 - fileNumber(s); };
  // Forward is toward the opponent: up the ranks for red, down for black.
  auto ranksForward = [black](Square a, Square b) {
    return black ? rankNumber(a) - rankNumber(b) : rankNumber(b) - rankNumber(a);
  };

  const int type = known ? pieceType[piece] : 0;
  // The place on the file is that before the move: after it a rear cannon
  // that jumped its twin would stand in front.
  FileColumn column;
  int tandemFiles = 0;
  if (known && takesPositionMark(type) && isPlayingSquare(from)) {
    const auto columns = piecesByFile(pieceKind[piece], piece, from);
    column = columns[fileOf(from)];
    tandemFiles = tandemFileCount(columns);
  }
  int place = 0;  // 0 is the front
  while (place < column.count && column.squares[place] != from) ++place;

  w.putChar(' ');
  auto putName = [&] {
    if (chinese)
      w.put(chinesePieceName(piece));
    else if (known)
      w.putChar(kPieceLetter[piece]);
  };
  if (column.count < 2 || place == column.count) {
    putName();
    w.putNumber(wxfFile(from));
  } else if (column.count > 3) {
    // Four or five pawns on one file: counted from the front, before the name.
    w.putNumber(place + 1);
    putName();
  } else {
    const char mark = place == 0 ? '+' : place == column.count - 1 ? '-' : 'M';
    if (tandemFiles > 1) {
      // Pawns doubled on two files: the file number stands for the name.
      w.putChar(mark);
      w.putNumber(wxfFile(from));
    } else {
      putName();
      w.putChar(mark);
    }
  }

  const bool sameFile = fileNumber(from) == fileNumber(to);
  const bool sameRank = rankNumber(from) == rankNumber(to);
  if (!sameFile && sameRank) {
    w.put(sign);
    w.putNumber(wxfFile(to));
  } else if (!sameFile && (type == ptype::Horse || type == ptype::Elephant ||
                           type == ptype::Advisor)) {
    w.putChar(ranksForward(from, to) > 0 ? '+' : '-');
    w.putNumber(wxfFile(to));
  } else if (sameFile) {
    const int steps = ranksForward(from, to);
    if (steps > 0) w.putChar('+');
    w.putNumber(steps);
  } else {
    // A diagonal step of a piece that cannot make one: name both files.
    w.putNumber(wxfFile(from));
    w.put(sign);
    w.putNumber(wxfFile(to));
  }
}

}  // namespace cc
