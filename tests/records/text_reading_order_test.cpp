// Small real files through the load command's entry: each is read as far as
// it is the file's game, each move for the side that makes it there, and a
// read that stops short or passes text over says so in the log, naming the
// move as the file numbers it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/open_game_file.h"
#include "tests/records/record_files.h"
#include "tests/records/text_encoding.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using TextReadingOrder = test::GameFolderTest;

struct Case {
  const char* name;  // the file's name, its extension choosing the reader
  std::string text;
  std::vector<std::string> moves;
  std::vector<std::string> log;
};

void readEach(const std::filesystem::path& folder, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(c.text.substr(0, 400));
    const std::filesystem::path path = folder / c.name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    test::RecordingHost host;
    const OpenGameResult result = openGameFile(path, 0);
    EXPECT_EQ(result == OpenGameLoaded ? test::gameMoves() : std::vector<std::string>{}, c.moves);
    EXPECT_EQ(host.log, c.log);
  }
}

std::string wxf(const std::string& moves, const char* fen = nullptr) {
  std::string text = "FORMAT  \tWXF\nRED     \tAnn;;;\n";
  if (fen) text += std::string("FEN  \t\t") + fen + "\n";
  return text + "START{\n" + moves + "}END\n";
}

std::string pgn(const std::string& moves, const char* fen = nullptr) {
  std::string text = "[Event \"Club\"]\n";
  if (fen) text += std::string("[FEN \"") + fen + "\"]\n";
  return text + "\n" + moves;
}

std::string algebraic(const std::string& moves, const char* fen = nullptr) {
  return "[Variant \"xiangqi\"]\n" + pgn(moves, fen);
}

// h2e2 h9g7 b0c2 b9c7 h0g2 i9h9: C2.5 h8+7 H8+7 h2+3 H2+3 r9.8.
const std::vector<std::string> kSix = {"h2e2", "h9g7", "b0c2", "b9c7", "h0g2", "i9h9"};
// h2e2 h9g7 h0g2 i9h9 i0h0 b9c7: C2.5 h8+7 H2+3 r9.8 R1.2 h2+3.
const std::vector<std::string> kOther = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"};

std::vector<std::string> first(const std::vector<std::string>& moves, std::size_t n) {
  return {moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(n)};
}

// The files of the report that lost moves or played them for the other side.
TEST_F(TextReadingOrder, RemarksCommentsAndDamageInRealFiles) {
  const std::string line3 = "3. H2+3 r9.8\n";
  readEach(folder_, {
      {"stray.wxf", wxf("1. C2.5 h8+7\n2. H8+7 } H2+3\n" + line3), kSix,
       {"Text game: \"}\" at move 2 is no move; passed over"}},
      {"nested.wxf", wxf("1. C2.5 h8+7\n2. H8+7 {a {b} c} H2+3\n" + line3), kSix, {}},
      {"comment over lines.wxf", wxf("1. C2.5 h8+7\n2. H8+7\n/*a note\nover two lines*/ H2+3\n" + line3), kSix, {}},
      {"ff fe.wxf", wxf("1. C2.5 h8+7\n2. H8+7 \xFF\xFE H2+3\n" + line3), kSix,
       {"Text game: \"\xFF\xFE\" at move 2 is no move; passed over"}},
      {"nul.wxf", wxf("1. C2.5 h8+7\n2. H8+7 " + std::string(1, '\0') + " H2+3\n" + line3), kSix, {}},
      // The remark never closed hides the rest of its line: reading stops
      // where the file's moves are out of sight.
      {"one line.wxf", wxf("1. C2.5 h8+7 {one 2. H2+3 r9.8 {two} 3. R1.2 h2+3\n"), first(kOther, 2),
       {"Text game: the remark \"{\" at move 1 is never closed; reading stopped"}},
      {"ellipsis.wxf", wxf("1. C2.5 {a note}\n1. ... h8+7 2. H8+7 h2+3\n" + line3), kSix, {}},
      {"unclosed.wxf", wxf("1. C2.5 h8+7\n2. H8+7 {unclosed H2+3\n" + line3), first(kSix, 3),
       {"Text game: the remark \"{\" at move 2 is never closed; reading stopped"}},
      // The same with the next line numbering black's move: it is found again.
      {"unclosed found again.wxf", wxf("1. C2.5 h8+7\n2. H8+7 {unclosed H2+3\n2... H2+3\n" + line3), kSix,
       {"Text game: the remark \"{\" at move 2 is never closed; what follows is skipped up to \"2...\""}},
      {"note after number.pgn", algebraic("1. Che2 Hg7 2. {a note} Hc2 Hc7 3. Hg2 Rh9\n"), kSix, {}},
      {"rest-of-line comment.pgn", algebraic("1. Che2 Hg7 2. Hc2 Hc7 ; a comment\n3. Hg2 Rh9 *\n"), kSix, {}},
      {"everything.pgn",
       algebraic("1. Che2 Hg7 } 2. Hc2 " + std::string(1, '\0') +
                 " (2. Hg2 Rh9 (2... Hc7)) Hc7!? $1 { a { b } c } 3. Hg2 ?! Rh9 1-0\n"),
       kSix, {"PGN game: \"}\" at move 1 is no move; passed over"}},
      {"wxf movetext.pgn", pgn("1. C2.5 h8+7 2. {a note} H8+7 (2. H2+3) h2+3 3. H2+3 $4 r9.8!! *\n"), kSix, {}},
  });
}

