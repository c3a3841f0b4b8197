#include "player/text/display_text.h"

namespace zm {

wxString displayText(std::string_view bytes, CodePage page) {
  return wxString::FromUTF8(toUtf8(bytes, page));
}

wxString displayText(const TranslatedText& row) {
  return displayText(row[languageIndex], codePageOfLanguage(languageIndex));
}

}  // namespace zm
