/*
 * Turns the board field of a FEN text into a list of pieces and squares, then reads the side to
 * move after the spaces. A running cell number from 0 to 89 gives the square, and a table of index
 * ranges gives each letter its piece.
 */
#include "tests/support/fen_placement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cc::test {

namespace {

// The red indices a letter takes, first and last; black's are 16 more.
bool indicesOf(char upper, int& first, int& last) {
  static const struct {
    char letter;
    int first, last;
  } kinds[] = {{'K', 1, 1}, {'A', 2, 3}, {'E', 4, 5}, {'H', 6, 7}, {'R', 8, 9}, {'C', 10, 11}, {'P', 12, 16}};
  for (const auto& k : kinds)
    if (k.letter == upper) {
      first = k.first;
      last = k.last;
      return true;
    }
  return false;
}

[[noreturn]] void refuse(const char* text) {
  std::fprintf(stderr, "bad FEN board in test: '%s'\n", text);
  std::abort();
}

}  // namespace

FenPosition fenPosition(const char* text) {
  FenPosition out;
  bool used[33] = {};
  int cell = 0;  // 0 = a9, 89 = i0
  const char* c = text;
  for (; *c != '\0' && *c != ' '; ++c) {
    // Slashes do not move the cell, so each row must itself add up to nine files.
    if (*c == '/') continue;
    if (*c >= '1' && *c <= '9') {
      cell += *c - '0';
      continue;
    }
    const bool black = *c >= 'a' && *c <= 'z';
    int first = 0, last = 0;
    if (!indicesOf(black ? static_cast<char>(*c - 'a' + 'A') : *c, first, last) || cell >= 90) refuse(text);
    int p = first + (black ? 16 : 0);
    while (p <= last + (black ? 16 : 0) && used[p]) ++p;
    // For example, a third R finds 8 and 9 used, p reaches 10, past last, and the text is refused.
    if (p > last + (black ? 16 : 0)) refuse(text);
    used[p] = true;
    // Cell 13 is file 4, rank 9 - 1 = 8.
    out.pieces.emplace_back(static_cast<PieceIndex>(p), squareAt(cell % 9, 9 - cell / 9));
    ++cell;
  }
  while (*c == ' ') ++c;
  out.toMove = *c == 'b' ? Black : Red;
  return out;
}

}  // namespace cc::test
