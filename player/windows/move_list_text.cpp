/*
 * Turns recorded plies into the numbered text of the move list. buildGameMoveList cuts the game's
 * record to its length and hands it to buildMoveList, which asks plyMoveText for each move and
 * makes one part per ply, so a part's index is also its ply number. That match lets currentPart
 * mark the shown move by index alone.
 */
#include "player/windows/move_list_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cc_engine/game/game_view.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/notation/move_notation.h"

namespace zm {

namespace {

template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

std::string plyMoveText(const cc::PlyRecord& ply) {
  switch (cc::gameView().notation) {
    case cc::NotationWxf:
      return fieldText(ply.text);
    case cc::NotationAxf:
      return fieldText(ply.textEq);
    case cc::NotationChineseEq:
      return fieldText(ply.chineseTextEq);
    case cc::NotationChinese:
      return fieldText(ply.chineseText);
    default: {
      char text[cc::kMoveTextSize];
      cc::moveToCoordText(ply.move, ply.captured != 0, text);
      return text;
    }
  }
}

std::string MoveList::text() const {
  std::string all;
  for (const MoveListPart& p : parts) all += p.text;
  return all;
}

MoveList buildMoveList(std::span<const cc::PlyRecord> plies, int shownPly, std::uint32_t startSide) {
  MoveList list;
  const std::size_t count = std::min<std::size_t>(plies.size(), cc::kGamePlies);
  list.parts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int ply = static_cast<int>(i);
    const std::string move = plyMoveText(plies[i]);
    // The low bit of startSide shifts the parity. With it set, ply 0 is black's and opens with "
    // 1.  ... ", and ply 1 is red's and opens the next line with " 2.".
    const bool redMove = ((ply + static_cast<int>(startSide & 1)) & 1) == 0;
    char head[24] = "";
    if (redMove)
      std::snprintf(head, sizeof head, "%2d.", moveNumberOfPly(ply, startSide));
    else if (ply == 0)  // black began: red's empty half-move stands as dots
      std::snprintf(head, sizeof head, "%2d.  ... ", moveNumberOfPly(ply, startSide));
    std::string text = head;
    text += ' ';
    text += move;
    // Black's move closes the pair's line.
    if (!redMove) text += "\r\n";
    list.parts.push_back({std::move(text), ply});
    // A shownPly of 3 marks part 2; 0 matches no ply and leaves currentPart at -1.
    if (ply == shownPly - 1) list.currentPart = ply;
  }
  return list;
}

MoveList buildGameMoveList() {
  // Clamped before the cast below, where a negative length would become a huge count.
  const int length = std::clamp(cc::gameView().length, 0, cc::kGamePlies);
  return buildMoveList(cc::gameView().record.first(static_cast<std::size_t>(length)),
                       cc::gameView().ply, cc::gameView().startSide);
}

}  // namespace zm
