// What the program's windows show in words, read back from the windows
// themselves, and which of those words belong to another language than the
// one the program is in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class wxMenu;
class wxMenuBar;
class wxWindow;

namespace zm {
class CMainWindow;
}

namespace zm::test {

// A text a window shows, with where it stands ("Logs: title").
struct ShownText {
  std::string where;
  std::string text;  // UTF-8
};

// The titles, labels, buttons, tabs, list headings and list cells, box
// entries of `window` and of every window below it.
std::vector<ShownText> shownTexts(const wxWindow& window);

// Every label of a menu bar or a menu, submenus included, in menu order,
// with the command of each item ("40068 English"); a popup as its title.
std::vector<std::string> menuLabels(const wxMenuBar& bar);
std::vector<std::string> menuLabels(const wxMenu& menu);

// The texts of `shown` that are a translated text (a row of the table or an
// opening's name) in another language and not that text, nor any other,
// in `language`.
std::vector<ShownText> textsOfOtherLanguages(const std::vector<ShownText>& shown, std::uint32_t language);

// Where the frame and every window it owns stand apart from `language`, one
// line each: the menu bar and the toolbars' drop-down menus unlike the
// language's, and each text of another language in the frame, its tool
// windows and the database browser. Empty when everything shows the
// language.
std::vector<std::string> notInLanguage(const CMainWindow& frame, std::uint32_t language);

}  // namespace zm::test
