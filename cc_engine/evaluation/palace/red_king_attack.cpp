#include "cc_engine/evaluation/palace/red_king_attack.h"

#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/line_tests.h"

namespace cc::red_king {

Counts readCounts(const ScoreRecord& record) {
  Counts c;
  c.shared = palaceCounts<Black>(record);
  c.P = c.shared.pawnsInZone;
  c.H = c.shared.horsesOnPost;
  c.bR = c.shared.chariots;
  c.bC = c.shared.cannons;
  c.bH = c.shared.horses;
  c.bA = countOf<Black>(kind::RedAdvisor);
  c.bE = countOf<Black>(kind::RedElephant);
  c.rA = c.shared.advisors;
  c.rE = c.shared.elephants;
  c.rR = c.shared.defChariots;
  c.rC = c.shared.defCannons;
  c.majR = c.shared.defMajors;
  c.majB = c.shared.majors;
  c.blackToMove = sideToMove == Black;
  return c;
}

bool blackChariotCanSlideTo(Square s) {
  for (PieceIndex c : kBlackChariots)
    if (posPiece[c] != 0 && canSlideTo(c, s)) return true;
  return false;
}

bool bothBlackChariotsCanSlideTo(Square s) {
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
  if (c.bR == 0) return;
  addChariotRankThreat<Black>(record, f.chariotRank[0], f.chariotRank[1]);
  addChariotFileThreat<Black>(record, f.chariotFile[0], f.chariotFile[1]);
}

void cannonLineThreats(const LineFlights& f, bool horseTest, const Counts& c, ScoreRecord& record) {
  addCannonFileThreat<Black>(record, c.shared, horseTest, f.cannonFile[0], f.cannonFile[1]);
  addCannonRankThreat<Black>(record, c.shared, horseTest, f.cannonRank[0], f.cannonRank[1]);
}

}  // namespace cc::red_king
