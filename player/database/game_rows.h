// The rows of the database browser's two lists: one record per game, the
// cells each list shows for it, the order of the lists' sort and the filters
// of the search page. Plain functions; the pages only show what they return.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cc_engine/records/database/database_values.h"
#include "cc_engine/records/game_info/game_header_type.h"

namespace zm {

// The data behind one row of either list; a game is known by its number in
// the file, never by the row it happens to be on. Of the header only what
// the lists show and sort by is kept, as the file's bytes: a large file's
// list would otherwise hold 1.7 KB per game.
struct GameRowRecord {
  std::string redPlayer, blackPlayer, date, event, round;
  std::uint8_t result = 0;
  std::int32_t gameNumber = 0;
  std::int32_t plyCount = 0;
  std::int32_t openingIndex = 0;
  bool deleted = false;  // the file's flag, as last read or written
};

// The record of game `number` with this header and ply count.
GameRowRecord gameRowRecordOf(const cc::GameHeader& header, std::int32_t number, std::int32_t plyCount,
                              bool deleted);
// The same from a row of the database's list.
GameRowRecord gameRowRecordOf(const cc::DatabaseListEntry& entry, std::int32_t number, bool deleted);

// The logical columns of both lists.
enum GameColumn : int {
  kColumnNumber = 0,
  kColumnRed,
  kColumnResult,
  kColumnBlack,
  kColumnDate,
  kColumnEvent,
  kColumnLength,
  kColumnOpening,
  kColumnRound,
  kColumnDeleted,
  kGameColumnCount,
};

// Sorting by signed column s (1-based, as the list's sort column; negative
// descends): numbers compare by value, texts by their stored bytes (never
// their pinyin), the round by its integer value; "Del" and anything else
// keep the order.
int compareDatabaseGames(const GameRowRecord& a, const GameRowRecord& b, int s);

// 'W', 'L', 'D' or '*'.
char resultLetter(int result);
// A player as the lists show it: pinyin for a known Chinese name when asked.
std::string shownPlayer(const std::string& stored, bool namesInPinyin);
// The opening's name in the current language (its code page's bytes); empty
// for 0 and numbers beyond the table.
std::string shownOpening(std::int32_t openingIndex);

enum class GameList { Games, Results };
// The cells of a row, UTF-8. The results show the length rounded down.
std::array<std::string, kGameColumnCount> gameRowCells(const GameRowRecord& record, bool namesInPinyin,
                                                       GameList list);

// ---- the search page -------------------------------------------------------

// The filter texts as the boxes show them (UTF-8) and the four result boxes.
struct SearchFilter {
  std::string red, black, event, opening;
  bool redWins = true, blackWins = true, draws = true, noResult = true;
};

// The red and black boxes start with this entry, meaning no filter.
inline constexpr const char* kNoFilter = " ALL";

// Whether the game passes every filter: each text is empty, " ALL", or
// equal (exactly, case and all) to the stored field as shown, a player also
// to his pinyin name when names are shown in pinyin.
bool gamePassesFilter(const GameRowRecord& record, const SearchFilter& filter, bool namesInPinyin);

// The entries of the four boxes from the records in list order: each text
// once, sorted, as the boxes show them; the red and black boxes start with
// " ALL".
struct SearchComboValues {
  std::vector<std::string> red, black, event, opening;
};
SearchComboValues searchComboValues(const std::vector<const GameRowRecord*>& records, bool namesInPinyin);

// The results list keeps its rows in the order of their numbers' texts
// ("10" before "9") until a column is clicked.
bool numberTextBefore(const GameRowRecord& a, const GameRowRecord& b);

}  // namespace zm
