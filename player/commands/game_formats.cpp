/*
 * Keeps one compile-time table of game file kinds and derives the rest from it: lookup by
 * extension, the save formats by number and the filter strings of both file dialogs. Table order
 * gives the open dialog's entries, while two separate place numbers in each row order its combined
 * first entry and the save dialog. Static assertions prove at build time that those numbers form
 * proper lists and that each written form has a row, and the functions below rely on this instead
 * of testing again. Nothing here changes at run time, so the pointers and references handed out
 * stay valid.
 */
#include "player/commands/game_formats.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zm {

namespace {

using cc::GameFileForm;

// The place -1 keeps such a row out of the save dialog, since the save functions take only rows
// with a place of 0 or more.
constexpr GameFormat readOnly(const char* extension, GameFileReader reader, const char* openLabel,
                              int gameFilesPlace, const char* gameFilesPattern = nullptr) {
  return {extension, reader, openLabel, gameFilesPlace, gameFilesPattern, nullptr, -1, std::nullopt};
}

constexpr GameFormat written(const char* extension, const char* openLabel, int gameFilesPlace,
                             const char* saveLabel, int savePlace, GameFileForm writer) {
  return {extension, GameFileReader::Game, openLabel, gameFilesPlace, nullptr, saveLabel, savePlace, writer};
}

// Moving a row changes the open dialog's order, but not the save dialog's. Two rows may share a
// writer, as "ccf" and "wxf" do, but an extension must be unique because gameFormatOf stops at the
// first match.
constexpr std::array kFormats = {
    written("egf", "(*.EGF) Zor Van Extended Binary Format ", 0, "(*.EGF) EGF Zor Van Extended Binary Format", 0,
            GameFileForm::Extended),
    written("zgf", "(*.ZGF) Zor Van Binary Format ", 1, "(*.ZGF) ZGF Zor Van Binary Format", 1, GameFileForm::Binary),
    written("zbf", "(*.ZBF) Zor Van old Binary Format", 2, "(*.ZBF) ZBF Zor Van Old Binary Format", 2,
            GameFileForm::OldBinary),
    readOnly("zvd", GameFileReader::Database, "(*.ZVD) Zor Van's database", 3),
    written("txt", "Coord text file (*.txt)", 4, "(*.txt) Coord only in ascii format (*.txt)", 6,
            GameFileForm::Coordinates),
    readOnly("xqn", GameFileReader::Game, "Xqn Format (*.xqn)", 5),
    written("ccf", "CCF Format (*.ccf)", 9, "(*.CCF) CCF Chinese Chess File", 3, GameFileForm::Wxf),
    written("wxf", "WXF Format (*.wxf)", 7, "(*.WXF) WXF Chinese Chess File", 4, GameFileForm::Wxf),
    written("axf", "AXF Format (*.axf)", 8, "(*.AXF) AXF Chinese Chess File", 5, GameFileForm::Axf),
    readOnly("xml", GameFileReader::Game, "XML Format (*.xml)", 12),
    // The pattern takes ".html" files too.
    readOnly("htm", GameFileReader::Game, "HTML Format club xiang qi (*.htm)", 10, "*.htm*"),
    readOnly("pgn", GameFileReader::Game, "Portable game Format (*.pgn)", 11),
    readOnly("mxq", GameFileReader::Game, "MoveSky Format (*.mxq)", 6),
};

// The places of a list are 0.. without a gap or a double, so a row cannot
// be missed or listed twice.
template <class Place>
constexpr bool placesFormAList(Place place) {
  // Only rows with a place count, and each number below that count must have exactly one holder.
  // The seven save rows must hold 0 to 6; were "txt" given 7 instead of 6, nobody would hold 6 and
  // the build would stop.
  int count = 0;
  for (const GameFormat& f : kFormats) count += place(f) >= 0 ? 1 : 0;
  for (int p = 0; p < count; ++p) {
    int holders = 0;
    for (const GameFormat& f : kFormats) holders += place(f) == p ? 1 : 0;
    if (holders != 1) return false;
  }
  return true;
}
static_assert(placesFormAList([](const GameFormat& f) { return f.gameFilesPlace; }));
static_assert(placesFormAList([](const GameFormat& f) { return f.savePlace; }));

constexpr bool writtenFormatsAreSaved() {
  for (const GameFormat& f : kFormats) {
    // A writer must come with both a label and a place, or the format could be written but never
    // picked in the dialog.
    if (f.writer.has_value() != (f.saveLabel != nullptr && f.savePlace >= 0)) return false;
  }
  return true;
}
static_assert(writtenFormatsAreSaved());

// The forms the engine writes, each named once in a switch without a default:
// a form the engine gains stops the build here until it is named, and then
// the check below until a row offers it in the save dialog.
constexpr bool isWrittenForm(int value) {
  switch (static_cast<GameFileForm>(value)) {
    case GameFileForm::Extended:
    case GameFileForm::Binary:
    case GameFileForm::OldBinary:
    case GameFileForm::Wxf:
    case GameFileForm::Axf:
    case GameFileForm::Coordinates: return true;
  }
  return false;
}

constexpr bool everyWrittenFormIsSaved() {
  // Walks up from 0 and ends at the first value isWrittenForm does not name, so it counts on the
  // engine numbering its forms from 0 without a gap.
  for (int value = 0; isWrittenForm(value); ++value) {
    const auto form = static_cast<GameFileForm>(value);
    if (std::none_of(kFormats.begin(), kFormats.end(), [form](const GameFormat& f) { return f.writer == form; }))
      return false;
  }
  return true;
}
static_assert(everyWrittenFormIsSaved(), "each form the engine writes has its row in the save dialog");

// "Game.PGN" gives "pgn", and a name without an extension gives an empty string. The lambda takes
// unsigned char because std::tolower is undefined for negative values, which a plain char can
// hold.
std::string lowerExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::string pattern(const GameFormat& f) { return std::string("*.") + f.extension; }

}  // namespace

