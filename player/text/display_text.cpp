#include "player/text/display_text.h"

#include <algorithm>

namespace zm {

wxString displayText(std::string_view bytes, CodePage page) {
  return wxString::FromUTF8(toUtf8(bytes, page));
}

wxString displayText(const TranslatedText& row) {
  return displayText(row[languageIndex()], codePageOfLanguage(languageIndex()));
}

std::string gameTextUtf8(std::string_view bytes) {
  // Most fields are plain ASCII: no conversion needed, and long lists stay fast.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(bytes);
  if (auto gbk = toUtf8Strict(bytes, CodePage::Gbk)) return *std::move(gbk);
  return toUtf8(bytes, CodePage::Cp1252);
}

wxString gameTextForDisplay(std::string_view bytes) { return wxString::FromUTF8(gameTextUtf8(bytes)); }

}  // namespace zm
