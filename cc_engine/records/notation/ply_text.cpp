/*
 * Picks one of a record's stored texts by the global notationType, or builds a coordinate text
 * from its move, and writes it zero-terminated into the caller's buffer.
 */
#include "cc_engine/records/notation/ply_text.h"

#include <algorithm>
#include <cstring>

#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"

namespace cc {

namespace {

template <std::size_t N>
void copyText(const char (&text)[N], std::span<char> out) {
  // Records read from files may fill the field without a terminator.
  const std::size_t len = std::min(strnlen(text, N), out.size() - 1);
  std::memcpy(out.data(), text, len);
  out[len] = '\0';
}

}  // namespace

void plyText(const PlyRecord& record, std::span<char> out) {
  // copyText takes 1 from the buffer size for the terminator, which would wrap round to a huge
  // length at size 0.
  if (out.empty()) return;
  switch (notationType) {
    case NotationWxf:
      copyText(record.text, out);
      break;
    case NotationAxf:
      copyText(record.textEq, out);
      break;
    case NotationChinese:
      copyText(record.chineseText, out);
      break;
    case NotationChineseEq:
      copyText(record.chineseTextEq, out);
      break;
    default:
      moveToCoordText(record.move, record.captured != 0, out);
      break;
  }
}

}  // namespace cc
