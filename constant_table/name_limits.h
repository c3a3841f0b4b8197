// The longest name or filter the exports accept, in characters.
#pragma once

namespace cc {

constexpr int kMaxConstantTextLength = 255;

}  // namespace cc
