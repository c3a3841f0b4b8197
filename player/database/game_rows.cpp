/*
 * Makes the browser's row records and derives from them what the lists and the search page need.
 * Records keep the stored bytes, which sorting compares directly; conversion to UTF-8 happens when
 * cells, box entries or filter comparisons are made. Box entries and filters go through the same
 * conversions, so an entry picked from a box matches the games it came from. Opening names depend
 * on the current interface language, so entries gathered under one language may not match under
 * another.
 */
#include "player/database/game_rows.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>

#include "cc_engine/records/game_walk/openings.h"
#include "cc_engine/records/notation/pinyin_names.h"
#include "player/text/code_page.h"
#include "player/text/display_text.h"
#include "player/text/translated_text.h"

namespace zm {

namespace {

std::string field(const char (&text)[cc::kHeaderTextSize]) {
  // A header text may fill its whole array with no terminating zero, so the length is bounded by
  // the array size.
  return std::string(text, strnlen(text, cc::kHeaderTextSize));
}

int sign(long long v) { return (v > 0) - (v < 0); }

// Compares the common length first, then puts the shorter text first: "ab" comes before "abc", and
// an empty text before both.
int compareBytes(std::string_view a, std::string_view b) {
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  // The sizes are made signed before subtracting; an unsigned difference would wrap and make the
  // shorter text look longer.
  return c != 0 ? sign(c) : sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

// The leading integer of a round ("10", " 3", "-2", "5b"); 0 when none.
long long roundValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The sign is consumed by the increment whether it is plus or minus, so the digits start right
  // after it.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cap keeps a long run of digits from overflowing: from 2^40, one more digit still fits
    // easily in 64 bits before it is cut back. Rounds beyond the cap compare as equal.
    value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 40);
  }
  return negative ? -value : value;
}

bool noFilter(const std::string& text) { return text.empty() || text == kNoFilter; }

std::string shownOpeningUtf8(std::int32_t openingIndex) {
  // The opening's name comes in the code page of the current language, so it is converted with
  // that code page, unlike the game's own texts, which go through gameTextUtf8.
  return toUtf8(shownOpening(openingIndex), codePageOfLanguage(languageIndex()));
}

// With pinyin on, the filter may be either the stored name or its pinyin, so a name typed in
// Chinese still finds the game.
bool playerMatches(const std::string& filter, const std::string& stored, bool namesInPinyin) {
  if (noFilter(filter)) return true;
  if (filter == gameTextUtf8(stored)) return true;
  return namesInPinyin && filter == cc::chineseNameToPinyin(stored.c_str());
}

}  // namespace

GameRowRecord gameRowRecordOf(const cc::GameHeader& header, std::int32_t number, std::int32_t plyCount,
                              bool deleted) {
  GameRowRecord r;
  r.redPlayer = field(header.redPlayer);
  r.blackPlayer = field(header.blackPlayer);
  r.date = field(header.date);
  r.event = field(header.event);
  r.round = field(header.round);
  r.result = header.result;
  r.gameNumber = number;
  r.plyCount = plyCount;
  r.openingIndex = header.opening;
  r.deleted = deleted;
  return r;
}

GameRowRecord gameRowRecordOf(const cc::DatabaseListEntry& entry, std::int32_t number, bool deleted) {
  GameRowRecord r;
  r.redPlayer = entry.redPlayer;
  r.blackPlayer = entry.blackPlayer;
  r.date = entry.date;
  r.event = entry.event;
  r.round = entry.round;
  r.result = entry.result;
  r.gameNumber = number;
  // The count is unsigned in the list entry. Without the limit, 0xFFFFFFFF would turn into -1;
  // with it, the row gets 0x7FFFFFFF.
  r.plyCount = static_cast<std::int32_t>(std::min<std::uint32_t>(entry.moveCount, 0x7FFFFFFF));
  r.openingIndex = entry.opening;
  r.deleted = deleted;
  return r;
}

// Column s is the GameColumn value plus one, because zero could not carry a sign: the date,
// kColumnDate = 4, is 5 or -5. Equal values give 0 with no second key, so keeping their former
// order is up to the sort that calls this.
int compareDatabaseGames(const GameRowRecord& a, const GameRowRecord& b, int s) {
  int result = 0;
  switch (s < 0 ? -s : s) {
    // Widened to 64 bits before subtracting, so numbers far apart cannot overflow and reverse the
    // order.
    case 1: result = sign(static_cast<long long>(a.gameNumber) - b.gameNumber); break;
    case 2: result = compareBytes(a.redPlayer, b.redPlayer); break;
    case 3: result = sign(static_cast<int>(a.result) - static_cast<int>(b.result)); break;
    case 4: result = compareBytes(a.blackPlayer, b.blackPlayer); break;
    case 5: result = compareBytes(a.date, b.date); break;
    case 6: result = compareBytes(a.event, b.event); break;
    // Sorts by plies, finer than the length shown: 41 and 42 plies both read 21 in the games list
    // but are not equal here.
    case 7: result = sign(static_cast<long long>(a.plyCount) - b.plyCount); break;
    // Openings sort by their index in the table, not by the name shown, so the order is the same
    // in all languages.
    case 8: result = sign(static_cast<long long>(a.openingIndex) - b.openingIndex); break;
    case 9: result = sign(roundValue(a.round) - roundValue(b.round)); break;
    default: return 0;
  }
  return s < 0 ? -result : result;
}

