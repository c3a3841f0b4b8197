// What the evaluators of black's attack on the red king share beyond the
// rules of every palace evaluator (palace_rules.h): the counts under the
// short names their terms use, the questions they ask of a square, the wing
// mirror of the d- and f-squares, and the line threats in the order these
// evaluators call them. Private to the palace folder.
#pragma once

#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/evaluation/palace/red_king_evaluators.h"

namespace cc::red_king {

using namespace square_names;

// The wing of a king square off the central file. The f-squares are written
// once with the d-squares' names and read through the file mirror.
enum class Wing { D, F };

template <Wing W>
constexpr Square onWing(Square s) {
  if constexpr (W == Wing::F)
    return squareAt(8 - fileOf(s), rankOf(s));
  else
    return s;
}
// Whether s lies on files fileFrom..fileTo, the files named on the d-wing.
template <Wing W>
constexpr bool fileOnWingSide(Square s, int fileFrom, int fileTo) {
  int f = fileOf(s);
  if constexpr (W == Wing::F) f = 8 - f;
  return f >= fileFrom && f <= fileTo;
}

// The counts every step reads, taken once at the start of a call.
struct Counts {
  PalaceCounts shared;  // for the shared rules
  int pawnsNearPalace;  // black pawns near red's palace (the record's count)
  int horsesOnPost;     // black horses on the posts around red's palace (the record's count)
  int blackChariots, blackCannons, blackHorses;
  int blackAdvisors, blackElephants;  // black's own advisors and elephants
  int redAdvisors, redElephants, redChariots, redCannons;
  int redMajors, blackMajors;
  bool blackToMove;
};
Counts readCounts(const ScoreRecord& record);

// ---- what stands where -------------------------------------------------------
inline bool isEmpty(Square s) { return board[s] == 0; }
inline bool holdsRed(Square s) { return holdsPieceOf<Red>(s); }
inline bool emptyOrRed(Square s) { return isEmptyOrHeldBy<Red>(s); }
inline bool blackPawnOn(Square s) { return holds<Black>(s, ptype::Pawn); }
inline bool blackHorseOn(Square s) { return holds<Black>(s, ptype::Horse); }
inline bool blackCannonOn(Square s) { return holds<Black>(s, ptype::Cannon); }
inline bool blackChariotOn(Square s) { return holds<Black>(s, ptype::Chariot); }
inline bool redAdvisorOn(Square s) { return holds<Red>(s, ptype::Advisor); }
inline bool redElephantOn(Square s) { return holds<Red>(s, ptype::Elephant); }
inline bool redHorseOn(Square s) { return holds<Red>(s, ptype::Horse); }
inline bool redCannonOn(Square s) { return holds<Red>(s, ptype::Cannon); }
inline bool redChariotOn(Square s) { return holds<Red>(s, ptype::Chariot); }
inline bool blackChariotOrPawnOn(Square s) { return blackChariotOn(s) || blackPawnOn(s); }

inline constexpr PieceIndex kBlackChariots[2] = {piece::BlackChariot1, piece::BlackChariot2};
inline constexpr PieceIndex kBlackCannons[2] = {piece::BlackCannon1, piece::BlackCannon2};
inline constexpr PieceIndex kBlackHorses[2] = {piece::BlackHorse1, piece::BlackHorse2};

// A black chariot on the board that can slide to s over empty squares.
bool blackChariotCanSlideTo(Square s);
bool bothBlackChariotsCanSlideTo(Square s);
// A black cannon with exactly one screen between it and s.
bool blackCannonCanCaptureOn(Square s);
// Black attacks s, or its king faces s along an open file.
bool blackAttacksOrFaces(Square s);
// The piece on the first occupied square from `from` on (palace_rules.h's
// firstPieceFrom), 0 when none.
inline PieceIndex firstPieceMetFrom(Square from, int step) { return board[firstPieceFrom(from, step)]; }

// ---- shared steps ------------------------------------------------------------
inline void mateThreat(ScoreRecord& record, Move move = 0) { palaceThreat<Black>(record, move); }
inline Move move(Square from, Square to) { return makeMoveValue(from, to); }

// The king's flight squares for the four line threats; 0 stands for none.
struct LineFlights {
  Square chariotRank[2], chariotFile[2], cannonRank[2], cannonFile[2];
};
// The two chariot threats, when black has a chariot.
void chariotLineThreats(const LineFlights& f, const Counts& c, ScoreRecord& record);
// The cannon file threat and then the cannon rank threat, each under its
// condition; the horse test of the members off e0 is that black has a horse.
void cannonLineThreats(const LineFlights& f, bool horseTest, const Counts& c, ScoreRecord& record);

// A cannon jump behind a horse screen, under the shared rule's conditions.
inline void cannonJump(Square horse, Square gap, Square landing, Square side, const Counts& c, ScoreRecord& record) {
  addCannonJump<Black>(record, c.shared, horse, gap, landing, side);
}

}  // namespace cc::red_king
