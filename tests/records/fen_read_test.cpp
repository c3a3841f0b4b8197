#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "tests/records/reading_order_positions.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using test::sq;

constexpr const char* kStartRanks = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR";

class ReadFenTest : public ::testing::Test {
 protected:
  void SetUp() override { test::setStartPosition(); }
  const test::EvaluationTablesGuard tables_;  // a new game builds the evaluation's
};

// The kinds of the start position on every square; the pawns' indices differ
// from a new game's, since a text names the pawns from file a on.
void expectStartKinds(const char* what) {
  std::int8_t start[kSquareTableSize] = {};
  for (int p = 1; p < kPieceSlots; ++p) start[startSquare[p]] = static_cast<std::int8_t>(p);
  for (int s = 0; s < kSquareTableSize; ++s)
    ASSERT_EQ(pieceKind[board[s]], pieceKind[start[s]]) << what << " " << s;
  for (int p = 1; p < 12; ++p) EXPECT_EQ(posPiece[p], startSquare[p]) << p;
  for (int p = 17; p < 28; ++p) EXPECT_EQ(posPiece[p], startSquare[p]) << p;
}

// board and posPiece agree, every piece on its own playing square.
void expectWholeBoard() {
  std::set<Square> seen;
  for (int p = 1; p < kPieceSlots; ++p) {
    const Square s = posPiece[p];
    if (s == 0) continue;
    ASSERT_TRUE(isPlayingSquare(s)) << p;
    ASSERT_EQ(board[s], p);
    ASSERT_TRUE(seen.insert(s).second) << p;
  }
  for (int s = 0; s < kSquareTableSize; ++s) {
    if (board[s] == 0) continue;
    ASSERT_TRUE(isPlayingSquare(s)) << s;
    ASSERT_GT(board[s], 0);
    ASSERT_LT(board[s], kPieceSlots);
    ASSERT_EQ(posPiece[board[s]], s);
    ASSERT_EQ(boardPiece[s], pieceKind[board[s]]);
  }
}

TEST_F(ReadFenTest, StartPositionInBothLetterSets) {
  for (const char* text : {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
                           "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r",
                           "rnbakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHBAKAENR\tw"}) {
    sideToMove = Black;
    EXPECT_EQ(readFen(text, 0), 0);
    expectStartKinds(text);
    EXPECT_EQ(posPiece[12], sq("a3"));
    EXPECT_EQ(posPiece[32], sq("i6"));
    EXPECT_EQ(sideToMove, Red) << text;
    expectWholeBoard();
  }
}

TEST_F(ReadFenTest, SideLetter) {
  const struct { const char* tail; Side side; } cases[] = {
      {" w", Red}, {" r", Red}, {"   \t r", Red}, {" b", Black}, {"", Black},
      {" ", Black}, {" W", Black}, {" x", Black}, {"\tw moves h2e2", Red},
  };
  for (const auto& c : cases) {
    readFen((std::string(kStartRanks) + c.tail).c_str(), 0);
    EXPECT_EQ(sideToMove, c.side) << "'" << c.tail << "'";
  }
}

TEST_F(ReadFenTest, KingsOnly) {
  readFen("4k4/9/9/9/9/9/9/9/9/4K4 r", 0);
  EXPECT_EQ(posPiece[1], sq("e0"));
  EXPECT_EQ(posPiece[17], sq("e9"));
  EXPECT_EQ(sideToMove, Red);
  for (int p = 2; p < kPieceSlots; ++p) EXPECT_EQ(posPiece[p], p == 17 ? sq("e9") : 0) << p;
  expectWholeBoard();
}

TEST_F(ReadFenTest, SurplusLetterLeavesItsSquareEmpty) {
  // The third chariot is dropped; its square stays empty and the rest of its
  // rank stands where the text puts it.
  readFen("4k4/9/9/9/9/9/9/9/9/RRR1K3C w", 0);
  EXPECT_EQ(posPiece[8], sq("a0"));
  EXPECT_EQ(posPiece[9], sq("b0"));
  EXPECT_EQ(board[sq("c0")], 0);
  EXPECT_EQ(posPiece[1], sq("e0"));
  EXPECT_EQ(posPiece[10], sq("i0"));
  expectWholeBoard();
  // Every kind, red and black, with a surplus letter at the start of a rank.
  struct Case {
    const char* fen;
    const char* square;  // left empty
    PieceIndex next;     // the piece written after the surplus letter
    const char* nextSquare;
  };
  const Case cases[] = {
      {"3k1k3/9/9/9/9/9/9/9/9/3K1K3 w", "f0", 0, nullptr},
      {"3aka3/4a4/9/9/9/9/9/9/9/3AKA2A w", "i0", 0, nullptr},
      {"2eak4/9/e3e4/9/9/9/9/9/9/4K4 w", "e7", 0, nullptr},
      {"4k4/9/9/9/9/9/9/9/9/HHHK5 w", "c0", 1, "d0"},
      {"4k4/9/9/9/9/9/9/9/pppppp3/4K4 w", "f1", 0, nullptr},
      {"4k4/9/9/9/9/9/9/9/9/3KCCC1R w", "g0", 8, "i0"},
      {"4k4/9/9/9/9/9/9/9/rrrR5/4K4 w", "c1", 8, "d1"},
  };
  for (const Case& c : cases) {
    readFen(c.fen, 0);
    EXPECT_EQ(board[sq(c.square)], 0) << c.fen;
    if (c.next != 0) {
      EXPECT_EQ(posPiece[c.next], sq(c.nextSquare)) << c.fen;
    }
    expectWholeBoard();
  }
}

