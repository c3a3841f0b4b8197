#include "player/text/translation_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "player/text/code_page.h"

namespace zm {
namespace {

TEST(TranslationTable, EveryCellIsNonEmptyAndValidInItsCodePage) {
  ASSERT_EQ(allTranslatedRows().size(), kTranslatedRowCount);
  for (const TranslatedText* row : allTranslatedRows()) {
    for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
      const char* cell = row->cells[l];
      ASSERT_NE(cell, nullptr);
      ASSERT_GT(std::strlen(cell), 0u) << (*row)[kEnglish] << " language " << l;
      const CodePage page = codePageOfLanguage(l);
      const auto utf8 = toUtf8Strict(cell, page);
      ASSERT_TRUE(utf8) << (*row)[kEnglish] << " language " << l;
      EXPECT_EQ(fromUtf8(*utf8, page), std::string(cell)) << (*row)[kEnglish] << " language " << l;
    }
  }
}

TEST(TranslationTable, EnglishCellsArePlainAsciiAndUnique) {
  std::set<std::string> seen;
  for (const TranslatedText* row : allTranslatedRows()) {
    const std::string english = (*row)[kEnglish];
    for (unsigned char c : english) EXPECT_LT(c, 0x80) << english;
    EXPECT_TRUE(seen.insert(english).second) << english;
  }
}

// The printf conversions of a text, in order ("%s", "%5.2f", ...); a "%"
// that starts none (a percent sign) is no conversion.
std::vector<std::string> conversions(const char* text) {
  static const std::regex conversion("%[-+ 0#]*[0-9]*(\\.[0-9]+)?[sdiuxf]");
  std::vector<std::string> found;
  const std::string s = text;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), conversion); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

// A text that fills in values (a file name, a number) takes them in the same
// order and form in every language, or a translation would show the wrong
// value or read past the arguments.
TEST(TranslationTable, EveryLanguageFillsInTheSameValues) {
  int rowsWithValues = 0;
  for (const TranslatedText* row : allTranslatedRows()) {
    const std::vector<std::string> english = conversions((*row)[kEnglish]);
    if (!english.empty()) ++rowsWithValues;
    for (std::uint32_t l = 0; l < kLanguageCount; ++l)
      EXPECT_EQ(conversions((*row)[l]), english) << (*row)[kEnglish] << " language " << l;
  }
  EXPECT_GE(rowsWithValues, 10);
}

// The rows whose six texts are fixed, in UTF-8, French first.
struct FixedRow {
  const TranslatedText* row;
  const char* cells[6];
};

TEST(TranslationTable, FixedRowsReadAsGiven) {
  const FixedRow rows[] = {
      {&txtRedLoses, {"Les rouges ont perdu !", "Red loses !", "Rojas pierden", "Rot verliert", "红负", "紅負"}},
      {&txtBlackLoses, {"Les noirs ont perdu !", "Black loses !", "Negras pierden", "Scwarz hat verloren", "黑负", "黑負"}},
      {&txtSetupMode, {"Mode setup", "Setup mode", "Edicion de posicion", "Stellung aufbauen", "设置", "設置"}},
      {&txtNoClue, {"Pas d'idée", "No clue", "Ni idea", "Keine Idee", "还想不到", "還想不到"}},
      {&txtGameList, {"Liste des coups", "Game list", "Lista de Jugadas", "Notation", "局谱", "局譜"}},
      {&txtThinking, {"Réflexion", "Thinking", "Pensando", "Analyse", "思考", "思考"}},
  };
  for (const FixedRow& f : rows) {
    for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
      EXPECT_EQ(toUtf8((*f.row)[l], codePageOfLanguage(l)), f.cells[l]) << f.cells[kEnglish] << " " << l;
    }
  }
}

TEST(TranslationTable, IndexesThatAreNoLanguageReadTheEmptyText) {
  const std::uint32_t saved = languageIndex;
  for (std::uint32_t stray : {6u, 7u, 8u, 255u, 0xFFFFFFFFu}) {
    EXPECT_STREQ(txtThinking[stray], "") << stray;
    languageIndex = stray;
    EXPECT_STREQ(tr(txtThinking), "") << stray;
  }
  languageIndex = kGerman;
  EXPECT_STREQ(tr(txtThinking), "Analyse");
  languageIndex = saved;
}

TEST(CodePages, UndefinedBytesBecomeTheReplacementCharacter) {
  struct Case {
    std::string bytes;
    CodePage page;
    const char* utf8;
  };
  const Case cases[] = {
      {"Fran\xE7" "ais", CodePage::Cp1252, "Français"},
      {"\x80", CodePage::Cp1252, "€"},
      {"a\x81z", CodePage::Cp1252, "a\uFFFDz"},            // undefined in CP1252
      {"\xBA\xEC", CodePage::Gbk, "红"},
      {"\xBA", CodePage::Gbk, "\uFFFD"},                   // a cut double byte
      {"\xFF\xFFok", CodePage::Gbk, "\uFFFD\uFFFDok"},
      {"\xAC\xF5", CodePage::Big5, "紅"},
      {"\xB3\x5C", CodePage::Big5, "許"},                  // second byte is a backslash
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUtf8(c.bytes, c.page), c.utf8) << c.utf8;
  }
  EXPECT_FALSE(toUtf8Strict("a\x81z", CodePage::Cp1252));
  EXPECT_FALSE(fromUtf8("红", CodePage::Cp1252));
}

TEST(CodePages, LanguagesMapToTheirCodePages) {
  const CodePage expected[] = {CodePage::Cp1252, CodePage::Cp1252, CodePage::Cp1252,
                               CodePage::Cp1252, CodePage::Gbk,    CodePage::Big5};
  for (std::uint32_t l = 0; l < kLanguageCount; ++l) EXPECT_EQ(codePageOfLanguage(l), expected[l]);
}

}  // namespace
}  // namespace zm
