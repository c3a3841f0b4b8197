// The interface's texts in six languages. A row holds one byte string per
// language, each in its language's code page; the current language picks the
// cell. Texts stay bytes until they reach a window (see code_page.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "cc_engine/game/game_view.h"
#include "cc_engine/records/game_info/interface_languages.h"

namespace zm {

using cc::kLanguageCount;

// The interface's language, as the engine keeps it; it changes through
// cc::setLanguage.
inline std::uint32_t languageIndex() { return cc::gameView().language; }

// Language indexes, in the order of a row's cells.
enum Language : std::uint32_t {
  kFrench = 0,
  kEnglish = 1,
  kSpanish = 2,
  kGerman = 3,
  kSimplifiedChinese = 4,
  kTraditionalChinese = 5,
};

// The stored language value that means the user never chose one.
inline constexpr std::uint32_t kLanguageNeverChosen = 7;

inline constexpr bool isLanguage(std::uint32_t language) { return language < kLanguageCount; }

struct TranslatedText {
  std::array<const char*, kLanguageCount> cells;

  // The cell of `language`; the empty text for an index that is no language,
  // so a stray stored value never reads past the row.
  const char* operator[](std::uint32_t language) const {
    return isLanguage(language) && cells[language] != nullptr ? cells[language] : "";
  }
};

// The cell of the current language.
inline const char* tr(const TranslatedText& row) { return row[languageIndex()]; }

// Every row of the table, for checks over all of them.
std::span<const TranslatedText* const> allTranslatedRows();

}  // namespace zm
