// Every generator's list, entry by entry, against a plain walk over the board
// that states each generator's order of pieces and targets directly, over
// random placements. The search breaks ties by list position, so the order
// is as much a part of each list as its moves and scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/evasions.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/quiet_checks.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using Entry = std::pair<Move, std::int32_t>;
using List = std::vector<Entry>;

// ---- the board read plainly: files a..i = 0..8, ranks 0..9 -------------------

int fileOfSq(Square s) { return 10 - (s >> 4); }
// The high four bits of a square count files down from a and the low four count ranks down from 0:
// e0 is 0x6B. Adding 16 moves one file toward a, and adding 1 moves one rank toward 0.
int rankOfSq(Square s) { return 11 - (s & 15); }
// A step off an edge shows up as a file or rank out of range: e0 + 1 is 0x6C, whose rank reads as
// -1.
bool playing(Square s) {
  return s >= 0 && s < kSquareTableSize && fileOfSq(s) >= 0 && fileOfSq(s) <= 8 && rankOfSq(s) >= 0 &&
         rankOfSq(s) <= 9;
}
// The inverse of the two readers above for squares on the board. It does not check its arguments.
Square at(int file, int rank) { return 0xAB - 16 * file - rank; }
// An empty square gives -1, which equals neither side, so a test for an own piece fails on it
// without a separate check.
int sideOfPiece(PieceIndex p) { return p == 0 ? -1 : p > 16 ? 1 : 0; }
// Pieces 1 to 16 are red and 17 to 32 black in the same order. The types are 1 pawn, 2 advisor, 3
// elephant, 4 horse, 5 cannon, 6 chariot and 7 king; the bare numbers in the switches below are
// these.
int typeOfPiece(PieceIndex p) {
  static const int types[17] = {0, 7, 2, 2, 3, 3, 4, 4, 6, 6, 5, 5, 1, 1, 1, 1, 1};
  return p == 0 ? 0 : types[p > 16 ? p - 16 : p];
}
// Values by type, used only for capture scores.
int orderValue(PieceIndex p) {
  static const int byType[8] = {0, 100, 185, 195, 550, 600, 1280, 10000};
  return byType[typeOfPiece(p)];
}
// Own rank: counted from the side's back rank.
int ownRank(int side, Square s) { return side == 0 ? rankOfSq(s) : 9 - rankOfSq(s); }
// The river lies between own ranks 4 and 5, so red has crossed on e5 and black on e4, where 9 - 4
// gives 5.
bool crossed(int side, Square s) { return ownRank(side, s) >= 5; }
bool inPalace(int side, Square s) {
  return playing(s) && fileOfSq(s) >= 3 && fileOfSq(s) <= 5 && ownRank(side, s) <= 2;
}
// Picks the seven elephant squares. In red's terms c0, g0, a2, e2, i2, c4 and g4 pass; e0 fails,
// since 4 / 2 + 0 is even.
bool elephantSquare(int side, Square s) {
  if (!playing(s)) return false;
  const int f = fileOfSq(s), r = ownRank(side, s);
  return r <= 4 && f % 2 == 0 && r % 2 == 0 && (f / 2 + r / 2) % 2 == 1;
}
Square palaceCentre(int side) { return side == 0 ? at(4, 1) : at(4, 8); }

// The product is cut to 32 bits before the division, and the expected score depends on that wrap:
// a count of 30000000 times 200 becomes 1705032704. A small count of 19 over 7 tries gives 3800 /
// 7 = 542. The divisor must not be 0, which SetUp sees to.
std::int32_t historyScore(Square f, Square t) {
  const PieceIndex p = board[f];
  const int kindCode = typeOfPiece(p) + 7 * sideOfPiece(p);
  const int i = f * 172 + t;
  const std::uint32_t product = static_cast<std::uint32_t>(std::uint64_t{historyGood[kindCode][i]} * 200);
  return static_cast<std::int32_t>(product / historyTried[kindCode][i]);
}
// The score depends on the piece standing on f, so the mover must still be on the board there.
Entry quietEntry(Square f, Square t) { return {makeMoveValue(f, t), historyScore(f, t)}; }