// The log names the move as the file numbers it: counted from 1 when the file
// numbers nothing, from the file's own numbers when it does (black's first
// move of a game numbered from 5 is move 5); a result, a pawn's place or
// digits alone are no move numbers.
TEST_F(TextReadingOrder, TheLogNamesTheMoveAsTheFileNumbersIt) {
  const char* startRed = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";
  const char* startBlack = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b";
  const std::vector<std::string> blackFirst = {"h9g7", "h2e2", "i9h9", "h0g2"};
  auto remark = [](const char* format, int move) {
    return std::string(format) + " game: the remark \"{\" at move " + std::to_string(move) +
           " is never closed; it ends with its line";
  };
  readEach(folder_, {
      // No numbers: black's first move is move 1, and so is the remark after it.
      {"unnumbered.wxf", wxf("C2.5 h8+7 {never closed\nH2+3 r9.8\n"), first(kOther, 4), {remark("Text", 1)}},
      {"unnumbered.pgn", algebraic("Che2 Hg7 {never closed\nHg2 Rh9\n"), first(kOther, 4), {remark("PGN", 1)}},
      {"from five.wxf", wxf("5. C2.5 h8+7 {never closed\n6. H2+3 r9.8\n", startRed), first(kOther, 4),
       {remark("Text", 5)}},
      {"from five.pgn", algebraic("5. Che2 Hg7 {never closed\n6. Hg2 Rh9\n", startRed), first(kOther, 4),
       {remark("PGN", 5)}},
      {"black from five.wxf", wxf("5... h8+7 {never closed\n6. C2.5 r9.8 7. H2+3\n", startBlack), blackFirst,
       {remark("Text", 5)}},
      {"black from five.pgn", algebraic("5... Hg7 {never closed\n6. Che2 Rh9 7. Hg2\n", startBlack), blackFirst,
       {remark("PGN", 5)}},
      {"black from one.pgn", pgn("1... h8+7 2. C2.5 {never closed\nr9.8 3. H2+3\n", startBlack), blackFirst,
       {remark("Text", 2)}},
      // Black's move out of its place: "4." stands where black's move 5 belongs.
      {"out of step.pgn", algebraic("5. Che2 Hg7 6. Hg2\n4. Rh9\n", startRed), first(kOther, 3),
       {"PGN game: the number \"4.\" stands where black's move 6 belongs; reading stopped"}},
      {"result.wxf", wxf("1. C2.5 h8+7 2. H2+3 1-0 r9.8\n"), first(kOther, 3),
       {"Text game: the result \"1-0\" at move 2 ends the moves; what follows it is not read"}},
      {"digits.wxf", wxf("1. C2.5 h8+7 12 {never closed\n2. H2+3 r9.8\n"), first(kOther, 4),
       {remark("Text", 1), "Text game: \"12\" at move 1 is no move; passed over"}},
      // No pawn of red's stands fourth or fifth on a file: a move refused.
      {"pawn place.wxf", wxf("1. C2.5 h8+7 2P.6 {never closed\n2. H2+3 r9.8\n"), first(kOther, 4),
       {"Text game: red's move 2 \"2P.6\" is refused; what follows is skipped up to \"2.\""}},
  });
}

