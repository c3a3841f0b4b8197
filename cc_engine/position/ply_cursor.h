// The ply cursor: makeMove writes the record plyRecordBase[searchPly] and
// unmakeMove reads the one before it. Outside the exchange evaluation the base
// stands on the game's current ply, and searchPly counts the plies made on
// top of it.
#pragma once

#include <cstdint>

#include "cc_engine/position/game_record.h"

namespace cc {

// The cursor on the game's current ply with no ply made on top: where the
// game's next move is recorded and where a search starts.
inline void restPlyCursorOnGame() {
  plyRecordBase = gameRecord + gamePly;
  searchPly = 0;
}

// Points the cursor at `base`, `ply` records in, for as long as it lives, and
// puts back the base and ply it found: moves made and taken back meanwhile
// write records there and nowhere else.
class ScopedPlyCursor {
 public:
  ScopedPlyCursor(PlyRecord* base, std::int32_t ply) : savedBase_(plyRecordBase), savedPly_(searchPly) {
    plyRecordBase = base;
    searchPly = ply;
  }
  ~ScopedPlyCursor() {
    plyRecordBase = savedBase_;
    searchPly = savedPly_;
  }
  ScopedPlyCursor(const ScopedPlyCursor&) = delete;
  ScopedPlyCursor& operator=(const ScopedPlyCursor&) = delete;

 private:
  PlyRecord* savedBase_;
  std::int32_t savedPly_;
};

}  // namespace cc
