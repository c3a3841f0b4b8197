/*
 * Holds the current game's header and empties it together with the move comments.
 */
#include "cc_engine/records/game_info/game_header.h"

#include <cstring>

#include "cc_engine/records/game_info/move_comments.h"

namespace cc {

const GameHeader defaultGameHeader{};
GameHeader gameHeader = defaultGameHeader;

void resetGameHeader() {
  gameHeader = defaultGameHeader;
  freeMoveComments(-1);
}

void copyHeaderText(char (&field)[kHeaderTextSize], const char* text) {
  std::size_t len = 0;
  if (text) {
    // Looks at no more than 127 bytes: a 200-byte text gives len 127, and the zero goes into
    // field[127].
    const void* end = std::memchr(text, '\0', kHeaderTextSize - 1);
    len = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : kHeaderTextSize - 1;
  }
  if (len) std::memcpy(field, text, len);
  field[len] = '\0';
}

}  // namespace cc
