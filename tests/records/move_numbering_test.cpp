/*
 * Checks how move numbers in a game text are read and matched against the plies actually played.
 * The first test covers splitting a number off a token. The scripted test drives FileMoveNumbering
 * as a reader would: run() feeds it one word at a time, advances the global game state after each
 * accepted move, and gathers the answers, the messages and the final place. The table then
 * compares all of these, including whether the text was read short. The last test asks which
 * numbers lie after the game's current place.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/text_games/move_numbering.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

TEST(MoveNumberOfToken, NumbersAndTheirLengths) {
  struct Case {
    const char* token;
    std::optional<FileMoveNumber> number;
    std::size_t length;
  };
  // One dot means the first move of a pair, two or more the second. The length covers digits and
  // dots only, so "3...h8+7" gives 4 and leaves "h8+7" for the caller. At most six digits are
  // taken, and digits without a dot right after them are no number.
  const Case cases[] = {
      {"12.", FileMoveNumber{12, false}, 3},
      {"12...", FileMoveNumber{12, true}, 5},
      {"12..", FileMoveNumber{12, true}, 4},
      {"1.C2.5", FileMoveNumber{1, false}, 2},
      {"3...h8+7", FileMoveNumber{3, true}, 4},
      {"0.", FileMoveNumber{0, false}, 2},
      {"123456.", FileMoveNumber{123456, false}, 7},
      {"1234567.", std::nullopt, 0},
      {"1-0", std::nullopt, 0},
      {"12", std::nullopt, 0},
      {"2P.6", std::nullopt, 0},
      {"...", std::nullopt, 0},
      {".1", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::size_t length = 0;
    EXPECT_EQ(moveNumberOfToken(c.token, &length), c.number) << c.token;
    EXPECT_EQ(length, c.length) << c.token;
  }
}

// A reader's steps, each a word of `script`:
//   "12." "12..."  the file's number (its answer kept: y or n)
//   +              a move text: played when mayRead (p, the game's next ply), else passed (-)
//   !x             the move text "x" refused; the numbering finds the game's place again, told then
//   #x             the move text "x" refused; reading stops
//   ~x             text passed over that may have held moves, named "x"
//   ?x             the word "x" is no move
// and the text's end (finish).
struct Case {
  const char* name;
  Side start;
  const char* script;
  const char* answers;  // the numbers' answers and the move texts' fates, in order
  std::vector<std::string> log;
  bool shortRead;
  // `place` follows an accepted number at once, while `lastRead` waits for a move: after "1. +
  // 1... + 2." they are 2 and 1.
  int place;
  int lastRead;
  const char* next;
};

struct Outcome {
  std::string answers;
  std::vector<std::string> log;
  bool shortRead = false;
  int place = 0;
  int lastRead = 0;
  std::string next;
};

// Plays one script from the start position with `start` to move. The side to move, start side and
// ply are globals that stay changed afterwards, so each run sets them anew. The host is created
// before the numbering, and its log is copied out before it goes away.
Outcome run(Side start, const std::string& script) {
  test::setStartPosition();
  sideToMove = start;
  gameStartSide = start;
  gamePly = 0;
  test::RecordingHost host;
  FileMoveNumbering numbering("Text");
  Outcome out;
  std::istringstream words(script);
  for (std::string word; words >> word;) {
    // Extraction with >> never yields an empty word, so substr(1) cannot throw; for a bare "+" it
    // gives an empty string.
    const std::string rest = word.substr(1);
    if (const auto n = moveNumberOfToken(word)) {
      out.answers += numbering.number(*n, word) ? 'y' : 'n';
    } else if (word == "+") {
      // A move that may not be read leaves the ply and the side alone, so the game's place stays
      // where the loss happened.
      if (!numbering.mayRead()) {
        out.answers += '-';
        continue;
      }
      out.answers += 'p';
      // The numbering is told before the ply and side advance, so played() runs while the globals
      // still describe the position before the move.
      numbering.played();
      ++gamePly;
      sideToMove = sideToMove == Red ? Black : Red;
    } else if (word[0] == '!') {
      numbering.refused(rest, AfterLoss::FindPlace, true);
    } else if (word[0] == '#') {
      numbering.refused(rest, AfterLoss::Stop, false);
    } else if (word[0] == '~') {
      numbering.hidden(rest, true);
    } else if (word[0] == '?') {
      numbering.skipped(rest);
    } else {
      ADD_FAILURE() << "no step " << word;
    }
  }
  // These are taken before finish(), while the short-read flag and the log are taken after it: a
  // refused move still waiting for its place is reported as "reading stopped" only once the text
  // has ended.
  out.place = numbering.placeNumber();
  out.lastRead = numbering.lastReadNumber();
  out.next = numbering.nextMoveName();
  numbering.finish();
  out.shortRead = numbering.shortRead();
  out.log = host.log;
  return out;
}

TEST(FileMoveNumbering, ReadersSteps) {
  // In the table, a message with this ending goes with a short read; a loss whose place is found
  // again names the number where reading resumed and does not count as short.
  const std::string stopped = "; reading stopped";
  // Refusals and passed-over text add nothing to the answers, so "1. + !x + 1... +" gives "yp-yp":
  // number accepted, move played, move passed over during the loss, place found at "1...", move
  // played. Without a loss pending, a number that does not fit stops the reading; during one it is
  // only answered with n. The first number sets the count, so a file may begin at 5, but a loss
  // before any number cannot be mended by a later one.
  const Case cases[] = {
      {"the usual numbering", Red, "1. + 1... + 2. + +", "ypypypp", {}, false, 2, 2, "red's move 3"},
      {"no numbers at all", Red, "+ + +", "ppp", {}, false, 2, 2, "black's move 2"},
      {"a number not followed by its move yet",
       Red,
       "1. + 1... + 2.",
       "ypypy",
       {},
       false,
       2,
       1,
       "red's move 2"},
      {"a file that numbers from 5", Red, "5. + 5... + 6.", "ypypy", {}, false, 6, 5, "red's move 6"},
      {"the same number again", Red, "1. 1. +", "yyp", {}, false, 1, 1, "black's move 1"},
      {"a number for another ply",
       Red,
       "1. + 2. +",
       "ypn-",
       {"Text game: the number \"2.\" stands where black's move 1 belongs" + stopped},
       true,
       1,
       1,
       "black's move 1"},
      {"a number skipping a ply",
       Red,
       "1. + 1... + 3. +",
       "ypypn-",
       {"Text game: the number \"3.\" stands where red's move 2 belongs" + stopped},
       true,
       1,
       1,
       "red's move 2"},
      {"a refused move whose place is found again",
       Red,
       "1. + !x + 1... +",
       "yp-yp",
       {"Text game: black's move 1 \"x\" is refused; what follows is skipped up to \"1...\""},
       false,
       1,
       1,
       "red's move 2"},
      {"a refused move whose place never comes",
       Red,
       "1. + !x + 2. +",
       "yp-n-",
       {"Text game: black's move 1 \"x\" is refused" + stopped},
       true,
       1,
       1,
       "black's move 1"},
      {"a refused move at the text's end",
       Red,
       "1. + !x",
       "yp",
       {"Text game: black's move 1 \"x\" is refused" + stopped},
       true,
       1,
       1,
       "black's move 1"},
      {"a refused move that stops the reading",
       Red,
       "1. #x + 1.",
       "y-n",
       {"Text game: red's move 1 \"x\" is refused" + stopped},
       true,
       1,
       1,
       "red's move 1"},
      {"the first loss is the one told",
       Red,
       "1. !x ~y 1. +",
       "yyp",
       {"Text game: red's move 1 \"x\" is refused; what follows is skipped up to \"1.\""},
       false,
       1,
       1,
       "black's move 1"},
      {"a loss before the file's first number",
       Red,
       "+ !x 5...",
       "pn",
       {"Text game: black's move 1 \"x\" is refused" + stopped},
       true,
       1,
       1,
       "black's move 1"},
      {"text passed over",
       Red,
       "1. + ~{hidden} 1... +",
       "ypyp",
       {"Text game: {hidden}; what follows is skipped up to \"1...\""},
       false,
       1,
       1,
       "red's move 2"},
      {"words that are no moves",
       Red,
       "1. ?foo + ?bar ?baz",
       "yp",
       {"Text game: \"foo\" at move 1 is no move, nor are 2 more words; passed over"},
       false,
       1,
       1,
       "black's move 1"},
      {"black first, numbered as usual",
       Black,
       "1... + 2. + 2... +",
       "ypypyp",
       {},
       false,
       2,
       2,
       "red's move 3"},
      {"black first, counted from its first ply",
       Black,
       "1. + 1... + 2. +",
       "ypypyp",
       {},
       false,
       2,
       2,
       "red's move 2"},
      {"a first number for the other side",
       Red,
       "1... +",
       "n-",
       {"Text game: the number \"1...\" stands where red's move 1 belongs" + stopped},
       true,
       1,
       1,
       "red's move 1"},
      {"a stop during a loss is told",
       Red,
       "1. !x #z",
       "y",
       {"Text game: red's move 1 \"z\" is refused" + stopped},
       true,
       1,
       1,
       "red's move 1"},
  };
  // The case name is printed with each mismatch, since one script can fail in several columns.
  for (const Case& c : cases) {
    const Outcome out = run(c.start, c.script);
    EXPECT_EQ(out.answers, c.answers) << c.name;
    EXPECT_EQ(out.log, c.log) << c.name;
    EXPECT_EQ(out.shortRead, c.shortRead) << c.name;
    EXPECT_EQ(out.place, c.place) << c.name;
    EXPECT_EQ(out.lastRead, c.lastRead) << c.name;
    EXPECT_EQ(out.next, c.next) << c.name;
  }
}

// With no number read yet and red to make move 1, "1." is the current place and so not later,
// while "1..." and "2." are. "0..." lies before it. The start side and ply are set again because
// run() leaves its own values in these globals.
TEST(FileMoveNumbering, WhatLiesLater) {
  test::setStartPosition();
  gameStartSide = Red;
  gamePly = 0;
  FileMoveNumbering numbering("PGN");
  EXPECT_FALSE(numbering.isLater({1, false}));
  EXPECT_TRUE(numbering.isLater({1, true}));
  EXPECT_TRUE(numbering.isLater({2, false}));
  EXPECT_FALSE(numbering.isLater({0, true}));
}

}  // namespace
}  // namespace cc
