// The evaluation's options in force, which every set-up of the evaluation
// reads; the programs hand them over through engine_options.h.
#pragma once

#include "cc_engine/evaluation/evaluation_options.h"

namespace cc {

extern EvaluationOptions evaluationOptions;

}  // namespace cc
