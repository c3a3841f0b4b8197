// Composing positions on the working board, without a window.
#include "player/setup/setup_board.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

using cc::test::sq;
namespace piece = cc::piece;
namespace ptype = cc::ptype;

// Each test composes a position in the engine's global arrays, edits it through the setup
// functions, and reads the same arrays back. Those arrays outlive a test, so every test sets its
// own position before its first edit.
class SetupBoardTest : public ::testing::Test {
 protected:
  cc::test::RecordingHost host;  // the board check logs what it refuses

  // Kings apart: facing kings fail the board check.
  static void kingsOnly() { cc::test::setPosition({{piece::RedKing, "e0"}, {piece::BlackKing, "d9"}}, cc::Red); }

  // Both sides' pieces on the board, for tests that compare positions.
  static std::vector<cc::PieceIndex> boardPieces() {
    // The result has 90 entries, file by file and rank 0 to 9 within a file, with 0 for an empty
    // square. Two results are equal only if every square holds the same piece index, so even a
    // swap of two pawns shows.
    std::vector<cc::PieceIndex> out;
    for (int file = 0; file < 9; ++file)
      for (int rank = 0; rank < 10; ++rank) out.push_back(cc::board[cc::squareAt(file, rank)]);
    return out;
  }

  // board, boardPiece, posPiece and the snapshot agree after every edit.
  static void expectConsistent() {
    EXPECT_EQ(cc::checkBoard(), 1);
    // The bytes of the whole array are compared, so an edit that changes cc::board without
    // bringing cc::gameBoard along fails here even when checkBoard accepts the position.
    EXPECT_EQ(std::memcmp(cc::board, cc::gameBoard, sizeof cc::board), 0);
  }
};

// The kings on e0 and d9 occupy none of the pawn squares, so only the pawns already added decide
// where the next one goes.
TEST_F(SetupBoardTest, RedPawnsTakeTheirHomeSquaresInOrderUntilNoneIsLeft) {
  kingsOnly();
  for (const char* expected : {"i3", "g3", "e3", "c3", "a3"}) {
    // An ASSERT, because without a free piece index the add below has nothing to place.
    ASSERT_TRUE(freeSlotOf({cc::Red, ptype::Pawn}));
    EXPECT_EQ(addSetupPiece({cc::Red, ptype::Pawn}), sq(expected)) << expected;
  }
  EXPECT_FALSE(freeSlotOf({cc::Red, ptype::Pawn}));
  // Taken with all five pawns placed, so the sixth add has to return no square and also leave the
  // board as it was.
  const auto before = boardPieces();
  EXPECT_FALSE(addSetupPiece({cc::Red, ptype::Pawn}));
  EXPECT_EQ(boardPieces(), before);
  // posPiece holds a piece's square, with 0 for a piece off the board. The loop relies on the five
  // red pawns having consecutive indices.
  for (cc::PieceIndex p = piece::RedPawn1; p <= piece::RedPawn5; ++p) EXPECT_NE(cc::posPiece[p], 0) << p;
  expectConsistent();
}

// Each kind's list, guarded: with its first k squares taken the next piece
// goes to square k.
TEST_F(SetupBoardTest, HomeSquaresAreTriedInTheirOrderOfPreference) {
  struct Case {
    SetupKind kind;
    std::vector<const char*> homes;
  };
  const Case cases[] = {
      {{cc::Red, ptype::Pawn}, {"i3", "g3", "e3", "c3", "a3"}},
      {{cc::Black, ptype::Pawn}, {"i6", "g6", "e6", "c6", "a6"}},
      {{cc::Red, ptype::Advisor}, {"f0", "d0", "e1", "f2", "d2"}},
      {{cc::Black, ptype::Advisor}, {"f9", "d9", "e8", "f7", "d7"}},
      {{cc::Red, ptype::Elephant}, {"g0", "c0", "e2", "i2", "a2", "g4", "c4"}},
      {{cc::Black, ptype::Elephant}, {"g9", "c9", "i7", "e7", "a7", "g5", "c5"}},
      {{cc::Red, ptype::Horse}, {"h0", "b0"}},
      {{cc::Black, ptype::Horse}, {"h9", "b9"}},
      {{cc::Red, ptype::Cannon}, {"h2", "b2"}},
      {{cc::Black, ptype::Cannon}, {"h7", "b7"}},
      {{cc::Red, ptype::Chariot}, {"i0", "a0"}},
      {{cc::Black, ptype::Chariot}, {"i9", "a9"}},
  };
  // Blockers: pawns of both sides, never of the kind placed.
  const cc::PieceIndex blockers[] = {13, 14, 15, 16, 29, 30, 31, 32};
  for (const Case& c : cases) {
    // For red pawns with k = 2, blockers stand on i3 and g3 and the answer must be e3. With k = 0
    // there is no blocker and the first home is expected.
    for (std::size_t k = 0; k < c.homes.size(); ++k) {
      // Neither e0 nor e9 appears in a list of homes, so the kings never take a square under test.
      cc::test::NamedPlacement pieces = {{piece::RedKing, "e0"}, {piece::BlackKing, "e9"}};
      // The longest list has seven homes, so at most six of the eight blockers are used. A list of
      // more than nine homes would read past the end of the blockers.
      for (std::size_t i = 0; i < k; ++i) pieces.emplace_back(blockers[i], c.homes[i]);
      cc::test::setPosition(cc::test::placement(pieces), cc::Red);
      // Only the choice of square is tested here; no piece is added.
      EXPECT_EQ(setupSquareFor(c.kind), sq(c.homes[k])) << c.homes[0] << " with " << k << " taken";
    }
  }
}

