// The interface's languages, each a column of the translated texts and of the
// opening names: 0 French, 1 English, 2 Spanish, 3 German, 4 simplified
// Chinese (GBK), 5 traditional Chinese.
#pragma once

#include <cstdint>

namespace cc {

constexpr std::uint32_t kLanguageCount = 6;

}  // namespace cc
