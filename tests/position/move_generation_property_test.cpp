// The three generators against an independent statement of the movement rules
// in file and rank coordinates, over random placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using Placement = std::vector<std::pair<PieceIndex, Square>>;

bool inside(int f, int r) { return f >= 0 && f <= 8 && r >= 0 && r <= 9; }
bool ownHalf(Side s, int r) { return s == Red ? r <= 4 : r >= 5; }
bool inPalace(Side s, int f, int r) { return f >= 3 && f <= 5 && (s == Red ? r <= 2 : r >= 7); }

int at(int f, int r) { return board[squareAt(f, r)]; }
Side owner(int p) { return p > 16 ? Black : Red; }

// Every pseudo-legal move of the side to move, from the rules of the game.
std::set<Move> referenceMoves() {
  const Side s = static_cast<Side>(sideToMove);
  std::set<Move> out;
  for (int p = pieceBase(s) + 1; p <= pieceBase(s) + 16; ++p) {
    const Square from = posPiece[p];
    if (from == 0) continue;
    const int f = fileOf(from), r = rankOf(from);
    auto add = [&](int tf, int tr) {
      if (!inside(tf, tr)) return;
      const int v = at(tf, tr);
      if (v == 0 || owner(v) != s) out.insert(makeMoveValue(from, squareAt(tf, tr)));
    };
    const int forward = s == Red ? 1 : -1;
    switch (pieceType[p]) {
      case ptype::Chariot:
      case ptype::Cannon:
        for (auto [df, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          int tf = f + df, tr = r + dr;
          for (; inside(tf, tr) && at(tf, tr) == 0; tf += df, tr += dr) add(tf, tr);
          if (!inside(tf, tr)) continue;
          if (pieceType[p] == ptype::Chariot) {
            add(tf, tr);
            continue;
          }
          for (tf += df, tr += dr; inside(tf, tr); tf += df, tr += dr)
            if (at(tf, tr) != 0) {
              if (owner(at(tf, tr)) != s) add(tf, tr);
              break;
            }
        }
        break;
      case ptype::Horse:
        for (int df : {-2, -1, 1, 2})
          for (int dr : {-2, -1, 1, 2}) {
            if (std::abs(df) == std::abs(dr)) continue;
            const int lf = f + (std::abs(df) == 2 ? df / 2 : 0);
            const int lr = r + (std::abs(dr) == 2 ? dr / 2 : 0);
            if (inside(lf, lr) && at(lf, lr) == 0) add(f + df, r + dr);
          }
        break;
      case ptype::Pawn:
        add(f, r + forward);
        if (!ownHalf(s, r)) {
          add(f - 1, r);
          add(f + 1, r);
        }
        break;
      case ptype::Elephant:
        for (int df : {-2, 2})
          for (int dr : {-2, 2})
            if (inside(f + df, r + dr) && ownHalf(s, r + dr) && at(f + df / 2, r + dr / 2) == 0)
              add(f + df, r + dr);
        break;
      case ptype::Advisor:
        for (int df : {-1, 1})
          for (int dr : {-1, 1})
            if (inPalace(s, f + df, r + dr)) add(f + df, r + dr);
        break;
      case ptype::King:
        for (auto [df, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          if (inPalace(s, f + df, r + dr)) add(f + df, r + dr);
        break;
    }
  }
  return out;
}

// Pieces stand only where they can stand in a game: kings and advisors in
// their palace squares, elephants on theirs, pawns never behind their start.
std::vector<Square> allowedSquares(PieceIndex p) {
  const Side s = owner(p);
  std::vector<Square> out;
  for (int f = 0; f <= 8; ++f)
    for (int r = 0; r <= 9; ++r) {
      const int own = s == Red ? r : 9 - r;  // rank seen from the piece's side
      bool ok = true;
      switch (pieceType[p]) {
        case ptype::King: ok = inPalace(s, f, r); break;
        case ptype::Advisor: ok = inPalace(s, f, r) && (f + own) % 2 == 1; break;  // d0 f0 e1 d2 f2
        case ptype::Elephant:  // c0 g0 a2 e2 i2 c4 g4
          ok = own <= 4 && own % 2 == 0 && f % 2 == 0 && (f / 2 + own / 2) % 2 == 1;
          break;
        case ptype::Pawn: ok = own >= 5 || (own >= 3 && f % 2 == 0); break;
        default: break;
      }
      if (ok) out.push_back(squareAt(f, r));
    }
  return out;
}

Placement randomPlacement(std::mt19937& rng) {
  Placement out;
  std::set<Square> taken;
  std::uniform_real_distribution<double> unit(0, 1);
  const double keep = 0.2 + 0.8 * unit(rng);
  for (PieceIndex p = 1; p < kPieceSlots; ++p) {
    const bool king = pieceType[p] == ptype::King;
    if (!king && unit(rng) > keep) continue;
    std::vector<Square> free;
    for (Square s : allowedSquares(p))
      if (!taken.count(s)) free.push_back(s);
    if (free.empty()) continue;
    const Square s = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)];
    taken.insert(s);
    out.push_back({p, s});
  }
  return out;
}

std::vector<MoveEntry> run(void (*generator)()) {
  generator();
  const MovePicker& r = movePicker[searchPly];
  return {r.moves, r.moves + r.moveCount};
}

std::int32_t expectedQuietScore(Move m) {
  const int k = pieceKind[board[moveFrom(m)]];
  const int i = pairIndex(moveFrom(m), moveTo(m));
  const auto product = static_cast<std::uint32_t>(std::uint64_t{historyGood[k][i]} * 200 % (1ull << 32));
  return static_cast<std::int32_t>(product / historyTried[k][i]);
}

// As test::setPosition, without rebuilding the board tables each time.
void placeQuickly(const Placement& pieces, Side toMove) {
  std::fill(std::begin(board), std::end(board), 0);
  std::fill(std::begin(posPiece), std::end(posPiece), 0);
  for (auto [p, s] : pieces) {
    board[s] = static_cast<std::int8_t>(p);
    posPiece[p] = s;
  }
  recountPieces();
  sideToMove = toMove;
}

class GeneratorProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setStartPosition();  // builds the board tables
    // History counters of all sizes, some of them wrapping when multiplied.
    std::mt19937 rng(7);
    clearHistoryTables();
    for (int k = 1; k < kind::Count; ++k)
      for (int i = 0; i < kPairTableSize; ++i) {
        const unsigned pick = rng() % 4;
        historyGood[k][i] = pick == 0 ? 0 : pick == 1 ? rng() % 50 : pick == 2 ? rng() : rng() % 100000;
        historyTried[k][i] = 1 + rng() % (pick == 2 ? 3 : 400);
      }
  }
  void TearDown() override { clearHistoryTables(); }
};

