// The movement rules of every piece on the working position, the line tests
// they share, the pin finder and the horse check squares, in one include.
#pragma once

#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/horse_check_squares.h"
#include "cc_engine/position/king_neighbours.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/piece_reach.h"
#include "cc_engine/position/pinner.h"
