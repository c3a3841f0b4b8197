// Texts a user may type into the comment window and the header editor, of
// every class that has met a reader's rules: digits and dots, move texts and
// move numbers, the marks of remarks, comments and variations, the end mark,
// Chinese, letters of other alphabets, several lines, the longest comment the
// reader keeps. Each is held in the code page the program keeps its game
// texts in (GBK), as the windows store them.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace cc::test {

// One class of user text and an example of it (UTF-8).
struct UserTextClass {
  std::string_view name;
  std::vector<std::string_view> examples;
};
const std::vector<UserTextClass>& userTextClasses();

// A comment: one to three pieces of random classes, on one line or several;
// now and then the longest comment the reader keeps. `classes` receives the
// names of the classes drawn.
std::string userComment(std::mt19937& rng, std::vector<std::string>* classes = nullptr);

// A one-line header value of at most `limit` bytes, never starting with a
// blank (the header lines take their value from the first non-blank).
std::string userHeaderText(std::mt19937& rng, std::size_t limit);

}  // namespace cc::test
