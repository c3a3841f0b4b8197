// The end of a game, told to the user.
#pragma once

#include "player/text/translated_text.h"

namespace zm {

inline constexpr const char* kMessageCaption = "Zor Van";

// "Black loses !" when black lost, else "Red loses !".
const TranslatedText& gameOverText(bool blackLost);

// Plays the game-over sound, then, when the main window exists, tells the
// result in a message box owned by it.
void announceGameOver(bool blackLost);

}  // namespace zm
