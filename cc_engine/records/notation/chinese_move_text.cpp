#include <cstdint>

#include "cc_engine/records/notation/move_text_parse.h"

namespace cc {

namespace {

struct Glyph {
  std::uint16_t code;  // GBK, first byte high
  char ascii;
};

// The characters of Chinese move texts. Beside the simplified names, the
// traditional ones that GBK also holds (帥 將 車 馬 砲 俥 傌) read the same,
// since files written from Big5 sources use them.
constexpr Glyph kGlyphs[] = {
    {0xD2BB, '1'}, {0xB6FE, '2'}, {0xC8FD, '3'}, {0xCBC4, '4'}, {0xCEE5, '5'},  // 一..五
    {0xC1F9, '6'}, {0xC6DF, '7'}, {0xB0CB, '8'}, {0xBEC5, '9'},                 // 六..九
    {0xCBA7, 'K'}, {0xBDAB, 'K'}, {0x8E9B, 'K'}, {0x8CA2, 'K'},                 // 帅 将 帥 將
    {0xCACB, 'A'}, {0xCABF, 'A'},                                               // 仕 士
    {0xCFE0, 'E'}, {0xCFF3, 'E'},                                               // 相 象
    {0xC2ED, 'H'}, {0xF152, 'H'}, {0x82D8, 'H'},                                // 马 馬 傌
    {0xB3B5, 'R'}, {0xDC87, 'R'}, {0x8265, 'R'},                                // 车 車 俥
    {0xC5DA, 'C'}, {0xB368, 'C'},                                               // 炮 砲
    {0xB1F8, 'P'}, {0xD7E4, 'P'},                                               // 兵 卒
    {0xBDF8, '+'}, {0xCDCB, '-'}, {0xC6BD, '.'},                                // 进 退 平
    {0xC7B0, '+'}, {0xBAF3, '-'}, {0xD6D0, 'M'},                                // 前 后 中
    {0xA1A1, ' '},                                                              // full-width blank
    // The two full-width forms (U+FF04, U+FF5E) that GBK keeps outside its
    // row of full-width ASCII.
    {0xA1E7, '$'}, {0xA1AB, '~'},
};

// GBK's row of full-width ASCII, U+FF01..U+FF5E in order, but for the two
// codes that hold other signs (U+FFE5 and U+FFE3).
constexpr std::uint16_t kFullWidthFirst = 0xA3A1, kFullWidthLast = 0xA3FE;
constexpr bool isFullWidthAscii(std::uint16_t glyph) {
  return glyph >= kFullWidthFirst && glyph <= kFullWidthLast && glyph != 0xA3A4 && glyph != 0xA3FE;
}

}  // namespace

void chineseGlyphToAscii(std::uint16_t glyph, std::span<char> out) {
  if (out.empty()) return;
  char c = '?';
  if (isFullWidthAscii(glyph)) {
    c = static_cast<char>('!' + (glyph - kFullWidthFirst));  // digits, letters and signs
  } else {
    for (const Glyph& g : kGlyphs)
      if (g.code == glyph) c = g.ascii;
  }
  out[0] = c;
  if (out.size() > 1) out[1] = '\0';
}

std::string chineseMoveToAscii(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    // Every ASCII byte is kept, tabs included: they separate the tokens.
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    if (i + 1 >= in.size()) break;  // a lone lead byte at the end
    const auto glyph =
        static_cast<std::uint16_t>(c << 8 | static_cast<unsigned char>(in[i + 1]));
    char ascii[2];
    chineseGlyphToAscii(glyph, ascii);
    out += ascii[0];
    ++i;
  }
  return out;
}

int digitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace cc