// What a remark or comment holds is the writer's text: numbers, move texts
// and clock readings in it never change the game's moves.
TEST_F(TextReadingOrder, WhatARemarkHoldsNeverChangesTheMoves) {
  readEach(folder_,
           {
               {"engine output.wxf",
                wxf("1. C2.5 {+0.20/18 12.5s} h8+7 2. H8+7 {threat 14. Hg5} h2+3\n"
                    "3. H2+3 {7...} r9.8 {3. Hg2 is the plan}\n"),
                kSix,
                {}},
               {"numbers.wxf",
                wxf("1. C2.5 {eval 3.5} h8+7 {played 2026.12.17} 2. H8+7 {thought 12.5s} h2+3\n"
                    "3. H2+3 {see 2. H2+3} r9.8\n"),
                kSix,
                {}},
               {"comments.wxf",
                wxf("1. C2.5\n/*see 2. H2+3*/\nh8+7 2. H8+7 /*12... r9.8*/ h2+3\n3. H2+3 r9.8\n"),
                kSix,
                {}},
               {"clock.pgn",
                algebraic("1. Che2 {[%clk 0:04:51]} Hg7 {[%clk 0:04:40]} 2. Hc2 ; 12. Hg2 is better\n"
                          "Hc7 {3. Hg2 is the plan} 3. Hg2 {eval 3.5} Rh9 *\n"),
                kSix,
                {}},
               {"clock wxf moves.pgn",
                pgn("1. C2.5 {+0.20/18 12.5s} h8+7 {7...} 2. H8+7 h2+3 3. H2+3 r9.8 *\n"),
                kSix,
                {}},
           });
}

// A word with the shape of a move that no reader takes is a ply of the file
// all the same: the moves after it are never played for the other side.
TEST_F(TextReadingOrder, AMoveNoReaderTakesIsALostPly) {
  readEach(folder_,
           {
               {"comma.wxf",
                wxf("1. C2.5 h8+7 2. H8+7 h2+3\n3. P7,1 c8.6\n"),
                first(kSix, 4),
                {"Text game: red's move 3 \"P7,1\" is refused; reading stopped"}},
               {"comma found again.wxf",
                wxf("1. C2.5 h8+7 2. H8+7 h2+3\n3. P7,1 c8.6\n4. H2+3 r9.8\n"),
                first(kSix, 4),
                {"Text game: red's move 3 \"P7,1\" is refused; reading stopped"}},
               {"chinese comma.ccf",
                wxf(test::gbk("1、炮二平五 马８进７\n")),
                {},
                {"Text game: red's move 1 \"" + test::gbk("1、炮二平五").substr(0, 16) +
                 "\" is refused; reading stopped"}},
               {"traditional.ccf",
                wxf(test::gbk("1. 炮二平五 马８进７\n2. 兵七進一 马２进３\n")),
                first(kSix, 2),
                {"Text game: red's move 2 \"" + test::gbk("兵七進一") + "\" is refused; reading stopped"}},
               {"long algebraic.wxf",
                wxf("1. Ch2-e2 Ch5\n"),
                {},
                {"Text game: red's move 1 \"Ch2-e2\" is refused; reading stopped"}},
               {"long algebraic.pgn",
                algebraic("1. Ch2-e2 Hg7 2. Hc2\n"),
                {},
                {"PGN game: red's move 1 \"Ch2-e2\" is refused; reading stopped"}},
               // Punctuation alone costs nothing.
               {"slash.wxf",
                wxf("1. C2.5 h8+7 2. H8+7 / h2+3\n3. H2+3 r9.8\n"),
                kSix,
                {"Text game: \"/\" at move 2 is no move; passed over"}},
           });
}

