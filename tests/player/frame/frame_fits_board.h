// The main window's size as the board size asks it, for the toolkit and on
// the X server.
#pragma once

namespace zm {
class CMainWindow;
}

namespace zm::test {

// The frame has the size of the board and the shown toolbars of its size, for the
// toolkit and on the X server, whose client window also holds the menu bar;
// its fixed size is the one the manager was told.
bool frameFitsBoard(const CMainWindow& frame, int boardSize);

}  // namespace zm::test