char resultLetter(int result) {
  switch (result) {
    case 1: return 'W';
    case 2: return 'L';
    case 3: return 'D';
    default: return '*';
  }
}

std::string shownPlayer(const std::string& stored, bool namesInPinyin) {
  return namesInPinyin ? std::string(cc::chineseNameToPinyin(stored.c_str())) : stored;
}

// The index comes from the file, so it is checked before it reaches the table.
std::string shownOpening(std::int32_t openingIndex) {
  if (openingIndex < 1 || openingIndex >= cc::kOpeningCount) return {};
  // A language without a column in the table falls back to column 1.
  const std::uint32_t language = languageIndex() < cc::kLanguageCount ? languageIndex() : 1;
  const char* name = cc::openingNames[static_cast<std::size_t>(openingIndex)][language];
  return name != nullptr ? name : "";
}

std::array<std::string, kGameColumnCount> gameRowCells(const GameRowRecord& r, bool namesInPinyin, GameList list) {
  std::array<std::string, kGameColumnCount> cells;
  cells[kColumnNumber] = std::to_string(r.gameNumber);
  cells[kColumnRed] = gameTextUtf8(shownPlayer(r.redPlayer, namesInPinyin));
  cells[kColumnResult] = std::string(1, resultLetter(r.result));
  cells[kColumnBlack] = gameTextUtf8(shownPlayer(r.blackPlayer, namesInPinyin));
  cells[kColumnDate] = gameTextUtf8(r.date);
  cells[kColumnEvent] = gameTextUtf8(r.event);
  // A negative ply count is shown as length 0.
  const long long plies = std::max(r.plyCount, 0);
  // Two plies make one move. A game of 41 plies shows 21 in the games list, where the half move
  // counts, and 20 in the results.
  cells[kColumnLength] = std::to_string(list == GameList::Games ? (plies + 1) / 2 : plies / 2);
  cells[kColumnOpening] = shownOpeningUtf8(r.openingIndex);
  cells[kColumnRound] = gameTextUtf8(r.round);
  cells[kColumnDeleted] = std::string(1, r.deleted ? 'Y' : 'N');
  return cells;
}

bool gamePassesFilter(const GameRowRecord& r, const SearchFilter& f, bool namesInPinyin) {
  // A game without an opening has an empty name here, so a named opening filter turns it away.
  if (!noFilter(f.opening) && f.opening != shownOpeningUtf8(r.openingIndex)) return false;
  if (!playerMatches(f.red, r.redPlayer, namesInPinyin)) return false;
  if (!playerMatches(f.black, r.blackPlayer, namesInPinyin)) return false;
  if (!noFilter(f.event) && f.event != gameTextUtf8(r.event)) return false;
  switch (r.result) {
    case 1: return f.redWins;
    case 2: return f.blackWins;
    case 3: return f.draws;
    // Result values other than 1 to 3 fall under the "no result" box, matching the '*' that
    // resultLetter gives them.
    default: return f.noResult;
  }
}

SearchComboValues searchComboValues(const std::vector<const GameRowRecord*>& records, bool namesInPinyin) {
  // The sets remove duplicates and sort by UTF-8 bytes. They hold the shown texts, so two names
  // with the same pinyin become one entry, which as a filter passes the games of both players.
  std::set<std::string> red, black, event, opening;
  for (const GameRowRecord* r : records) {
    if (!r->redPlayer.empty()) red.insert(gameTextUtf8(shownPlayer(r->redPlayer, namesInPinyin)));
    if (!r->blackPlayer.empty())
      black.insert(gameTextUtf8(shownPlayer(r->blackPlayer, namesInPinyin)));
    if (!r->event.empty()) event.insert(gameTextUtf8(r->event));
    if (r->openingIndex != 0) opening.insert(shownOpeningUtf8(r->openingIndex));
  }
  SearchComboValues values;
  // Added outside the set so that it stays first whatever the names are.
  values.red.push_back(kNoFilter);
  values.red.insert(values.red.end(), red.begin(), red.end());
  values.black.push_back(kNoFilter);
  values.black.insert(values.black.end(), black.begin(), black.end());
  values.event.assign(event.begin(), event.end());
  values.opening.assign(opening.begin(), opening.end());
  return values;
}

bool numberTextBefore(const GameRowRecord& a, const GameRowRecord& b) {
  // Compares digit by digit, so 100 comes before 11 and 11 before 2. Two different numbers never
  // have the same text, so ties arise just for equal numbers.
  return std::to_string(a.gameNumber) < std::to_string(b.gameNumber);
}

}  // namespace zm
