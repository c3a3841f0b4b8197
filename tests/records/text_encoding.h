// Converts the readable UTF-8 texts of the tests into the code pages the
// engine keeps its texts in.
#pragma once

#include <string>

namespace cc::test {

// `text` (UTF-8) in the code page `charset` ("GBK", "CP1252", ...); aborts the
// test program when the conversion is not possible.
std::string encodeAs(const char* charset, const std::string& text);

inline std::string gbk(const std::string& utf8) { return encodeAs("GBK", utf8); }
inline std::string cp1252(const std::string& utf8) { return encodeAs("CP1252", utf8); }

}  // namespace cc::test