// Pieces strictly between two squares of one line, nearest to `a` first; empty
// when they share no line.
std::vector<PieceIndex> piecesBetween(Square a, Square b) {
  // d stays 0 for unaligned or equal squares. From e0 to e3 it is -1 and the walk reads e1 and e2.
  // An empty result thus means either an open line or no line, and callers that need to know ask
  // onLine.
  std::vector<PieceIndex> out;
  int d = 0;
  if (fileOfSq(a) == fileOfSq(b) && a != b) d = b > a ? 1 : -1;
  if (rankOfSq(a) == rankOfSq(b) && a != b) d = b > a ? 16 : -16;
  if (d == 0) return out;
  for (Square s = a + d; s != b; s += d)
    if (board[s]) out.push_back(board[s]);
  return out;
}
bool onLine(Square a, Square b) { return a != b && (fileOfSq(a) == fileOfSq(b) || rankOfSq(a) == rankOfSq(b)); }
// The order follows the square numbers, not the distance from either end. The cannon's screens are
// listed this way whichever side of the king the cannon stands on.
std::vector<PieceIndex> piecesBetweenIncreasing(Square a, Square b) {
  return piecesBetween(std::min(a, b), std::max(a, b));
}
// The leg of the horse jump f -> t, 0 when t is no jump from f.
Square horseLegOf(Square f, Square t) {
  // The leg belongs to the first square: b0 to c2 is -18 and gives b1, while the way back, +18,
  // gives c1. Only the difference is looked at, so whether t lies on the board is up to the
  // caller.
  switch (t - f) {
    case -18: case 14: return f - 1;
    case 18: case -14: return f + 1;
    case -31: case -33: return f - 16;
    case 31: case 33: return f + 16;
    default: return 0;
  }
}

// ---- all moves, captures, quiet moves -------------------------------------

enum class Kind { All, Captures, Quiet };

