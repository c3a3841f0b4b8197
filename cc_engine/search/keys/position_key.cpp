#include "cc_engine/search/keys/position_key.h"

namespace cc {

PositionKey positionKey;

}  // namespace cc
