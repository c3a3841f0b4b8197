// How a user reaches a command with the keyboard: the keys that choose it
// from the menu bar as it stands, in whatever language the bar is.
#pragma once

#include <string>
#include <vector>

namespace zm {
class CMainWindow;
}

namespace zm::test {

// The keys that choose `command` from the menu bar as it stands: Alt with
// its menu's mnemonic opens that menu on its first item, Down goes to the
// next item that can be chosen, Right into a submenu, Return chooses. Empty
// when the bar has no such item or its menu's mnemonic opens another menu.
std::vector<std::string> menuBarKeys(const CMainWindow& frame, int command);

}  // namespace zm::test
