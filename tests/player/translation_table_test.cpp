/*
 * Checks the table of translated texts cell by cell, then the code page conversions that it rests
 * on. A cell holds bytes in the code page of its language, so the tests pair language index `l`
 * with `codePageOfLanguage(l)` whenever they convert one. Expected texts are written here in UTF-8
 * and converted to that code page before they are compared. Rows are found by their English text,
 * which works because another test holds that column to be ASCII and free of duplicates. The one
 * test that switches the current language puts it back at its end.
 */
#include "player/text/translation_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cc_engine/game/engine_commands.h"
#include "player/text/code_page.h"

namespace zm {
namespace {

TEST(TranslationTable, EveryCellIsNonEmptyAndValidInItsCodePage) {
  ASSERT_EQ(allTranslatedRows().size(), kTranslatedRowCount);
  for (const TranslatedText* row : allTranslatedRows()) {
    for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
      const char* cell = row->cells[l];
      // Has to come before strlen, which may not be given a null pointer.
      ASSERT_NE(cell, nullptr);
      ASSERT_GT(std::strlen(cell), 0u) << (*row)[kEnglish] << " language " << l;
      const CodePage page = codePageOfLanguage(l);
      // The strict conversion gives no result for an undefined byte, where `toUtf8` would put a
      // replacement character and hide the bad cell.
      const auto utf8 = toUtf8Strict(cell, page);
      ASSERT_TRUE(utf8) << (*row)[kEnglish] << " language " << l;
      // The way back must give the same bytes, which catches a cell that decodes but is not
      // spelled as the encoder would write it.
      EXPECT_EQ(fromUtf8(*utf8, page), std::string(cell)) << (*row)[kEnglish] << " language " << l;
    }
  }
}

// The English text serves as the key of a row: `rowOf` returns the first match, so a second row
// with the same text could never be found by it.
TEST(TranslationTable, EnglishCellsArePlainAsciiAndUnique) {
  std::set<std::string> seen;
  for (const TranslatedText* row : allTranslatedRows()) {
    const std::string english = (*row)[kEnglish];
    // Taken as unsigned char because a plain char may be signed, and a byte from 0x80 up would
    // then be negative and pass the comparison.
    for (unsigned char c : english) EXPECT_LT(c, 0x80) << english;
    EXPECT_TRUE(seen.insert(english).second) << english;
  }
}

// The printf conversions of a text, in order ("%s", "%5.2f", ...); a "%"
// that starts none (a percent sign) is no conversion.
std::vector<std::string> conversions(const char* text) {
  // Optional flags, width and precision, then one conversion letter: "%5.2f" matches with width 5,
  // precision .2 and the letter f. In "Learning table used in %" nothing follows the sign, so
  // there is no match.
  static const std::regex conversion("%[-+ 0#]*[0-9]*(\\.[0-9]+)?[sdiuxf]");
  std::vector<std::string> found;
  // The regex iterators point into this string, so it has to be a named object that outlives the
  // loop.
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
    // English is the reference. Comparing whole lists checks the number, the order and the exact
    // form of the conversions, so "%d" against "%5d" would fail as well.
    const std::vector<std::string> english = conversions((*row)[kEnglish]);
    if (!english.empty()) ++rowsWithValues;
    for (std::uint32_t l = 0; l < kLanguageCount; ++l)
      EXPECT_EQ(conversions((*row)[l]), english) << (*row)[kEnglish] << " language " << l;
  }
  // Guards the test itself: if the pattern stopped matching, every list would be empty and all the
  // comparisons would pass.
  EXPECT_GE(rowsWithValues, 10);
}

// The row whose English cell is `english`; null when there is none.
const TranslatedText* rowOf(std::string_view english) {
  // The comparison is between a string_view and the cell's characters, so it goes by content and
  // not by address.
  for (const TranslatedText* row : allTranslatedRows())
    if (english == (*row)[kEnglish]) return row;
  return nullptr;
}

// Rows whose texts are fixed, in UTF-8 and in the column order of a row
// (French, English, Spanish, German, simplified, traditional Chinese).
struct FixedRow {
  // A row given fewer texts than there are languages would end in null pointers.
  const char* cells[kLanguageCount];
};

