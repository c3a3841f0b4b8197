// Fixed tables about pieces and squares. The ones defined by a rule are
// computed from it at compile time; the start squares are transcribed.
#pragma once

#include <array>
#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

inline constexpr std::array<std::uint8_t, kPieceSlots> startSquare = {
    0,
    // red: king, advisors, elephants, horses, chariots, cannons, pawns i..a
    0x6B, 0x7B, 0x5B, 0x8B, 0x4B, 0x9B, 0x3B, 0xAB, 0x2B, 0x99, 0x39,
    0x28, 0x48, 0x68, 0x88, 0xA8,
    // black, in the same order
    0x62, 0x72, 0x52, 0x82, 0x42, 0x92, 0x32, 0xA2, 0x22, 0x94, 0x34,
    0x25, 0x45, 0x65, 0x85, 0xA5};

namespace detail {

// Type of the red piece index 1..16; the black indices repeat it.
constexpr int typeOfRedIndex(int p) {
  if (p == 1) return ptype::King;
  if (p <= 3) return ptype::Advisor;
  if (p <= 5) return ptype::Elephant;
  if (p <= 7) return ptype::Horse;
  if (p <= 9) return ptype::Chariot;
  if (p <= 11) return ptype::Cannon;
  return ptype::Pawn;
}

template <typename F>
constexpr std::array<std::int32_t, kPieceSlots> byPiece(F f) {
  std::array<std::int32_t, kPieceSlots> a{};
  for (int p = 1; p < kPieceSlots; ++p) a[p] = f(p);
  return a;
}

template <typename T, typename F>
constexpr std::array<T, kSquareTableSize> bySquare(F f) {
  std::array<T, kSquareTableSize> a{};
  for (int file = 0; file < 9; ++file)
    for (int rank = 0; rank < 10; ++rank) a[squareAt(file, rank)] = static_cast<T>(f(file, rank));
  return a;
}

constexpr bool palaceFile(int f) { return f >= 3 && f <= 5; }

}  // namespace detail

inline constexpr auto pieceType =
    detail::byPiece([](int p) { return detail::typeOfRedIndex((p - 1) % 16 + 1); });
inline constexpr auto pieceKind =
    detail::byPiece([](int p) { return pieceType[p] + (p > 16 ? 7 : 0); });
inline constexpr auto pieceSide = [] {
  auto a = detail::byPiece([](int p) { return p > 16 ? 1 : 0; });
  a[0] = static_cast<std::int32_t>(kNoSide);
  return a;
}();

inline constexpr auto onBoard = detail::bySquare<std::uint8_t>([](int, int) { return 1; });
inline constexpr auto mirrorSquare =
    detail::bySquare<std::int32_t>([](int f, int r) { return squareAt(8 - f, r); });
inline constexpr auto redPalace = detail::bySquare<std::uint8_t>(
    [](int f, int r) { return detail::palaceFile(f) && r <= 2; });
inline constexpr auto blackPalace = detail::bySquare<std::uint8_t>(
    [](int f, int r) { return detail::palaceFile(f) && r >= 7; });
// The palace of side S.
template <Side S>
constexpr const auto& palaceOf() {
  if constexpr (S == Black) return blackPalace;  // black: the upper palace
  else return redPalace;
}
inline constexpr auto palaceSquares = detail::bySquare<std::uint8_t>(
    [](int f, int r) { return detail::palaceFile(f) && (r <= 2 || r >= 7); });

// Low nibble 2..6 is black's half (ranks 5..9), 7..11 red's.
constexpr bool onBlackHalf(Square sq) { return (sq & 15) <= 6; }
constexpr bool onRedHalf(Square sq) { return (sq & 15) >= 7; }

// A pawn of side S on sq has crossed the river and may step sideways.
template <Side S>
constexpr bool acrossRiver(Square sq) {
  if constexpr (S == Black) return onRedHalf(sq);  // black crosses onto red's half
  else return onBlackHalf(sq);
}

// True only for the 90 playing squares, for any value: squares that come from
// outside (files, clipboard, books) pass through it before they index a table.
constexpr bool isPlayingSquare(long long sq) {
  return sq >= 0 && sq < kSquareTableSize && onBoard[sq] != 0;
}
constexpr bool isPlayingMove(Move m) {
  return isPlayingSquare(moveFrom(m)) && isPlayingSquare(moveTo(m));
}
// The move reflected left to right (file f becomes 8 - f, ranks kept); 0 for
// a move that does not join two playing squares.
constexpr Move mirrorMove(Move m) {
  return isPlayingMove(m) ? makeMoveValue(mirrorSquare[moveFrom(m)], mirrorSquare[moveTo(m)]) : 0;
}

}  // namespace cc
