#include "cc_engine/records/game_info/current_opening.h"

namespace cc {

std::uint32_t currentOpening;
std::uint32_t languageIndex = 1;  // English until the interface chooses

}  // namespace cc
