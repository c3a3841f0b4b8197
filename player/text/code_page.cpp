#include "player/text/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace zm {

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`; an undefined sequence is replaced by `replacement`
  // and skipped one byte at a time, or ends the conversion when there is none.
  std::optional<std::string> run(std::string_view in, const char* replacement) {
    if (!ok()) return std::nullopt;
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh start
    std::string out;
    // iconv takes the input through a pointer to mutable text.
    std::string source(in);
    char* src = source.data();
    std::size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
      char* dst = buf;
      std::size_t dstLeft = sizeof buf;
      const std::size_t r = ::iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<std::size_t>(dst - buf));
      if (r != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      if (replacement == nullptr) return std::nullopt;
      out += replacement;  // EILSEQ, or EINVAL for a cut sequence at the end
      ++src;
      --srcLeft;
      ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    ::iconv(cd_, nullptr, nullptr, &dst, &dstLeft);  // flush any shift state
    out.append(buf, static_cast<std::size_t>(dst - buf));
    return out;
  }

 private:
  iconv_t cd_;
};

// Opening a converter loads the code page's tables: keep one of each kind.
Converter& converter(bool intoUtf8, CodePage page) {
  thread_local std::unique_ptr<Converter> cache[2][3];
  auto& slot = cache[intoUtf8 ? 1 : 0][static_cast<int>(page)];
  if (!slot) {
    slot = intoUtf8 ? std::make_unique<Converter>("UTF-8", iconvName(page))
                    : std::make_unique<Converter>(iconvName(page), "UTF-8");
  }
  return *slot;
}

}  // namespace

CodePage codePageOfLanguage(std::uint32_t language) {
  switch (language) {
    case 4: return CodePage::Gbk;
    case 5: return CodePage::Big5;
    default: return CodePage::Cp1252;
  }
}

const char* iconvName(CodePage page) {
  switch (page) {
    case CodePage::Gbk: return "GBK";
    case CodePage::Big5: return "BIG5";
    case CodePage::Cp1252: break;
  }
  return "CP1252";
}

std::string toUtf8(std::string_view bytes, CodePage page) {
  return converter(true, page).run(bytes, "\xEF\xBF\xBD").value_or(std::string());
}

std::optional<std::string> toUtf8Strict(std::string_view bytes, CodePage page) {
  return converter(true, page).run(bytes, nullptr);
}

std::optional<std::string> fromUtf8(std::string_view text, CodePage page) {
  return converter(false, page).run(text, nullptr);
}

}  // namespace zm
