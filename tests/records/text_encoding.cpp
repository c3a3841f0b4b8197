/*
 * Converts a whole string in a single iconv call, into a buffer sized beforehand.
 */
#include "tests/records/text_encoding.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace cc::test {

std::string encodeAs(const char* charset, const std::string& text) {
  iconv_t cd = iconv_open(charset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "no conversion from UTF-8 to %s\n", charset);
    std::abort();
  }
  // iconv's input pointer is not const, so it works on a copy.
  std::vector<char> in(text.begin(), text.end());
  // Ample room for one call: 炮, three bytes in UTF-8, gets 16 and needs two in GBK.
  std::vector<char> out(text.size() * 4 + 4);
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    std::fprintf(stderr, "cannot convert '%s' to %s\n", text.c_str(), charset);
    std::abort();
  }
  iconv_close(cd);
  // iconv has moved outPtr past the last byte written, so the unused tail stays out.
  return std::string(out.data(), outPtr);
}

}  // namespace cc::test
