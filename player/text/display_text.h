// Texts stored as code-page bytes become window text here, and nowhere else.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

#include "player/text/code_page.h"
#include "player/text/translated_text.h"

namespace zm {

wxString displayText(std::string_view bytes, CodePage page);
// The row's cell in the current language, ready for a window.
wxString displayText(const TranslatedText& row);

// Texts of game files (names, events, comments) come from anywhere: GBK when
// they read as GBK (which covers plain ASCII), else the Western code page.
std::string gameTextUtf8(std::string_view bytes);
wxString gameTextForDisplay(std::string_view bytes);

}  // namespace zm
