// The program's start: the settings that come before the frame, then the
// frame itself with its tool windows and first game.
#pragma once

#include "player/frame/first_game.h"
#include "player/program/start_settings.h"

namespace zm {

class CMainWindow;

// Applies the Shift reset when Shift was held, settles the language (asking
// `askLanguage` on the first start) and the install folder, then builds,
// shows and starts the main frame, which becomes the application's top
// window.
CMainWindow* openProgram(const FirstGameRequest& request, const LanguageQuestion& askLanguage);

}  // namespace zm
