#include "cc_engine/position/keys/position_key.h"

namespace cc {

PositionKey positionKey;

}  // namespace cc