TEST_F(SetupBoardTest, WithEveryHomeTakenOnlyTheMobileKindsGoElsewhere) {
  // Red's advisers' squares all taken by other pieces: nothing is added.
  cc::test::setPosition({{piece::RedKing, "e0"}, {piece::BlackKing, "e9"}, {piece::RedHorse1, "f0"},
                         {piece::RedHorse2, "d0"}, {piece::RedPawn1, "e1"}, {12 + 1, "f2"}, {12 + 2, "d2"}},
                        cc::Red);
  const auto before = boardPieces();
  EXPECT_FALSE(addSetupPiece({cc::Red, ptype::Advisor}));
  EXPECT_EQ(boardPieces(), before);
  // The refused adviser must still be off the board, not merely missing from the squares compared
  // above.
  EXPECT_EQ(cc::posPiece[piece::RedAdvisor1], 0);

  // A black chariot with i9 and a9 taken lands on the first empty square
  // from a0 upwards.
  cc::test::setPosition({{piece::RedKing, "e0"}, {piece::BlackKing, "f9"}, {piece::BlackPawn1, "i9"},
                         {piece::BlackPawn1 + 1, "a9"}},
                        cc::Red);
  EXPECT_EQ(addSetupPiece({cc::Black, ptype::Chariot}), sq("a0"));
  // The lowest free index is used first, so the first black chariot added is number 1.
  EXPECT_EQ(cc::board[sq("a0")], piece::BlackChariot1);
  // With a0 taken too, a1 is next.
  EXPECT_EQ(addSetupPiece({cc::Black, ptype::Chariot}), sq("a1"));
  expectConsistent();
}

// The kings start on d0 and f8, away from e0 and e9, so emptying the board by putting them back on
// their start squares would fail.
TEST_F(SetupBoardTest, EmptyingTheBoardKeepsBothKingsWhereTheyStand) {
  cc::test::setPosition({{piece::RedKing, "d0"}, {piece::BlackKing, "f8"}, {piece::RedChariot1, "a0"},
                         {piece::BlackPawn1, "e4"}, {piece::BlackAdvisor1, "e8"}},
                        cc::Black);
  emptySetupBoard();
  // Index 0 stands for no piece, so the loop starts at 1.
  for (cc::PieceIndex p = 1; p < cc::kPieceSlots; ++p) {
    if (p == piece::RedKing || p == piece::BlackKing) continue;
    EXPECT_EQ(cc::posPiece[p], 0) << p;
  }
  EXPECT_EQ(cc::board[sq("d0")], piece::RedKing);
  EXPECT_EQ(cc::board[sq("f8")], piece::BlackKing);
  // The snapshot is checked as well as the working board, since the edit has to reach both.
  EXPECT_EQ(cc::gameBoard[sq("a0")], 0);
  expectConsistent();
  // Every kind can be added again; the palette offers one piece of each.
  const auto palette = piecesToAdd();
  // Slot 7 must offer nothing, and the other twelve slots from 1 to 13 must each offer a piece.
  for (int slot = 1; slot <= 13; ++slot) EXPECT_EQ(palette[slot] != 0, slot != 7) << slot;
}

