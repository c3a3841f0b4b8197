#include "cc_engine/records/move_notation.h"

#include <cstdio>
#include <cstring>

#include "cc_engine/position/board.h"

namespace cc {

std::uint32_t notationType;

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

// The two chariots and the two cannons are the only pairs that get a front or
// rear mark; the other piece of the mover's pair, or 0.
int markPartner(int piece) {
  switch (piece) {
    case 8: case 10: case 24: case 26: return piece + 1;
    case 9: case 11: case 25: case 27: return piece - 1;
    default: return 0;
  }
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

  w.putChar(' ');
  if (chinese)
    w.put(chinesePieceName(piece));
  else if (known)
    w.putChar(kPieceLetter[piece]);

  const int partner = markPartner(piece);
  const Square here = known ? posPiece[piece] : 0;
  if (partner && here != 0 && posPiece[partner] != 0 &&
      fileNumber(posPiece[partner]) == fileNumber(from)) {
    const bool front = ranksForward(posPiece[partner], here) > 0;
    w.putChar(front ? '+' : '-');
  } else {
    w.putNumber(wxfFile(from));
  }

  const int type = known ? pieceType[piece] : 0;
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