std::string withLineEnds(std::string text, const std::string& end) {
  std::string out;
  for (char c : text) out += c == '\n' ? end : std::string(1, c);
  return out;
}

std::string xqn(const std::string& moves) { return "[Game \"Chinese Chess\"]\n[Red \"Ann\"]\n\n" + moves; }

// Files as other programs and editors write them: a byte order mark, the
// line ends of other systems, a title before the moves, a whole game on one
// line, PGN's escape lines and bracketed marks, Western remarks. Each reads
// whole, its header too.
TEST_F(TextReadingOrder, FilesAsOtherProgramsWriteThemReadWhole) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string sixPgn = "1. Che2 Hg7 2. Hc2 Hc7 3. Hg2 Rh9 *\n";
  const std::string sixWxf = "1. C2.5 h8+7 2. H8+7 h2+3\n3. H2+3 r9.8\n";
  const std::string sixXqn = "1. h2-e2 h9-g7\n2. b0-c2 b9-c7\n3. h0-g2 i9-h9\n";
  const std::string redPgn = "[Red \"Ann\"]\n[Variant \"xiangqi\"]\n\n";
  struct Row {
    const char* name;
    std::string text;
    std::string red;  // the red player read, in the program's code page
    std::vector<std::string> log;
  };
  const std::vector<Row> rows = {
      {"bom.pgn", bom + redPgn + sixPgn, "Ann", {}},
      {"bom wxf moves.pgn", bom + "[Red \"Ann\"]\n\n" + sixWxf, "Ann", {}},
      {"bom.xqn", bom + xqn(sixXqn), "Ann", {}},
      {"bom.wxf", bom + wxf(sixWxf), "Ann", {}},
      {"cr.pgn", withLineEnds(redPgn + sixPgn, "\r"), "Ann", {}},
      {"cr.xqn", withLineEnds(xqn(sixXqn), "\r"), "Ann", {}},
      {"cr.wxf", withLineEnds(wxf(sixWxf), "\r"), "Ann", {}},
      {"cr cr lf.pgn", withLineEnds(redPgn + sixPgn, "\r\r\n"), "Ann", {}},
      {"cr cr lf.xqn", withLineEnds(xqn(sixXqn), "\r\r\n"), "Ann", {}},
      {"cr cr lf.wxf", withLineEnds(wxf(sixWxf), "\r\r\n"), "Ann", {}},
      {"title.xqn",
       xqn("Club final\n\n" + sixXqn),
       "Ann",
       {"XQN game: \"Club final\" at move 1 is no move; passed over"}},
      {"one line.pgn", "[Event \"Club\"] [Red \"Ann\"] [Variant \"xiangqi\"] " + sixPgn, "Ann", {}},
      {"tag line moves.pgn", "[Event \"Club\"]\n[Red \"Ann\"] " + sixWxf, "Ann", {}},
      {"escape.pgn",
       "% written by a program\n" + redPgn + "1. Che2 Hg7\n% 2. Hg2\n2. Hc2 Hc7 3. Hg2 Rh9 *\n",
       "Ann",
       {}},
      {"diagram.pgn", redPgn + "1. Che2 Hg7 2. Hc2 Hc7\n[Diagram]\n3. Hg2 Rh9 *\n", "Ann", {}},
      {"nbsp.wxf", wxf("1. C2.5&nbsp; h8+7 2. H8+7&nbsp; h2+3\n3. H2+3&nbsp; r9.8\n"), "Ann", {}},
      {"cp1252.pgn",
       redPgn + test::cp1252("1. Che2 {très bien joué} Hg7 2. Hc2 Hc7 3. Hg2 Rh9 *\n"),
       "Ann",
       {}},
      {"cp1252.wxf",
       wxf(test::cp1252("1. C2.5 {très bien joué} h8+7 2. H8+7 h2+3\n3. H2+3 r9.8\n")),
       "Ann",
       {}},
      {"utf-8 name.pgn", "[Red \"Jürgen\"]\n[Variant \"xiangqi\"]\n\n" + sixPgn, test::gbk("Jürgen"), {}},
      {"utf-8 name.xqn", "[Red \"Jürgen\"]\n\n" + sixXqn, test::gbk("Jürgen"), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path path = folder_ / row.name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << row.text;
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(path, 0), OpenGameLoaded);
    EXPECT_EQ(test::gameMoves(), kSix);
    EXPECT_EQ(std::string(gameHeader.redPlayer), row.red);
    EXPECT_EQ(host.log, row.log);
  }
}