// A missing source square means that the piece comes from the palette, and a missing target means
// that it is dropped off the board.
TEST_F(SetupBoardTest, DropsMoveAndRemovePiecesButNeverAKing) {
  cc::test::setPosition({{piece::RedKing, "e0"}, {piece::BlackKing, "d9"}, {piece::RedHorse1, "b0"},
                         {piece::BlackCannon1, "b7"}},
                        cc::Red);
  // A piece of the board onto another: the other leaves the board.
  EXPECT_TRUE(dropSetupPiece(piece::RedHorse1, sq("b0"), sq("b7")));
  EXPECT_EQ(cc::board[sq("b7")], piece::RedHorse1);
  EXPECT_EQ(cc::board[sq("b0")], 0);
  // The captured cannon is free again, which is what lets the next drop bring it in from the
  // palette.
  EXPECT_EQ(cc::posPiece[piece::BlackCannon1], 0);
  // A palette piece onto an empty square.
  EXPECT_TRUE(dropSetupPiece(piece::BlackCannon1, std::nullopt, sq("h7")));
  EXPECT_EQ(cc::posPiece[piece::BlackCannon1], sq("h7"));
  // Off the board: the piece goes.
  EXPECT_TRUE(dropSetupPiece(piece::RedHorse1, sq("b7"), std::nullopt));
  EXPECT_EQ(cc::posPiece[piece::RedHorse1], 0);
  expectConsistent();

  // At this point the kings stand on e0 and d9 and the black cannon on h7. Each refusal must leave
  // exactly this, so all rows share one snapshot.
  const auto before = boardPieces();
  struct Refused {
    cc::PieceIndex piece;
    std::optional<cc::Square> from, to;
    const char* why;
  };
  const Refused refused[] = {
      {piece::RedKing, sq("e0"), std::nullopt, "a king off the board"},
      {piece::BlackCannon1, sq("h7"), sq("d9"), "a piece onto a king"},
      {piece::BlackCannon1, std::nullopt, sq("e0"), "a palette piece onto a king"},
      {piece::RedKing, sq("e0"), sq("e3"), "a king out of its palace"},
      {piece::BlackKing, sq("d9"), sq("e2"), "a king into the other palace"},
      {piece::BlackCannon1, sq("h7"), sq("h7"), "back on its own square"},
      {piece::BlackCannon1, sq("a0"), sq("a1"), "a piece that is not on its square"},
      {0, std::nullopt, sq("a1"), "no piece"},
      {40, std::nullopt, sq("a1"), "no piece index"},
  };
  for (const Refused& r : refused) {
    EXPECT_FALSE(dropSetupPiece(r.piece, r.from, r.to)) << r.why;
    EXPECT_EQ(boardPieces(), before) << r.why;
  }
  // A king may still move inside its palace, and f2 is a corner of it. The black king is on file
  // d, so the kings do not face each other afterwards.
  EXPECT_TRUE(dropSetupPiece(piece::RedKing, sq("e0"), sq("f2")));
  expectConsistent();
}

// The waiting side is the one not to move. A chariot on d4 attacks the king on d9: with black to
// move that is an ordinary check to answer, with red to move the king could simply be taken.
TEST_F(SetupBoardTest, APositionIsPlayableOnlyWhenTheWaitingSideIsNotInCheck) {
  struct Case {
    cc::test::NamedPlacement pieces;
    cc::Side toMove;
    SetupVerdict verdict;
    const char* what;
  };
  // Facing kings are refused whichever side is to move. A king on e3 is one rank above its palace,
  // so the board itself is bad and the verdict is not about check.
  const Case cases[] = {
      {{{piece::RedKing, "e0"}, {piece::BlackKing, "d9"}}, cc::Red, SetupVerdict::Playable, "kings apart"},
      {{{piece::RedKing, "e0"}, {piece::BlackKing, "e9"}}, cc::Red, SetupVerdict::WaitingSideInCheck,
       "facing kings, red to move"},
      {{{piece::RedKing, "e0"}, {piece::BlackKing, "e9"}}, cc::Black, SetupVerdict::WaitingSideInCheck,
       "facing kings, black to move"},
      {{{piece::RedKing, "e0"}, {piece::BlackKing, "d9"}, {piece::RedChariot1, "d4"}}, cc::Black,
       SetupVerdict::Playable, "black to move out of check"},
      {{{piece::RedKing, "e0"}, {piece::BlackKing, "d9"}, {piece::RedChariot1, "d4"}}, cc::Red,
       SetupVerdict::WaitingSideInCheck, "black in check with red to move"},
      {{{piece::RedKing, "e0"}, {piece::BlackKing, "d9"}, {piece::BlackHorse1, "f2"}}, cc::Black,
       SetupVerdict::WaitingSideInCheck, "red in check with black to move"},
      {{{piece::RedKing, "e3"}, {piece::BlackKing, "d9"}}, cc::Red, SetupVerdict::BadBoard,
       "a king out of its palace"},
  };
  for (const Case& c : cases) {
    cc::test::setPosition(cc::test::placement(c.pieces), c.toMove);
    // The judge gets the same side that was passed to setPosition.
    EXPECT_EQ(judgeSetupPosition(c.toMove), c.verdict) << c.what;
  }
}

}  // namespace
}  // namespace zm
