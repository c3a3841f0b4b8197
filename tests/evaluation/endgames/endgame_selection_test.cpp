/*
 * Tests which endgame evaluator is selected for a position, by stating the selection rules a
 * second time over plain piece counts and comparing the two answers. Counts and pawn spots go
 * through subSelection for each side, resolve turns the answer into a coloured name, and
 * expectedSelection sets the order of the questions. On the other path the same counts become a
 * real board, and the evaluator selected there is looked up by name. Further tests cover
 * hand-placed boards, two verdicts that need no particular material, and whether a full evaluation
 * leaves the position unchanged. Position and side to move are globals, so each test places its
 * board before asking.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/endgame_selector.h"
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/cannon_endings.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/endgames/horse_endings.h"
#include "cc_engine/evaluation/endgames/material_verdicts.h"
#include "cc_engine/evaluation/endgames/material_vs_defenders.h"
#include "cc_engine/evaluation/endgames/pawn_endings.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/position/board.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::Placement;

// ---- an independent statement of the selection rules, over plain counts ----

struct Mat {
  // The field order matters: allMaterials fills this struct by position, as {P, A, E, H, C, R}.
  // M() counts horses, cannons and chariots; pawns, advisors and elephants are left out.
  int P, A, E, H, C, R;
  int M() const { return H + C + R; }
};

// Where a side's pawns stand, which only two rules look at.
struct PawnSpots {
  bool edgeFilesOnly;  // every pawn on file a or i (or none)
  bool dangerous;      // some pawn on a square with a danger weight
};

// The sub-selection of the side s against o, as "S:Name" or "O:Name" (whose
// evaluator), or "" for none. Steps 2 and 3 belong to a lone cannon and a
// lone horse; a chariot that matches nothing in step 1 ends in step 4, and
// a cannon or a horse that matches nothing in its own step ends with none.
std::string subSelection(const Mat& s, const Mat& o, PawnSpots spots) {
  // A side without majors has no rule of its own. An ending such as pawns against a chariot is
  // found from the chariot's side, as an "O:" answer.
  if (s.M() == 0) return "";
  // The order of the tests inside this block is part of the rules: the cases without advisors and
  // pawns come first, then those without advisors, then the rest.
  if (s.M() == 1 && s.C == 1) {
    if (s.A == 0 && s.P == 0) {
      if (o.M() == 1 && o.C == 1 && s.E == 0 && o.P >= 2) return "S:BareCannonVsCannonPawns";
      if (o.M() == 1 && !(o.C == 1 && s.E == 0 && o.P >= 2) && o.H >= 1 && o.P >= 1) return "O:KnightPawnsVsBareCannon";
      // For a cannon with no other piece but its king this settles every pair of enemy majors: two
      // cannons without pawns name an evaluator, and any other pair ends with none.
      if (s.E == 0 && o.M() == 2) return o.C == 2 && o.P == 0 ? "O:TwoCannonsVsBareCannon" : "";
      if (s.E == 2 && o.M() == 2) return o.C == 1 && o.H == 1 && o.P == 0 ? "S:CannonVsKnightCannon" : "";
    }
    if (s.A == 0) {
      if (o.M() == 0) return "O:PawnsVsCannon";
      // Only s.P == 1 gets this far. With s.P == 0 a lone horse with a pawn was already answered
      // above by KnightPawnsVsBareCannon.
      if (o.M() == 1 && o.H >= 1 && o.P == 1 && s.P <= 1 && s.E >= 1) return "O:KnightPawnVsCannonPawn";
      if (o.M() == 1 && o.C == 1 && s.P <= 2 && o.P == 0) return "S:CannonPawnsVsCannon";
      return "";
    }
    if (o.M() == 1 && o.C == 1 && s.P <= 2 && o.P == 0) return "S:CannonPawnsVsCannon";
    // Two or three pawns in practice, since expectedSelection takes out a pawn count of 0 or 1
    // beforehand. Against four pawns a cannon with an advisor gets no evaluator.
    if (o.M() == 0 && o.P <= 3) return "S:CannonVsPawns";
    return "";
  }
  if (s.M() == 1 && s.H == 1) {
    if (o.A == 0 && s.P >= 1 && o.M() == 0) return "S:KnightPawnsVsPawns";
    if (s.P >= 1 && o.M() == 1 && o.H == 1 && o.P == 0) return "S:KnightPawnsVsKnight";
    // Two horses with a pawn are judged by their owner's evaluator; without one, the next rule
    // hands a pawnless lone horse its own evaluator instead.
    if (o.M() == 2 && o.H == 2 && o.P >= 1) return "O:TwoKnightsVsKnight";
    if (o.M() == 2 && o.H == 2 && o.P == 0 && s.P == 0) return "S:KnightVsTwoKnights";
    if (o.M() == 1 && o.C == 1 && s.P == 0) return "S:KnightVsCannon";
    // The rule above has taken s.P == 0, so this one serves one or two pawns, and only against a
    // cannon with both advisors and at least one elephant.
    if (o.M() == 1 && o.C == 1 && s.P <= 2 && o.P == 0 && o.A == 2 && o.E >= 1) return "S:KnightPawnsVsCannonGuards";
    return "";
  }
  // Two chariots, or any pair of majors without a chariot, end here. Past this line s has exactly
  // one chariot, alone or with other majors.
  if (s.R != 1) return "";
  if (s.M() == 1) {
    // Bare means no advisors, no elephants, and pawns on the edge files at most. One pawn on e5 is
    // enough to switch both rules in this block off.
    if (o.R >= 1 && (o.M() >= 2 || o.P >= 1) && s.A == 0 && s.E == 0 && spots.edgeFilesOnly) {
      if (o.C == 1) return "O:ChariotCannonVsBareChariot";
      if (o.P >= 1 && s.P == 0) return "S:BareChariotVsChariotPawns";
    }
    if (o.R >= 1 && (o.M() >= 2 || o.P >= 1) && s.E >= 1 && o.C == 1 && o.R == 1 && o.H == 0 && s.P == 0 && o.P == 0)
      return "O:ChariotCannonVsChariot";
    // Both flags require o to have exactly one major. They admit the narrower rules that follow,
    // and what those refuse can still match the general ones: a pawnless chariot against a cannon
    // with two elephants gets ChariotVsCannonElephants, but with one elephant it drops through to
    // ChariotVsCannon.
    const bool pawnless = s.P == 0 && o.P <= 1 && o.M() == 1, onePawn = s.P == 1 && o.P <= 1 && o.M() == 1;
    if (pawnless && o.H == 1 && o.E == 2 && o.A == 1) return "S:ChariotVsKnightGuards";
    if (pawnless && o.C == 1 && o.E == 2) return "S:ChariotVsCannonElephants";
    if (onePawn && o.C == 1 && o.E == 2 && o.A == 2) return "S:ChariotPawnVsCannon";
    if (!pawnless && !onePawn && o.M() == 0 && o.P >= 1) return "O:PawnsVsChariot";
    if (!pawnless && !onePawn && o.M() == 2 && o.C == 2 && s.P == 0 && o.P == 0) return "O:TwoCannonsVsChariot";
    if (o.M() == 1 && o.C == 1) return "S:ChariotVsCannon";
    if (o.M() == 1 && o.H == 1) return "S:ChariotVsKnight";
  } else if (s.M() == 2) {
    // A chariot with a cannon, or with a horse that fails this test, does not stop here; it goes
    // on to the two-chariot rule at the end.
    if (s.H == 1 && o.M() == 1 && o.R == 1 && o.P == 0 && s.P == 0) return "S:ChariotKnightVsChariot";
  } else {
    return "";
  }
  // Blocks only the rule on the next line, since all others have returned by now. That rule is
  // also open to a chariot with a second major, which is why the two-chariot ending has cases with
  // a cannon or a horse.
  if (s.P >= 2 && spots.dangerous) return "";
  return o.P == 0 && o.M() == 2 && o.R == 2 && s.A >= 1 ? "S:ChariotVsTwoChariots" : "";
}

const char* const kPawnEnding = "PawnEnding";

// Replaces the two-character prefix by the colour of the evaluator's owner. With s as Red,
// "O:PawnsVsChariot" becomes "BlackPawnsVsChariot".
std::string resolve(const std::string& sub, Side s) {
  if (sub.empty()) return "";
  const Side owner = sub[0] == 'S' ? s : opponent(s);
  return (owner == Red ? "Red" : "Black") + sub.substr(2);
}

std::string expectedSelection(const Mat& red, const Mat& black, PawnSpots redSpots, PawnSpots blackSpots,
                              Side toMove) {
  // The order of these three lines matters. Once both sides without majors are dealt with, a side
  // that has none faces at least one major, and with at most one pawn it counts as mere defenders.
  if (red.M() == 0 && black.M() == 0) return red.P + black.P > 0 ? kPawnEnding : "DefendersOnly";
  if (red.M() == 0 && red.P <= 1) return "BlackVsDefenders";
  if (black.M() == 0 && black.P <= 1) return "RedVsDefenders";
  const std::string byRed = resolve(subSelection(red, black, redSpots), Red);
  const std::string byBlack = resolve(subSelection(black, red, blackSpots), Black);
  // The side not to move has the first say, and its answer hides the other's even when both have
  // one.
  const std::string& first = toMove == Red ? byBlack : byRed;
  const std::string& second = toMove == Red ? byRed : byBlack;
  if (!first.empty()) return first;
  if (!second.empty()) return second;
  // A fallback for one chariot each, reached only when neither sub-selection gave a name.
  if (red.M() == 1 && black.M() == 1 && red.R == 1 && black.R == 1) return "ChariotVsChariot";
  return "";
}

// ---- the evaluators by name -------------------------------------------------

std::map<EndgameEvaluator, std::string> evaluatorNames() {
  // Maps each evaluator's address to the name that resolve builds, so the strings here must match
  // those in subSelection letter for letter.
  std::map<EndgameEvaluator, std::string> n;
  auto pair = [&n](EndgameEvaluator red, EndgameEvaluator black, const std::string& name) {
    n[red] = "Red" + name;
    n[black] = "Black" + name;
  };
  pair(evalRedChariotCannonVsBareChariot, evalBlackChariotCannonVsBareChariot, "ChariotCannonVsBareChariot");
  pair(evalRedBareChariotVsChariotPawns, evalBlackBareChariotVsChariotPawns, "BareChariotVsChariotPawns");
  pair(evalRedChariotCannonVsChariot, evalBlackChariotCannonVsChariot, "ChariotCannonVsChariot");
  pair(evalRedChariotVsKnightGuards, evalBlackChariotVsKnightGuards, "ChariotVsKnightGuards");
  pair(evalRedChariotVsCannonElephants, evalBlackChariotVsCannonElephants, "ChariotVsCannonElephants");
  pair(evalRedChariotPawnVsCannon, evalBlackChariotPawnVsCannon, "ChariotPawnVsCannon");
  pair(evalRedPawnsVsChariot, evalBlackPawnsVsChariot, "PawnsVsChariot");
  pair(evalRedTwoCannonsVsChariot, evalBlackTwoCannonsVsChariot, "TwoCannonsVsChariot");
  pair(evalRedBareCannonVsCannonPawns, evalBlackBareCannonVsCannonPawns, "BareCannonVsCannonPawns");
  pair(evalRedKnightPawnsVsBareCannon, evalBlackKnightPawnsVsBareCannon, "KnightPawnsVsBareCannon");
  pair(evalRedTwoCannonsVsBareCannon, evalBlackTwoCannonsVsBareCannon, "TwoCannonsVsBareCannon");
  pair(evalRedCannonVsKnightCannon, evalBlackCannonVsKnightCannon, "CannonVsKnightCannon");
  pair(evalRedPawnsVsCannon, evalBlackPawnsVsCannon, "PawnsVsCannon");
  pair(evalRedKnightPawnVsCannonPawn, evalBlackKnightPawnVsCannonPawn, "KnightPawnVsCannonPawn");
  pair(evalRedCannonPawnsVsCannon, evalBlackCannonPawnsVsCannon, "CannonPawnsVsCannon");
  pair(evalRedCannonVsPawns, evalBlackCannonVsPawns, "CannonVsPawns");
  pair(evalRedKnightPawnsVsPawns, evalBlackKnightPawnsVsPawns, "KnightPawnsVsPawns");
  pair(evalRedKnightPawnsVsKnight, evalBlackKnightPawnsVsKnight, "KnightPawnsVsKnight");
  pair(evalRedTwoKnightsVsKnight, evalBlackTwoKnightsVsKnight, "TwoKnightsVsKnight");
  pair(evalRedKnightVsTwoKnights, evalBlackKnightVsTwoKnights, "KnightVsTwoKnights");
  pair(evalRedKnightVsCannon, evalBlackKnightVsCannon, "KnightVsCannon");
  pair(evalRedKnightPawnsVsCannonGuards, evalBlackKnightPawnsVsCannonGuards, "KnightPawnsVsCannonGuards");
  pair(evalRedChariotVsCannon, evalBlackChariotVsCannon, "ChariotVsCannon");
  pair(evalRedChariotVsKnight, evalBlackChariotVsKnight, "ChariotVsKnight");
  pair(evalRedChariotKnightVsChariot, evalBlackChariotKnightVsChariot, "ChariotKnightVsChariot");
  pair(evalRedChariotVsTwoChariots, evalBlackChariotVsTwoChariots, "ChariotVsTwoChariots");
  pair(evalRedVsDefenders, evalBlackVsDefenders, "VsDefenders");
  // These three serve both colours, so they carry no colour prefix.
  n[evalChariotVsChariot] = "ChariotVsChariot";
  n[evalDefendersOnly] = "DefendersOnly";
  n[evalPawnEnding] = "PawnEnding";
  return n;
}

// ---- material on the board --------------------------------------------------

// A side's pieces on fixed squares of its own half, named as red: every
// material is placed the same way, majors on the back rank and the cannon
// line, pawns where the style puts them.
enum class PawnStyle { EdgeFirst, OneDangerous, Central };

// The rows follow the order of PawnStyle, whose value is the row index, and a side with n pawns
// uses the first n squares. spotsOf describes the same squares, so the two must be changed
// together.
const char* const kPawnSquares[3][5] = {
    {"a3", "i3", "c3", "g3", "e3"},  // on the edge files while two or fewer
    {"d7", "a3", "i3", "g3", "e3"},  // the first one near the enemy palace
    {"c3", "g3", "e3", "a3", "i3"},  // off the edge files, far from danger
};

PawnSpots spotsOf(PawnStyle style, int pawns) {
  // Without pawns the style has no effect: the edge-file condition holds and nothing is dangerous,
  // even for OneDangerous.
  if (pawns == 0) return {true, false};
  switch (style) {
    // The first two squares are a3 and i3; the third pawn goes to c3 and ends the edge-file
    // condition.
    case PawnStyle::EdgeFirst: return {pawns <= 2, false};
    case PawnStyle::OneDangerous: return {false, true};
    case PawnStyle::Central: return {false, false};
  }
  return {true, false};
}

void addSide(Placement& out, Side side, const Mat& m, PawnStyle style) {
  auto put = [&](PieceIndex red, const char* name) {
    const Square s = test::sq(name);
    // Black gets the red index plus 16 and the square with its rank flipped: the pawn square a3
    // becomes a6, and d7 becomes d2.
    out.emplace_back(side == Red ? red : red + 16, side == Red ? s : squareAt(fileOf(s), 9 - rankOf(s)));
  };
  put(piece::RedKing, "e0");
  if (m.A >= 1) put(piece::RedAdvisor1, "d0");
  if (m.A >= 2) put(piece::RedAdvisor2, "f0");
  if (m.E >= 1) put(piece::RedElephant1, "c0");
  if (m.E >= 2) put(piece::RedElephant2, "g0");
  if (m.H >= 1) put(piece::RedHorse1, "b0");
  if (m.H >= 2) put(piece::RedHorse2, "h0");
  if (m.R >= 1) put(piece::RedChariot1, "a0");
  if (m.R >= 2) put(piece::RedChariot2, "i0");
  if (m.C >= 1) put(piece::RedCannon1, "b2");
  if (m.C >= 2) put(piece::RedCannon2, "h2");
  // Relies on the pawn indexes being consecutive, and on m.P being at most 5, the length of a row.
  for (int i = 0; i < m.P; ++i) put(piece::RedPawn1 + i, kPawnSquares[static_cast<int>(style)][i]);
}

// Every material with at most two majors a side.
std::vector<Mat> allMaterials() {
  std::vector<Mat> out;
  for (int H = 0; H <= 2; ++H)
    for (int C = 0; C + H <= 2; ++C)
      for (int R = 0; R + C + H <= 2; ++R)
        for (int A = 0; A <= 2; ++A)
          for (int E = 0; E <= 2; ++E)
            for (int P = 0; P <= 5; ++P) out.push_back({P, A, E, H, C, R});
  // There are 10 ways to pick at most two majors from three kinds, times 3 advisor counts, 3
  // elephant counts and 6 pawn counts, which makes 540.
  return out;
}

TEST(EndgameSelection, EveryMaterialUpToTwoMajorsGetsItsEvaluator) {
  const auto names = evaluatorNames();
  const std::vector<Mat> materials = allMaterials();
  ASSERT_EQ(materials.size(), 540u);
  test::placePieces({{piece::RedKing, test::sq("e0")}, {piece::BlackKing, test::sq("e9")}}, Red);  // builds the tables
  int index = 0, mismatches = 0;
  std::set<std::string> seen;
  for (const Mat& red : materials) {
    for (const Mat& black : materials) {
      // The pawn styles rotate over the pairs, so each style meets every
      // material of one side many times over.
      const auto redStyle = static_cast<PawnStyle>(index % 3);
      // The two styles together repeat every nine pairs. As 540 is a multiple of nine, they depend
      // only on black's place in the list, and each red material runs through all nine
      // combinations 60 times.
      const auto blackStyle = static_cast<PawnStyle>((index / 3) % 3);
      ++index;
      Placement pieces;
      addSide(pieces, Red, red, redStyle);
      addSide(pieces, Black, black, blackStyle);
      test::placePieces(pieces, Red);
      for (Side toMove : {Red, Black}) {
        // The pieces stay as placed; only the global side to move changes between the two
        // questions.
        sideToMove = toMove;
        const EndgameEvaluator got = selectEndgameEvaluator();
        const auto it = names.find(got);
        // An evaluator absent from the map becomes "?", which no expected name equals, so it is
        // counted as a mismatch.
        const std::string gotName = got == nullptr ? "" : it == names.end() ? "?" : it->second;
        const std::string want =
            expectedSelection(red, black, spotsOf(redStyle, red.P), spotsOf(blackStyle, black.P), toMove);
        seen.insert(gotName);
        // The count goes up for each mismatch, but only the first 20 print their material. A
        // broken rule could otherwise flood the log from 583,200 comparisons.
        if (gotName != want && ++mismatches <= 20)
          ADD_FAILURE() << "red P" << red.P << " A" << red.A << " E" << red.E << " H" << red.H << " C" << red.C
                        << " R" << red.R << " / black P" << black.P << " A" << black.A << " E" << black.E << " H"
                        << black.H << " C" << black.C << " R" << black.R << ", " << (toMove == Red ? "red" : "black")
                        << " to move: got '" << gotName << "', want '" << want << "'";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Every evaluator the selection can give is given for some material.
  for (const auto& [eval, name] : names) EXPECT_TRUE(seen.count(name)) << name;
}

// Cases the rules single out, on hand-placed boards.
TEST(EndgameSelection, NamedCases) {
  const auto names = evaluatorNames();
  struct Case {
    const char* name;
    test::NamedPlacement pieces;
    Side toMove;
    const char* want;
  };
  // Several rows form pairs around one rule. Two horses against one change from
  // RedKnightVsTwoKnights to BlackTwoKnightsVsKnight when a black pawn is added. In the row with
  // the pawn on e5, neither side's pawns keep to the edge files, so both sub-selections stay
  // silent and the ChariotVsChariot fallback applies.
  const Case cases[] = {
      {"bare kings", {{1, "e0"}, {17, "d9"}}, Red, "DefendersOnly"},
      {"guards only", {{1, "e0"}, {2, "d0"}, {4, "c0"}, {17, "d9"}, {21, "g9"}}, Black, "DefendersOnly"},
      {"one pawn anywhere", {{1, "e0"}, {17, "d9"}, {30, "a0"}}, Red, kPawnEnding},
      {"chariot against one pawn", {{1, "e0"}, {8, "a0"}, {17, "d9"}, {28, "c6"}}, Red, "RedVsDefenders"},
      {"chariot against two pawns", {{1, "e0"}, {8, "a0"}, {17, "d9"}, {28, "c6"}, {29, "g6"}}, Red, "BlackPawnsVsChariot"},
      {"two pawns against a horse", {{1, "e0"}, {12, "c3"}, {13, "g3"}, {17, "d9"}, {22, "b9"}}, Black, ""},
      {"two pawns against a horse and pawn", {{1, "e0"}, {12, "c3"}, {13, "g3"}, {17, "d9"}, {22, "b9"}, {28, "c6"}}, Black,
       "BlackKnightPawnsVsPawns"},
      {"chariot and cannon against a chariot", {{1, "e0"}, {8, "a0"}, {10, "b2"}, {17, "d9"}, {24, "a9"}}, Red,
       "RedChariotCannonVsBareChariot"},
      {"chariot with an advisor against chariot and cannon", {{1, "e0"}, {2, "d0"}, {8, "a0"}, {17, "d9"}, {24, "a9"}, {26, "b7"}},
       Red, ""},
      {"chariot with an elephant against chariot and cannon", {{1, "e0"}, {4, "c0"}, {8, "a0"}, {17, "d9"}, {24, "a9"}, {26, "b7"}},
       Red, "BlackChariotCannonVsChariot"},
      {"bare chariot, pawn on e5, against chariot and pawn", {{1, "e0"}, {8, "a0"}, {12, "e5"}, {17, "d9"}, {24, "a9"}, {28, "c6"}},
       Red, "ChariotVsChariot"},
      {"lone cannon and advisor against four pawns", {{1, "e0"}, {2, "d0"}, {10, "b2"}, {17, "d9"}, {28, "a6"}, {29, "c6"}, {30, "e6"}, {31, "g6"}},
       Red, ""},
      {"horse against two horses", {{1, "e0"}, {6, "b0"}, {17, "d9"}, {22, "b9"}, {23, "h9"}}, Red, "RedKnightVsTwoKnights"},
      {"the same with a black pawn", {{1, "e0"}, {6, "b0"}, {17, "d9"}, {22, "b9"}, {23, "h9"}, {28, "c6"}}, Red, "BlackTwoKnightsVsKnight"},
  };
  for (const Case& c : cases) {
    test::placeNamed(c.pieces, c.toMove);
    const EndgameEvaluator got = selectEndgameEvaluator();
    const std::string gotName = got == nullptr ? "" : names.count(got) ? names.at(got) : "?";
    EXPECT_EQ(gotName, c.want) << c.name;
  }
}

// Both sides' sub-selections know a lone cannon against cannon and two
// pawns; which one is used follows the side to move.
TEST(EndgameSelection, TheSideNotToMoveIsAskedFirst) {
  const test::NamedPlacement pieces = {{1, "e0"}, {10, "b2"}, {17, "d9"}, {26, "b7"}, {28, "c6"}, {29, "g6"}};
  // With red to move black is asked first: its cannon has two pawns and faces a pawnless cannon,
  // so CannonPawnsVsCannon matches. With black to move red's bare cannon is asked first and
  // matches BareCannonVsCannonPawns.
  test::placeNamed(pieces, Red);
  EXPECT_EQ(selectEndgameEvaluator(), &evalBlackCannonPawnsVsCannon);
  test::placeNamed(pieces, Black);
  EXPECT_EQ(selectEndgameEvaluator(), &evalRedBareCannonVsCannonPawns);
}

TEST(EndgameSelection, VerdictsOfMaterialAlone) {
  // Bare kings are enough, as the results checked here come from the contempt values, the
  // piece-square score and the side to move.
  test::placeNamed({{1, "e0"}, {17, "d9"}}, Black);
  contemptRed = 11;
  contemptBlack = -23;
  for (EndgameEvaluator eval : {evalRedChariotPawnVsCannon, evalBlackChariotPawnVsCannon}) {
    pieceSquareScore = -7;
    sideToMove = Black;
    EndgameResult r{};
    eval(r);
    EXPECT_EQ(r.kind, EG_DRAWISH);
    // The score is the mover's contempt plus a quarter of the piece-square score seen from the
    // mover's side, so black's quarter of -1 is added as +1, giving -22.
    EXPECT_EQ(r.score, -23 + 1);  // -7 / 4 is -1, toward zero
    pieceSquareScore = 83;
    sideToMove = Red;
    eval(r);
    // For red the quarter keeps its sign: 83 / 4 is 20, and 11 + 20 makes 31. The red and black
    // evaluators must both return this.
    EXPECT_EQ(r.score, 11 + 20);
  }
  for (EndgameEvaluator eval : {evalRedCannonVsKnightCannon, evalBlackCannonVsKnightCannon}) {
    // Starts with nonzero values, so the score of 0 below has to be written by the call.
    EndgameResult r{123, 32};
    eval(r);
    EXPECT_EQ(r.kind, EG_MATERIAL_CUT);
    EXPECT_EQ(r.score, 0);
  }
  // The contempt values are globals and would outlast this test, so they go back to zero.
  contemptRed = contemptBlack = 0;
}

// Whatever endgame knowledge a position reaches, the full evaluation reads
// only inside its tables (the sanitizer build checks) and puts everything
// back.
TEST(EndgameSelection, FullEvaluationOfEndgamesLeavesThePositionAlone) {
  const test::EvaluationTablesGuard tables;
  fillKingSquareEvaluators();
  std::mt19937 rng(2201);
  int withKnowledge = 0;
  for (int i = 0; i < 400; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    // Runs through five densities from 0.15 to 0.35. Side and crowding alternate with period two,
    // so each density meets both settings within ten rounds.
    options.keepProbability = 0.15 + 0.05 * (i % 5);
    options.crowding = i % 2 ? test::Crowding::AroundEnemyKing : test::Crowding::Spread;
    Placement pieces;
    do {
      pieces = test::randomPlacement(rng, options);
      test::placePieces(pieces, options.toMove);
    } while (majorCount[Red] > 2 || majorCount[Black] > 2);
    test::setPositionKeepingTables(pieces, options.toMove);
    if (selectEndgameEvaluator() != nullptr) ++withKnowledge;
    // Taken after the selection call, so the comparison covers evaluateFull alone.
    const test::PositionSnapshot before = test::snapshotPosition();
    ScoreRecord r;
    evaluateFull(r);
    const test::PositionSnapshot after = test::snapshotPosition();
    ASSERT_EQ(before, after) << i << ": " << test::describeDifference(before, after);
  }
  // Guards against a run that seldom reaches endgame knowledge: more than 100 of the 400 positions
  // must have an evaluator.
  EXPECT_GT(withKnowledge, 100);
}

}  // namespace
}  // namespace cc
