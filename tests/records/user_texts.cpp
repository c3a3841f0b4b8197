/*
 * Draws random user-like texts for tests from one fixed table of examples. The examples are UTF-8
 * literals; both generators join random picks and convert them to GBK, and any cutting comes after
 * that, since the limits count GBK bytes. The caller's generator is the only source of chance, so
 * equal seeds and equal calls give equal texts.
 */
#include "tests/records/user_texts.h"

#include "cc_engine/records/text_games/comment_text.h"
#include "tests/records/text_encoding.h"

namespace cc::test {

namespace {

// Gives 0 to n - 1; n must not be zero, as the remainder would be undefined.
std::uint32_t below(std::mt19937& rng, std::size_t n) { return static_cast<std::uint32_t>(rng() % n); }

// The longest piece of GBK `text` within `limit` bytes, never half a character.
std::string cutGbk(const std::string& text, std::size_t limit) {
  std::size_t n = 0;
  while (n < text.size()) {
    // Without the cast, a signed char would make lead bytes such as 0xB0 negative and count them
    // as single bytes.
    const std::size_t step = static_cast<unsigned char>(text[n]) >= 0x81 ? 2 : 1;
    // With limit 4, one ASCII letter and two Chinese characters stop at n = 3, because 3 + 2
    // exceeds 4.
    if (n + step > limit) break;
    n += step;
  }
  return text.substr(0, n);
}

}  // namespace

const std::vector<UserTextClass>& userTextClasses() {
  static const std::vector<UserTextClass> classes = {
      {"digits and dots", {"eval 3.5", "played 2026.12.17", "thought 12.5s", "1.", "12...", "0.5-0.5", "3"}},
      {"move texts",
       {"see 2. H2+3", "3. Hg2 is the plan", "7...", "C2.5 h8+7", "1. ... h8+7", "R1.2", "threat 14. Hg5",
        "12. Hg2 is better"}},
      {"engine output", {"+0.20/18 12.5s", "[%clk 0:04:51]", "-1.35/22 0:41", "$14"}},
      {"remark marks",
       {"{a note}", "}", "{", "(2. H2+1)", ")", "(", "; 12. Hg2 is better", "[Diagram]", "[Black \"B\"]"}},
      {"comment marks", {"*/", "/*", "/* inner */", "a*/b", "*", "/", "**//", "*\\/", "/\\*", "\\"}},
      {"end marks", {"END", "}END", "} END", "====", "START{", "FEN 9/9 w"}},
      {"Chinese", {"炮二平五 好棋", "兵七進一", "红方优势", "１２．"}},
      {"other alphabets", {"très bien joué", "Jürgen", "Müller à Paris", "José"}},
      {"punctuation", {"!?", "??", "<B>", "&nbsp;", "%", "\"quoted\"", "a;b;;", "#", "~"}},
  };
  return classes;
}

std::string userComment(std::mt19937& rng, std::vector<std::string>* classes) {
  const std::vector<UserTextClass>& all = userTextClasses();
  auto piece = [&](bool say = true) {
    const UserTextClass& c = all[below(rng, all.size())];
    if (classes && say) classes->emplace_back(c.name);
    return std::string(c.examples[below(rng, c.examples.size())]);
  };
  if (below(rng, 40) == 0) {
    // The longest comment the reader keeps, of every class in turn.
    if (classes) classes->emplace_back("the longest comment");
    // Filling to twice the limit makes the cut below certain, so the result is at most one byte
    // short of the limit.
    std::string text;
    while (text.size() < 2 * kTextCommentBytes) text += gbk(piece(false)) + (below(rng, 5) == 0 ? "\n" : " ");
    return cutGbk(text, kTextCommentBytes);
  }
  std::string text;
  const int pieces = 1 + static_cast<int>(below(rng, 3));
  for (int i = 0; i < pieces; ++i) {
    if (i > 0) {
      if (classes && below(rng, 3) == 0) classes->emplace_back("several lines");
      text += below(rng, 3) == 0 ? "\n" : " ";
    }
    text += piece();
  }
  return gbk(text);
}

std::string userHeaderText(std::mt19937& rng, std::size_t limit) {
  const std::vector<UserTextClass>& all = userTextClasses();
  std::string text;
  const int pieces = 1 + static_cast<int>(below(rng, 3));
  for (int i = 0; i < pieces; ++i) {
    const UserTextClass& c = all[below(rng, all.size())];
    // The blank goes only between pieces, and no example begins with one, so the value never does
    // either.
    if (i > 0) text += ' ';
    text += c.examples[below(rng, c.examples.size())];
  }
  return cutGbk(gbk(text), limit);
}

}  // namespace cc::test
