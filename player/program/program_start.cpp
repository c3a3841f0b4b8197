/*
 * Works in two phases: an inner block settles the settings through a store of its own, then the
 * frame is built, shown and started. The language and install folder are set before the frame is
 * constructed, so it can rely on both.
 */
#include "player/commands/player_commands.h"
#include "player/program/program_start.h"

#include <wx/app.h>

#include "cc_engine/game/engine_commands.h"
#include "player/frame/program_folders.h"
#include "player/main_window.h"
#include "platform/settings/profile_store.h"
#include "player/text/translated_text.h"

namespace zm {

CMainWindow* openProgram(const FirstGameRequest& request, const LanguageQuestion& askLanguage) {
  {
    CProfileStore store;
    store.open(kPlayerProgramKey);
    if (request.shiftHeld) resetSettingsForShift(store);
    const StartSettings settled = readStartSettings(store, askLanguage, programDataFolder());
    // Written out before the frame reads the same file.
    store.close();
    cc::setLanguage(settled.language);
    setInstallDirectory(settled.installDirectory);
  }
  auto* frame = new CMainWindow(playerCommands());
  frame->Show();
  // wxTheApp is null while no application object exists; the frame then opens without becoming a
  // top window.
  if (wxTheApp != nullptr) wxTheApp->SetTopWindow(frame);
  frame->startUp(request);
  return frame;
}

}  // namespace zm
