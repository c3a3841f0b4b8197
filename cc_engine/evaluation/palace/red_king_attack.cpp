/*
 * Gives the red king's evaluators their counts, square tests and line threats, by putting the
 * shared palace rules to work with black as the attacker. The counts are copied once per call,
 * while the square tests read the live board and so also see a piece lifted or moved by a probe.
 */
#include "cc_engine/evaluation/palace/red_king_attack.h"

#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/line_tests.h"

namespace cc::red_king {

Counts readCounts(const ScoreRecord& record) {
  Counts c;
  c.shared = palaceCounts<Black>(record);
  c.pawnsNearPalace = c.shared.pawnsInZone;
  c.horsesOnPost = c.shared.horsesOnPost;
  c.blackChariots = c.shared.chariots;
  c.blackCannons = c.shared.cannons;
  c.blackHorses = c.shared.horses;
  // The shared counts hold only the defender's advisors and elephants, so black's own are counted
  // here.
  c.blackAdvisors = countOf<Black>(kind::RedAdvisor);
  c.blackElephants = countOf<Black>(kind::RedElephant);
  c.redAdvisors = c.shared.advisors;
  c.redElephants = c.shared.elephants;
  c.redChariots = c.shared.defChariots;
  c.redCannons = c.shared.defCannons;
  c.redMajors = c.shared.defMajors;
  c.blackMajors = c.shared.majors;
  c.blackToMove = sideToMove == Black;
  return c;
}

bool blackChariotCanSlideTo(Square s) {
  for (PieceIndex c : kBlackChariots)
    if (posPiece[c] != 0 && canSlideTo(c, s)) return true;
  return false;
}

bool bothBlackChariotsCanSlideTo(Square s) {
  // A captured chariot makes the answer false, so one remaining chariot never counts as both.
  for (PieceIndex c : kBlackChariots)
    if (posPiece[c] == 0 || !canSlideTo(c, s)) return false;
  return true;
}

bool blackCannonCanCaptureOn(Square s) {
  for (PieceIndex c : kBlackCannons)
    if (posPiece[c] != 0 && cannonCanCapture(s, c)) return true;
  return false;
}

bool blackAttacksOrFaces(Square s) {
  return attackedByBlack(s) != 0 || isFileClear(posPiece[piece::BlackKing], s) != 0;
}

void chariotLineThreats(const LineFlights& f, const Counts& c, ScoreRecord& record) {
  // The shared chariot threats do not test for a chariot themselves, so the test is made here.
  if (c.blackChariots == 0) return;
  addChariotRankThreat<Black>(record, f.chariotRank[0], f.chariotRank[1]);
  addChariotFileThreat<Black>(record, f.chariotFile[0], f.chariotFile[1]);
}

void cannonLineThreats(const LineFlights& f, bool horseTest, const Counts& c, ScoreRecord& record) {
  addCannonFileThreat<Black>(record, c.shared, horseTest, f.cannonFile[0], f.cannonFile[1]);
  addCannonRankThreat<Black>(record, c.shared, horseTest, f.cannonRank[0], f.cannonRank[1]);
}

}  // namespace cc::red_king