TEST_F(GeneratorProperties, ListsMatchTheRulesOverRandomPlacements) {
  std::mt19937 rng(20240611);
  const Square redCentre = squareAt(4, 1);
  int maxCount = 0;
  for (int round = 0; round < 3000; ++round) {
    placeQuickly(randomPlacement(rng), round % 2 ? Black : Red);
    searchPly = round % 7;  // any ply's record
    SCOPED_TRACE(::testing::Message() << "round " << round);

    const auto all = run(generateAllMoves);
    const auto captures = run(generateCaptures);
    const auto quiet = run(generateQuietMoves);
    searchPly = 0;
    maxCount = std::max<int>(maxCount, all.size());

    // All moves: exactly the rules' moves, each once.
    std::set<Move> allSet;
    std::map<Move, std::int32_t> allScore;
    for (const MoveEntry& e : all) {
      allSet.insert(e.move);
      allScore[e.move] = e.score;
    }
    ASSERT_EQ(allSet.size(), all.size()) << "duplicate entries";
    {
      const std::set<Move> want = referenceMoves();
      std::vector<std::string> extra, missing;
      for (Move m : allSet)
        if (!want.count(m)) extra.push_back(test::moveText(m));
      for (Move m : want)
        if (!allSet.count(m)) missing.push_back(test::moveText(m));
      ASSERT_TRUE(extra.empty() && missing.empty())
          << "extra " << ::testing::PrintToString(extra) << " missing "
          << ::testing::PrintToString(missing);
    }

    // Captures and quiet moves split the same set, each once.
    std::set<Move> captureSet, quietSet;
    for (const MoveEntry& e : captures) {
      ASSERT_NE(board[moveTo(e.move)], 0);
      ASSERT_EQ(e.score, captureScore(board[moveTo(e.move)], board[moveFrom(e.move)]));
      ASSERT_EQ(allScore.at(e.move), e.score + 10000);
      captureSet.insert(e.move);
    }
    for (const MoveEntry& e : quiet) {
      ASSERT_EQ(board[moveTo(e.move)], 0);
      ASSERT_EQ(e.score, expectedQuietScore(e.move));
      ASSERT_EQ(allScore.at(e.move), e.score);
      quietSet.insert(e.move);
    }
    ASSERT_EQ(captureSet.size(), captures.size());
    ASSERT_EQ(quietSet.size(), quiet.size());
    std::set<Move> both = captureSet;
    both.insert(quietSet.begin(), quietSet.end());
    ASSERT_EQ(both.size(), captures.size() + quiet.size());
    ASSERT_EQ(both, allSet);

    // The quiet list keeps the all-moves order, but for a red advisor's
    // corner moves from e1.
    auto fromRedCentre = [&](const MoveEntry& e) {
      return sideToMove == Red && moveFrom(e.move) == redCentre &&
             pieceType[board[redCentre]] == ptype::Advisor;
    };
    std::vector<Move> a, q;
    for (const MoveEntry& e : all)
      if (board[moveTo(e.move)] == 0 && !fromRedCentre(e)) a.push_back(e.move);
    for (const MoveEntry& e : quiet)
      if (!fromRedCentre(e)) q.push_back(e.move);
    ASSERT_EQ(q, a);
  }
  EXPECT_LE(maxCount, 119);
}

// The rules are the same for both colours: the colour-flipped placement
// (ranks mirrored, red and black exchanged) gives the flipped move set.
TEST_F(GeneratorProperties, ColourFlipGivesTheFlippedMoves) {
  std::mt19937 rng(99);
  auto flip = [](Square s) { return squareAt(fileOf(s), 9 - rankOf(s)); };
  for (int round = 0; round < 500; ++round) {
    const Placement placement = randomPlacement(rng);
    const Side toMove = round % 2 ? Black : Red;
    placeQuickly(placement, toMove);
    std::set<Move> expected;
    for (const MoveEntry& e : run(generateAllMoves))
      expected.insert(makeMoveValue(flip(moveFrom(e.move)), flip(moveTo(e.move))));
    Placement flipped;
    for (auto [p, s] : placement) flipped.push_back({p > 16 ? p - 16 : p + 16, flip(s)});
    placeQuickly(flipped, opponent(toMove));
    std::set<Move> got;
    for (const MoveEntry& e : run(generateAllMoves)) got.insert(e.move);
    ASSERT_EQ(got, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace cc