// One walk covers three generators, with `kind` filtering what is pushed. The pieces go chariots,
// horses, cannons, pawns, elephants, advisors, king, except that captures take advisors before
// elephants. Moves are pseudo-legal: nothing here asks whether the own king is left in check.
List expectedMoves(int side, Kind kind) {
  List out;
  auto target = [&](Square f, Square t) {
    const PieceIndex v = board[t];
    if (v == 0) {
      if (kind != Kind::Captures) out.push_back(quietEntry(f, t));
    } else if (sideOfPiece(v) != side && kind != Kind::Quiet) {
      // Victim minus mover: a pawn taking a chariot scores 1280 - 100 = 1180. The full list adds
      // 10000, so even a king taking a pawn, 100 - 10000 on its own, comes to 100 there.
      out.push_back({makeMoveValue(f, t), orderValue(v) - orderValue(board[f]) + (kind == Kind::All ? 10000 : 0)});
    }
  };
  const PieceIndex b0 = 16 * side;
  auto each = [&](std::initializer_list<PieceIndex> pieces, auto visit) {
    for (PieceIndex p : pieces)
      if (posPiece[b0 + p]) visit(posPiece[b0 + p]);
  };
  each({8, 9}, [&](Square f) {
    for (int d : {1, -1, -16, 16})
      for (Square t = f + d; playing(t); t += d) {
        // The blocker is offered before the break, so an enemy piece becomes a capture and an own
        // piece just ends the slide.
        target(f, t);
        if (board[t]) break;
      }
  });
  each({6, 7}, [&](Square f) {
    // leg, then its two targets
    const int red[4][3] = {{-1, -18, 14}, {-16, -31, -33}, {16, 31, 33}, {1, 18, -14}};
    const int black[4][3] = {{1, 18, -14}, {-16, -31, -33}, {16, 31, 33}, {-1, -18, 14}};
    // Both sides share this leg order for captures. In the other lists red begins with the leg
    // toward rank 9 and black with the leg toward rank 0.
    const int captures[4][3] = {{1, 18, -14}, {-1, -18, 14}, {-16, -31, -33}, {16, 31, 33}};
    const auto& legs = kind == Kind::Captures ? captures : side == 0 ? red : black;
    for (const auto& leg : legs)
      if (board[f + leg[0]] == 0)
        for (int j : {1, 2})
          if (playing(f + leg[j])) target(f, f + leg[j]);
  });
  // In each direction the quiet slides come first, then at most one capture over the screen. From
  // b2 in the start position that is b3 to b6, then over the piece on b7 to the horse on b9.
  each({10, 11}, [&](Square f) {
    for (int d : {1, -1, 16, -16}) {
      Square t = f + d;
      for (; playing(t) && board[t] == 0; t += d)
        if (kind != Kind::Captures) out.push_back(quietEntry(f, t));
      // Without a screen on the board there is nothing to jump over.
      if (kind == Kind::Quiet || !playing(t)) continue;
      // The body is empty on purpose: the loop only looks for the second piece, and squares behind
      // the screen are no quiet targets.
      for (t += d; playing(t) && board[t] == 0; t += d) {
      }
      if (playing(t)) target(f, t);
    }
  });
  // Sideways toward file a, then toward file i, then forward. On the last rank only the sideways
  // steps remain.
  each({12, 13, 14, 15, 16}, [&](Square f) {
    if (crossed(side, f)) {
      if (fileOfSq(f) != 0) target(f, f + 16);
      if (fileOfSq(f) != 8) target(f, f - 16);
    }
    if (ownRank(side, f) != 9) target(f, side == 0 ? f - 1 : f + 1);
  });
  auto elephants = [&] {
    each({4, 5}, [&](Square f) {
      // The offsets are two files and two ranks at once: -34 goes from c0 to e2, and half of it,
      // -17, is the midpoint d1. elephantSquare rules out targets off the board or across the
      // river.
      for (int d : {-34, -30, 34, 30})
        if (elephantSquare(side, f + d) && board[f + d / 2] == 0) target(f, f + d);
    });
  };
  auto advisors = [&] {
    // The order of the corners differs by kind, and for red also between the full and the quiet
    // list, while black uses one order for both of those.
    std::vector<Square> corners;
    if (kind == Kind::Captures) {
      corners = side == 0 ? std::vector{at(3, 2), at(3, 0), at(5, 2), at(5, 0)}
                          : std::vector{at(3, 9), at(3, 7), at(5, 9), at(5, 7)};
    } else if (side == 1) {
      corners = {at(3, 9), at(5, 9), at(3, 7), at(5, 7)};
    } else if (kind == Kind::All) {
      corners = {at(5, 0), at(3, 0), at(3, 2), at(5, 2)};
    } else {
      corners = {at(3, 0), at(5, 0), at(5, 2), at(3, 2)};
    }
    each({2, 3}, [&](Square f) {
      // An advisor off the centre stands on a corner, from which the centre is its only target.
      if (f != palaceCentre(side)) return target(f, palaceCentre(side));
      for (Square t : corners) target(f, t);
    });
  };
  if (kind == Kind::Captures) {
    advisors();
    elephants();
  } else {
    elephants();
    advisors();
  }
  // The king is read without a test for a captured piece, so the side's king has to be on the
  // board.
  const Square k = posPiece[b0 + 1];
  for (int d : {-16, 16, -1, 1})
    if (inPalace(side, k + d)) target(k, k + d);
  return out;
}

// ---- quiet moves of single pieces, as the check and evasion lists use them --

struct Steps {
  // Appends the quiet moves of one piece to the caller's list. `out` is a reference, so that list
  // must outlive the Steps object. Nothing removes duplicates, and a move reached by two routes
  // would be listed twice.
  int side;
  List& out;
  // False off the board as well as on a taken square, which is what ends `slide` at an edge.
  bool empty(Square t) const { return playing(t) && board[t] == 0; }
  void add(Square f, Square t) { out.push_back(quietEntry(f, t)); }
  void sideways(Square p) {
    if (!crossed(side, p)) return;
    if (fileOfSq(p) != 0 && empty(p + 16)) add(p, p + 16);
    if (fileOfSq(p) != 8 && empty(p - 16)) add(p, p - 16);
  }
  void forward(Square p) {
    const Square t = side == 0 ? p - 1 : p + 1;
    if (ownRank(side, p) != 9 && empty(t)) add(p, t);
  }
  // The order is that of the red and black leg tables in expectedMoves, written out flat.
  void jumps(Square h) {
    const int red[8] = {-18, 14, -31, -33, 31, 33, 18, -14};
    const int black[8] = {18, -14, -31, -33, 31, 33, -18, 14};
    for (int d : side == 0 ? red : black)
      if (empty(h + d) && board[horseLegOf(h, h + d)] == 0) add(h, h + d);
  }
  void slide(Square s, int d) {
    for (Square t = s + d; empty(t); t += d) add(s, t);
  }
  void elephant(Square e) {
    for (int d : {-34, -30, 34, 30})
      if (elephantSquare(side, e + d) && board[e + d / 2] == 0 && board[e + d] == 0) add(e, e + d);
  }
  void advisor(Square a) {
    const Square centre = palaceCentre(side);
    if (a != centre) {
      if (board[centre] == 0) add(a, centre);
      return;
    }
    const std::vector<Square> corners = side == 0 ? std::vector{at(3, 0), at(5, 0), at(5, 2), at(3, 2)}
                                                  : std::vector{at(3, 9), at(5, 9), at(3, 7), at(5, 7)};
    for (Square t : corners)
      if (board[t] == 0) add(a, t);
  }
};