constexpr FixedRow kFixedRows[] = {
    // Game over, setup and the first tool windows.
    {{"Les rouges ont perdu !", "Red loses !", "Rojas pierden", "Rot verliert", "红负", "紅負"}},
    {{"Les noirs ont perdu !", "Black loses !", "Negras pierden", "Scwarz hat verloren", "黑负", "黑負"}},
    {{"Mode setup", "Setup mode", "Edicion de posicion", "Stellung aufbauen", "设置", "設置"}},
    {{"Pas d'idée", "No clue", "Ni idea", "Keine Idee", "还想不到", "還想不到"}},
    {{"Liste des coups", "Game list", "Lista de Jugadas", "Notation", "局谱", "局譜"}},
    {{"Réflexion", "Thinking", "Pensando", "Analyse", "思考", "思考"}},
    // The thinking window's labels.
    {{"Actuel", "Current", "Actual", "Aktuell", "当前", "當前"}},
    {{"Temps ut.", "Time used", "Tiempo usa.", "Zeitverbrauch", "用时", "用時"}},
    {{"Temps ut.P", "Time used P", "Tiempo u.P.", "Zeitverbrauch P", "后台用时", "后台用時"}},
    {{"KNoeuds", "KNodes", "KNodos", "Knoten", "K节点", "K節點"}},
    {{"KNoeuds/s", "KNodes/s", "KNodos/s", "KKnoten/s", "点/秒", "點/秒"}},
    // The log, the clocks and the graph.
    {{"Messages", "Logs", "Mensajes", "Logdatei", "日志", "日志"}},
    {{"Horloge", "Clock", "Reloj", "Uhr", "时钟", "時鐘"}},
    {{"Mini horloge", "Mini clock", "Mini reloj", "Mini Uhr", "袖珍时钟", "袖珍時鐘"}},
    {{"Graphe d'Evaluation", "Evaluation Bar graph", "Histograma", "Histogramm", "局面曲线图", "局面曲線圖"}},
    // The comment and game status windows.
    {{"Commentaires", "Comments", "Comentarios", "Kommentare", "注解", "注解"}},
    {{"Effacer les commentaires", "Reset comments", "Reset comments", "Kommentare löschen", "重设评注", "重設評注"}},
    {{"Informations partie", "Game information", "Información de partida", "Partieinformation", "棋局资料", "棋局資料"}},
    {{"Rouges", "Red", "Rojas", "Rot", "红方", "紅方"}},
    {{"Noires", "Black", "Negras", "Schwarz", "黑方", "黑方"}},
    {{"ELO Rouges", "Red ELO", "ELO de las Rojas", "Rot ELO", "红方等级分", "紅方等級分"}},
    {{"ELO Noires", "Black ELO", "ELO de las Negras", "Schwarz ELO", "黑方等级分", "黑方等級分"}},
    {{"Résultat", "Result", "Resultado", "Ergebnis", "结果", "結果"}},
    {{"Evénement", "Event", "Acontecimiento", "Event", "赛事", "賽事"}},
    {{"Date", "Date", "Date", "Datum", "日期", "日期"}},
    {{"Round", "Round", "Ronda", "Runde", "回合", "回合"}},
    {{"Auteur", "Author", "Autor", "Autor", "作者", "作者"}},
    {{"Cadence", "Time control", "Control de tiempo", "Zeitkontrolle", "时间控制", "時間控制"}},
    {{"Site", "Site", "Lugar", "Ort", "地点", "地點"}},
};

// Every fixed cell is the row's cell as it stands, held in its language's
// code page (the Chinese ones as GBK and Big5 bytes).
TEST(TranslationTable, FixedRowsReadAsGiven) {
  for (const FixedRow& f : kFixedRows) {
    // The lookup can use the UTF-8 text unconverted, because ASCII has the same bytes in UTF-8 and
    // in the code page of the English cells.
    const TranslatedText* row = rowOf(f.cells[kEnglish]);
    ASSERT_NE(row, nullptr) << f.cells[kEnglish];
    for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
      // The expected text is converted, not the stored one, so the comparison is made on the very
      // bytes of the table. The conversion gives no result when a character does not exist in that
      // code page, as with a Chinese character in CP1252.
      const auto bytes = fromUtf8(f.cells[l], codePageOfLanguage(l));
      ASSERT_TRUE(bytes) << f.cells[l];
      EXPECT_EQ((*row)[l], *bytes) << f.cells[kEnglish] << " language " << l << ": "
                                   << toUtf8((*row)[l], codePageOfLanguage(l)) << " instead of " << f.cells[l];
    }
  }
}

