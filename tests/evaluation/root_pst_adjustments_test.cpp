/*
 * Checks the root adjustments of the piece-square table by zeroing it, setting up pieces, running
 * an adjustment and comparing what is then non-zero with a list of expected changes. The lists are
 * written from red's point of view, and expectAdjustment runs each case a second time with colours
 * swapped, so one list covers both sides. The table is global state shared by the tests, so it is
 * cleared before each run and again at the end. Some cases call one adjustment alone, others go
 * through adjustPstForRootPosition to see how the adjustments combine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cc_engine/evaluation/root_pst_adjustments.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "tests/support/colour_mirror.h"

namespace cc {
namespace {

using test::sq;

// An expected change, as red's form of a rule names it: every piece of the
// side and type gains `delta` on the square.
struct Change {
  // Owner in red's form; expectedEntries swaps it for the opponent when the colour twin is
  // checked, so Black here means "the enemy" in that run.
  Side side;
  int type;
  // Square name such as "c4", also in red's form and mirrored for the twin.
  std::string square;
  // Changes naming the same side, type and square add up.
  int delta;
};

using Entries = std::map<std::pair<PieceIndex, Square>, int>;

// The non-zero entries of the table.
Entries tableEntries() {
  Entries out;
  // Row 0, which stands for no piece, is left out. Columns are not filtered by onBoard, so a stray
  // write to any scanned column shows up as an extra entry.
  for (PieceIndex p = 1; p < kPieceSlots; ++p)
    for (Square s = 0; s < kPieceSquareColumns; ++s)
      if (pieceSquareTable[p][s] != 0) out[{p, s}] = pieceSquareTable[p][s];
  return out;
}

// The changes as `side` sees them: as written for red, or their colour twin.
Entries expectedEntries(const std::vector<Change>& changes, Side side) {
  Entries out;
  for (const Change& c : changes) {
    const Side owner = side == Red ? c.side : opponent(c.side);
    const Square s = test::squareFor(side, sq(c.square.c_str()));
    // The table is indexed by piece, not by type, so one change fans out to each piece of that
    // type, whether it is on the board or not: a pawn change becomes five entries.
    for (PieceIndex p = pieceBase(owner) + 1; p <= pieceBase(owner) + 16; ++p)
      if (pieceType[p] == c.type) out[{p, s}] += c.delta;
  }
  // tableEntries lists no zeros, so sums of zero must go or the maps would differ. The case with
  // no facing pawns relies on this: its expected bonus is 0 on the whole rank.
  std::erase_if(out, [](const auto& e) { return e.second == 0; });
  return out;
}

std::string describe(const Entries& entries) {
  std::string out;
  // moveText prints a from-square and a to-square; giving it the same square twice and keeping two
  // characters leaves just the square's name.
  for (const auto& [at, delta] : entries)
    out += std::to_string(at.first) + "@" + test::moveText(makeMoveValue(at.second, at.second)).substr(0, 2) +
           "=" + std::to_string(delta) + " ";
  return out;
}

// Runs `adjust` on a zeroed table over the position and its colour twin, and
// compares every entry with the expected changes.
void expectAdjustment(void (*adjust)(), const test::NamedPlacement& red,
                      const std::vector<Change>& changes, const std::string& name) {
  for (Side side : {Red, Black}) {
    // The entries are read as changes, so the table must start at zero; otherwise the black run
    // would also contain what the red run left behind.
    std::memset(pieceSquareTable, 0, sizeof pieceSquareTable);
    test::placePieces(test::placementFor(side, test::placement(red)), side);
    adjust();
    const Entries got = tableEntries(), want = expectedEntries(changes, side);
    EXPECT_EQ(got, want) << name << (side == Red ? " (red)" : " (black twin)") << "\n got: "
                         << describe(got) << "\nwant: " << describe(want);
  }
  // Leaves no trace of the black run for tests that come later.
  std::memset(pieceSquareTable, 0, sizeof pieceSquareTable);
}

// Every square of a rank or a file, as Change lines.
std::vector<Change> onRank(Side side, int type, int rank, int delta) {
  std::vector<Change> out;
  for (char file = 'a'; file <= 'i'; ++file)
    out.push_back({side, type, std::string{file, static_cast<char>('0' + rank)}, delta});
  return out;
}

// Covers all ten ranks; for chariots that makes twenty table entries, ten for each of the two.
std::vector<Change> onFile(Side side, int type, char file, int delta) {
  std::vector<Change> out;
  for (char rank = '0'; rank <= '9'; ++rank) out.push_back({side, type, std::string{file, rank}, delta});
  return out;
}

// The first list is taken by value, so the caller's copy stays as it was and calls can be nested.
std::vector<Change> joined(std::vector<Change> a, const std::vector<Change>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each side's elephant and horse at home raise the enemy pawn entries on c and g, while the
// cornered chariots cost their own elephants and advisors 10. The pawns stand on ranks 3 and 6,
// too far apart to count as facing, so no chariot rank gains.
TEST(RootPstAdjustments, StartPositionTouchesOnlyPawnFilesElephantsAndAdvisors) {
  test::setStartPosition();
  std::memset(pieceSquareTable, 0, sizeof pieceSquareTable);
  adjustPstForRootPosition();
  // Both sides' forms at once, so the black twin is the same list.
  const std::vector<Change> expected = {
      {Red, ptype::Pawn, "c4", 12},       {Red, ptype::Pawn, "g4", 12},
      {Black, ptype::Pawn, "c5", 12},     {Black, ptype::Pawn, "g5", 12},
      {Red, ptype::Elephant, "c0", -10},  {Red, ptype::Elephant, "g0", -10},
      {Black, ptype::Elephant, "c9", -10}, {Black, ptype::Elephant, "g9", -10},
      {Red, ptype::Advisor, "d0", -10},   {Red, ptype::Advisor, "f0", -10},
      {Black, ptype::Advisor, "d9", -10}, {Black, ptype::Advisor, "f9", -10},
  };
  // The list already names both colours, so it is expanded once, as red, with no swap.
  EXPECT_EQ(tableEntries(), expectedEntries(expected, Red)) << describe(tableEntries());
  std::memset(pieceSquareTable, 0, sizeof pieceSquareTable);
}

TEST(RootPstAdjustments, FacingPawnPairsRaiseTheChariotsRankByEighthsOfAHundred) {
  // These are n * 100 / 8 rounded down: three pairs give 300 / 8 = 37, not 38.
  const int expectedBonus[] = {0, 12, 25, 37, 50, 62};
  for (int n = 0; n <= 5; ++n) {
    test::NamedPlacement pieces = {{piece::RedKing, "e0"}, {piece::BlackKing, "e9"}};
    static const char* const redSquares[] = {"a3", "c3", "e3", "g3", "i3"};
    static const char* const blackSquares[] = {"a5", "c5", "e5", "g5", "i5"};
    for (int i = 0; i < n; ++i) {
      pieces.emplace_back(piece::RedPawn1 + i, redSquares[i]);
      pieces.emplace_back(piece::BlackPawn1 + i, blackSquares[i]);
    }
    // A pawn on b3 faces nobody on the b file: it never counts.
    pieces.emplace_back(piece::RedPawn5, "b3");
    // Rank 4 is the empty rank between red pawns on rank 3 and black pawns on rank 5.
    expectAdjustment(adjustPstFacingPawns, pieces,
                     onRank(Red, ptype::Chariot, 4, expectedBonus[n]), std::to_string(n) + " pairs");
  }
}

// The malus lands on the advisor square of the chariot's own wing: f0 for files f, h and i, d0 for
// a, b and d. On b0 or h0 the chariot counts only with a piece of either colour ahead on its own
// half. Two chariots on one wing still cost 10, not 20.
TEST(RootPstAdjustments, AChariotCountsOnItsWingOnlyWhereItIsStuckOrAlreadyOut) {
  struct Case {
    const char* name;
    test::NamedPlacement pieces;
    // An empty list means the table must stay all zero.
    std::vector<Change> advisors;
  };
  const Case cases[] = {
      {"h0 with an open file", {{piece::RedChariot1, "h0"}}, {}},
      {"h0 behind a piece on h3", {{piece::RedChariot1, "h0"}, {piece::BlackPawn1, "h3"}},
       {{Red, ptype::Advisor, "f0", -10}}},
      {"h0 with a piece beyond the river", {{piece::RedChariot1, "h0"}, {piece::BlackPawn1, "h5"}}, {}},
      {"i0", {{piece::RedChariot1, "i0"}}, {{Red, ptype::Advisor, "f0", -10}}},
      {"f0", {{piece::RedChariot1, "f0"}}, {{Red, ptype::Advisor, "f0", -10}}},
      {"i0 and h0 count once", {{piece::RedChariot1, "i0"}, {piece::RedChariot2, "h0"}},
       {{Red, ptype::Advisor, "f0", -10}}},
      {"b0 behind its own horse", {{piece::RedChariot1, "b0"}, {piece::RedHorse1, "b4"}},
       {{Red, ptype::Advisor, "d0", -10}}},
      {"a0 and d0", {{piece::RedChariot1, "a0"}, {piece::RedChariot2, "d0"}},
       {{Red, ptype::Advisor, "d0", -10}}},
      {"both wings", {{piece::RedChariot1, "a0"}, {piece::RedChariot2, "i0"}},
       {{Red, ptype::Advisor, "d0", -10}, {Red, ptype::Advisor, "f0", -10}}},
      {"an enemy chariot in the corner", {{piece::BlackChariot1, "i0"}}, {}},
  };
  for (const Case& c : cases) expectAdjustment(adjustPstChariotDevelopment, c.pieces, c.advisors, c.name);
}

TEST(RootPstAdjustments, CornerChariotsNeedTheAdvisorFileFreeAndFourMajorsEach) {
  // A lone chariot is enough here: the count of majors is not checked by adjustPstCornerChariots
  // itself but shows only through adjustPstForRootPosition below.
  expectAdjustment(adjustPstCornerChariots, {{piece::RedChariot1, "i0"}},
                   {{Red, ptype::Elephant, "g0", -10}}, "i0, f1 and f2 free");
  expectAdjustment(adjustPstCornerChariots, {{piece::RedChariot1, "i0"}, {piece::RedAdvisor1, "f1"}}, {},
                   "advisor on f1");
  // A piece of either colour on the advisor's file blocks the rule, here an enemy horse on the
  // a-side wing.
  expectAdjustment(adjustPstCornerChariots, {{piece::RedChariot1, "a0"}, {piece::BlackHorse1, "d2"}}, {},
                   "a piece on d2");
  expectAdjustment(adjustPstCornerChariots, {{piece::RedChariot1, "b0"}, {piece::RedCannon1, "b2"}},
                   {{Red, ptype::Elephant, "c0", -10}}, "b0 behind the cannon");

  // Through the whole set of adjustments: with four majors each the corner
  // counts; with three on one side it is skipped and only the advisor's
  // malus is left.
  const test::NamedPlacement fourEach = {
      {piece::RedKing, "e0"},       {piece::BlackKing, "e9"},     {piece::RedChariot1, "i0"},
      {piece::RedChariot2, "e4"},   {piece::RedHorse1, "e3"},     {piece::RedCannon1, "e2"},
      {piece::BlackChariot1, "c6"}, {piece::BlackChariot2, "b6"}, {piece::BlackHorse1, "h7"},
      {piece::BlackCannon1, "a6"}};
  // The part both full runs share: it depends on the i0 chariot and the empty advisor squares, not
  // on the number of majors.
  const std::vector<Change> common = joined(
      {{Red, ptype::Advisor, "f0", -10}},
      // d0, f0, d9 and f9 stand empty: the chariots gain on files d and f.
      joined(joined(onFile(Red, ptype::Chariot, 'd', 10), onFile(Red, ptype::Chariot, 'f', 10)),
             joined(onFile(Black, ptype::Chariot, 'd', 10), onFile(Black, ptype::Chariot, 'f', 10))));
  expectAdjustment(adjustPstForRootPosition, fourEach, joined(common, {{Red, ptype::Elephant, "g0", -10}}),
                   "four majors each");
  test::NamedPlacement threeBlack = fourEach;
  // Drops the last piece listed, the cannon on a6, leaving black two chariots and a horse. The
  // list must therefore keep a black major at its end.
  threeBlack.pop_back();
  // Red still has four majors, yet its own elephant malus disappears, which shows that both sides'
  // counts matter.
  expectAdjustment(adjustPstForRootPosition, threeBlack, common, "three black majors");
}

TEST(RootPstAdjustments, EachPatternChangesItsOwnEntriesOnly) {
  struct Case {
    const char* name;
    // Called directly, so another pattern present in the same placement cannot add entries.
    void (*adjust)();
    test::NamedPlacement pieces;
    std::vector<Change> changes;
  };
  // The empty-squares cases fill d9 and f9 because that adjustment handles both colours in one
  // call; left empty, they would give black's chariots 10 on those files too. An enemy chariot on
  // f0 fills the square as well as an own piece.
  const Case cases[] = {
      {"elephants c0 and e2", adjustPstElephantPair,
       {{piece::RedElephant1, "c0"}, {piece::RedElephant2, "e2"}},
       {{Red, ptype::Horse, "a2", 5}, {Red, ptype::Cannon, "a2", 5}}},
      {"elephants g0 and e2", adjustPstElephantPair,
       {{piece::RedElephant1, "e2"}, {piece::RedElephant2, "g0"}},
       {{Red, ptype::Horse, "i2", 5}, {Red, ptype::Cannon, "i2", 5}}},
      {"elephants c0 and g0 without e2", adjustPstElephantPair,
       {{piece::RedElephant1, "c0"}, {piece::RedElephant2, "g0"}}, {}},
      {"an enemy elephant on e2", adjustPstElephantPair,
       {{piece::RedElephant1, "c0"}, {piece::BlackElephant1, "e2"}}, {}},
      {"own piece on e1", adjustPstBlockedSquare, {{piece::RedKing, "e1"}},
       joined({{Red, ptype::Horse, "d1", -6}, {Red, ptype::Horse, "f1", -6}},
              onRank(Red, ptype::Chariot, 1, -5))},
      {"enemy piece on e1", adjustPstBlockedSquare, {{piece::BlackPawn1, "e1"}}, {}},
      {"elephant c0, horse b0", adjustPstElephantKnight,
       {{piece::RedElephant1, "c0"}, {piece::RedHorse1, "b0"}}, {{Black, ptype::Pawn, "c5", 12}}},
      {"elephant g0, horse g2", adjustPstElephantKnight,
       {{piece::RedElephant2, "g0"}, {piece::RedHorse2, "g2"}}, {{Black, ptype::Pawn, "g5", 12}}},
      {"horse b0 without the elephant", adjustPstElephantKnight, {{piece::RedHorse1, "b0"}}, {}},
      {"d0 and f0 occupied", adjustPstEmptySquares,
       {{piece::RedAdvisor1, "d0"}, {piece::BlackChariot1, "f0"}, {piece::BlackAdvisor1, "d9"},
        {piece::BlackAdvisor2, "f9"}},
       {}},
      {"d0 empty", adjustPstEmptySquares,
       {{piece::RedAdvisor1, "f0"}, {piece::BlackAdvisor1, "d9"}, {piece::BlackAdvisor2, "f9"}},
       onFile(Red, ptype::Chariot, 'd', 10)},
      {"horse f2 backs g3 against g5", adjustPstGuardedPawnPush,
       {{piece::RedHorse1, "f2"}, {piece::RedPawn1, "g3"}, {piece::BlackPawn1, "g5"}},
       {{Red, ptype::Pawn, "g4", 20}}},
      {"horse e3 backs both wings", adjustPstGuardedPawnPush,
       {{piece::RedHorse1, "e3"}, {piece::RedPawn1, "g3"}, {piece::BlackPawn1, "g5"},
        {piece::RedPawn1 + 1, "c3"}, {piece::BlackPawn1 + 1, "c5"}},
       {{Red, ptype::Pawn, "g4", 20}, {Red, ptype::Pawn, "c4", 20}}},
      {"horse d2 does not back g3", adjustPstGuardedPawnPush,
       {{piece::RedHorse1, "d2"}, {piece::RedPawn1, "g3"}, {piece::BlackPawn1, "g5"}}, {}},
      {"no enemy pawn in front", adjustPstGuardedPawnPush,
       {{piece::RedHorse1, "d2"}, {piece::RedPawn1, "c3"}}, {}},
  };
  for (const Case& c : cases) expectAdjustment(c.adjust, c.pieces, c.changes, c.name);
}

}  // namespace
}  // namespace cc