// A file longer than its reader reads says where the game is cut, as the
// file numbers the move; a position whose ranks are not of nine squares is
// refused, not read one square off.
TEST_F(TextReadingOrder, EveryCutIsSaidAndABadPositionRefused) {
  const std::string remark = "{" + std::string(40000, 'x') + "}";
  readEach(folder_,
           {
               {"long movetext.pgn",
                algebraic("1. Che2 Hg7\n2. Hc2 " + remark + " Hc7 3. Hg2 Rh9 *\n"),
                first(kSix, 3),
                {"PGN game: the remark \"{\" at move 2 is never closed; it ends with its line",
                 "PGN game: cut after move 2, at the 39999 bytes of its moves that are read"}},
               {"from five.pgn",
                algebraic("5. Che2 Hg7\n6. Hc2 " + remark + " Hc7 7. Hg2 Rh9 *\n",
                          "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w - - 0 5"),
                first(kSix, 3),
                {"PGN game: the remark \"{\" at move 6 is never closed; it ends with its line",
                 "PGN game: cut after move 6, at the 39999 bytes of its moves that are read"}},
               {"long.xqn",
                xqn("1. h2-e2 h9-g7\n" + std::string(1 << 20, '\n') + "2. b0-c2 b9-c7\n"),
                first(kSix, 2),
                {"XQN game: cut after move 1, at the 1048576 bytes of the file that are read"}},
               {"rank of eight.pgn",
                pgn("1. C2.5 h8+7 *\n", "rheakaehr/9/1c5c/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w"),
                {},
                {"Bad board setup\r\n", "PGN game: the position of the FEN tag cannot be played on",
                 "***** Invalid Board !\r\n"}},
               {"rank of ten.wxf",
                wxf("1. C2.5 h8+7\n", "rheakaehr/9/1c5c2/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w"),
                {},
                {"Bad board setup\r\n", "Text game: the position of the FEN line cannot be played on",
                 "***** Invalid Board !\r\n"}},
           });
}

// What a reader passes over or stops at is said in the log where the file
// has it, each word counted; a number or capture sign is read as the format
// writes it.
TEST_F(TextReadingOrder, WhatIsPassedOverIsSaidWhereTheFileHasIt) {
  readEach(
      folder_,
      {
          // A comment opened and never closed before a later comment's opening:
          // the later "*/" is not its own, and the move it hides stops the read.
          {"comment left open.wxf",
           wxf("1. C2.5 h8+7\n2. H8+7 /*open h2+3\n3. H2+3 /*later*/ r9.8\n"),
           first(kSix, 3),
           {"Text game: the comment \"/*\" at move 2 is never closed; reading stopped"}},
          {"words passed over.wxf",
           wxf("1. C2.5 h8+7 2. H8+7 xyz abc def h2+3\n3. H2+3 r9.8\n"),
           kSix,
           {"Text game: \"xyz\" at move 2 is no move, nor are 2 more words; passed over"}},
          {"remark after a number.wxf",
           wxf("1. C2.5 h8+7 2. {never closed\nH8+7 h2+3\n3. H2+3 r9.8\n"),
           kSix,
           {"Text game: the remark \"{\" at move 2 is never closed; it ends with its line"}},
          {"year line.xqn",
           xqn("2026\n1. h2-e2 h9-g7\n2. b0-c2 b9-c7\n3. h0-g2 i9-h9\n"),
           kSix,
           {"XQN game: \"2026\" at move 1 is no move; passed over"}},
          // Two red horses reach d3: the file names the c-file's, with the
          // capture's "x" after the hint.
          {"hinted capture.pgn", algebraic("1. Hcxd3 *\n", "4k4/9/9/9/9/9/3r5/9/2H1H4/4K4 w"), {"c1d3"}, {}},
      });
}

}  // namespace
}  // namespace cc
