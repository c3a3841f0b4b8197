/*
 * Checks how game records from a database are ordered, shown as cells, filtered and gathered into
 * the search lists. The records are built in memory, so no database file is involved. Player and
 * event names are stored as GBK bytes and come out as UTF-8, or as pinyin for players when that
 * flag is set; many checks hinge on which of these forms a function uses. Opening names depend on
 * the engine's language, which the fixture sets to English.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/records/game_walk/openings.h"
#include "cc_engine/records/notation/pinyin_names.h"
#include "player/database/game_rows.h"
#include "player/text/translated_text.h"

namespace zm {
namespace {

// Hu Ronghua in GBK, and his name as the lists show it in characters.
const std::string kHuGbk = "\xBA\xFA\xC8\xD9\xBB\xAA";
// Both constants hold the same three characters, at two bytes each in GBK and three in UTF-8, so a
// test can tell stored bytes from shown text.
const std::string kHuUtf8 = "\xE8\x83\xA1\xE8\x8D\xA3\xE5\x8D\x8E";

// The language is shared engine state, and the expected opening names are read from the English
// column.
class GameRows : public ::testing::Test {
 protected:
  void SetUp() override { cc::setLanguage(kEnglish); }
  void TearDown() override { cc::setLanguage(kEnglish); }
};

GameRowRecord game(int number, std::string red = "", std::string black = "", int result = 0) {
  GameRowRecord r;
  r.gameNumber = number;
  r.redPlayer = std::move(red);
  r.blackPlayer = std::move(black);
  r.result = static_cast<std::uint8_t>(result);
  return r;
}

TEST_F(GameRows, CompareFollowsStoredValuesByColumnAndSign) {
  // The numbers 3 and 12 show that column 1 sorts by value, as the text "12" would come before
  // "3". The deleted flag differs so that column 10 has a difference to ignore.
  GameRowRecord round9 = game(3), round10 = game(12);
  round9.round = std::to_string(9);
  round10.round = std::to_string(10);
  round9.deleted = true;
  // Names sort by their stored bytes: a GBK name comes after any ASCII one,
  // though its pinyin ("Hu Ronghua") would come first.
  const GameRowRecord chinese = game(1, kHuGbk), latin = game(2, "Zz");

  // Two openings whose names sort against their numbers.
  int low = 0, high = 0;
  // Finds the first pair i < j whose English names sort the other way round. Index 0 is skipped so
  // that low == 0 can mean "none found yet" and stop both loops. The std::string on the left makes
  // the comparison go by text and not by pointer.
  for (int i = 1; i < cc::kOpeningCount && low == 0; ++i)
    for (int j = i + 1; j < cc::kOpeningCount && low == 0; ++j)
      if (std::string(cc::openingNames[i][kEnglish]) > cc::openingNames[j][kEnglish]) low = i, high = j;
  ASSERT_NE(low, 0);
  GameRowRecord openingLow = game(5), openingHigh = game(6);
  openingLow.openingIndex = low;
  openingHigh.openingIndex = high;

  // A negative column asks for the reverse order, and sign is the expected result reduced to -1, 0
  // or 1. The records are held by reference and must outlive the table.
  struct Case {
    const GameRowRecord& a;
    const GameRowRecord& b;
    int column;
    int sign;
  };
  // As text "10" would come before "9", so the column 9 cases fail if rounds are compared as
  // strings. Column 0 names no column and counts all rows as equal.
  const Case cases[] = {
      {round9, round10, 1, -1},     {round9, round10, -1, 1},  // number
      {round10, round9, 9, 1},      {round10, round9, -9, -1},  // round by value: "10" after "9"
      {chinese, latin, 2, 1},       {latin, chinese, 2, -1},    // stored bytes, not pinyin
      {openingLow, openingHigh, 8, -1},                          // opening by number, not name
      {round9, round10, 10, 0},     {round9, round10, -10, 0},  // "Del" keeps the order
      {round9, round10, 0, 0},      {round9, round9, 9, 0},
  };
  for (const Case& c : cases) {
    // Only the sign of the result is checked, not its size.
    const int got = compareDatabaseGames(c.a, c.b, c.column);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << "column " << c.column;
  }
}

TEST_F(GameRows, CellsShowResultLengthOpeningAndNames) {
  // Three plies are an odd length, which separates the two roundings: the games list shows (3 + 1)
  // / 2 = 2, the results list 3 / 2 = 1.
  GameRowRecord r = game(42, kHuGbk, "Lu Qin", 1);
  r.plyCount = 3;
  r.openingIndex = 1;
  r.date = "2024.01.02";
  r.event = "Cup";
  r.round = "7";
  const auto games = gameRowCells(r, false, GameList::Games);
  EXPECT_EQ(games[kColumnNumber], "42");
  EXPECT_EQ(games[kColumnRed], kHuUtf8);
  EXPECT_EQ(games[kColumnResult], "W");
  EXPECT_EQ(games[kColumnBlack], "Lu Qin");
  EXPECT_EQ(games[kColumnDate], "2024.01.02");
  EXPECT_EQ(games[kColumnEvent], "Cup");
  EXPECT_EQ(games[kColumnLength], "2");  // moves rounded up
  EXPECT_EQ(games[kColumnOpening], cc::openingNames[1][kEnglish]);
  EXPECT_EQ(games[kColumnRound], "7");
  EXPECT_EQ(games[kColumnDeleted], "N");

  // The second argument asks for pinyin, so the same stored name now comes out in Latin letters.
  const auto results = gameRowCells(r, true, GameList::Results);
  EXPECT_EQ(results[kColumnRed], "Hu Ronghua");
  EXPECT_EQ(results[kColumnLength], "1");  // the results round down

  // A result byte past 3 is shown like an unfinished game, with a star.
  const std::pair<int, const char*> letters[] = {{0, "*"}, {1, "W"}, {2, "L"}, {3, "D"}, {9, "*"}};
  for (const auto& [result, letter] : letters) {
    r.result = static_cast<std::uint8_t>(result);
    EXPECT_EQ(gameRowCells(r, false, GameList::Games)[kColumnResult], letter);
  }
  // Neither a missing opening nor an index out of range, high or negative, may reach the name
  // table; the cell stays empty.
  for (const int none : {0, 22, 999, -1}) {
    r.openingIndex = none;
    EXPECT_EQ(gameRowCells(r, false, GameList::Games)[kColumnOpening], "");
  }
  r.deleted = true;
  EXPECT_EQ(gameRowCells(r, false, GameList::Games)[kColumnDeleted], "Y");
}

TEST_F(GameRows, FiltersCompareExactlyAndByResultBox) {
  // The two games differ in result, players, event and opening, so each filter below can pass one
  // and stop the other. The second has "Hu" as its black player, to catch a filter that matches
  // only the beginning of a name.
  GameRowRecord hu = game(0, kHuGbk, "Lu Qin", 1);
  hu.event = "Cup";
  hu.openingIndex = 2;
  GameRowRecord draw = game(1, "Xu", "Hu", 3);
  const std::string opening2 = cc::openingNames[2][kEnglish];

  const auto filter = [](auto change) {
    SearchFilter f;
    change(f);
    return f;
  };
  struct Case {
    SearchFilter filter;
    bool pinyin;
    bool huPasses;
    bool drawPasses;
  };
  // An empty text and " ALL", with its leading space, both let every game through. With pinyin on,
  // the red player is found by "Hu Ronghua" as well as by the characters; with it off, the pinyin
  // text finds nothing. A cleared result box stops only games with that result.
  const Case cases[] = {
      {SearchFilter{}, false, true, true},
      {filter([](SearchFilter& f) { f.red = f.black = " ALL"; }), false, true, true},
      {filter([](SearchFilter& f) { f.draws = false; }), false, true, false},
      {filter([](SearchFilter& f) { f.redWins = false; }), false, false, true},
      {filter([](SearchFilter& f) { f.black = "lu qin"; }), false, false, false},  // case counts
      {filter([](SearchFilter& f) { f.red = "Hu Ronghua"; }), true, true, false},
      {filter([](SearchFilter& f) { f.red = "Hu Ronghua"; }), false, false, false},
      {filter([&](SearchFilter& f) { f.red = kHuUtf8; }), true, true, false},
      {filter([](SearchFilter& f) { f.event = "Cup"; }), false, true, false},
      {filter([&](SearchFilter& f) { f.opening = opening2; }), false, true, false},
      {filter([](SearchFilter& f) { f.black = "Hu"; }), false, false, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(gamePassesFilter(hu, cases[i].filter, cases[i].pinyin), cases[i].huPasses) << "case " << i;
    EXPECT_EQ(gamePassesFilter(draw, cases[i].filter, cases[i].pinyin), cases[i].drawPasses) << "case " << i;
  }
}

TEST_F(GameRows, ComboValuesHoldEachTextOnceSorted) {
  // "Hu" and "hu" must stay two entries, while the second "Hu" in d must not add another. Game c
  // has no black player and d no event, to show that empty texts are left out of those lists.
  GameRowRecord a = game(0, "Hu", "Lu", 1), b = game(1, "hu", "Lu", 2), c = game(2, kHuGbk, "", 0),
                d = game(3, "Hu", "Xu", 0);
  a.event = "Cup";
  b.event = "Cup";
  c.event = kHuGbk;  // events are never transliterated
  a.openingIndex = 3;
  d.openingIndex = 3;
  b.openingIndex = 30;  // beyond the table: an empty name
  const std::vector<const GameRowRecord*> rows = {&a, &b, &c, &d};

  const SearchComboValues plain = searchComboValues(rows, false);
  // The order is by bytes: the space of " ALL" comes first, then capitals, then small letters, and
  // then UTF-8 characters, whose lead bytes are above 0x7F.
  EXPECT_EQ(plain.red, (std::vector<std::string>{" ALL", "Hu", "hu", kHuUtf8}));
  EXPECT_EQ(plain.black, (std::vector<std::string>{" ALL", "Lu", "Xu"}));
  EXPECT_EQ(plain.event, (std::vector<std::string>{"Cup", kHuUtf8}));
  // Unlike players and events, openings keep an empty entry, here from b, whose index is out of
  // range.
  EXPECT_EQ(plain.opening, (std::vector<std::string>{"", cc::openingNames[3][kEnglish]}));

  const SearchComboValues pinyin = searchComboValues(rows, true);
  // Sorting follows the shown form: in pinyin the Chinese name moves from the end to just after
  // "Hu".
  EXPECT_EQ(pinyin.red, (std::vector<std::string>{" ALL", "Hu", "Hu Ronghua", "hu"}));
  EXPECT_EQ(pinyin.event, plain.event);

  // With no rows the player lists still offer " ALL", while the event list has no such entry and
  // is empty.
  EXPECT_EQ(searchComboValues({}, false).red, std::vector<std::string>{" ALL"});
  EXPECT_TRUE(searchComboValues({}, false).event.empty());
}

// The results list orders numbers as text, so "10" comes before "9" because '1' is less than '9',
// and "1" comes before "10" because it is its beginning. This differs from column 1 of
// compareDatabaseGames, which goes by value.
TEST_F(GameRows, ResultsStandByTheTextOfTheirNumber) {
  EXPECT_TRUE(numberTextBefore(game(10), game(9)));
  EXPECT_FALSE(numberTextBefore(game(9), game(10)));
  EXPECT_TRUE(numberTextBefore(game(1), game(10)));
}

}  // namespace
}  // namespace zm
