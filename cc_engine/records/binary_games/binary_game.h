// Reading and writing the current game in the program's binary game files,
// and the autosaved game. Writers return 0, or 1 when the file cannot be
// written; the reader returns 0, or 1 when the file cannot be opened or is no
// game this program can read, and then the current game is left as it was.
#pragma once

#include <cstdint>
#include <filesystem>

#include "cc_engine/records/binary_games/binary_game_data.h"
#include "cc_engine/records/game_info/game_header_type.h"

namespace cc {

// Version 6 (".zgf") or 7 (".egf"); `header` stands in for gameHeader. The
// file is written whole under a temporary name and then renamed, so a failed
// write never leaves half a game behind. Sets lastGamePath.
int writeBinaryGame(const std::filesystem::path& path, const GameHeader& header, int version);

// The old ".zbf" form: version 3, no header, no scores, no comments.
int writeOldBinaryGame(const std::filesystem::path& path);

// Any version 1..7. `full` is handed to newGame. Moves are replayed until the
// first one that cannot be played, where the game then ends; the game stands
// at the ply it was saved at, or at its end when that is earlier.
int readBinaryGame(const std::filesystem::path& path, std::uint32_t full);

// The current game as the files hold it; the working position is taken back
// to the first ply and returned to where it stood.
BinaryGame captureCurrentGame(const GameHeader& header);

// What the game does at a stored move that cannot be played.
enum class RefusedStoredMove { EndsTheGame, PassedOver };

// Makes `game` the current game. 0, with the current game reset, when its
// position fails the board check. A move that cannot be played ends the game
// there, or with PassedOver is left out and the moves after it are still
// tried one by one.
int installBinaryGame(const BinaryGame& game, std::uint32_t full,
                      RefusedStoredMove refused = RefusedStoredMove::EndsTheGame);

// The game in progress set aside whole, with the file it came from and its
// handicap, so that a load that turns out unusable can give it back.
class KeptGame {
 public:
  KeptGame();
  void restore() const;

 private:
  BinaryGame game_;
  std::filesystem::path lastPath_;
  std::uint32_t handicap_;
};

// ---- the autosave ----------------------------------------------------------

inline constexpr const char* kAutosaveFileName = "CurrentGameV1.zgf";

// The per-user data folder, handed over by the program as an absolute path.
extern std::filesystem::path gameDataFolder;

// Empty while the data folder is not an absolute path.
std::filesystem::path autosavePath();

// The current game in version 7 despite the name's extension; lastGamePath is
// kept, since the user never chose that file. 1 without a data folder. A
// failed save leaves the old autosave whole and logs why, once until a save
// succeeds again.
int autosaveGame();

// 0 when the autosaved game was read and is now the current game.
int readAutosavedGame(std::uint32_t full);

}  // namespace cc
