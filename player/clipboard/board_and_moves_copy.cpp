/*
 * Renders the board into an off-screen bitmap and the game's plies into numbered text, then puts
 * either on the system clipboard. The functions that build the picture and the text leave the
 * clipboard alone; the two copy functions at the end join them to it.
 */
#include "player/clipboard/board_and_moves_copy.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>

#include "cc_engine/game/game_view.h"
#include "cc_engine/position/types.h"
#include "player/board/board_canvas.h"
#include "player/clipboard/clipboard_text.h"
#include "player/clipboard/saved_game.h"
#include "player/text/code_page.h"
#include "player/windows/move_list_text.h"

namespace zm {

// A cell of 40 with a top margin of 20 gives 400 by 460.
PixelSize boardCopySizeOf(const BoardGeometry& g) { return {10 * g.cell, 11 * g.cell + g.top}; }

wxBitmap boardCopyBitmap(const BoardCanvas& canvas) {
  const PixelSize size = boardCopySizeOf(canvas.geometry());
  wxBitmap picture(size.width, size.height, 24);
  wxMemoryDC dc(picture);
  canvas.painter().drawScene(dc, canvas.scene(), std::nullopt, /*noArrows=*/true);
  // A bitmap still selected into a memory DC must not be used elsewhere, so it is released before
  // it is returned.
  dc.SelectObject(wxNullBitmap);
  return picture;
}

std::string moveListCopyText(std::span<const cc::PlyRecord> plies, std::uint32_t startSide) {
  std::string text;
  std::size_t i = 0;
  int number = 1;
  char head[16];
  // When Black starts, three plies give " 1.  ...   " with the first, then " 2. " with the other
  // two.
  if (startSide == cc::Black && !plies.empty()) {
    // Red's missing half of the first pair stands as dots.
    std::snprintf(head, sizeof head, "%2d.  ...   ", number++);
    text += head;
    text += plyMoveText(plies[0]);
    text += "\r\n";
    i = 1;
  }
  for (; i < plies.size(); i += 2) {
    std::snprintf(head, sizeof head, "%2d. ", number++);
    text += head;
    text += plyMoveText(plies[i]);
    if (i + 1 < plies.size()) {
      text += ' ';
      text += plyMoveText(plies[i + 1]);
      text += "\r\n";
    }
  }
  return text;
}

bool copyBoardToClipboard(const BoardCanvas& canvas) {
  const wxBitmap picture = boardCopyBitmap(canvas);
  wxClipboardLocker lock;
  if (!lock) return false;
  // The clipboard takes ownership of the data object, so it is not deleted here.
  const bool done = wxTheClipboard->SetData(new wxBitmapDataObject(picture));
  wxTheClipboard->Flush();
  return done;
}

bool copyMoveListToClipboard() {
  // Chinese move texts are GBK whatever the interface language; the other
  // notations are plain ASCII, which GBK leaves as it is.
  return copyTextToClipboard(toUtf8(moveListCopyText(savedGamePlies(), cc::gameView().startSide), CodePage::Gbk));
}

}  // namespace zm
