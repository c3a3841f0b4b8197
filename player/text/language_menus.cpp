/*
 * Walks one flat list of menu entries, in which a Popup opens a level and an End closes it.
 * menuCommands collects the command numbers a language shows, while buildMenuBar makes the menus
 * themselves through the recursive fillMenu. Both walks also step through the popups a language
 * lacks, to stay in step with their Ends. Items get their identifiers from toWxId, so whoever
 * handles a menu event needs toCommand to recover the command.
 */
#include "player/text/language_menus.h"

#include <memory>

#include <wx/menu.h>

#include "player/controls/menu_item_look.h"
#include "player/text/display_text.h"

namespace zm {

std::optional<std::uint32_t> languageOfCommand(int command) {
  for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
    if (kLanguages[l].languageCommand == command) return l;
  }
  return std::nullopt;
}

std::vector<int> menuCommands(std::uint32_t language) {
  std::vector<int> commands;
  if (!isLanguage(language)) return commands;
  int hiddenDepth = 0;  // levels inside a popup the language lacks
  for (const MenuEntry& e : menuEntries()) {
    if (e.kind == MenuEntryKind::End) {
      if (hiddenDepth > 0) --hiddenDepth;
      continue;
    }
    if (hiddenDepth > 0) {
      // Nested popups are counted so that an inner End doesn't end the hiding early: Popup, Popup,
      // End, End takes the depth through 1, 2, 1, 0.
      if (e.kind == MenuEntryKind::Popup) ++hiddenDepth;
      continue;
    }
    if (!e.inLanguage(language)) {
      if (e.kind == MenuEntryKind::Popup) hiddenDepth = 1;
      continue;
    }
    if (e.kind == MenuEntryKind::Item) commands.push_back(e.command);
  }
  return commands;
}

wxString menuLabel(const MenuEntry& entry, std::uint32_t language) {
  // Without the flag, such a label in the bar of language 5 would be read as Big5 and come out
  // garbled.
  const CodePage page = entry.chineseScriptLabel ? CodePage::Gbk : codePageOfLanguage(language);
  return displayText(entry.label[language], page);
}

namespace {

// Fills `menu` from entries[i] up to the End of its level; returns the index
// after that End.
std::size_t fillMenu(wxMenu& menu, std::span<const MenuEntry> entries, std::size_t i,
                     std::uint32_t language) {
  // A separator waits for the next shown entry, so that none ends a popup or
  // stands next to another when the entries between them are missing.
  bool separatorDue = false;
  // The count test drops a separator that would open the menu; the flag is cleared either way.
  auto beforeEntry = [&] {
    if (separatorDue && menu.GetMenuItemCount() > 0) menu.AppendSeparator();
    separatorDue = false;
  };
  while (i < entries.size()) {
    const MenuEntry& e = entries[i++];
    switch (e.kind) {
      case MenuEntryKind::End:
        return i;
      case MenuEntryKind::Separator:
        separatorDue = separatorDue || e.inLanguage(language);
        break;
      case MenuEntryKind::Item:
        if (e.inLanguage(language)) {
          beforeEntry();
          wxMenuItem* item = menu.Append(toWxId(e.command), menuLabel(e, language), wxString(),
                                         e.checkable ? wxITEM_CHECK : wxITEM_NORMAL);
          if (e.radioLike) drawAsRadio(*item);
        }
        break;
      case MenuEntryKind::Popup: {
        auto sub = std::make_unique<wxMenu>();
        // Runs even for a popup the language lacks, because this call is what moves i past the
        // popup's End; otherwise its items would land in this menu.
        i = fillMenu(*sub, entries, i, language);
        if (e.inLanguage(language) && sub->GetMenuItemCount() > 0) {
          beforeEntry();
          // The parent menu takes ownership here; a popup left out is deleted with its unique_ptr.
          menu.AppendSubMenu(sub.release(), menuLabel(e, language));
        }
        break;
      }
    }
  }
  // Reached when the list runs out before an End; i is then entries.size(), which stops the
  // callers' loops too.
  return i;
}

}  // namespace

wxMenuBar* buildMenuBar(std::uint32_t language) {
  if (!isLanguage(language)) return nullptr;
  auto bar = std::make_unique<wxMenuBar>();
  const auto entries = menuEntries();
  std::size_t i = 0;
  while (i < entries.size()) {
    const MenuEntry& e = entries[i++];
    if (e.kind != MenuEntryKind::Popup) continue;  // the bar holds popups only
    auto popup = std::make_unique<wxMenu>();
    i = fillMenu(*popup, entries, i, language);
    if (e.inLanguage(language) && popup->GetMenuItemCount() > 0) {
      bar->Append(popup.release(), menuLabel(e, language));
    }
  }
  return bar.release();
}

}  // namespace zm
