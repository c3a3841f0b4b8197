/*
 * Checks that a position's key is the XOR of one table entry per piece on the board, chosen by
 * kind and square, in two independent halves, hash and lock. The tables must be filled before a
 * position is set, and the fixed values hold only for the first fill of the process. The same key
 * is then reached by other ways, from a list of 32 piece squares and from the left-right mirror,
 * and must agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "cc_engine/position/board.h"
#include "cc_engine/position/book_key.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/keys/zobrist.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

std::uint64_t hashHalf() { return positionKey.hash(); }

// Byte p - 1 holds the square of piece p, the layout bookKey reads; a captured piece leaves 0.
void currentSquares(std::uint8_t out[32]) {
  for (int p = 1; p < kPieceSlots; ++p) out[p - 1] = static_cast<std::uint8_t>(posPiece[p]);
}

// The tables are what the learning and book files were written with: these
// values pin the seed, the generator and the draw order.
TEST(ZobristTables, FirstFillOfTheProcessIsFixed) {
  test::ensureZobristTables();
  EXPECT_EQ(zobristHash[kind::RedPawn][sq("a0")], 0x039B11BF4890D6A4u);
  EXPECT_EQ(zobristLock[kind::RedPawn][sq("a0")], 0x37539B8AA7E3A104u);
  EXPECT_EQ(zobristHash[kind::RedKing][sq("e0")], 0xC51243D44D071498u);
  EXPECT_EQ(zobristHash[kind::BlackKing][sq("i9")], 0x1ED9B74EF31BBF8Du);
  EXPECT_EQ(zobristLock[kind::BlackKing][sq("i9")], 0x11EF610369609DEEu);
  test::setStartPosition();
  EXPECT_EQ(positionKey.hash(), 0x850C4A9F9CEDF746u);
  EXPECT_EQ(positionKey.lock(), 0x599BA48758713F27u);
  // hashLo is the lower 32 bits of the hash and lockHi the upper 32 bits of the lock, as the two
  // full values above show.
  EXPECT_EQ(positionKey.hashLo, 0x9CEDF746u);
  EXPECT_EQ(positionKey.lockHi, 0x599BA487u);
}

TEST(ZobristTables, FilledExactlyOnPlayingSquaresOfRealKinds) {
  test::ensureZobristTables();
  std::set<std::uint64_t> seen;
  for (int k = 0; k < kind::Count; ++k)
    for (int s = 0; s < kSquareTableSize; ++s) {
      const bool filled = k != 0 && onBoard[s];
      EXPECT_EQ(zobristHash[k][s] != 0, filled) << k << " " << s;
      EXPECT_EQ(zobristLock[k][s] != 0, filled) << k << " " << s;
      if (filled) seen.insert(zobristHash[k][s]);
    }
  // 14 kinds on 90 squares make 1260 entries; the set reaches that size only if no two hash
  // entries are equal.
  EXPECT_EQ(seen.size(), 14u * 90u);
}

TEST(ZobristTables, ASecondFillGoesOnWithTheSequence) {
  test::ensureZobristTables();
  static std::uint64_t savedHash[kind::Count][kSquareTableSize];
  static std::uint64_t savedLock[kind::Count][kSquareTableSize];
  std::memcpy(savedHash, zobristHash, sizeof savedHash);
  std::memcpy(savedLock, zobristLock, sizeof savedLock);
  // The generator is not restarted, so a second call gives different tables, and keys computed
  // earlier no longer match them.
  initZobrist();
  EXPECT_NE(std::memcmp(savedHash, zobristHash, sizeof savedHash), 0);
  // Put the first fill back for the other tests of this process.
  std::memcpy(zobristHash, savedHash, sizeof savedHash);
  std::memcpy(zobristLock, savedLock, sizeof savedLock);
}

TEST(PositionKeys, TwoKingsMakeTwoEntriesPerHalfAndTheSideIsNoPart) {
  test::setPosition({{1, "d0"}, {17, "f8"}}, Red);
  const PositionKey red = positionKey;
  EXPECT_EQ(red.hash(), zobristHash[kind::RedKing][sq("d0")] ^ zobristHash[kind::BlackKing][sq("f8")]);
  EXPECT_EQ(red.lock(), zobristLock[kind::RedKing][sq("d0")] ^ zobristLock[kind::BlackKing][sq("f8")]);
  test::setPosition({{1, "d0"}, {17, "f8"}}, Black);
  EXPECT_EQ(positionKey, red);
}

TEST(PositionKeys, CapturedPiecesCountNothing) {
  test::setStartPosition();
  const PositionKey full = positionKey;
  // Only posPiece is cleared, while the board still shows the chariot; the recomputed key must
  // follow posPiece.
  posPiece[piece::RedChariot1] = 0;
  computePositionKey();
  PositionKey expected = full;
  // Toggling is an XOR, so applying the chariot's entry once more takes it out of the full key.
  expected.toggle(kind::RedChariot, sq("a0"));
  EXPECT_EQ(positionKey, expected);
}

TEST(PositionKeys, BookKeyIsTheHashHalf) {
  test::setStartPosition();
  std::uint8_t squares[32];
  currentSquares(squares);
  EXPECT_EQ(bookKey(squares), hashHalf());
  test::setPosition({{1, "e1"}, {17, "d9"}, {6, "c6"}, {27, "e4"}, {30, "f2"}}, Black);
  currentSquares(squares);
  EXPECT_EQ(bookKey(squares), hashHalf());
}

TEST(PositionKeys, BookKeySkipsBytesThatAreNoPlayingSquares) {
  test::setPosition({{1, "e0"}, {17, "e9"}}, Red);
  std::uint8_t squares[32];
  currentSquares(squares);
  const std::uint64_t expected = bookKey(squares);
  for (std::uint8_t junk : {0x01, 0x21, 0xAC, 0xCF, 0xD0, 0xFF}) {
    // Piece 6 is off the board here, so its byte was 0, and a junk byte must count for as little.
    squares[5] = junk;  // a damaged book record
    EXPECT_EQ(bookKey(squares), expected) << int{junk};
  }
}

TEST(PositionKeys, MirroredKeyIsTheKeyOfTheMirroredBoard) {
  test::setPosition({{1, "d0"}, {17, "e9"}, {8, "a3"}, {22, "g7"}, {14, "c4"}}, Red);
  std::uint64_t hash, lock;
  computeMirroredKey(hash, lock);
  // A copy is needed because the next setPosition overwrites positionKey.
  const PositionKey direct = positionKey;
  std::uint8_t mirrored[32];
  mirrorPieceSquares(mirrored);
  // Files swap and ranks stay: d0 becomes f0 and a3 becomes i3.
  EXPECT_EQ(mirrored[0], sq("f0"));
  EXPECT_EQ(mirrored[7], sq("i3"));
  EXPECT_EQ(mirrored[21], sq("c7"));
  EXPECT_EQ(mirrored[13], sq("g4"));
  EXPECT_EQ(mirrored[1], 0);  // captured
  EXPECT_EQ(bookKey(mirrored), hash);
  test::setPosition({{1, "f0"}, {17, "e9"}, {8, "i3"}, {22, "c7"}, {14, "g4"}}, Red);
  EXPECT_EQ(positionKey.hash(), hash);
  EXPECT_EQ(positionKey.lock(), lock);
  EXPECT_NE(direct, positionKey);
}

TEST(PositionKeys, SymmetricPositionHasEqualDirectAndMirroredKeys) {
  test::setStartPosition();
  std::uint64_t hash, lock;
  computeMirroredKey(hash, lock);
  // Entries go by kind, not by piece, so two chariots trading a0 and i0 leave the XOR unchanged.
  EXPECT_EQ(hash, positionKey.hash());
  EXPECT_EQ(lock, positionKey.lock());
  std::uint8_t mirrored[32];
  mirrorPieceSquares(mirrored);
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) EXPECT_EQ(mirrorSquare[squareAt(f, r)], 0x2B + 16 * f - r);
}

}  // namespace
}  // namespace cc
