#include "player/windows/comment_text.h"

#include <algorithm>
#include <cstdio>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/game_info/move_comment_type.h"
#include "player/services/shown_ply.h"
#include "player/services/window_refresh.h"
#include "player/windows/move_list_text.h"

namespace zm {

namespace {

// The entry of the shown ply in the comment table; none outside it.
const cc::MoveComment* shownEntry() {
  const int ply = shownGamePly();
  if (ply < 0 || ply >= cc::kCommentPlies) return nullptr;
  return &cc::gameView().comments[static_cast<std::size_t>(ply)];
}

}  // namespace

std::string commentMoveLine(std::span<const cc::PlyRecord> plies, int shownPly, std::uint32_t startSide,
                            int mark) {
  if (shownPly <= 0 || static_cast<std::size_t>(shownPly) > plies.size()) return "*";
  const int ply = shownPly - 1;
  // The mover is found from the ply's place in the game, as in the move
  // list: the side to move may be the search's while the engine thinks.
  const bool blackMoved = ((ply + static_cast<int>(startSide & 1)) & 1) != 0;
  // Plies are numbered in pairs from the game's first, whichever side made
  // it: in a game black began, black's first move and red's reply share 1.
  char head[16];
  std::snprintf(head, sizeof head, blackMoved ? " %2d. .." : " %2d.", ply / 2 + 1);
  std::string line = head;
  line += ' ';
  line += plyMoveText(plies[static_cast<std::size_t>(ply)]);
  char markText[4] = "";
  cc::appendMoveMark(markText, mark);
  if (markText[0] != '\0') {
    line += ' ';
    line += markText;
  }
  return line;
}

std::string gameCommentMoveLine() {
  const int length = std::clamp(cc::gameView().length, 0, cc::kGamePlies);
  const cc::MoveComment* entry = shownEntry();
  return commentMoveLine(cc::gameView().record.first(static_cast<std::size_t>(length)),
                         shownGamePly(), cc::gameView().startSide, entry != nullptr ? entry->mark : 0);
}

std::string shownPlyComment() {
  const cc::MoveComment* entry = shownEntry();
  return entry != nullptr && entry->text != nullptr ? entry->text : "";
}

bool markCommandEnabled() { return shownGamePly() > 0 && shownEntry() != nullptr; }

void setShownPlyMark(int mark) {
  if (!markCommandEnabled() || mark < cc::MarkNone || mark > cc::MarkBrilliant) return;
  cc::setMoveMark(shownGamePly(), static_cast<cc::MoveMark>(mark));
  // The graph draws the marks of bad moves on its curves.
  refreshMoveWindows();
}

void resetAllComments() {
  // Marks set from the popup live in the table even when no text was ever
  // stored, so the table is cleared whatever it holds.
  cc::clearAllMoveComments();
  refreshMoveWindows();
  // Else the status window's comment, still on screen, is stored back by
  // the next key typed there.
  refreshTarget(RefreshTarget::GameStatus);
}

}  // namespace zm