std::vector<Square> squaresOf(int side, std::initializer_list<PieceIndex> pieces) {
  std::vector<Square> out;
  for (PieceIndex p : pieces)
    if (posPiece[16 * side + p]) out.push_back(posPiece[16 * side + p]);
  return out;
}

// Horses, pawns, chariots, then cannons. Horses, chariots and cannons each contribute moves that
// give check themselves and moves of an own piece that uncover one.
List expectedQuietChecks(int side) {
  List out;
  Steps step{side, out};
  const Square k = posPiece[side == 0 ? 17 : 1];
  // Gates the uncovered checks of chariots and cannons, but not those over a horse's leg. Round 11
  // of the test has ply 2 and depth 0, so they are left out; round 10 has ply 1 and depth 10, so
  // they are listed.
  const bool screens = searchPly <= iterationDepth;
  auto own = [&](PieceIndex p) { return sideOfPiece(p) == side; };

  for (Square h : squaresOf(side, {6, 7})) {
    // The two tables give the squares from which a second jump would reach the king, and a route
    // of 0 means none. Two legs must be free: the one beside h for this move and the one beside m
    // for the check.
    for (Move route : {horseRoute1[h * 172 + k], horseRoute2[h * 172 + k]}) {
      const Square m = moveTo(route);
      if (route && board[m] == 0 && board[horseLegOf(h, m)] == 0 && board[horseLegOf(m, k)] == 0)
        step.add(h, m);
    }
    // Here the horse is already a jump away from the king and only an own piece on the leg shuts
    // it off. Moving that piece in any way gives check.
    const Square leg = horseLegOf(h, k);
    if (leg == 0 || !own(board[leg])) continue;
    switch (typeOfPiece(board[leg])) {
      case 1: step.sideways(leg), step.forward(leg); break;
      case 4: step.jumps(leg); break;
      case 5: for (int d : {1, -1, 16, -16}) step.slide(leg, d); break;
      case 6: for (int d : {1, -1, -16, 16}) step.slide(leg, d); break;
    }
  }
  for (Square p : squaresOf(side, {12, 13, 14, 15, 16})) {
    if (fileOfSq(p) < 2 || fileOfSq(p) > 6 || ownRank(side, p) < 6) continue;
    const int fwd = side == 0 ? -1 : 1;
    auto add = [&](Square t) {
      if (board[t] == 0) step.add(p, t);
    };
    // The pawn stands diagonally in front of the king on the side of file a. With red's pawn on d8
    // and the king on e9, p - 16 is e8, in front of him, and p + fwd is d9, beside him. The
    // branches below cover the mirrored case, two squares in front, and two files to either side.
    if (p == k + 16 - fwd) add(p - 16), add(p + fwd);
    else if (p == k - 16 - fwd) add(p + 16), add(p + fwd);
    else if (p == k - 2 * fwd) add(p + fwd);
    else if (p == k - 32) add(p + 16);
    else if (p == k + 32) add(p - 16);
  }
  // The square on the piece's file and the king's rank, then the one on the
  // king's file and the piece's rank.
  auto crossings = [&](Square s) {
    return std::vector<Square>{at(fileOfSq(s), rankOfSq(k)), at(fileOfSq(k), rankOfSq(s))};
  };
  for (Square r : squaresOf(side, {8, 9})) {
    const bool onFile = fileOfSq(r) == fileOfSq(k);
    if (onLine(r, k)) {
      const auto between = piecesBetween(k, r);
      // Exactly one own piece in between can uncover the chariot. With two, moving one would still
      // leave the line shut.
      if (!screens || between.size() != 1 || !own(between[0])) continue;
      const Square s = posPiece[between[0]];
      // A horse leaves the line with any jump. A pawn or cannon is listed only when the line is
      // the file, and then only with its sideways moves.
      switch (typeOfPiece(between[0])) {
        case 4: step.jumps(s); break;
        case 1: if (onFile) step.sideways(s); break;
        case 5: if (onFile) step.slide(s, 16), step.slide(s, -16); break;
      }
      continue;
    }
    for (Square t : crossings(r))
      if (board[t] == 0 && piecesBetween(r, t).empty() && piecesBetween(k, t).empty()) step.add(r, t);
  }
  for (Square q : squaresOf(side, {10, 11})) {
    const bool onFile = fileOfSq(q) == fileOfSq(k);
    if (!onLine(q, k)) {
      // One piece must stand between the new square and the king as the screen, where a chariot
      // needs a clear line.
      for (Square t : crossings(q))
        if (board[t] == 0 && piecesBetween(q, t).empty() && piecesBetween(k, t).size() == 1) step.add(q, t);
      continue;
    }
    // With two pieces in between, taking one away leaves the single screen that the cannon needs.
    if (!screens || piecesBetween(q, k).size() != 2) continue;
    for (PieceIndex p : piecesBetweenIncreasing(q, k)) {
      if (!own(p)) continue;
      const Square s = posPiece[p];
      switch (typeOfPiece(p)) {
        case 1: onFile ? step.sideways(s) : step.forward(s); break;
        case 4: step.jumps(s); break;
        // The screen slides across the line, since along it the piece would stay in between. On
        // the file a cannon goes toward a first and a chariot toward i first; on a rank both use
        // the same order.
        case 5: for (int d : onFile ? std::vector{16, -16} : std::vector{1, -1}) step.slide(s, d); break;
        case 6: for (int d : onFile ? std::vector{-16, 16} : std::vector{1, -1}) step.slide(s, d); break;
      }
    }
  }
  return out;
}

