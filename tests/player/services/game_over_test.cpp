/*
 * Announces a lost game and checks what reaches the player: the game-over sound through the
 * engine's host, and, if there is a main window, a message box naming the loser in the current
 * language. ExpectMessageBox answers the box in the user's place, so the modal call returns. The
 * test with a window removes it again at its end, as the test without one needs mainFrame() to be
 * null.
 */
#include "cc_engine/game/engine_commands.h"
#include "player/commands/player_commands.h"
#include "player/services/game_over.h"

#include <gtest/gtest.h>

#include <wx/testing.h>

#include "player/main_window.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"
#include "tests/support/game_guard.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

// Answers the one message box, checking its text and caption.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox> {
 public:
  ExpectMessageBox(wxString message, wxString caption)
      : message_(std::move(message)), caption_(std::move(caption)) {}

 protected:
  // Runs in place of the modal loop; its result is what the caller gets from ShowModal(). The
  // checks are EXPECTs, so the box is answered even after a mismatch.
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage(), message_);
    EXPECT_EQ(dialog->GetCaption(), caption_);
    EXPECT_EQ(dialog->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL), 0);
    return wxID_OK;
  }

 private:
  wxString message_, caption_;
};

TEST(GameOver, WithoutAMainWindowOnlyTheSoundPlays) {
  ASSERT_EQ(mainFrame(), nullptr);
  cc::test::RecordingHost host;
  announceGameOver(mainFrame(), true);
  EXPECT_EQ(host.sounds, std::vector<cc::Sound>{cc::Sound::GameOver});
}

TEST(GameOver, TellsTheLoserInTheCurrentLanguageAfterTheSound) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  const cc::test::GameGuard engine;  // the language too
  test::TemporaryConfigHome home;
  cc::test::RecordingHost host;
  cc::setLanguage(kEnglish);
  auto* frame = new CMainWindow(playerCommands());
  struct Case {
    std::uint32_t language;
    bool blackLost;
    const char* text;
  };
  // The language changes while the same window stays open, so the text has to be chosen at each
  // call.
  const Case cases[] = {
      {kEnglish, true, "Black loses !"},
      {kEnglish, false, "Red loses !"},
      {kFrench, true, "Les noirs ont perdu !"},
      {kTraditionalChinese, false, "紅負"},
  };
  for (const Case& c : cases) {
    cc::setLanguage(c.language);
    host.sounds.clear();
    wxTEST_DIALOG(announceGameOver(mainFrame(), c.blackLost),
                  ExpectMessageBox(wxString::FromUTF8(c.text), "Zor Van"));
    EXPECT_EQ(host.sounds, std::vector<cc::Sound>{cc::Sound::GameOver}) << c.text;
  }
  frame->Destroy();
  test::flushGuiEvents();
  EXPECT_EQ(mainFrame(), nullptr);
}

}  // namespace
}  // namespace zm
