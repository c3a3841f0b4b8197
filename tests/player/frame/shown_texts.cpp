/*
 * Reads the texts a running window or menu really shows and reports those that do not belong to a
 * given language. Window texts are gathered control by control and looked up in per-language sets
 * made from the program's own text rows and the opening names. Menus are instead flattened to
 * lists of strings and compared, entry by entry, with menus freshly built for the language. Both
 * ways meet in one list of complaints, which is empty when nothing was found.
 */
#include "tests/player/frame/shown_texts.h"

#include <memory>
#include <set>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include "cc_engine/records/game_walk/openings.h"
#include "player/controls/list_ctrl_ex.h"
#include "player/database/database_browser.h"
#include "player/frame/tool_windows.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/text/code_page.h"
#include "player/text/display_text.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"

namespace zm::test {

namespace {

std::string utf8(const wxString& text) { return text.utf8_string(); }

// Walks the window tree depth first. `where` goes down unchanged, so a text in a nested panel is
// still reported under the window the walk began with.
void collect(const wxWindow& window, const std::string& where, std::vector<ShownText>& out) {
  const auto add = [&](const std::string& what, const wxString& text) {
    if (!text.empty()) out.push_back({where + ": " + what, utf8(text)});
  };
  if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(&window)) {
    // A title may name a file after its own text: "Game information > name".
    wxString title = top->GetTitle();
    // Texts are later looked up whole, so a title with the file's name still on it would match no
    // language and go unnoticed. For "Game information > name" the cut is 16, which leaves "Game
    // information".
    if (const int cut = title.Find(" > "); cut != wxNOT_FOUND) title = title.Left(static_cast<std::size_t>(cut));
    add("title", title);
  }
  if (dynamic_cast<const wxStaticText*>(&window) != nullptr || dynamic_cast<const wxButton*>(&window) != nullptr ||
      dynamic_cast<const wxCheckBox*>(&window) != nullptr) {
    add("label", window.GetLabel());
  }
  if (const auto* book = dynamic_cast<const wxBookCtrlBase*>(&window)) {
    for (std::size_t page = 0; page < book->GetPageCount(); ++page) add("tab", book->GetPageText(page));
  }
  if (const auto* list = dynamic_cast<const CListCtrlEx*>(&window)) {
    for (unsigned int c = 0; c < list->GetColumnCount(); ++c) add("heading", list->GetColumn(c)->GetTitle());
    for (int row = 0; row < list->itemCount(); ++row) {
      for (int c = 0; c < list->columnCount(); ++c) add("cell", wxString::FromUTF8(list->itemText(row, c)));
    }
  }
  if (const auto* box = dynamic_cast<const wxComboBox*>(&window)) {
    for (unsigned int i = 0; i < box->GetCount(); ++i) add("entry", box->GetString(i));
  }
  for (const wxWindow* child : window.GetChildren()) {
    // Another top-level window owned by this one speaks for itself.
    if (dynamic_cast<const wxTopLevelWindow*>(child) == nullptr) collect(*child, where, out);
  }
}

// The brackets keep the nesting in a flat list, so an item that moved into or out of a submenu
// makes two lists differ. Separators leave no entry, so menus that differ only in them compare
// equal.
void menuLabelsInto(const wxMenu& menu, std::vector<std::string>& out) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const wxMenu* sub = item->GetSubMenu();
    // A submenu's own number is the toolkit's, new with each menu.
    out.push_back((sub != nullptr ? std::string("popup") : std::to_string(toCommand(item->GetId()))) + " " +
                  utf8(item->GetItemLabel()));
    if (sub != nullptr) {
      out.push_back("(");
      menuLabelsInto(*sub, out);
      out.push_back(")");
    }
  }
}

// Every text of the table in each language, as a window shows it.
struct LanguageTexts {
  std::array<std::set<std::string>, kLanguageCount> of;
};

// Built at the first call and kept, since the lookup runs again for each window.
const LanguageTexts& languageTexts() {
  static const LanguageTexts texts = [] {
    LanguageTexts t;
    const auto addCell = [&t](const char* cell, std::uint32_t language) {
      if (cell == nullptr || *cell == '\0') return;
      // A cell's bytes are read in its own language's code page. Only as UTF-8 can they equal the
      // texts taken from the windows.
      t.of[language].insert(toUtf8(cell, codePageOfLanguage(language)));
    };
    for (std::uint32_t language = 0; language < kLanguageCount; ++language) {
      for (const TranslatedText* row : allTranslatedRows()) addCell(row->cells[language], language);
      for (const auto& opening : cc::openingNames) addCell(opening[language], language);
    }
    return t;
  }();
  return texts;
}

