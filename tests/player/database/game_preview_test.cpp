/*
 * Checks that a stored game becomes a preview that can be stepped to and fro, and that a damaged
 * one is refused whole. takePreview fills a GamePreview from a cc::DatabasePreview and leaves it
 * standing after the last ply; stepPreviewBack and stepPreviewForward then move it one ply at a
 * time and return false at either end. The preview keeps the position twice, as a board and as a
 * table of piece squares, and the two must agree after stepping. The first test reads its game
 * through the database session, so the file must be written and opened before a game can be
 * previewed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/game/database_session.h"
#include "player/database/database_session.h"
#include "player/database/game_preview.h"
#include "tests/player/config_home.h"
#include "tests/player/database/database_fixture.h"
#include "tests/support/game_guard.h"

namespace zm {
namespace {

// Copies the board, so that a snapshot stays fixed while the preview is stepped and whole boards
// can be compared at once.
std::vector<std::uint8_t> boardOf(const GamePreview& p) { return {p.board, p.board + cc::kSquareTableSize}; }

// Builds the opening board from the engine's own table. The loop starts at 1 because 0 marks an
// empty square.
std::vector<std::uint8_t> standardStart() {
  std::vector<std::uint8_t> start(cc::kSquareTableSize, 0);
  for (cc::PieceIndex p = 1; p < cc::kPieceSlots; ++p) start[cc::startSquare[p]] = static_cast<std::uint8_t>(p);
  return start;
}

// Every piece's square agrees with the board.
void expectTablesAgree(const GamePreview& p) {
  // Square 0 means the piece is off the board, as after a capture, so there is nothing to compare
  // for it.
  for (int piece = 1; piece < cc::kPieceSlots; ++piece) {
    const int sq = p.pieceSquares[piece];
    if (sq != 0) {
      EXPECT_EQ(p.board[sq], piece);
    }
  }
}

TEST(GamePreview, StepsBackToTheStartAndForwardToTheEnd) {
  const cc::test::GameGuard engine;
  test::TemporaryConfigHome home;
  test::TemporaryFolder folder;
  test::writeTestDatabase(folder.path() / "p.zvd", 21);
  ASSERT_TRUE(openDatabaseFile(folder.path() / "p.zvd"));
  ASSERT_EQ(listGameRows()->size(), 21u);
  cc::DatabasePreview source;
  ASSERT_TRUE(cc::previewGameFromDatabase(20, source));  // 18 plies
  GamePreview p;
  ASSERT_TRUE(takePreview(source, p));
  ASSERT_EQ(p.plies.size(), 18u);
  EXPECT_EQ(p.ply, 18);
  EXPECT_EQ(p.comment, "Game 20");
  const std::vector<std::uint8_t> last = boardOf(p);

  // Only successful steps are counted: the call at ply 0 returns false and ends the loop, so 18
  // plies give exactly 18.
  int steps = 0;
  while (stepPreviewBack(p)) ++steps;
  EXPECT_EQ(steps, 18);
  EXPECT_EQ(p.ply, 0);
  EXPECT_EQ(p.side, 0);
  EXPECT_EQ(boardOf(p), standardStart());
  expectTablesAgree(p);
  // Going forward must rebuild the board saved before the walk back, captures included.
  while (stepPreviewForward(p)) {
  }
  EXPECT_EQ(p.ply, 18);
  EXPECT_EQ(boardOf(p), last);
  expectTablesAgree(p);
  // The open database is session state that outlives the test's own objects, so it is dropped
  // explicitly.
  test::forgetTestDatabase();
}

TEST(GamePreview, DamagedRecordsShowAnEmptyBoard) {
  cc::DatabasePreview good;
  for (cc::PieceIndex p = 1; p < cc::kPieceSlots; ++p) good.board[cc::startSquare[p]] = static_cast<std::int8_t>(p);
  cc::PlyRecord move{};
  // A move packs its origin square in the upper 16 bits and its target in the lower 16.
  move.move = static_cast<cc::Move>(cc::squareAt(1, 2)) << 16 | cc::squareAt(4, 2);  // a cannon to the centre
  good.plies.push_back(move);
  GamePreview p;
  // The unchanged record has to be accepted first, so that each refusal below can only come from
  // its one change. After a single ply the side is 1, since the start has side 0.
  ASSERT_TRUE(takePreview(good, p));
  EXPECT_EQ(p.side, 1);

  auto damaged = [&good](auto change) {
    cc::DatabasePreview d = good;
    change(d);
    return d;
  };
  // Each case breaks one rule: a piece number too high, a negative one, a piece standing on two
  // squares, moves with impossible squares, a captured piece number past 32, and one ply more than
  // kGamePlies.
  const cc::DatabasePreview cases[] = {
      damaged([](cc::DatabasePreview& d) { d.board[cc::squareAt(4, 4)] = 40; }),
      damaged([](cc::DatabasePreview& d) { d.board[cc::squareAt(4, 4)] = -3; }),
      damaged([](cc::DatabasePreview& d) { d.board[cc::squareAt(4, 4)] = 1; }),  // two red kings
      damaged([](cc::DatabasePreview& d) { d.plies[0].move = 0x00C00010; }),     // off the board
      damaged([](cc::DatabasePreview& d) { d.plies[0].move = 0xFFFFFFFF; }),
      damaged([](cc::DatabasePreview& d) { d.plies[0].captured = 33; }),
      damaged([](cc::DatabasePreview& d) { d.plies.resize(cc::kGamePlies + 1, d.plies[0]); }),
  };
  // On the first round p still holds the accepted game, so an empty board here also shows that a
  // refusal clears what was there before.
  for (const cc::DatabasePreview& d : cases) {
    EXPECT_FALSE(takePreview(d, p));
    EXPECT_EQ(boardOf(p), std::vector<std::uint8_t>(cc::kSquareTableSize, 0));
    EXPECT_TRUE(p.plies.empty());
    EXPECT_FALSE(stepPreviewBack(p));
  }

  // An overlong comment is no damage: the game is accepted and the text is cut to
  // kPreviewCommentSize.
  cc::DatabasePreview talkative = good;
  talkative.comment.assign(20000, 'x');
  ASSERT_TRUE(takePreview(talkative, p));
  EXPECT_EQ(p.comment.size(), kPreviewCommentSize);

  // A move whose piece is not where it should be is not stepped.
  ASSERT_TRUE(takePreview(good, p));
  // The target square is emptied while the piece table still points at it, so the step back must
  // refuse and leave ply at 1.
  p.board[cc::squareAt(4, 2)] = 0;
  EXPECT_FALSE(stepPreviewBack(p));
  EXPECT_EQ(p.ply, 1);
}

// Frames run through two rows of seven: pieces 1 to 16 are red and use 0 to 6, pieces 17 to 32 are
// black and use 7 to 13. Piece 32 is a black pawn, so it gets 7 + 6 = 13. Numbers outside 1 to 32
// give -1.
TEST(GamePreview, PieceFramesFollowTheSheet) {
  EXPECT_EQ(previewPieceFrame(0), -1);
  EXPECT_EQ(previewPieceFrame(33), -1);
  EXPECT_EQ(previewPieceFrame(1), 0);    // red king: first column, red row
  EXPECT_EQ(previewPieceFrame(12), 6);   // red pawn
  EXPECT_EQ(previewPieceFrame(17), 7);   // black king: first column, black row
  EXPECT_EQ(previewPieceFrame(32), 13);  // black pawn
}

}  // namespace
}  // namespace zm
