/*
 * Defines the zero-initialised picker records, one for each search ply.
 */
#include "cc_engine/position/move_picker.h"

namespace cc {

MovePicker movePicker[kSearchPlies];

}  // namespace cc