std::span<const GameFormat> gameFormats() { return kFormats; }

// Compares the whole extension, not the dialog pattern: "html" does not match the "htm" row.
const GameFormat* gameFormatOf(const std::filesystem::path& path) {
  const std::string ext = lowerExtension(path);
  for (const GameFormat& f : kFormats) {
    if (ext == f.extension) return &f;
  }
  return nullptr;
}

std::size_t saveFormatCount() {
  return static_cast<std::size_t>(
      std::count_if(kFormats.begin(), kFormats.end(), [](const GameFormat& f) { return f.savePlace >= 0; }));
}

// An entry outside the list, such as 7, falls back to the first format. The recursion goes one
// level deep at most, as the assertion on savePlace guarantees a holder of place 0.
const GameFormat& saveFormat(std::size_t entry) {
  for (const GameFormat& f : kFormats) {
    if (f.savePlace >= 0 && static_cast<std::size_t>(f.savePlace) == entry) return f;
  }
  return saveFormat(0);
}

std::string openDialogFilter() {
  // The first entry is named by its patterns, each as its own entry gives it.
  std::string name;
  std::string patterns;
  // Collects the rows by place, not by table order: "mxq" is the last row but has place 6, so it
  // follows "xqn" with place 5.
  for (int place = 0; place < static_cast<int>(kFormats.size()); ++place) {
    for (const GameFormat& f : kFormats) {
      if (f.gameFilesPlace != place) continue;
      // Both strings grow together, so testing one is enough to know whether a separator is due.
      if (!name.empty()) {
        name += ';';
        patterns += ';';
      }
      name += pattern(f);
      patterns += f.gameFilesPattern != nullptr ? f.gameFilesPattern : pattern(f);
    }
  }
  std::string filter = name + "|" + patterns;
  // The combined entry comes first, so row i of the table is entry i + 1 of the dialog.
  for (const GameFormat& f : kFormats) filter += std::string("|") + f.openLabel + "|" + pattern(f);
  return filter;
}

// There is no combined entry here, so an entry's position in the filter equals its savePlace, and
// saveFormat turns that position back into the row.
std::string saveDialogFilter() {
  std::string filter;
  for (std::size_t entry = 0; entry < saveFormatCount(); ++entry) {
    const GameFormat& f = saveFormat(entry);
    if (!filter.empty()) filter += '|';
    filter += std::string(f.saveLabel) + "|" + pattern(f);
  }
  return filter;
}

// "PGN (*.pgn)|*.pgn" becomes "PGN (*.pgn)|*.[pP][gG][nN]". Labels must not contain a bar, as each
// bar switches between name and pattern.
std::string caseBlindFilter(const std::string& filter) {
  std::string out;
  bool inPatterns = false;  // names and patterns alternate between the bars
  for (const char c : filter) {
    if (c == '|') {
      inPatterns = !inPatterns;
      out += c;
      continue;
    }
    const unsigned char u = static_cast<unsigned char>(c);
    // Stars, dots, semicolons and digits pass unchanged. So do bytes from 0x80 up, whatever the
    // locale says of them, since pairing single bytes would break a UTF-8 character.
    if (!inPatterns || std::isalpha(u) == 0 || u >= 0x80) {
      out += c;
      continue;
    }
    out += '[';
    out += static_cast<char>(std::tolower(u));
    out += static_cast<char>(std::toupper(u));
    out += ']';
  }
  return out;
}

}  // namespace zm