// ---- check evasions ----------------------------------------------------------

List expectedEvasions(int side, PieceIndex checker) {
  List out;
  Steps step{side, out};
  const Square k = posPiece[16 * side + 1], x = posPiece[checker];
  // Only steps to empty squares, because this list holds no captures. Whether the new square is
  // attacked is not asked.
  for (int d : {-16, 16, -1, 1})
    if (inPalace(side, k + d) && board[k + d] == 0) step.add(k, k + d);
  const auto chariots = squaresOf(side, {8, 9}), cannons = squaresOf(side, {10, 11}),
             horses = squaresOf(side, {6, 7}), elephants = squaresOf(side, {4, 5}),
             advisors = squaresOf(side, {2, 3}), pawns = squaresOf(side, {12, 13, 14, 15, 16});
  auto allElephants = [&] {
    for (Square e : elephants) step.elephant(e);
  };
  auto allAdvisors = [&] {
    for (Square a : advisors) step.advisor(a);
  };
  auto allHorses = [&] {
    for (Square h : horses) step.jumps(h);
  };
  // Onto the king's file along the piece's rank, or onto the king's rank
  // along the piece's file.
  auto ontoKingsFile = [&](Square s) {
    // A piece already on the king's file gets its own square as t, which is taken, so nothing is
    // added. Whether t lies between checker and king is not asked either.
    const Square t = at(fileOfSq(k), rankOfSq(s));
    if (board[t] == 0 && piecesBetween(s, t).empty()) step.add(s, t);
  };
  auto ontoKingsRank = [&](Square s) {
    const Square t = at(fileOfSq(s), rankOfSq(k));
    if (board[t] == 0 && piecesBetween(s, t).empty()) step.add(s, t);
  };
  // Crossed pawns on the neighbouring files step onto the king's file; with
  // `alsoOnIt` a pawn on the king's file steps off it toward a, then i.
  auto pawnsAroundKingsFile = [&](bool alsoOnIt) {
    for (Square p : pawns) {
      if (!crossed(side, p)) continue;
      const int files = fileOfSq(p) - fileOfSq(k);
      if (files == 0 && alsoOnIt) {
        for (int d : {16, -16})
          if (step.empty(p + d)) step.add(p, p + d);
      } else if (files == 1 && step.empty(p + 16)) {  // one file nearer i
        step.add(p, p + 16);
      } else if (files == -1 && step.empty(p - 16)) {
        step.add(p, p - 16);
      }
    }
  };
  // A checker that is off the board leaves just the king steps, as does a pawn, which has no case
  // below.
  if (x == 0) return out;
  switch (typeOfPiece(checker)) {
    case 4: {
      // The leg beside the checker is the one square where a block helps. It is 0 when x is no
      // jump from the king, which happens because the test passes in pieces that give no check.
      const Square leg = horseLegOf(x, k);
      if (leg == 0 || board[leg] != 0) break;
      for (Square c : chariots)
        if (onLine(c, leg) && piecesBetween(c, leg).empty()) step.add(c, leg);
      for (Square h : horses)
        if (horseLegOf(h, leg) && board[horseLegOf(h, leg)] == 0) step.add(h, leg);
      for (Square c : cannons)
        if (onLine(c, leg) && piecesBetween(c, leg).empty()) step.add(c, leg);
      for (Square e : elephants)
        for (int d : {-34, -30, 34, 30})
          if (e + d == leg && board[e + d / 2] == 0) step.add(e, leg);
      // An advisor on the centre can reach the leg only if that is a palace corner, and one on a
      // corner only if it is the centre.
      const bool corner = inPalace(side, leg) && fileOfSq(leg) != 4 && ownRank(side, leg) != 1;
      for (Square a : advisors)
        if (a == palaceCentre(side) ? corner : leg == palaceCentre(side)) step.add(a, leg);
      break;
    }
    case 5:
      if (fileOfSq(x) == fileOfSq(k)) {
        for (const auto& [pieces, slides] : {std::pair{chariots, std::vector{-16, 16}},
                                            std::pair{cannons, std::vector{16, -16}}})
          for (Square s : pieces) {
            // On the king's file only a piece between the two matters: it is the cannon's screen,
            // and sliding it off the file ends the check.
            if (fileOfSq(s) != fileOfSq(k)) ontoKingsFile(s);
            else if (s > std::min(x, k) && s < std::max(x, k))
              for (int d : slides) step.slide(s, d);
          }
        allHorses();
      } else if (rankOfSq(x) == rankOfSq(k)) {
        for (const auto* pieces : {&chariots, &cannons})
          for (Square s : *pieces) {
            if (rankOfSq(s) == rankOfSq(k)) step.slide(s, 1), step.slide(s, -1);
            else ontoKingsRank(s);
          }
        // Horses at most two ranks nearer the enemy than the king.
        for (Square h : horses)
          if (ownRank(side, h) <= ownRank(side, k) + 2) step.jumps(h);
      }
      pawnsAroundKingsFile(true);
      allElephants();
      allAdvisors();
      break;
    case 6:
      if (fileOfSq(x) == fileOfSq(k)) {
        for (const auto* pieces : {&chariots, &cannons})
          for (Square s : *pieces) ontoKingsFile(s);
        pawnsAroundKingsFile(false);
        // Elephants stand only on files a, c, e, g and i, so of the king's three files they can
        // block on e alone.
        if (fileOfSq(k) == 4) allElephants();
      } else if (rankOfSq(x) == rankOfSq(k)) {
        for (const auto* pieces : {&chariots, &cannons})
          for (Square s : *pieces) ontoKingsRank(s);
        // Elephants stand on own ranks 0, 2 and 4, so a king on own rank 1 gets no help from them
        // along his rank.
        if (ownRank(side, k) == 0 || ownRank(side, k) == 2) allElephants();
      }
      allHorses();
      allAdvisors();
      break;
  }
  return out;
}

