// Opening a game file of any format the program reads, chosen by the name's
// extension, for the load command, the start-up, the database import and the
// book builder.
#pragma once

#include <cstdint>
#include <filesystem>

namespace cc {

enum OpenGameResult : int {
  OpenGameLoaded = 0,        // also a text game that ends early at a refused move
  OpenGameNotRead = 1,       // no extension, a file that cannot be read, or an
                             // XQN or MXQ move the position refuses
  OpenGameBadRecord = 2,     // MXQ: a record that is neither a move nor "End"
  OpenGameNotMxq = 3,        // MXQ: the file does not start with a control byte
  OpenGameInvalidBoard = 4,  // the file's position cannot be played on
  OpenGameNoReader = 5,      // an extension no reader takes
  OpenGameEmptyFile = 6,     // a file of no bytes at all
  OpenGameRefusedFirstMove = 7,  // not even the first move could be played
  OpenGameNoGame = 8,        // a text file in which the reader found nothing of
                             // a game: no header, no position, no move
  OpenGameTooLarge = 9,      // an XML file far bigger than any game
};

// Why a file did not load, as the user is told it ("the file is empty");
// empty for OpenGameLoaded.
const char* openGameFailureReason(OpenGameResult result);

// Replaces the current game by the file's; `full` is handed to the reader's
// new game. The path may arrive in double quotes, as from a command line. The
// extension is everything after the last dot, in any case, so a dot in a
// folder name with an extension-less file below it gives OpenGameNoReader.
// A file that cannot be read leaves the game as it was, and so do an empty
// file, an XML file too large to be a game, a text file with nothing of a
// game in it, a game whose first move is refused, and one whose position
// fails the board check (logged as "***** Invalid Board !"). A damaged file
// otherwise keeps the moves read before the damage, except an MXQ file that
// is no MXQ file, which leaves a new game. ".txt" is the coordinate text the
// save command writes.
OpenGameResult openGameFile(const std::filesystem::path& path, std::uint32_t full);

}  // namespace cc
