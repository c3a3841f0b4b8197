// The end of a game, told to the user.
#pragma once

#include "player/text/translated_text.h"

class wxWindow;

namespace zm {

inline constexpr const char* kMessageCaption = "Zor Van";

// "Black loses !" when black lost, else "Red loses !".
const TranslatedText& gameOverText(bool blackLost);

// Plays the game-over sound, then, when there is a `parent` (the main
// window), tells the result in a message box owned by it.
void announceGameOver(wxWindow* parent, bool blackLost);

}  // namespace zm
