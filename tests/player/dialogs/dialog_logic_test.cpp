// The small dialogs' logic, without a window.
#include <gtest/gtest.h>

#include <cstring>

#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/game/game_clock_view.h"
#include "cc_engine/search/game_clock.h"
#include "player/dialogs/choose_language_dialog.h"
#include "player/dialogs/clock_setting.h"
#include "player/dialogs/header_fields.h"
#include "player/dialogs/input_dialog.h"
#include "player/text/cut_text.h"

namespace zm {
namespace {

TEST(CutText, CutsOnlyOnCharacterBoundaries) {
  // The text is six bytes long, with characters starting at 0, 1, 2 and 4. A limit of 5 falls
  // inside the last one and keeps 4 bytes, and 3 falls inside the first pair and keeps 2. In
  // Cp1252 each byte is a character, so 5 stays 5.
  const std::string gbk = "ab\xC8\xAB\xB9\xFA";  // two ASCII letters, two GBK characters
  struct Case {
    std::size_t limit;
    CodePage page;
    std::size_t kept;
  };
  const Case cases[] = {
      {6, CodePage::Gbk, 6}, {5, CodePage::Gbk, 4}, {3, CodePage::Gbk, 2}, {2, CodePage::Gbk, 2},
      {5, CodePage::Big5, 4}, {5, CodePage::Cp1252, 5}, {0, CodePage::Gbk, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cutOnCharacterBoundary(gbk, c.limit, c.page).size(), c.kept) << c.limit;
  }
  // A lead byte cut off by the end of the text is not a character.
  EXPECT_EQ(cutOnCharacterBoundary("a\xC8", 10, CodePage::Gbk), "a");
  // Two-byte characters start at 0x81 and end at 0xFE: 0x80 and 0xFF stand
  // alone (0x80 is the euro sign), so a cut after them keeps them.
  for (const char* lone : {"\x80", "\xFF"}) {
    // If the lone byte were taken for a lead byte, it would pair with 0xC8: a limit of 1 would
    // keep nothing and a limit of 2 would keep both bytes.
    const std::string text = std::string(lone) + "\xC8\xAB";
    EXPECT_EQ(cutOnCharacterBoundary(text, 1, CodePage::Gbk).size(), 1u) << int(static_cast<unsigned char>(*lone));
    EXPECT_EQ(cutOnCharacterBoundary(text, 2, CodePage::Gbk).size(), 1u) << int(static_cast<unsigned char>(*lone));
  }
  // The second byte is 0x40, the ASCII "@", so a trail byte can't be recognised by its own value;
  // the text has to be read from its start.
  EXPECT_EQ(cutOnCharacterBoundary("\x81\x40x", 1, CodePage::Gbk).size(), 0u);
}

TEST(CutText, CharactersWithoutAFormInTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(codePageBytes("caf\u00e9", CodePage::Cp1252), "caf\xE9");
  EXPECT_EQ(codePageBytes("\u5168x", CodePage::Gbk), "\xC8\xAB" "x");
  EXPECT_EQ(codePageBytes("a\u05d0b", CodePage::Cp1252), "a?b");
}

TEST(LanguageChoice, AStoredValueThatIsNoLanguageWasNeverChosen) {
  EXPECT_EQ(storedLanguage(0), 0u);
  EXPECT_EQ(storedLanguage(5), 5u);
  for (int stored : {6, 7, 8, -1, 1000}) EXPECT_EQ(storedLanguage(stored), kLanguageNeverChosen) << stored;
}

TEST(LanguageChoice, OnlyAButtonsLanguageIsAChoice) {
  EXPECT_EQ(chosenLanguage(0), 0u);
  EXPECT_EQ(chosenLanguage(4), 4u);
  // 5 is a valid stored language, as the test above shows, but no dialog result may lead to it.
  EXPECT_EQ(chosenLanguage(5), kLanguageNeverChosen);  // no button for traditional Chinese
  EXPECT_EQ(chosenLanguage(-1), kLanguageNeverChosen);
}

TEST(HeaderEditor, ProposesTodayForAnEmptyDateAndStarForAResultOffTheList) {
  // The arguments are day, month and year, written without leading zeros.
  EXPECT_EQ(dateText(13, 6, 2020), "13-6-2020");
  cc::GameHeader header{};
  // A value beyond the list selects entry 0, while GameDrawn further down selects its own entry,
  // 3.
  header.result = static_cast<cc::GameResult>(9);
  HeaderTexts shown = headerEditorTexts(header, nullptr, "13-6-2020");
  EXPECT_EQ(shown.fields[kDateField], "13-6-2020");
  EXPECT_EQ(shown.result, 0);
  cc::copyHeaderText(header.date, "1990.01.02");
  header.result = cc::GameDrawn;
  shown = headerEditorTexts(header, nullptr, "13-6-2020");
  EXPECT_EQ(shown.fields[kDateField], "1990.01.02");
  EXPECT_EQ(shown.result, 3);
}

TEST(HeaderEditor, ChangedFieldsAreCutInBytesOnCharacterBoundaries) {
  cc::GameHeader header{};
  // The texts as first shown are the baseline: applyHeaderEditor compares the edited ones with
  // them to find out what changed.
  const HeaderTexts stored = headerTexts(header, nullptr);
  HeaderTexts edited = stored;
  edited.fields[0] = std::string(200, 'r');  // red player
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "\u5168";  // 200 bytes in GBK
  edited.fields[2] = chinese;  // black player
  applyHeaderEditor(stored, edited, header);
  // 127 bytes leave room for the terminating zero. In the Chinese name byte 127 would be half a
  // character, so 63 whole ones, 126 bytes, are kept, and the last byte is the trail byte 0xAB.
  EXPECT_EQ(std::strlen(header.redPlayer), 127u);
  EXPECT_EQ(std::strlen(header.blackPlayer), 126u);  // 63 whole characters
  EXPECT_EQ(static_cast<unsigned char>(header.blackPlayer[125]), 0xABu);
}

TEST(HeaderEditor, FieldsLeftAloneKeepTheirBytes) {
  cc::GameHeader header{};
  // Bytes that are no GBK text: shown with a replacement character, which
  // must not be written back over them.
  cc::copyHeaderText(header.site, "\xFF\xFF" "abc");
  // The game's comment is kept in slot 0 of the engine's shared move comments, not in the header,
  // so the list is reset before use.
  cc::initMoveComments();
  // A lead byte with nothing after it has no readable form, so writing the shown text back would
  // change it.
  cc::setMoveComment(0, "\x81");
  const HeaderTexts stored = headerTexts(header, cc::moveComments[0].text);
  HeaderTexts edited = stored;
  edited.fields[0] = "Lu Qin";
  applyHeaderEditor(stored, edited, header);
  // The literal is split because a, b and c are hex digits and would be read as part of the escape
  // before them.
  EXPECT_STREQ(header.site, "\xFF\xFF" "abc");
  EXPECT_STREQ(cc::moveComments[0].text, "\x81");
  EXPECT_STREQ(header.redPlayer, "Lu Qin");
  // The comment now differs from the baseline, so it is written, cut to its own limit.
  edited.comment = std::string(13000, 'c');
  applyHeaderEditor(stored, edited, header);
  EXPECT_EQ(std::strlen(cc::moveComments[0].text), kGameCommentLimit);
}

TEST(InputLine, KeepsAtMost49BytesOfWholeCharacters) {
  EXPECT_EQ(keptInputValue(std::string(60, '5')), std::string(49, '5'));
  EXPECT_EQ(keptInputValue("12"), "12");
}

TEST(ClockSetting, TextsBecomeMillisecondsWithinTheClocksRange) {
  struct Case {
    const char* text;
    std::uint32_t ms;
  };
  // Fields are read from the left as hours, minutes and seconds, so "5" is five hours and "0:90"
  // is 90 minutes, 5400000 ms. "1:2:3" gives 3600000 + 120000 + 3000. Negative or unreadable parts
  // count as 0, and anything too long is held at kLongestClockMs.
  const Case cases[] = {
      {"1:2:3", 3723000},     {"01:02:05", 3725000}, {"0:90", 5400000}, {"5", 18000000},
      {"-1:-5:-7", 0},        {"", 0},               {"abc", 0},        {"999:00:00", kLongestClockMs},
      {"123456789012", kLongestClockMs},  // only nine characters are read, and still too long
  };
  for (const Case& c : cases) EXPECT_EQ(clockTextMs(c.text), c.ms) << c.text;
}

TEST(ClockSetting, SettingRestartsTheRunningTurnUnlessPaused) {
  // The clock is shared engine state, so it is copied here and put back at the end.
  const cc::THorloge saved = cc::gameClock;
  cc::gameClock = cc::THorloge();
  cc::gameClock.startTick = 1000;
  cc::gameClock.elapsedMs = 5;
  // The last argument is the current tick: with the turn started at 1000, the elapsed time becomes
  // 4000 - 1000 = 3000 ms.
  applyClockTexts("0:1:0", "0:0:30", 4000);
  const cc::THorloge& clock = cc::gameClockView();
  EXPECT_EQ(clock.timeMs[0], 60000u);
  EXPECT_EQ(clock.timeMs[1], 30000u);
  EXPECT_EQ(clock.elapsedMs, 3000u);
  // While paused, new times are taken over but the elapsed 5 ms stay, whatever tick is passed.
  cc::gameClock.paused = 1;
  cc::gameClock.elapsedMs = 5;
  applyClockTexts("1", "1", 9000);
  EXPECT_EQ(clock.timeMs[0], 3600000u);
  EXPECT_EQ(clock.elapsedMs, 5u);
  cc::gameClock = saved;
}

}  // namespace
}  // namespace zm
