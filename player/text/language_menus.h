// The six menu bars, one per language, kept as one list of entries that each
// language shows or lacks; and what each language's bar is made of.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "player/text/command_ids.h"
#include "player/text/translated_text.h"

class wxMenuBar;
class wxString;

namespace zm {

enum class MenuEntryKind : std::uint8_t { Popup, Item, Separator, End };

struct MenuEntry {
  MenuEntryKind kind;
  int command;                // items only
  std::uint8_t languages;     // bit n set: language n's bar holds the entry
  bool checkable;             // the item can show a check mark
  bool chineseScriptLabel;    // every cell is GBK (a language named in its own script)
  TranslatedText label;       // popups and items
  bool radioLike = false;     // one of a group of exclusive choices: a round mark

  bool inLanguage(std::uint32_t language) const {
    return isLanguage(language) && (languages >> language & 1) != 0;
  }
};

// The range of command numbers the frame takes from its menus, toolbars and
// popups: 111 Exit up to the last 40xxx.
inline constexpr int kLowestCommand = 100;
inline constexpr int kHighestCommand = 40299;
// wx keeps menu identifiers below 32767, so the program's 40000 commands are
// shifted down by 20000 on their way into a menu and back up on their way out.
inline constexpr int kFirstShiftedCommand = 40000;
inline constexpr int kWxCommandShift = 20000;
constexpr int toWxId(int command) { return command >= kFirstShiftedCommand ? command - kWxCommandShift : command; }
constexpr int toCommand(int wxId) {
  return wxId >= kFirstShiftedCommand - kWxCommandShift ? wxId + kWxCommandShift : wxId;
}

// Popups open a level that the matching End closes.
std::span<const MenuEntry> menuEntries();

struct LanguageInfo {
  int menuResource;     // the number the menu bar is known by
  int languageCommand;  // the command that switches to the language
};
inline constexpr LanguageInfo kLanguages[kLanguageCount] = {
    {101, kCommandLanguageFrancais}, {100, kCommandLanguageEnglish}, {103, kCommandLanguageEspanol},
    {102, kCommandLanguageDeutsch}, {170, kCommandLanguageSimplifiedChinese},
    {179, kCommandLanguageTraditionalChinese},
};

// The language a language command switches to.
std::optional<std::uint32_t> languageOfCommand(int command);

// The commands of a language's bar in menu order; empty for no language.
std::vector<int> menuCommands(std::uint32_t language);

// The label of an entry in a language's bar, converted for display.
wxString menuLabel(const MenuEntry& entry, std::uint32_t language);

// A new menu bar for the language (the caller owns it); null for an index
// that is no language. Popups that would be empty in the language are left out.
wxMenuBar* buildMenuBar(std::uint32_t language);

}  // namespace zm
