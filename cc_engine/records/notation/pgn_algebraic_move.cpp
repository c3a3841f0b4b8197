/*
 * Turns PGN algebraic tokens into moves for the side to move, working back from the target square
 * to a piece that could have come from there. The parsePgn functions check the token's length and
 * choose the Red or Black instance of a template, so the helpers index characters unchecked. The
 * forms are verified to different depths: unhinted advisors, elephants, horses, chariots and
 * cannons are reach-tested and tried on the board, and pawns named by file are reach-tested only.
 * Kings, hinted pieces and bare pawn targets are matched by position alone.
 */
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/piece_reach.h"
#include "cc_engine/records/notation/move_text_parse.h"

namespace cc {

namespace {

// First piece index of each kind for red; black's are 16 higher.
constexpr PieceIndex kKing = 1, kAdvisor = 2, kElephant = 4, kHorse = 6, kChariot = 8,
                     kCannon = 10, kFirstPawn = 12, kLastPawn = 16;
constexpr int kBlackOffset = 16;

// The square of a file letter and a rank digit, or -1.
int squareOfText(char file, char rank) {
  if (file < 'a' || file > 'i' || rank < '0' || rank > '9') return -1;
  return squareAt(file - 'a', rank - '0');
}

// Case matters: 'E' is an elephant, while pieceMove takes a lower-case 'e' as a pawn's file before
// it gets here.
int firstPieceOfLetter(char letter) {
  switch (letter) {
    case 'K': return kKing;
    case 'A': return kAdvisor;
    case 'E': return kElephant;
    case 'H': return kHorse;
    case 'R': return kChariot;
    case 'C': return kCannon;
    default: return 0;
  }
}

// Whether the side to move may make the move without leaving its king open.
bool makeMoveAccepts(Move move) {
  // The trial runs on the working position itself, so an accepted move is taken back at once;
  // unmakeMove must not run after a refusal.
  if (!makeMove(move, inCheck(sideToMove))) return false;
  unmakeMove();
  return true;
}

// The reach test of the piece's kind (`kind` is the kind's first red index).
template <Side S>
bool pieceReaches(PieceIndex piece, int kind, Square target, bool capture) {
  switch (kind) {
    case kAdvisor: return advisorCanReach<S>(piece, target) != 0;
    case kElephant: return elephantCanReach(piece, target) != 0;
    case kHorse: return horseCanReach(piece, target) != 0;
    // A cannon captures over a screen but otherwise slides like a chariot, so only here does the
    // capture flag choose the test.
    case kCannon: return (capture ? cannonCanCapture(target, piece) : canSlideTo(piece, target)) != 0;
    default: return canSlideTo(piece, target) != 0;  // chariot
  }
}

template <Side S>
Move pieceMove(std::string_view token, bool capture) {
  constexpr int offset = S == Black ? kBlackOffset : 0;
  const int target = squareOfText(token[1], token[2]);
  if (target < 0) return 0;
  const char letter = token[0];
  if (letter >= 'a' && letter <= 'i') {
    // A pawn named by its file; the highest pawn index is tried first.
    for (int p = kLastPawn + offset; p >= kFirstPawn + offset; --p) {
      const Square from = squareOfPiece(p);
      // "ef4" needs a pawn on file 4 (e) that can reach f4.
      if (from != 0 && fileOf(from) == letter - 'a' && pawnCanReach<S>(p, target)) {
        return makeMoveValue(from, target);
      }
    }
    return 0;
  }
  const int first = firstPieceOfLetter(letter);
  if (first == 0) return 0;
  if (first == kKing) {
    const Square king = squareOfPiece(kKing + offset);
    return king != 0 ? makeMoveValue(king, target) : 0;
  }
  // Twins have neighbouring indexes: black's horses are 6 + 16 = 22 and 23. One that reaches the
  // target but is refused by makeMove gives way to the other.
  for (int p = first + offset; p <= first + offset + 1; ++p) {
    const Square from = squareOfPiece(p);
    if (from == 0 || !pieceReaches<S>(p, first, target, capture)) continue;
    const Move move = makeMoveValue(from, target);
    if (makeMoveAccepts(move)) return move;
  }
  return 0;
}

template <Side S>
Move pawnMove(std::string_view token) {
  constexpr int pawnKind = S == Black ? 8 : 1;
  const int target = squareOfText(token[0], token[1]);
  if (target < 0) return 0;
  // Straight on from behind, else sideways from either neighbour.
  int behind;
  if constexpr (S == Black) behind = target - 1;  // black walks toward rank 0
  else behind = target + 1;
  // Files lie 16 apart and ranks 1 apart, so red's "e4" looks at e3, then d4, then f4; the first
  // pawn found wins.
  for (const int from : {behind, target + 16, target - 16}) {
    // A target on the board's edge yields neighbours that are no playing squares, hence the test
    // before boardPiece is read.
    if (isPlayingSquare(from) && boardPiece[from] == pawnKind) return makeMoveValue(from, target);
  }
  return 0;
}

template <Side S>
Move hintedMove(std::string_view token) {
  constexpr int offset = S == Black ? kBlackOffset : 0;
  const int target = squareOfText(token[2], token[3]);
  const int first = firstPieceOfLetter(token[0]);
  if (target < 0 || first == 0) return 0;
  if (first == kKing) {
    const Square king = squareOfPiece(kKing + offset);
    return king != 0 ? makeMoveValue(king, target) : 0;
  }
  const char hint = token[1];
  for (int p = first + offset; p <= first + offset + 1; ++p) {
    const Square from = squareOfPiece(p);
    if (from == 0) continue;
    // "Hbc2" wants the horse on file 1 (b), "H0c2" one on rank 0; if both twins match, the lower
    // index is taken.
    const bool onFile = hint >= 'a' && hint <= 'i' && fileOf(from) == hint - 'a';
    const bool onRank = hint >= '0' && hint <= '9' && rankOf(from) == hint - '0';
    if (onFile || onRank) return makeMoveValue(from, target);
  }
  return 0;
}

}  // namespace

Move parsePgnPieceMove(std::string_view token, bool capture) {
  if (token.size() != 3) return 0;
  return sideToMove == Black ? pieceMove<Black>(token, capture) : pieceMove<Red>(token, capture);
}

Move parsePgnPawnMove(std::string_view token) {
  if (token.size() != 2) return 0;
  return sideToMove == Black ? pawnMove<Black>(token) : pawnMove<Red>(token);
}

Move parsePgnMove(std::string_view token) {
  if (token.size() == 4 && token[3] == '+') return parsePgnPieceMove(token.substr(0, 3), false);
  // This must precede the hinted form, which would read the x as a hint. "Rxe5" goes on as "Re5"
  // with capture set.
  if (token.size() == 4 && token[1] == 'x') {
    const char piece[3] = {token[0], token[2], token[3]};
    return parsePgnPieceMove(std::string_view(piece, 3), true);
  }
  if (token.size() != 4) return 0;
  return sideToMove == Black ? hintedMove<Black>(token) : hintedMove<Red>(token);
}

}  // namespace cc
