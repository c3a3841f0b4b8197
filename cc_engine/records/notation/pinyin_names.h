// Chinese players' names in pinyin, for users who do not read the characters.
#pragma once

#include <cstddef>

namespace cc {

struct PinyinName {
  const char* gbk;     // the name in GBK bytes
  const char* pinyin;  // family name first, ASCII
};

constexpr std::size_t kPinyinNameCount = 201;
extern const PinyinName pinyinNames[kPinyinNameCount];

// The pinyin spelling of `name` when the table holds exactly these bytes;
// otherwise `name` itself (the same pointer, not a copy).
const char* chineseNameToPinyin(const char* name);

}  // namespace cc