TEST_F(ReadFenTest, SlashesAreOptionalAndDigitsCarryIntoTheNextRank) {
  readFen("4k4999999994K4 w", 0);
  EXPECT_EQ(posPiece[17], sq("e9"));
  EXPECT_EQ(posPiece[1], sq("e0"));
  // From e9 a skip of nine lands on e8.
  readFen("4k9h w", 0);
  EXPECT_EQ(posPiece[22], sq("f8"));
  readFen("k8h", 0);
  EXPECT_EQ(posPiece[22], sq("a8"));
  // Unknown characters and '0' are skipped.
  readFen("xk0?/ah w", 0);
  EXPECT_EQ(posPiece[17], sq("a9"));
  EXPECT_EQ(posPiece[18], sq("b9"));
  EXPECT_EQ(posPiece[22], sq("c9"));
  expectWholeBoard();
}

TEST_F(ReadFenTest, NothingLandsBeyondTheLastSquare) {
  // Ten full ranks, then more letters and digits: the reading cursor must
  // neither leave the board nor come round to a9 again.
  std::string text = kStartRanks;
  text += "99999999999999999999999999999999RRPP";
  for (int i = 0; i < 200; ++i) text += "9";
  text += "hcp w";
  readFen(text.c_str(), 0);
  expectStartKinds("full board and more");
  expectWholeBoard();
  // A text of pawns only: eleven are too many, and no square is filled twice.
  readFen("PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP", 0);
  for (int p = 12; p <= 16; ++p) EXPECT_EQ(posPiece[p], squareAt(p - 12, 9));
  expectWholeBoard();
}

TEST_F(ReadFenTest, EmptyAndNullTexts) {
  readFen("", 0);
  for (int p = 0; p < kPieceSlots; ++p) EXPECT_EQ(posPiece[p], 0);
  EXPECT_EQ(sideToMove, Black);
  readFen(nullptr, 0);
  for (int s = 0; s < kSquareTableSize; ++s) EXPECT_EQ(board[s], 0);
}

TEST_F(ReadFenTest, ResetsTheGameCountersAndRebuildsTheDerivedState) {
  gamePly = 5;
  gameLength = 9;
  quietMoveCount = 17;
  plyRecordBase = gameRecord + 5;
  readFen("4k4/9/9/9/9/9/9/9/9/3CK4 b", 0);
  EXPECT_EQ(gamePly, 0);
  EXPECT_EQ(gameLength, 0);
  EXPECT_EQ(quietMoveCount, 0);
  EXPECT_EQ(plyRecordBase, gameRecord);
  EXPECT_EQ(boardPiece[sq("d0")], kind::RedCannon);
  EXPECT_EQ(boardPiece[sq("e0")], kind::RedKing);
  EXPECT_EQ(pieceCountOfKind[kind::RedCannon - 1], 1);
  EXPECT_EQ(pieceCountOfKind[kind::BlackPawn - 1], 0);
  EXPECT_EQ(majorCount[Red], 1);
  EXPECT_EQ(majorCount[Black], 0);
  EXPECT_EQ(fileOccupancy[columnOf(sq("d0"))], 1u << rowOf(sq("d0")));
  EXPECT_EQ(pieceSquareScore, computePieceSquareScore());
  const PositionKey key = positionKey;
  computePositionKey();
  EXPECT_EQ(key, positionKey);
}

