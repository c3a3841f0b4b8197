// What came of opening a game file, and how the user is told it.
#pragma once

namespace cc {

enum OpenGameResult : int {
  OpenGameLoaded = 0,        // also a text game with a refused move
  OpenGameNotRead = 1,       // no extension, a file that cannot be read, or an
                             // XQN or MXQ move the move maker refuses
  OpenGameBadRecord = 2,     // MXQ: a record that is neither a move nor "End";
                             // XQN: a line's second move the move maker refuses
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

}  // namespace cc
