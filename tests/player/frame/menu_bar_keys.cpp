#include "tests/player/frame/menu_bar_keys.h"

#include <cstddef>

#include <wx/menu.h>

#include "player/main_window.h"
#include "player/text/language_menus.h"

namespace zm::test {

std::vector<std::string> menuBarKeys(const CMainWindow& frame, int command) {
  wxMenuBar* bar = frame.GetMenuBar();
  if (bar == nullptr) return {};
  // Each menu asks which of its items can be chosen as it opens: counted on
  // the states kept from its last opening, an item enabled since (a board
  // size the screen holds again) would be missed.
  bar->UpdateMenus();
  const auto pathIn = [command](const wxMenu& menu, std::vector<std::string>& keys,
                                const auto& self) -> bool {
    int place = 0;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSeparator() || !item->IsEnabled()) continue;
      const std::size_t mark = keys.size();
      keys.insert(keys.end(), static_cast<std::size_t>(place), "Down");
      if (toCommand(item->GetId()) == command) {
        keys.push_back("Return");
        return true;
      }
      if (const wxMenu* sub = item->GetSubMenu()) {
        keys.push_back("Right");
        if (self(*sub, keys, self)) return true;
      }
      keys.resize(mark);
      ++place;
    }
    return false;
  };
  const auto mnemonic = [bar](std::size_t i) {
    const wxString label = bar->GetMenuLabel(i);
    const int at = label.Find('&');
    return at == wxNOT_FOUND || static_cast<std::size_t>(at) + 1 >= label.size()
               ? std::string()
               : wxString(label[static_cast<std::size_t>(at) + 1]).Lower().utf8_string();
  };
  for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
    std::vector<std::string> keys = {"alt+" + mnemonic(i)};
    if (!pathIn(*bar->GetMenu(i), keys, pathIn)) continue;
    for (std::size_t before = 0; before < i; ++before) {
      if (mnemonic(before) == mnemonic(i)) return {};
    }
    return keys;
  }
  return {};
}

}  // namespace zm::test
