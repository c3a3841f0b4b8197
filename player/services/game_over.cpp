/*
 * Picks the result text by the losing side and announces it, sound before message box.
 */
#include "player/services/game_over.h"

#include <wx/msgdlg.h>

#include "cc_engine/engine_host.h"
#include "player/controls/message_box.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

const TranslatedText& gameOverText(bool blackLost) { return blackLost ? txtBlackLoses : txtRedLoses; }

void announceGameOver(wxWindow* parent, bool blackLost) {
  cc::playSound(cc::Sound::GameOver);
  // With no window to own the box, the sound alone marks the end.
  if (parent == nullptr) return;
  messageBox(displayText(gameOverText(blackLost)), kMessageCaption, wxOK, parent);
}

}  // namespace zm