// ---- the comparison ----------------------------------------------------------

List listed(const MoveEntry* list, int n) {
  // Takes the move and score of the first n entries. Each generator refills the same array, so a
  // list has to be compared before the next generator runs.
  List out;
  for (int i = 0; i < n; ++i) out.emplace_back(list[i].move, list[i].score);
  return out;
}

std::string text(const List& list) {
  std::string out;
  for (const auto& [m, score] : list) out += test::moveText(m) + ":" + std::to_string(score) + " ";
  return out;
}

class GenerationOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setStartPosition();  // builds the tables that placePieces keeps
    // History counters of all sizes, so that the scores tell the entries apart.
    std::mt19937 rng(1110);
    for (int k = 1; k < kind::Count; ++k)
      for (int i = 0; i < kPairTableSize; ++i) {
        // About one counter in three takes a full 32-bit value, which brings the wrap in
        // historyScore into play; the others stay below 20.
        historyGood[k][i] = rng() % 3 == 0 ? rng() : rng() % 20;
        // From 1 to 7 and never 0, since it is the divisor.
        historyTried[k][i] = 1 + rng() % 7;
      }
  }
  // The history tables, ply and depth are globals, so they are put back for the tests that follow
  // in the same process.
  void TearDown() override {
    clearHistoryTables();
    searchPly = 0;
    iterationDepth = savedDepth_;
  }
  // Read when the fixture is constructed, before the test body changes the depth.
  const std::int32_t savedDepth_ = iterationDepth;
};

