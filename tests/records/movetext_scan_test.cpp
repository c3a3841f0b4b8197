#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cc_engine/records/text_games/movetext_scan.h"
#include "tests/records/text_encoding.h"

namespace cc {
namespace {

using test::gbk;
using namespace std::string_literals;

std::string kindName(MovetextPiece piece) {
  switch (piece) {
    case MovetextPiece::End:
      return "end";
    case MovetextPiece::LineEnd:
      return "line end";
    case MovetextPiece::Word:
      return "word";
    case MovetextPiece::Number:
      return "number";
    case MovetextPiece::Remark:
      return "remark";
    case MovetextPiece::Comment:
      return "comment";
    case MovetextPiece::LineComment:
      return "line comment";
    case MovetextPiece::Variation:
      return "variation";
    case MovetextPiece::Annotation:
      return "annotation";
    case MovetextPiece::Result:
      return "result";
    case MovetextPiece::EndMark:
      return "end mark";
    case MovetextPiece::Markup:
      return "markup";
    case MovetextPiece::Stray:
      return "stray";
  }
  return "?";
}

// A piece as one line: its kind and text; a number's value ("= 12" for the
// first move of a pair, "= 12 second" for the second); "(open)" for a remark,
// comment or variation that is never closed.
std::string described(const MovetextToken& token) {
  std::string line = kindName(token.piece);
  if (token.piece == MovetextPiece::LineEnd) return line;
  line += " " + std::string(token.text);
  if (token.piece == MovetextPiece::Number)
    line += " = " + std::to_string(token.number.number) + (token.number.second ? " second" : "");
  if (!token.closed) line += " (open)";
  return line;
}

// Every piece of `text` up to the end, which must come within a piece per
// byte and stay there.
std::vector<std::string> pieces(const std::string& text, bool lineComments) {
  MovetextScanner scanner(text, lineComments);
  std::vector<std::string> out;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const MovetextToken token = scanner.next();
    if (token.piece == MovetextPiece::End) {
      EXPECT_TRUE(scanner.rest().empty()) << text;
      EXPECT_EQ(scanner.next().piece, MovetextPiece::End) << text;
      return out;
    }
    out.push_back(described(token));
  }
  ADD_FAILURE() << "no end after " << text.size() + 1 << " pieces of \"" << text << "\"";
  return out;
}

struct Case {
  std::string text;
  std::vector<std::string> pieces;
  bool lineComments = false;
};

void expectPieces(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(pieces(c.text, c.lineComments), c.pieces) << "\"" << c.text << "\"";
}

TEST(MovetextScan, Numbers) {
  expectPieces({
      {"12.", {"number 12. = 12"}},
      {"12...", {"number 12... = 12 second"}},
      {"12..", {"number 12.. = 12 second"}},
      // Dots after the number, apart from it, mark the second move.
      {"12. ...", {"number 12. = 12 second"}},
      {"12. ..h8+7", {"number 12. = 12 second", "word h8+7"}},
      {"12. . h8+7", {"number 12. = 12", "word .", "word h8+7"}},
      // A move may follow the dots at once.
      {"1.C2.5", {"number 1. = 1", "word C2.5"}},
      {"3...h8+7", {"number 3... = 3 second", "word h8+7"}},
      {"99999.", {"number 99999. = 99999"}},
      // Six digits, digits alone and a pawn's place are no move numbers.
      {"123456.", {"word 123456."}},
      {"12", {"word 12"}},
      {"2P.6", {"word 2P.6"}},
      // Full-width digits and dot (GBK); an ellipsis character is no dot.
      {gbk("１２．"), {"number " + gbk("１２．") + " = 12"}},
      {gbk("１．．炮二平五"), {"number " + gbk("１．．") + " = 1 second", "word " + gbk("炮二平五")}},
      {gbk("12…"), {"word " + gbk("12…")}},
  });
}

TEST(MovetextScan, WordsAndResults) {
  expectPieces({
      {"C2.5 h8+7", {"word C2.5", "word h8+7"}},
      {"C2.5!?", {"word C2.5!?"}},
      {gbk("1. 炮二平五 马８进７"), {"number 1. = 1", "word " + gbk("炮二平五"), "word " + gbk("马８进７")}},
      {"1-0", {"result 1-0"}},
      {"0-1", {"result 0-1"}},
      {"1/2-1/2", {"result 1/2-1/2"}},
      {"\xBD-\xBD", {"result \xBD-\xBD"}},
      {"0-0", {"result 0-0"}},
      {"*", {"result *"}},
      {"h8+7 1-0 ", {"word h8+7", "result 1-0"}},
      // Marks alone and dots alone are annotations; "$" and a number too.
      {"!? ?! !! + # ...",
       {"annotation !?", "annotation ?!", "annotation !!", "annotation +", "annotation #", "annotation ..."}},
      {"$12 $", {"annotation $12", "word $"}},
      {"C2.5$1", {"word C2.5", "annotation $1"}},
      // A lone "/" or "<" is a word of its own.
      {"a/b", {"word a", "word /", "word b"}},
      {"<B> x", {"markup <B>", "word x"}},
      {"<B\n>", {"word <", "word B", "line end", "word >"}},
  });
}

TEST(MovetextScan, Remarks) {
  expectPieces({
      {"{a remark} C2.5", {"remark a remark", "word C2.5"}},
      {"{outer {inner} more}", {"remark outer {inner} more"}},
      {"{over\nlines}", {"remark over\nlines"}},
      {"C2.5{close}h8+7", {"word C2.5", "remark close", "word h8+7"}},
      // Never closed: it ends with its line, or before the end mark on it.
      {"{never closed\nC2.5", {"remark never closed (open)", "line end", "word C2.5"}},
      {"{abc", {"remark abc (open)"}},
      {"{abc }END", {"remark abc  (open)", "end mark }END"}},
      {"{abc\n} END", {"remark abc (open)", "line end", "end mark } END"}},
      // A "====" line or a "/*" comment on a later line is not the remark's.
      {"{a\n====\n", {"remark a (open)", "line end", "end mark ====", "line end"}},
      {"{a\n/* b } */", {"remark a (open)", "line end", "comment  b } "}},
      {"{a /* b } c", {"remark a /* b ", "word c"}},
      // A brace after a Western code page's letter closes; GBK remarks read whole.
      {"{bien jou\xE9}", {"remark bien jou\xE9"}},
      {gbk("{炮二平五}"), {"remark " + gbk("炮二平五")}},
      {"\xB0{a}", {"word \xB0", "remark a"}},
  });
}

TEST(MovetextScan, CommentsAndLineComments) {
  expectPieces({
      {"/* c */C2.5", {"comment  c ", "word C2.5"}},
      {"/* a\nb */", {"comment  a\nb "}},
      {"/* never", {"comment  never (open)"}},
      // Another comment opened before the close: this one ends with its line.
      {"/* a /* b */\nc", {"comment  a /* b */ (open)", "line end", "word c"}},
      {"C2.5 ; rest {of}\nh8+7", {"word C2.5", "line comment  rest {of}", "line end", "word h8+7"}, true},
      {"a;b", {"word a", "line comment b"}, true},
      {"a;b", {"word a;b"}},
  });
}

TEST(MovetextScan, Variations) {
  expectPieces({
      {"(C2.5 h8+7) H2+3", {"variation C2.5 h8+7", "word H2+3"}},
      {"(a (b (c)) d)", {"variation a (b (c)) d"}},
      {"(a {b)} c)", {"variation a {b)} c"}},
      {"(a\nb)", {"variation a\nb"}},
      {"(never closed\nC2.5", {"variation never closed (open)", "line end", "word C2.5"}},
      {"(abc", {"variation abc (open)"}},
      {"(a {never\nb) c", {"variation a {never (open)", "line end", "word b", "stray )", "word c"}},
      {"(a ; b)\nc)", {"variation a ; b)\nc"}, true},
      {"(a ; b)\nc)", {"variation a ; b", "line end", "word c", "stray )"}, false},
  });
}

TEST(MovetextScan, EndMarksStraysAndLineEnds) {
  expectPieces({
      {"C2.5 }END", {"word C2.5", "end mark }END"}},
      {"} END x", {"end mark } END", "word x"}},
      // A "====" line ends where it is, whatever follows it on the line.
      {"==== over\nC2.5", {"end mark ====", "line end", "word C2.5"}},
      {"} )", {"stray }", "stray )"}},
      {"}EN", {"stray }", "word EN"}},
      {"a\r\nb", {"word a", "line end", "word b"}},
      {"a\n\nb\n", {"word a", "line end", "line end", "word b", "line end"}},
      {" \t\f\0a"s, {"word a"}},
      {"C\xB0", {"word C\xB0"}},
      {"", {}},
      // A "%" line is cut as any other: its reader takes it whole (below).
      {"% x {y\nC2.5", {"word %", "word x", "remark y (open)", "line end", "word C2.5"}},
  });
}

// A reader of lines of its own (a tag pair, a "%" line, a keyword line) takes the line
// from the scanner's place, CR dropped, and passes it by.
TEST(MovetextScan, LinesTakenWhole) {
  MovetextScanner scanner("[Event \"x y\"]\r\n% a {b\n1. C2.5\n[Site \"z\"]");
  EXPECT_TRUE(scanner.atLineStart());
  EXPECT_EQ(scanner.restOfLine(), "[Event \"x y\"]");
  scanner.skipLine();
  EXPECT_TRUE(scanner.atLineStart());
  EXPECT_EQ(scanner.restOfLine(), "% a {b");
  scanner.skipLine();
  EXPECT_EQ(described(scanner.next()), "number 1. = 1");
  EXPECT_FALSE(scanner.atLineStart());
  EXPECT_EQ(scanner.restOfLine(), " C2.5");
  EXPECT_EQ(described(scanner.next()), "word C2.5");
  EXPECT_EQ(described(scanner.next()), "line end");
  EXPECT_TRUE(scanner.atLineStart());
  EXPECT_EQ(scanner.rest(), "[Site \"z\"]");
  scanner.skipLine();
  EXPECT_EQ(scanner.next().piece, MovetextPiece::End);
}

}  // namespace
}  // namespace cc
