#include "cc_engine/evaluation/evaluation_options.h"

namespace cc {

EvaluationOptions evaluationOptions;

}  // namespace cc
