// Game files as the programs open and write them, the autosave, a pasted FEN
// position, and the game set aside while another is tried.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "cc_engine/records/game_info/game_header_type.h"
#include "cc_engine/records/open_game_result.h"

namespace cc {

class KeptGame;

// Replaces the current game by the file's, of any format the extension
// names. `full` resets the snapshot, the hash tables, the history and the
// clock as a new game does; the book builder, reading games by the thousand,
// leaves them. A file that cannot be read leaves the game as it was.
OpenGameResult openGameFromFile(const std::filesystem::path& path, bool full);

// The forms the save command writes.
enum class GameFileForm { Extended, Binary, OldBinary, Wxf, Axf, Coordinates };
// The current game, with `header` for its information, written in `form`.
// False when the file cannot be written: the old file stays whole, and
// zm::platform::lastReplaceError says why.
bool writeGameFile(const std::filesystem::path& path, const GameHeader& header, GameFileForm form);

// The current game saved where the next start finds it; false when it cannot
// be (the log says why, once until a save succeeds again).
bool autosaveCurrentGame();
// The autosaved game becomes the current game; false, with the game as it
// was, when there is none that can be read.
bool loadAutosavedGame();

// The position of FEN text starts a new game, whose first move is the FEN's
// side's. False when the position is no fit to play on (the log says why);
// the caller gives back the game it set aside.
bool startGameFromFen(const char* text);

// The game in progress set aside whole, with the file it came from and its
// handicap, so that a load or a set-up that is not kept can give it back.
class SetAsideGame {
 public:
  SetAsideGame();
  ~SetAsideGame();
  SetAsideGame(const SetAsideGame&) = delete;
  SetAsideGame& operator=(const SetAsideGame&) = delete;
  // The kept game is the current game again, and the game board shows it.
  void restore() const;

 private:
  std::unique_ptr<KeptGame> kept_;
};

}  // namespace cc
