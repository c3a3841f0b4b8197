#include "cc_engine/evaluation/palace/red_king_attack.h"

#include "cc_engine/evaluation/cannon_check_threats.h"
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/line_tests.h"

namespace cc::red_king {

Counts readCounts(const ScoreRecord& record) {
  auto count = [](PieceKind k) { return pieceCountOfKind[k - 1]; };
  Counts c;
  c.P = record.blackPawnsInZone;
  c.H = record.blackKnightsOnPost;
  c.bR = count(kind::BlackChariot);
  c.bC = count(kind::BlackCannon);
  c.bH = count(kind::BlackHorse);
  c.bA = count(kind::BlackAdvisor);
  c.bE = count(kind::BlackElephant);
  c.rA = count(kind::RedAdvisor);
  c.rE = count(kind::RedElephant);
  c.rR = count(kind::RedChariot);
  c.rC = count(kind::RedCannon);
  c.majR = majorCount[Red];
  c.majB = majorCount[Black];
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

bool blackCannonCanSlideTo(Square s) {
  for (PieceIndex c : kBlackCannons)
    if (posPiece[c] != 0 && canSlideTo(c, s)) return true;
  return false;
}

bool blackCannonCanCaptureOn(Square s) {
  for (PieceIndex c : kBlackCannons)
    if (posPiece[c] != 0 && cannonCanCapture(s, c)) return true;
  return false;
}

bool blackKingFaces(Square s) { return isFileClear(posPiece[piece::BlackKing], s) != 0; }

bool blackAttacksOrFaces(Square s) { return attackedByBlack(s) != 0 || blackKingFaces(s); }

bool isCovered(Square s) { return holdsRed(s) || blackAttacksOrFaces(s); }

PieceIndex firstPieceFrom(Square from, int step) {
  // The squares around the 90 playing squares are no playing squares, so
  // either kind of step stops at the edge.
  for (Square s = from; isPlayingSquare(s); s += step)
    if (board[s] != 0) return board[s];
  return 0;
}

namespace {

// The two black cannons, when both are on the board.
bool twoCannons(Square& a, Square& b) {
  a = posPiece[piece::BlackCannon1];
  b = posPiece[piece::BlackCannon2];
  return a != 0 && b != 0;
}

}  // namespace

bool cannonFileCondition(bool horseTest, const Counts& c) {
  if (horseTest && c.bC >= 1) return true;
  Square a, b;
  if (!twoCannons(a, b)) return false;
  return rankOf(a) != rankOf(b) && rankOf(a) >= 2 && rankOf(b) >= 2;
}

bool cannonRankCondition(bool horseTest, const Counts& c) {
  if (horseTest && c.bC >= 1) return true;
  Square a, b;
  if (!twoCannons(a, b)) return false;
  if (fileOf(a) == fileOf(b)) return false;
  const bool aWing = fileOf(a) <= 3 && fileOf(b) <= 3;
  const bool iWing = fileOf(a) >= 5 && fileOf(b) >= 5;
  return aWing || iWing;
}

void chariotLineThreats(const LineFlights& f, const Counts& c, ScoreRecord& record) {
  if (c.bR == 0) return;
  record.blackSum += evalBlackChariotRankThreat(f.chariotRank[0], f.chariotRank[1], record);
  record.blackSum += evalBlackChariotFileThreat(f.chariotFile[0], f.chariotFile[1], record);
}

void cannonLineThreats(const LineFlights& f, bool horseTest, const Counts& c, ScoreRecord& record) {
  if (cannonFileCondition(horseTest, c))
    record.blackSum += evalBlackCannonFileThreat(f.cannonFile[0], f.cannonFile[1], record);
  if (cannonRankCondition(horseTest, c))
    record.blackSum += evalBlackCannonRankThreat(f.cannonRank[0], f.cannonRank[1], record);
}

void cannonJump(Square horse, Square block, Square landing, Square side, ScoreRecord& record) {
  if (blackHorseOn(horse)) record.blackSum += evalBlackCannonMateThreat(block, landing, side, record);
}

}  // namespace cc::red_king