// Adds at most one line per menu, naming the first difference only, because one missing item
// shifts all that follow it. If three entries are shown, equal to the first three of four wanted,
// the line tells "(none)" for the fourth.
void sameMenu(const std::string& where, const std::vector<std::string>& shown, const std::vector<std::string>& wanted,
              std::vector<std::string>& out) {
  if (shown == wanted) return;
  std::string line = where + " unlike the language's:";
  for (std::size_t i = 0; i < std::max(shown.size(), wanted.size()); ++i) {
    const std::string a = i < shown.size() ? shown[i] : "(none)";
    const std::string b = i < wanted.size() ? wanted[i] : "(none)";
    if (a != b) {
      line += " shows \"" + a + "\" for \"" + b + "\"";
      break;
    }
  }
  out.push_back(line);
}

}  // namespace

std::vector<ShownText> shownTexts(const wxWindow& window) {
  std::vector<ShownText> out;
  const auto* top = dynamic_cast<const wxTopLevelWindow*>(&window);
  // The place keeps the full title, file name included; only the text to be looked up is cut.
  collect(window, utf8(top != nullptr ? top->GetTitle() : window.GetName()), out);
  return out;
}

std::vector<std::string> menuLabels(const wxMenuBar& bar) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) {
    out.push_back(utf8(bar.GetMenuLabel(i)));
    out.push_back("(");
    menuLabelsInto(*bar.GetMenu(i), out);
    out.push_back(")");
  }
  return out;
}

std::vector<std::string> menuLabels(const wxMenu& menu) {
  std::vector<std::string> out;
  menuLabelsInto(menu, out);
  return out;
}

// `language` indexes the sets, so it must be below kLanguageCount. A text is reported only if
// another language has it and this one has not: a word two languages share passes, and so does one
// found in no set, such as a number or a file's name.
std::vector<ShownText> textsOfOtherLanguages(const std::vector<ShownText>& shown, std::uint32_t language) {
  const LanguageTexts& texts = languageTexts();
  std::vector<ShownText> out;
  for (const ShownText& t : shown) {
    if (texts.of[language].count(t.text) != 0) continue;
    for (std::uint32_t other = 0; other < kLanguageCount; ++other) {
      if (other != language && texts.of[other].count(t.text) != 0) {
        out.push_back(t);
        // One match is enough, so a text that several other languages share is reported once.
        break;
      }
    }
  }
  return out;
}

std::vector<std::string> notInLanguage(const CMainWindow& frame, std::uint32_t language) {
  std::vector<std::string> out;
  if (const wxMenuBar* bar = frame.GetMenuBar()) {
    // The bar built for comparison is never attached to a frame, so it has to be freed here.
    const std::unique_ptr<wxMenuBar> wanted(buildMenuBar(language));
    sameMenu("the menu bar", menuLabels(*bar), menuLabels(*wanted), out);
  } else {
    out.push_back("no menu bar");
  }
  for (const ToolbarShape& shape : kToolbarShapes) {
    const wxToolBar* bar = frame.toolbars().bar(shape.kind);
    if (bar == nullptr) continue;
    for (const int command : shape.buttons) {
      if (!hasDropDownMenu(command)) continue;
      const wxToolBarToolBase* tool = bar->FindById(toWxId(command));
      // A button missing from the bar and a button without a menu both end as null, and are
      // reported alike.
      const wxMenu* menu = tool != nullptr ? tool->GetDropdownMenu() : nullptr;
      const std::unique_ptr<wxMenu> wanted(buildDropDownMenu(command, language));
      if (menu == nullptr) out.push_back("no drop-down menu for " + std::to_string(command));
      else sameMenu("the drop-down menu of " + std::to_string(command), menuLabels(*menu), menuLabels(*wanted), out);
    }
  }
  // The walk through a window stops at top-level children, so the tool windows and the database
  // browser have to be listed themselves.
  std::vector<const wxWindow*> windows = {&frame};
  for (int kind = 0; kind < kToolWindowCount; ++kind) {
    if (const wxTopLevelWindow* w = frame.toolWindows().open(static_cast<ToolWindow>(kind))) windows.push_back(w);
  }
  if (const CDatabaseDialog* browser = frame.databaseBrowser().open()) windows.push_back(browser);
  for (const wxWindow* window : windows) {
    for (const ShownText& t : textsOfOtherLanguages(shownTexts(*window), language))
      out.push_back(t.where + " \"" + t.text + "\"");
  }
  return out;
}

}  // namespace zm::test
