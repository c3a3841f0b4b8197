// The staged pickers of the search. A node never generates all its moves at
// once: the picker of its ply (movePicker[searchPly]) hands them out one at a
// time and generates each group only when the previous one is used up, so a
// cutoff early in the list saves the rest of the work.
#pragma once

#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/types.h"

namespace cc {

// Main search. In stage order: the PV move (while following the line), the
// hash move, the threat move, the captures best first, the two killers (to
// empty squares only), the quiet checks, then the quiet moves, or the
// evasions of `checker` when it is set, by history; last the captures the
// search deferred, best first. The record's stage is the stage of the move
// just returned while it is searched. A move served before this one at the
// ply (everything of stages PvMove to NextQuietCheck goes to the tried list)
// is not served again. 0 when none is left.
Move nextMove();

// Sets up movePicker[searchPly] for nextMove: lists, counts and cursor empty,
// the hash and threat moves stored, and the first stage: PvMove while
// following the line, else HashMove when there is a hash move, else
// ThreatMove.
void startNextMove(Move hashMove, Move threatMove);

// Quiescence. The PV move while following the line, then the captures best
// first, never the PV move twice. nextQuiescenceMove goes on with the quiet
// checks to empty squares, in list order. 0 when none is left.
Move nextQuiescenceCapture();
Move nextQuiescenceMove();

// Sets up movePicker[searchPly] for either quiescence picker: at PvMove while
// following the line, else at Captures; no PV move handed out yet, so that a
// node not following the line skips nothing whatever an earlier node at this
// ply left in the record.
void startQuiescencePicker();

// The moves nextMove has handed out at the current ply.
void addTriedMove(Move move);
int isTriedMove(Move move);

}  // namespace cc
