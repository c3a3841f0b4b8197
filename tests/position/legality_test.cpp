/*
 * Tests the move and position checks that work on the global board: king safety, movement rules,
 * checks on user moves, the search for any legal move, and board consistency. Each test sets up a
 * position first, because pieces, side to move and ply count are shared globals that earlier tests
 * change. Results are compared as 0 or 1, and where a check reports to the host, a recording host
 * captures the text so its exact lines can be compared too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using test::sq;
using Log = std::vector<std::string>;

Move mv(const char* from, const char* to) { return makeMoveValue(sq(from), sq(to)); }

// Takes a snapshot by value, so a later comparison shows whether a check left the working board as
// it found it.
std::vector<std::int8_t> boardCopy() { return {board, board + kSquareTableSize}; }

// The cannon on e4 alone separates the kings on e0 and e9. Leaving the file for d4 or a4 lets them
// face each other and is refused, while e5 and e1 keep the block and pass.
TEST(MoveSafety, TheOnlyPieceBetweenTheKings) {
  test::setPosition({{1, "e0"}, {17, "e9"}, {10, "e4"}, {24, "a8"}}, Red);
  const auto before = boardCopy();
  for (const char* off : {"d4", "a4"}) {
    EXPECT_EQ(isMoveSafe(sq("e4"), sq(off)), 0) << off;
    EXPECT_EQ(isMoveSafeForSide(sq("e4"), sq(off), Red), 0) << off;
    EXPECT_EQ(isLegalMoveOfSideToMove(sq("e4"), sq(off)), 0) << off;
  }
  for (const char* along : {"e5", "e1"}) {
    EXPECT_EQ(isMoveSafe(sq("e4"), sq(along)), 1) << along;
    EXPECT_EQ(isMoveSafeForSide(sq("e4"), sq(along), Red), 1) << along;
    EXPECT_EQ(isLegalMoveOfSideToMove(sq("e4"), sq(along)), 1) << along;
  }
  EXPECT_EQ(boardCopy(), before);
}

// The pawn on e1 checks the king on e0. Safety must be judged with the pawn already captured, or
// this rescue by the advisor would be refused.
TEST(MoveSafety, TakingTheCheckingPawnIsSafe) {
  test::setPosition({{1, "e0"}, {17, "d9"}, {2, "d0"}, {28, "e1"}}, Red);
  EXPECT_EQ(isMoveSafe(sq("d0"), sq("e1")), 1);
  EXPECT_EQ(isLegalMoveOfSideToMove(sq("d0"), sq("e1")), 1);
}

// Moving the black chariot from e6 to a6 opens the e-file from red's chariot on e2 to the black
// king on e9. The same move does nothing to the red king on d0, so the answer depends on whose
// king is asked about.
TEST(MoveSafety, TheKingJudgedFollowsTheArgument) {
  // A black chariot pinned on the e-file by a red chariot.
  test::setPosition({{1, "d0"}, {17, "e9"}, {8, "e2"}, {24, "e6"}}, Red);
  EXPECT_EQ(isMoveSafe(sq("e6"), sq("a6")), 0);  // the mover is black: black's king
  EXPECT_EQ(isMoveSafeForSide(sq("e6"), sq("a6"), Black), 0);
  EXPECT_EQ(isMoveSafeForSide(sq("e6"), sq("a6"), 7), 0);  // any side but 0 is black
  EXPECT_EQ(isMoveSafeForSide(sq("e6"), sq("a6"), Red), 1);
  // Not red's piece: refused without a board change.
  const auto before = boardCopy();
  EXPECT_EQ(isLegalMoveOfSideToMove(sq("e6"), sq("e5")), 0);
  EXPECT_EQ(isLegalMoveOfSideToMove(sq("e2"), sq("d2")), 1);
  EXPECT_EQ(isLegalMoveOfSideToMove(sq("e5"), sq("e4")), 0);  // empty from-square
  EXPECT_EQ(isLegalMoveOfSideToMove(sq("d0"), sq("d1")), 1);
  EXPECT_EQ(boardCopy(), before);
}

// Taking the king on e9 is refused although the chariot has a clear file. Squares 400 and -3 must
// be turned down before they are used as board indexes.
TEST(MoveSafety, KingCapturesAndOffBoardSquaresAreNeverSafe) {
  test::setPosition({{1, "d0"}, {17, "e9"}, {8, "e5"}}, Red);
  EXPECT_EQ(isLegalMoveOfSideToMove(sq("e5"), sq("e9")), 0);
  EXPECT_EQ(isMoveSafe(sq("e5"), sq("e9")), 0);
  EXPECT_EQ(isMoveSafe(0x21, sq("e9")), 0);
  EXPECT_EQ(isMoveSafeForSide(sq("e5"), 400, Red), 0);
  EXPECT_EQ(isLegalMoveOfSideToMove(-3, sq("e9")), 0);
}

// These rows depend on red being to move, which is why a pawn step that is sound for black still
// gives 0. The cannon on b2 has the b7 cannon as its screen when it takes on b9, but nothing in
// between when it aims at b7 itself.
TEST(PseudoLegal, MovementRulesOnTheWorkingBoard) {
  test::setStartPosition();
  struct Row { const char* from; const char* to; int expected; };
  const Row rows[] = {
      {"b2", "b9", 1},  // cannon over one screen
      {"b2", "b7", 0},  // cannon capture without a screen
      {"b2", "b8", 0},  // cannon onto an empty square over a screen
      {"b2", "e2", 1},  {"h0", "g2", 1}, {"b0", "d1", 0},  // horse leg c0 blocked
      {"a0", "a2", 1},  {"a0", "a3", 0},  // own piece
      {"e3", "e4", 1},  {"e3", "d3", 0}, {"e0", "e1", 1}, {"e0", "d1", 0},
      {"d0", "e1", 1},  {"d0", "d1", 0}, {"c0", "e2", 1},
      {"e6", "e5", 0},  // black's pawn on red's turn
      {"e0", "e0", 0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(isMovePseudoLegal(mv(row.from, row.to)), row.expected) << row.from << row.to;
  EXPECT_EQ(isMovePseudoLegal(makeMoveValue(0x21, 0x22)), 0);
  // The low byte 0x22 is 34, the square of i9, so it is the oversized upper part that has to cause
  // the refusal.
  EXPECT_EQ(isMovePseudoLegal(0xFFFF0022u), 0);
}

// The step from c4 to e6 takes a red elephant over the river. The pseudo-legal test accepts it and
// the user check refuses it, so the first cannot stand in for the second.
TEST(PseudoLegal, ElephantAcrossTheRiverPassesHereButNotTheUserCheck) {
  test::setPosition({{1, "e0"}, {17, "d9"}, {4, "c4"}, {29, "h6"}}, Red);
  EXPECT_EQ(isMovePseudoLegal(mv("c4", "e6")), 1);
  EXPECT_EQ(validateUserMove(mv("c4", "e6"), Red, board), 0);
  EXPECT_EQ(isMovePseudoLegal(mv("c4", "e2")), 1);
  // The side is switched by hand because the pseudo-legal test takes no side argument and judges
  // by this global.
  sideToMove = Black;
  EXPECT_EQ(isMovePseudoLegal(mv("h6", "h5")), 1);
  EXPECT_EQ(isMovePseudoLegal(mv("h6", "g6")), 0);  // not across yet
  test::setPosition({{1, "e0"}, {17, "d9"}, {29, "h4"}, {12, "c5"}}, Black);
  EXPECT_EQ(isMovePseudoLegal(mv("h4", "g4")), 1);
  EXPECT_EQ(isMovePseudoLegal(mv("h4", "h5")), 0);  // backward
  sideToMove = Red;
  EXPECT_EQ(isMovePseudoLegal(mv("c5", "b5")), 1);
}

// One row of the user-move table. The log holds the host lines expected for the move, and an empty
// log means that a refusal must be silent too.
struct UserMoveRow {
  const char* name;
  Move move;
  std::uint32_t side;
  int expected;
  Log log;
};

TEST(ValidateUserMove, StartPositionCases) {
  test::setStartPosition();
  // The check reads the given board only: empty the working one.
  std::int8_t given[kSquareTableSize];
  std::memcpy(given, board, sizeof given);
  // With the working board wiped, a check that read it instead of its argument would find empty
  // from-squares and fail the rows that expect 1.
  std::memset(board, 0, sizeof board);
  const std::string redMsg = "Red side cannot move black pieces !\r\n";
  const std::string blackMsg = "Black side cannot move Red pieces !\r\n";
  const UserMoveRow rows[] = {
      {"no move chosen", 255, Red, 0, {}},
      {"same square", mv("e0", "e0"), Red, 0, {}},
      {"off the board", makeMoveValue(0x21, sq("e1")), Red, 0, {}},
      {"huge from", 0xFFFF006Au, Red, 0, {}},
      {"empty from", mv("e5", "e6"), Red, 0, {}},
      {"black piece for red", mv("e9", "e8"), Red, 0, {redMsg}},
      {"red piece for black", mv("e0", "e1"), Black, 0, {blackMsg}},
      {"own target", mv("a0", "a3"), Red, 0, {}},
      {"black own target", mv("a9", "a6"), Black, 0, {}},
      {"king step", mv("e0", "e1"), Red, 1, {}},
      {"king diagonal", mv("e0", "d1"), Red, 0, {}},
      {"advisor", mv("d0", "e1"), Red, 1, {}},
      {"advisor straight", mv("d0", "d1"), Red, 0, {}},
      {"elephant", mv("c0", "e2"), Red, 1, {}},
      {"elephant to a2", mv("c0", "a2"), Red, 1, {}},
      {"elephant one step", mv("c0", "d1"), Red, 0, {}},
      {"horse", mv("b0", "c2"), Red, 1, {}},
      {"horse leg blocked", mv("b0", "d1"), Red, 0, {}},
      {"chariot", mv("a0", "a2"), Red, 1, {}},
      {"chariot jumps", mv("a0", "a4"), Red, 0, {}},
      {"chariot not aligned", mv("a0", "b1"), Red, 0, {}},
      {"cannon capture", mv("b2", "b9"), Red, 1, {}},
      {"cannon capture no screen", mv("b2", "b7"), Red, 0, {}},
      {"cannon quiet over screen", mv("b2", "b8"), Red, 0, {}},
      {"cannon quiet", mv("b2", "e2"), Red, 1, {}},
      {"pawn forward", mv("e3", "e4"), Red, 1, {}},
      {"pawn sideways before river", mv("e3", "d3"), Red, 0, {}},
      {"pawn backward", mv("e3", "e2"), Red, 0, {}},
      {"black pawn forward", mv("e6", "e5"), Black, 1, {}},
      {"black cannon capture", mv("h7", "h0"), Black, 1, {}},
      {"black horse", mv("h9", "g7"), Black, 1, {}},
      {"black elephant", mv("g9", "e7"), Black, 1, {}},
      {"black advisor", mv("f9", "e8"), Black, 1, {}},
      {"black king diagonal", mv("e9", "d8"), Black, 0, {}},
      {"other side value takes anything", mv("a0", "i9"), 2, 1, {}},
  };
  for (const UserMoveRow& row : rows) {
    // A fresh host for each row keeps a message from one move out of the log compared for the
    // next.
    test::RecordingHost host;
    EXPECT_EQ(validateUserMove(row.move, row.side, given), row.expected) << row.name;
    EXPECT_EQ(host.log, row.log) << row.name;
  }
}

// On the a-file, from a0 up, stand a chariot on a0, a black pawn on a3, a red pawn on a4, a
// chariot on a5 and a cannon on a7. The lower chariot can therefore reach a2 or capture on a3 but
// not pass to a6, and the cannon aiming at a3 has both a5 and a4 in between.
TEST(ValidateUserMove, CrossedPawnsBlockedElephantsScreensAndThePlyLimit) {
  test::setPosition({{1, "e0"}, {17, "e9"}, {12, "c5"}, {28, "g4"}, {4, "c0"}, {15, "d1"},
                     {8, "a0"}, {9, "a5"}, {16, "a4"}, {32, "a3"}, {11, "a7"}},
                    Red);
  struct Row { Move move; std::uint32_t side; int expected; };
  const Row rows[] = {
      {mv("c5", "b5"), Red, 1},   {mv("c5", "d5"), Red, 1},   {mv("c5", "c6"), Red, 1},
      {mv("c5", "c4"), Red, 0},   {mv("g4", "f4"), Black, 1}, {mv("g4", "g3"), Black, 1},
      {mv("g4", "g5"), Black, 0}, {mv("c0", "e2"), Red, 0},   // eye d1 occupied
      {mv("a0", "a2"), Red, 1},   {mv("a0", "a3"), Red, 1},   {mv("a0", "a6"), Red, 0},
      {mv("a7", "a9"), Red, 1},   {mv("a7", "a6"), Red, 1},
      {mv("a7", "a3"), Red, 0},   // two screens
      {mv("a7", "a2"), Red, 0},   // three screens onto an empty square
  };
  for (const Row& row : rows)
    EXPECT_EQ(validateUserMove(row.move, row.side, board), row.expected) << std::hex << row.move;
  // The ply limit is inclusive: the same pawn move passes at 1200 and is refused at 1201.
  gamePly = 1200;
  EXPECT_EQ(validateUserMove(mv("c5", "b5"), Red, board), 1);
  gamePly = 1201;
  EXPECT_EQ(validateUserMove(mv("c5", "b5"), Red, board), 0);
  // The ply count is put back so that later checks are not refused because of the limit.
  gamePly = 0;
}

// No legal move gives 0 whether or not the king is in check, so a caller that must tell mate from
// stalemate needs a separate check test. Each mate is paired with small changes, such as an added
// advisor or screen, that turn the result.
TEST(HasLegalMove, StartMateAndStalemate) {
  test::setStartPosition();
  EXPECT_EQ(hasLegalMove(), 1);
  // The start position must offer moves to both sides, and the search follows this global.
  sideToMove = Black;
  EXPECT_EQ(hasLegalMove(), 1);
  // Mate: the chariot on e5 checks, f5 guards the f-file, the d-file faces.
  test::setPosition({{1, "e0"}, {17, "d9"}, {24, "e5"}, {25, "f5"}}, Red);
  EXPECT_EQ(hasLegalMove(), 0);
  // Stalemate: no check, but e0 and d1 are covered.
  test::setPosition({{1, "d0"}, {17, "f9"}, {24, "e5"}, {25, "a1"}}, Red);
  EXPECT_EQ(hasLegalMove(), 0);
  // Mirrored for black: the black king mated on e9.
  test::setPosition({{17, "e9"}, {1, "d0"}, {8, "e4"}, {9, "f4"}}, Black);
  EXPECT_EQ(hasLegalMove(), 0);
  // One escape left: the advisor can block.
  test::setPosition({{1, "e0"}, {17, "d9"}, {24, "e5"}, {25, "f5"}, {2, "d0"}}, Red);
  // From d0 the advisor steps to e1, between the chariot on e5 and the king on e0.
  EXPECT_EQ(hasLegalMove(), 1);
  // The only answer is the cannon a5 taking the checking chariot over c5.
  test::setPosition({{1, "e0"}, {17, "d9"}, {24, "e5"}, {25, "f5"}, {10, "a5"}, {28, "c5"}}, Red);
  EXPECT_EQ(hasLegalMove(), 1);
  // Without its screen the cannon has no capture, and it is mate.
  test::setPosition({{1, "e0"}, {17, "d9"}, {24, "e5"}, {25, "f5"}, {10, "a5"}}, Red);
  EXPECT_EQ(hasLegalMove(), 0);
}

struct BoardCase {
  const char* name;
  // Damages the start position in the globals just before the check runs.
  std::function<void()> spoil;
  int expected;
  Log log;
};

// Each case breaks one agreement between posPiece, board and boardPiece, and the log shows which
// test caught it first. The numbers follow from the square layout: a0 is 171, one rank up
// subtracts 1 and one file over subtracts 16, so e5 is 171 - 64 - 5 = 102. Squares 250, 208 and -5
// get the bare message, while 33 gets one quoting board[33], so the range is tested before the
// lookup.
TEST(CheckBoard, CasesAndTheirLogLines) {
  const std::string nl = "\r\n";
  const BoardCase cases[] = {
      {"sound start", [] {}, 1, {}},
      {"square far off", [] { posPiece[8] = 250; }, 0, {"Bad board setup\r\n"}},
      {"square 208", [] { posPiece[8] = 208; }, 0, {"Bad board setup\r\n"}},
      {"negative square", [] { posPiece[8] = -5; }, 0, {"Bad board setup\r\n"}},
      {"not a playing square", [] { posPiece[8] = 0x21; }, 0, {"posPiece[8]==33, board[33]==0", nl}},
      {"board disagrees", [] { posPiece[8] = sq("a1"); }, 0,
       {"posPiece[8]==170, board[170]==0", nl}},
      {"index out of range", [] { board[sq("e5")] = 40; }, 0, {"board[102]==40", nl}},
      {"negative index beyond the files", [] { board[197] = -3; }, 0, {"board[197]==-3", nl}},
      {"piece on two squares",
       [] {
         // Index and kind are written together so that the kind test passes and the clash with the
         // home square 171 is what gets reported.
         board[sq("e5")] = 8;
         boardPiece[sq("e5")] = kind::RedChariot;
       },
       0, {"posPiece[8]==171, board[102]==8", nl}},
      // Only the index written: the kind test names it first.
      {"stray index alone", [] { board[sq("e5")] = 8; }, 0,
       {"board[102]==8 and boardPiece[102]=0 inconsistency !\r\n", nl}},
      {"stray index without posPiece", [] { posPiece[8] = 0; }, 0,
       {"posPiece[8]==0, board[171]==8", nl}},
      {"kind on an empty square", [] { boardPiece[sq("e5")] = 3; }, 0,
       {"board[102]= 0 boardPiece[102]= 3", nl}},
      {"wrong kind", [] { boardPiece[sq("a0")] = 5; }, 0,
       {"board[171]==8 and boardPiece[171]=5 inconsistency !\r\n", nl}},
      {"king missing",
       [] {
         // All three arrays are cleared alike, so they still agree and only the absent king can
         // fail the check.
         board[sq("e0")] = 0;
         boardPiece[sq("e0")] = 0;
         posPiece[1] = 0;
       },
       0, {"Bad board setup\r\n"}},
  };
  for (const BoardCase& c : cases) {
    // Rebuilding the start position undoes the damage done by the previous case.
    test::setStartPosition();
    c.spoil();
    test::RecordingHost host;
    EXPECT_EQ(checkBoard(), c.expected) << c.name;
    EXPECT_EQ(host.log, c.log) << c.name;
  }
}

// The chariot on d5 attacks the king on d9, which is an error only when red is to move, since
// black would have left its king in check. Facing kings fail for either side to move, because each
// king stands exposed to the other; the pawn on e3 breaks that line.
TEST(CheckBoard, TheSideNotToMoveMustNotBeInCheck) {
  const Log log = {"Side not to move is in check !\r\n"};
  struct Row { std::vector<std::pair<PieceIndex, const char*>> pieces; Side toMove; int expected; };
  const Row rows[] = {
      {{{1, "e0"}, {17, "d9"}, {8, "d5"}}, Red, 0},    // black stands in check
      {{{1, "e0"}, {17, "d9"}, {8, "d5"}}, Black, 1},  // black is to move: fine
      {{{1, "e0"}, {17, "e9"}}, Red, 0},               // facing kings
      {{{1, "e0"}, {17, "e9"}}, Black, 0},
      {{{1, "e0"}, {17, "e9"}, {14, "e3"}}, Red, 1},
  };
  for (const Row& row : rows) {
    std::vector<std::pair<PieceIndex, Square>> squares;
    for (const auto& [p, name] : row.pieces) squares.emplace_back(p, sq(name));
    test::setPosition(squares, row.toMove);
    test::RecordingHost host;
    EXPECT_EQ(checkBoard(), row.expected);
    // A position that passes must log nothing, and one that fails must log this single line.
    EXPECT_EQ(host.log, row.expected ? Log{} : log);
  }
}

}  // namespace
}  // namespace cc
