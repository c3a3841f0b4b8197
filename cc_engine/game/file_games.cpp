/*
 * Passes each call to the GameFileGames it owns, keeping that type out of the header.
 */
#include "cc_engine/game/file_games.h"

#include "cc_engine/records/open_game_file.h"

namespace cc {

FileGames::FileGames(const std::filesystem::path& path)
    : games_(std::make_unique<const GameFileGames>(path)) {}

// Defaulted here because unique_ptr needs the complete type to delete it.
FileGames::~FileGames() = default;

int FileGames::count() const { return games_->count(); }

OpenGameResult FileGames::open(int game, bool full) const { return games_->open(game, full ? 1 : 0); }

}  // namespace cc
