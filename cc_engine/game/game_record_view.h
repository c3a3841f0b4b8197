// What the programs read of the game: the ply records, the game header and
// the move comments, as const views. They change only through the commands
// of game_record_commands.h and the engine's own steps.
#pragma once

#include <span>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"

namespace cc {

// Every ply record: the game's, then the running search's behind the game's
// ply.
inline std::span<const PlyRecord, kPlyRecordCapacity> gameRecordView() { return gameRecord; }
// The game's records as they stood when the running search started.
inline std::span<const PlyRecord, kGamePlies> gameRecordBackupView() { return gameRecordBackup; }

inline const GameHeader& gameHeaderView() { return gameHeader; }
inline std::span<const MoveComment, kCommentPlies> moveCommentsView() { return moveComments; }

}  // namespace cc
