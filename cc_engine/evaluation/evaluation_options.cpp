/*
 * Defines the shared evaluationOptions object, which starts with its struct's defaults.
 */
#include "cc_engine/evaluation/evaluation_options.h"

#include "cc_engine/evaluation/current_evaluation_options.h"

namespace cc {

EvaluationOptions evaluationOptions;

}  // namespace cc