// The rows the windows, sheets and dialogs name by their English text.
TEST(TranslationTable, EveryNamedRowIsThere) {
  const char* const named[] = {
      "Setup mode", "Empty chessboard", "Add red pawn", "Add red adviser", "Add red elephant", "Add red horse",
      "Add red cannon", "Add red chariot", "Add black pawn", "Add black adviser", "Add black elephant",
      "Add black horse", "Add black cannon", "Add black chariot", "Setup position", "End setup position",
      "Revert colors", "Left-right symmetry", "Enter the move number", "No clue", "seconds / move",
      "Red loses !", "Black loses !",
      "Thinking", "Game list", "Clock", "Mini clock", "Evaluation Bar graph", "Logs", "Comments",
      "Reset comments", "Game information", "Current", "Time used", "KNodes/s", "KNodes", "Time used P",
      "Color to move",
      "Red", "Black", "Author", "Date", "Time control", "Red ELO", "Black ELO", "Result", "Event", "Round",
      "Site", "Opening", "Length", "Total games",
      "Better move", "Bad move", "This move", "Alternate move",
      "General configuration", "Learning", "Pieces value", "Endgame tablebase", "Game knowledge",
      "Selective search", "Hash table size in Mb", "Hash table size too big", "Contempt factor for Red",
      "Contempt factor for Black", "Min", "Max", "Use learning", "Total amnesy", "Learn good moves",
      "Learning tables' size in Mb", "Learning table used in %", "Learning killer table used in %",
      "Remove learning files ?", "Default", "Normal", "Blitz", "Tournament", "seconds", "moves", "min",
      "fixed depth", "seconds / game", "Exact", "Clock Set",
      "First half-move", "Last half-move", "Time in s", "Color to analyze", "Output in", "Include variation",
      "Comment window", "Ok", "Cancel",
      "Games", "Search", "Import", "Open", "Purge", "Delete", "Undelete", "Reset database",
      "Search in database", "Search from results",
  };
  // EXPECT lets the loop go on after a miss, so one run lists every name that has no row.
  for (const char* english : named) EXPECT_NE(rowOf(english), nullptr) << english;
}

TEST(TranslationTable, IndexesThatAreNoLanguageReadTheEmptyText) {
  // The language is a setting of the whole process, so it is kept here and put back at the end.
  // The checks in between are EXPECTs, which do not leave the test before that happens.
  const std::uint32_t saved = languageIndex();
  // The valid indexes are 0 to 5. These are the first ones past the end, the largest value of a
  // byte and the largest 32-bit one.
  for (std::uint32_t stray : {6u, 7u, 8u, 255u, 0xFFFFFFFFu}) {
    EXPECT_STREQ(txtThinking[stray], "") << stray;
    cc::setLanguage(stray);
    EXPECT_STREQ(tr(txtThinking), "") << stray;
  }
  // A valid index after the stray ones shows that they leave no lasting effect.
  cc::setLanguage(kGerman);
  EXPECT_STREQ(tr(txtThinking), "Analyse");
  cc::setLanguage(saved);
}

TEST(CodePages, UndefinedBytesBecomeTheReplacementCharacter) {
  struct Case {
    std::string bytes;
    CodePage page;
    const char* utf8;
  };
  // "Fran\xE7" and "ais" are separate literals because a hex escape takes in all the hex digits
  // that follow, and the a would count as one. In the GBK case with two bad bytes, each becomes a
  // replacement character of its own and reading goes on at the o.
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
  // The strict and the encoding direction report failure instead of putting in a replacement.
  EXPECT_FALSE(toUtf8Strict("a\x81z", CodePage::Cp1252));
  EXPECT_FALSE(fromUtf8("红", CodePage::Cp1252));
}

TEST(CodePages, LanguagesMapToTheirCodePages) {
  // Indexed by language number, in the column order of a row. It needs an entry for each language,
  // as the loop runs up to kLanguageCount.
  const CodePage expected[] = {CodePage::Cp1252, CodePage::Cp1252, CodePage::Cp1252,
                               CodePage::Cp1252, CodePage::Gbk,    CodePage::Big5};
  for (std::uint32_t l = 0; l < kLanguageCount; ++l) EXPECT_EQ(codePageOfLanguage(l), expected[l]);
}

}  // namespace
}  // namespace zm
