/*
 * Converts between the engine's own squares and moves and the endgame library's point numbers.
 * Outgoing data goes into the shared libraryPosition or a packed move; an incoming answer must
 * pass range and legality tests before it becomes a Move.
 */
#include "cc_engine/search/library_position.h"

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"

namespace cc {

LibraryPosition libraryPosition{};

void fillLibraryPosition() {
  for (std::size_t i = 0; i < libraryPieceOrder.size(); ++i) {
    const std::int32_t square = posPiece[libraryPieceOrder[i]];
    // The test is needed because square90 reads 0 off the board, which is also the number of a9.
    libraryPosition.point[i] = isPlayingSquare(square)
                                   ? static_cast<std::uint8_t>(square90[square])
                                   : kLibraryNoSquare;
  }
}

std::uint32_t toLibraryMove(Move move) {
  if (move == 0 || !isPlayingMove(move)) return 0;
  // For example, a0 to a9 gives 81 * 256 + 0 = 20736.
  return static_cast<std::uint32_t>(square90[moveFrom(move)]) * 256u +
         static_cast<std::uint32_t>(square90[moveTo(move)]);
}

std::uint32_t libraryLastMove() {
  const std::int32_t index = gamePly + searchPly - 1;
  if (index < 0 || index >= kPlyRecordCapacity) return 0;
  return toLibraryMove(gameRecord[index].move);
}

Move fromLibraryMove(std::int32_t answer) {
  if (answer <= 0 || answer > 0xFFFF) return 0;
  const std::int32_t from90 = answer >> 8;
  const std::int32_t to90 = answer & 0xFF;
  // Either byte can reach 255, past the end of the 90-entry table.
  if (from90 >= 90 || to90 >= 90) return 0;
  const Square from = square90ToSquare[from90];
  const Square to = square90ToSquare[to90];
  const Move move = makeMoveValue(from, to);
  // The movement rule and the own king's safety, without touching the board.
  if (!isMovePseudoLegal(move) || !isLegalMoveOfSideToMove(from, to)) return 0;
  return move;
}

}  // namespace cc
