/*
 * Recognises a named opening by comparing the board's whole FEN text, plain and mirrored, with a
 * table of fixed positions, and turns the number found into a name. That number is the only link
 * between the position table and the title table, so an opening must hold the same place in both.
 * replayMove asks after each move it replays and keeps the last number that was not 0, so a longer
 * line such as 9 replaces the shorter 2 it grew from.
 */
#include "cc_engine/records/game_walk/openings.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_info/current_opening.h"

namespace cc {

// Compared as whole strings, so spacing, letter case and the side letter must be exactly what
// writeFen produces. One orientation is enough: a cannon moved to the centre from the other wing
// gives the row 1C2C4, whose mirror 4C2C1 is the one in entry 1.
const char* const openingFens[kOpeningCount] = {
    "",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RHEAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RHEAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p3p/6p2/2P6/P3P1P1P/1C5C1/9/RHEAKAEHR w",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2E2C1/9/RH1AKAEHR b",
    "rheakaehr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RHEAKAEHR w",
    "rheakaehr/9/4c2c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RHEAKAEHR w",
    "r1eakae1r/9/1ch3hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1H2/9/RHEAKAE1R w",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/5C1C1/9/RHEAKAEHR b",
    "rheakaehr/9/2c4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RHEAKAEHR w",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4A4/RHE1KAEHR b",
    "rheakae1r/9/1c4hc1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RHEAKAEHR w",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1CH4C1/9/R1EAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/3C3C1/9/RHEAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/HC5C1/9/R1EAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/6CC1/9/RHEAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/2C4C1/9/RHEAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/1C7/P1P1P1P1P/7C1/9/RHEAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/8P/P1P1P1P2/1C5C1/9/RHEAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/4P4/P1P3P1P/1C5C1/9/RHEAKAEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4K4/RHEA1AEHR b",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5CE/9/RHEAKA1HR b",
};

namespace {

struct OpeningTitle {
  const char* french;   // CP1252
  const char* english;  // also the Spanish, German and traditional Chinese text
  const char* chinese;  // GBK; null where the English text stands in
};

// Same order as openingFens. Some French literals are split after \xE9 because a hex escape takes
// in every hex digit that follows: unsplit, the f and e of "fense" would join it.
constexpr OpeningTitle kTitles[kOpeningCount] = {
    {"", "", ""},
    {"Canon central",  // 1
     "Central cannon",
     "\xD6\xD0\xC5\xDA\xBE\xD6"},
    {"Guide de l'ange",  // 2
     "Angel's guide",
     "\xCF\xC9\xC8\xCB\xD6\xB8\xC2\xB7"},
    {"Guide de l'ange, d\xE9" "fense de pion",  // 3
     "Angel's guide, pawn defence",
     "\xB6\xD4\xB1\xF8\xBE\xD6"},
    {"Ouverture de l'\xE9l\xE9phant",  // 4
     "Elephant's opening",
     "\xB7\xC9\xCF\xF3\xBE\xD6"},
    {"Canons oppos\xE9s",  // 5
     "Counter cannon",
     "\xC1\xD0\xC5\xDA"},
    {"Canons de Lee",  // 6
     "Lee cannon",
     "\xCB\xB3\xC5\xDA"},
    {"Canon central, d\xE9" "fense double chevaux",  // 7
     "Central cannon, double horse defence",
     "\xD6\xD0\xC5\xDA\xB6\xD4\xC6\xC1\xB7\xE7\xC2\xED"},
    {"Canon long",  // 8
     "Long cannon",
     "\xB9\xFD\xB9\xAC\xC5\xDA"},
    {"Guide de l'ange, d\xE9" "fense de l'orage",  // 9
     "Angel's guide, thundering defence",
     "\xCF\xC9\xC8\xCB\xD6\xB8\xC2\xB7\xB6\xD4\xD7\xE4\xB5\xD7\xC5\xDA"},
    {"Ouverture de l'assitant",  // 10
     "Adviser's opening",
     "\xC9\xCF\xCA\xBF"},
    {"Guide de l'ange, d\xE9" "fense du cheval",  // 11
     "Angel's guide, horse defence",
     "\xCF\xC9\xC8\xCB\xD6\xB8\xC2\xB7\xB6\xD4\xC9\xCF\xC2\xED"},
    {"Ouverture du cheval",  // 12
     "Horse opening",
     "\xC6\xF0\xC2\xED\xBE\xD6"},
    {"Canon court",  // 13
     "Short cannon",
     "\xCA\xBF\xBD\xC7\xC5\xDA"},
    {"Cheval de c\xF4t\xE9",  // 14
     "Side horse",
     "\xB1\xDF\xC2\xED\xBE\xD6"},
    {"Canon long du pion",  // 15
     "Long Pawn cannon",
     "\xBD\xF0\xB9\xB3\xC5\xDA"},
    {"Canon court du pion",  // 16
     "Short Pawn Cannon",
     "\xD7\xE4\xB5\xD7\xC5\xDA"},
    {"Canon patrouillant la rivi\xE8re",  // 17
     "Border cannon",
     "\xD1\xB2\xBA\xD3\xC5\xDA"},
    {"Pion de c\xF4t\xE9",  // 18
     "Side pawn",
     nullptr},
    {"Pion central",  // 19
     "Central pawn",
     "\xD6\xD0\xB1\xF8"},
    {"Roi donnant 2 coups",  // 20
     "King giving 2 moves",
     nullptr},
    {"Elephant de c\xF4t\xE9",  // 21
     "Side elephant",
     "\xB1\xDF\xCF\xF3\xBE\xD6"},
};

}  // namespace

const OpeningNameTable openingNames = [] {
  OpeningNameTable t{};
  for (int n = 0; n < kOpeningCount; ++n) {
    const OpeningTitle& o = kTitles[n];
    // Entries 18 and 20 have no Chinese title; falling back to English keeps null out of the
    // table, whose pointers go straight to a %s.
    const char* chinese = o.chinese ? o.chinese : o.english;
    // The order is that of languageIndex: French in slot 0, Chinese in 4, English in the rest.
    t[n] = {o.french, o.english, o.english, o.english, chinese, o.english};
  }
  return t;
}();

// sideToMove must already be the side to move on `squares`: the texts end in it, and the right
// pieces with the wrong side do not match their entry.
std::uint16_t identifyOpening(const std::int8_t (&squares)[kSquareTableSize]) {
  char plain[kFenTextSize], mirrored[kFenTextSize];
  writeFen(squares, plain, 0, FenLetters);
  writeFen(squares, mirrored, 1, FenLetters);
  // Starts at 1 because 0 is the answer for no match.
  for (int n = 1; n < kOpeningCount; ++n)
    if (std::strcmp(plain, openingFens[n]) == 0 || std::strcmp(mirrored, openingFens[n]) == 0)
      return static_cast<std::uint16_t>(n);
  return 0;
}

void openingName(std::uint32_t n, std::span<char> out) {
  if (out.empty()) return;
  const char* name =
      n < kOpeningCount && languageIndex < kLanguageCount ? openingNames[n][languageIndex] : "";
  // The cut counts bytes and leaves room for the zero: a buffer of eight receives "Central" of
  // "Central cannon".
  std::snprintf(out.data(), out.size(), "%s", name);
}

}  // namespace cc