TEST_F(ReadFenTest, NewGameEmptiesTheGameAndItsNotes) {
  test::RecordingHost host;
  setMoveComment(3, "old");
  moveComments[4].mark = MarkGood;
  copyHeaderText(gameHeader.redPlayer, "old");
  currentOpening = 5;
  gameRecord[2].move = 0x12345;
  gameStartSide = Black;
  readFen("4k4/9/9/9/9/9/9/9/9/4K4 w", 1);
  EXPECT_EQ(moveComments[3].text, nullptr);
  EXPECT_EQ(moveComments[4].mark, MarkNone);
  EXPECT_STREQ(gameHeader.redPlayer, "");
  EXPECT_EQ(currentOpening, 0u);
  EXPECT_EQ(gameRecord[2].move, 0u);
  EXPECT_EQ(gameStartSide, static_cast<std::uint32_t>(Red));
  // Without a new game the notes stay.
  setMoveComment(3, "kept");
  readFen("4k4/9/9/9/9/9/9/9/9/4K4 w", 0);
  EXPECT_STREQ(moveComments[3].text, "kept");
  freeMoveComments(-1);
}

// The FEN text of a random position reads back into the same position, in
// both letter sets; the mirrored text reads back into the mirror image.
TEST_F(ReadFenTest, RoundTripOfRandomPositions) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 400; ++round) {
    test::placeRandomPieces(rng);
    const Side side = static_cast<Side>(sideToMove);
    std::int8_t original[kSquareTableSize];
    std::memcpy(original, board, sizeof board);
    std::int32_t originalSquares[kPieceSlots];
    std::memcpy(originalSquares, posPiece, sizeof posPiece);
    for (int letters : {FenLetters, CcLetters}) {
      for (int mirror : {0, 1}) {
        char text[kFenTextSize];
        sideToMove = side;
        writeFen(original, text, mirror, letters);
        readFen(text, 0);
        ASSERT_EQ(sideToMove, side) << text;
        for (int f = 0; f < 9; ++f)
          for (int r = 0; r < 10; ++r) {
            const Square s = squareAt(f, r);
            const Square from = mirror ? squareAt(8 - f, r) : s;
            ASSERT_EQ(pieceKind[board[s]], pieceKind[original[from]]) << text << " " << s;
          }
        if (!mirror) {
          for (int p = 0; p < kPieceSlots; ++p) ASSERT_EQ(posPiece[p], originalSquares[p]) << text;
        }
        expectWholeBoard();
        char again[kFenTextSize];
        writeFen(board, again, 0, letters);
        ASSERT_STREQ(again, text);
      }
    }
  }
}

// Whatever the text, reading it leaves a whole board; ASan watches the reads.
TEST_F(ReadFenTest, GarbageNeverBreaksTheBoard) {
  std::mt19937 rng(77);
  const std::string alphabet = "KAEBHNRCPkaebhnrcp0123456789/ wrbx\t-\xFF\x80";
  for (int round = 0; round < 3000; ++round) {
    const std::size_t len = std::uniform_int_distribution<std::size_t>(0, 300)(rng);
    std::string text;
    for (std::size_t i = 0; i < len; ++i) {
      const bool anyByte = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
      text += anyByte ? static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng))
                      : alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    }
    readFen(text.c_str(), round % 100 == 0);  // a new game is slow: now and then
    expectWholeBoard();
    char out[kFenTextSize];
    writeFen(board, out, 0, FenLetters);
  }
}

TEST(CheckFenBoard, KingsMustStandInTheirPalaces) {
  test::RecordingHost host;
  const struct { const char* text; int ok; } cases[] = {
      {"3k5/9/9/9/9/9/9/9/9/4K4 w", 1},
      {"3k5/9/9/9/9/9/9/9/5K3/9 w", 1},
      {"5k3/9/9/9/9/9/9/4K4/9/9 b", 1},  // red king on e2
      {"9/9/9/9/9/9/9/9/9/4K4 w", 0},    // no black king
      {"4k4/9/9/9/9/9/9/9/9/9 w", 0},    // no red king
      {"3k5/9/9/9/9/9/4K4/9/9/9 w", 0},  // red king on e3
      {"2k6/9/9/9/9/9/9/9/9/4K4 w", 0},  // black king on c9
      {"9/9/9/9/9/9/9/3k5/9/4K4 w", 0},  // black king in red's palace
      {"3K5/9/9/9/9/9/9/9/9/4k4 w", 0},  // kings exchanged
      {"4k4/9/9/9/9/9/9/9/9/4K4 w", 0},  // kings facing: the board check's part
  };
  for (const auto& c : cases) {
    readFen(c.text, 0);
    host.log.clear();
    EXPECT_EQ(checkFenBoard(), c.ok) << c.text;
    EXPECT_EQ(host.log.empty(), c.ok == 1) << c.text;
  }
  readFen("3K5/9/9/9/9/9/9/9/9/4k4 w", 0);
  host.log.clear();
  checkFenBoard();
  EXPECT_EQ(host.log, std::vector<std::string>{"Bad board setup\r\n"});
}

}  // namespace
}  // namespace cc