// Each round loads one position and compares the four move generators, then the evasions once per
// enemy piece. The scores are part of the comparison, so a wrong score fails as much as a wrong
// order.
TEST_F(GenerationOrder, EveryListEntryByEntryOverRandomPlacements) {
  std::mt19937 rng(1111);
  int evasionLists = 0, checks = 0;
  for (int round = 0; round < 4000; ++round) {
    const Side side = round % 2 ? Black : Red;
    if (round % 3 == 0) {
      test::placePieces(test::randomPlacement(rng), side);
    } else {
      test::setRandomPosition(rng, {.toMove = side,
                                    .keepProbability = 0.4 + 0.1 * (round % 6),
                                    .crowding = round % 3 == 1 ? test::Crowding::AroundEnemyKing
                                                               : test::Crowding::AroundOwnKing,
                                    .sideToMoveInCheck = round % 5 == 0});
    }
    // The periods 9 and 11 share no factor, so 99 successive rounds meet every pairing of ply and
    // depth, on both sides of the gate in expectedQuietChecks.
    searchPly = round % 9;
    iterationDepth = round % 11;
    SCOPED_TRACE(::testing::Message() << "round " << round);
    // The generators write to the picker of the current ply, so this reference must be taken after
    // searchPly is set.
    const MovePicker& r = movePicker[searchPly];
    const int s = side;

    generateAllMoves();
    ASSERT_EQ(listed(r.moves, r.moveCount), expectedMoves(s, Kind::All)) << text(listed(r.moves, r.moveCount));
    generateCaptures();
    ASSERT_EQ(listed(r.moves, r.moveCount), expectedMoves(s, Kind::Captures))
        << text(listed(r.moves, r.moveCount));
    generateQuietMoves();
    ASSERT_EQ(listed(r.moves, r.moveCount), expectedMoves(s, Kind::Quiet)) << text(listed(r.moves, r.moveCount));
    generateQuietChecks();
    ASSERT_EQ(listed(r.checks, r.checkCount), expectedQuietChecks(s)) << text(listed(r.checks, r.checkCount));
    checks += r.checkCount;
    // Every enemy piece as the checker, whether it checks or not: the list
    // depends only on its type and its lines with the king.
    for (PieceIndex x = 16 * (1 - s) + 2; x <= 16 * (1 - s) + 16; ++x) {
      if (posPiece[x] == 0) continue;
      generateEvasions(x);
      ASSERT_EQ(listed(r.moves, r.moveCount), expectedEvasions(s, x))
          << "checker " << x << ": " << text(listed(r.moves, r.moveCount));
      // A king has at most four steps, so a list longer than four must hold a move of another
      // piece.
      evasionLists += r.moveCount > 4;
    }
  }
  // These floors keep the test from passing on lists that are nearly all empty.
  EXPECT_GT(checks, 3000);
  EXPECT_GT(evasionLists, 3000);
}

}  // namespace
}  // namespace cc
