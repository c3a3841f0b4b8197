// Each small dialog opened for real, worked through its controls and closed.
#include <gtest/gtest.h>

#include <cstring>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/search/game_clock.h"
#include "player/dialogs/about_dialog.h"
#include "player/dialogs/choose_language_dialog.h"
#include "player/dialogs/dialog_fit.h"
#include "player/dialogs/end_setup_dialog.h"
#include "player/dialogs/game_status_dialog.h"
#include "player/dialogs/input_dialog.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/text/display_text.h"
#include "player/text/language_menus.h"
#include "player/text/translation_rows.h"
#include "tests/player/dialogs/modal_runner.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// Gives each test English texts and a running GUI. The language is shared state, so the one found
// at construction is put back, and pending window events are worked off before the next test.
class SmallDialogTest : public ::testing::Test {
 protected:
  std::uint32_t savedLanguage = languageIndex();
  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    cc::setLanguage(kEnglish);
  }
  void TearDown() override {
    cc::setLanguage(savedLanguage);
    test::flushGuiEvents();
  }

  // Gives null when the id is missing or belongs to a control that is not a text field.
  static wxTextCtrl* edit(wxWindow& dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); }
};

TEST_F(SmallDialogTest, TheLanguageButtonsChooseAndTheCloseBoxChoosesNone) {
  for (const LanguageButton& b : kLanguageButtons) {
    // A new dialog for each button, since a click ends the one it belongs to.
    CChooseLanguageDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Choose your language");
    EXPECT_EQ(dialog.FindWindow(b.control)->GetLabel(), wxString::FromUTF8(b.label));
    // The modal result goes through chosenLanguage, the same step that turns the close box's
    // result into "never chosen" below.
    EXPECT_EQ(chosenLanguage(test::runModal(dialog, [&] { test::clickButton(dialog, b.control); })), b.language);
  }
  CChooseLanguageDialog dialog(nullptr);
  EXPECT_EQ(chosenLanguage(test::runModal(dialog, [&] { dialog.Close(); })), kLanguageNeverChosen);
}

TEST_F(SmallDialogTest, EndOfSetupStartsWithRedAndTakesTheClickedSide) {
  CEndSetupDlg dialog(nullptr);
  EXPECT_EQ(dialog.redToMove, 1);
  EXPECT_EQ(dialog.FindWindow(1012)->GetLabel(), "Color to move");
  const int result = test::runModal(dialog, [&] {
    auto* black = dynamic_cast<wxRadioButton*>(dialog.FindWindow(kEndSetupBlack));
    // A failed ASSERT leaves only this lambda. runModal then ends the dialog with wxID_ABORT, so
    // the result check after it fails as well.
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(kEndSetupRed))->GetValue());
    // Setting the radio button from code sends no event, so the click is sent separately for the
    // dialog to take note of the side.
    black->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, kEndSetupBlack);
    click.SetEventObject(black);
    black->GetEventHandler()->ProcessEvent(click);
    test::clickButton(dialog, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.redToMove, 0);
}

// The side-to-move question says what it asks in its title too, whole, in
// every language: a dialog without a title shows the window manager's blank
// bar above two radio buttons.
TEST_F(SmallDialogTest, TheSideToMoveDialogIsTitledInEveryLanguage) {
  for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
    cc::setLanguage(l);
    // Built after the language is set, so that its title and size come from that language's text.
    CEndSetupDlg dialog(nullptr);
    EXPECT_FALSE(dialog.GetTitle().empty()) << l;
    EXPECT_EQ(dialog.GetTitle(), displayText(txtColorToMove)) << l;
    EXPECT_GE(dialog.GetSize().x, titleWidth(dialog)) << l;
  }
}

TEST_F(SmallDialogTest, TheHeaderEditorShowsTheHeaderAndStoresTheEdits) {
  cc::GameHeader header{};
  cc::copyHeaderText(header.redPlayer, "Hu Ronghua");
  cc::copyHeaderText(header.event, "\xC8\xAB\xB9\xFA");  // GBK for a two-character event name
  // The list has no entry for 7, so the dialog selects 0, and OK stores that 0 although the user
  // never touched the field.
  header.result = static_cast<cc::GameResult>(7);  // not on the list
  cc::initMoveComments();
  cc::setMoveComment(0, "old comment");
  CGameStatusDialog dialog(nullptr, header);
  EXPECT_EQ(dialog.GetTitle(), "Game Status");
  // Longer than the header's field, to show that the cut to 127 bytes also happens through the
  // real dialog.
  const std::string longName(200, 'n');
  const int result = test::runModal(dialog, [&] {
    EXPECT_EQ(edit(dialog, 1019)->GetValue(), "Hu Ronghua");
    EXPECT_EQ(edit(dialog, 1035)->GetValue(), wxString::FromUTF8("\u5168\u56fd"));
    EXPECT_EQ(edit(dialog, 1037)->GetValue(), wxString(todayText()));  // an empty date shows today
    EXPECT_EQ(dynamic_cast<wxChoice*>(dialog.FindWindow(kHeaderResultControl))->GetSelection(), 0);
    EXPECT_EQ(edit(dialog, kHeaderCommentControl)->GetValue(), "old comment");
    EXPECT_EQ(dialog.FindWindow(1028)->GetLabel(), "Red ELO");
    edit(dialog, 1033)->SetValue(longName);
    edit(dialog, kHeaderCommentControl)->SetValue("new comment");
    test::clickButton(dialog, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(std::string(header.blackPlayer), std::string(127, 'n'));
  EXPECT_STREQ(header.redPlayer, "Hu Ronghua");
  // The event was shown as converted text but not edited, so its GBK bytes must come back
  // unchanged.
  EXPECT_STREQ(header.event, "\xC8\xAB\xB9\xFA");
  // The proposed date is stored on OK even though nobody typed it; only Cancel leaves the date
  // empty, as the next test shows.
  EXPECT_EQ(std::string(header.date), todayText());
  EXPECT_EQ(header.result, 0);
  EXPECT_STREQ(cc::moveComments[0].text, "new comment");
}

TEST_F(SmallDialogTest, CancellingTheHeaderEditorChangesNothing) {
  cc::GameHeader header{};
  header.result = cc::BlackWon;
  cc::initMoveComments();
  CGameStatusDialog dialog(nullptr, header);
  test::runModal(dialog, [&] {
    edit(dialog, 1019)->SetValue("somebody");
    test::clickButton(dialog, wxID_CANCEL);
  });
  EXPECT_STREQ(header.redPlayer, "");
  // The editor proposes today for an empty date, so an empty field here shows that the proposal
  // was not stored.
  EXPECT_STREQ(header.date, "");
  EXPECT_EQ(header.result, 2);
  // After initMoveComments slot 0 has no text at all, and Cancel must not even create an empty
  // one.
  EXPECT_EQ(cc::moveComments[0].text, nullptr);
}

TEST_F(SmallDialogTest, TheInputLineShowsItsTextsAndKeeps49Bytes) {
  CInputDialog dialog(nullptr);
  // The texts are plain members: they are set before the dialog runs, and value holds the kept
  // input once OK has closed it.
  dialog.caption = "";
  dialog.prompt = "Enter the move number";
  dialog.value = "0";
  const int result = test::runModal(dialog, [&] {
    EXPECT_EQ(dialog.FindWindow(kInputPromptControl)->GetLabel(), "Enter the move number");
    EXPECT_EQ(edit(dialog, kInputValueControl)->GetValue(), "0");
    // Sixty sevens, more than the line keeps. ChangeValue replaces the text without sending a
    // change event.
    edit(dialog, kInputValueControl)->ChangeValue(wxString('7', 60));
    test::clickButton(dialog, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.value, std::string(49, '7'));
}

TEST_F(SmallDialogTest, TitlesAreWholeAndStockButtonsSpeakTheLanguage) {
  CChooseLanguageDialog language(nullptr);
  EXPECT_GE(language.GetSize().x, titleWidth(language));
  // Languages other than English show that OK and Cancel take their labels from the program's own
  // translations. The width check matters here because a translated title can be longer than the
  // contents.
  for (const std::uint32_t l : {kFrench, kGerman, kSimplifiedChinese}) {
    cc::setLanguage(l);
    CSetTimeDialog dialog(nullptr);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), displayText(txtOk)) << l;
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), displayText(txtCancel)) << l;
    EXPECT_GE(dialog.GetSize().x, titleWidth(dialog)) << l;
  }
}

// Keys typed on the display, as the user types them.
class KeyboardTyping : public SmallDialogTest {};

TEST_F(KeyboardTyping, TheInputLineTakesTypedDigitsAndEnterAtOnce) {
  CInputDialog dialog(nullptr);
  dialog.prompt = "Enter the move number";
  dialog.value = "0";
  const int result = test::runModal(dialog, [&] {
    // Simulated keys go to whatever window has the focus, so the edit field must have it from the
    // start, without a click.
    EXPECT_EQ(wxWindow::FindFocus(), edit(dialog, kInputValueControl));
    // The keyboard as the user has it: the old value is replaced.
    wxUIActionSimulator keys;
    keys.Text("12");
    keys.Char(WXK_RETURN);
    // The keys arrive through the event queue, so events are handled for up to 50 rounds of 10 ms,
    // half a second, or until Enter closes the dialog. Otherwise runModal ends it and the result
    // check fails.
    for (int i = 0; i < 50 && dialog.IsModal(); ++i) {
      wxMilliSleep(10);
      wxYield();
    }
  });
  EXPECT_EQ(result, wxID_OK);
  // Plain "12" shows that typing replaced the proposed "0"; added to it, the text would have been
  // "012" or "120".
  EXPECT_EQ(dialog.value, "12");
}

TEST_F(SmallDialogTest, TheClockDialogShowsBothTimesAndSetsThem) {
  const cc::THorloge saved = cc::gameClock;
  cc::gameClock = cc::THorloge();
  // 3725000 ms are 1 hour, 2 minutes and 5 seconds, and 61000 ms are 1 minute and 1 second; both
  // are shown with two digits for each part.
  cc::gameClock.timeMs[0] = 3725000;
  cc::gameClock.timeMs[1] = 61000;
  cc::gameClock.paused = 1;
  CSetTimeDialog dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle(), "Clock Set");
  const int result = test::runModal(dialog, [&] {
    EXPECT_EQ(edit(dialog, kSetTimeRedControl)->GetValue(), "01:02:05");
    EXPECT_EQ(edit(dialog, kSetTimeBlackControl)->GetValue(), "00:01:01");
    EXPECT_TRUE(edit(dialog, kSetTimeRedControl)->HasFlag(wxTE_RIGHT));
    edit(dialog, kSetTimeRedControl)->ChangeValue("1:2:3");
    // Two parts are hours and minutes, so "0:45" means 45 minutes, 2700000 ms, and not 45 seconds.
    edit(dialog, kSetTimeBlackControl)->ChangeValue("0:45");
    test::clickButton(dialog, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  // The result is copied out first, so that the shared clock is back to its old state before the
  // checks.
  const cc::THorloge set = cc::gameClock;
  cc::gameClock = saved;
  EXPECT_EQ(set.timeMs[0], 3723000u);
  EXPECT_EQ(set.timeMs[1], 2700000u);
}

TEST_F(SmallDialogTest, TheAboutBoxShowsTheVersion) {
  CAboutDialog dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle(), "About Zorvan Master");
  const int result = test::runModal(dialog, [&] {
    // The label is compared whole, build stamp included, so a new version text has to be changed
    // here as well.
    EXPECT_EQ(dialog.FindWindow(kAboutVersionControl)->GetLabel(),
              "ZorvanMaster 2.8.1  (Jun 13 2020 - 21:12:40)");
    test::clickButton(dialog, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
}

}  // namespace
}  // namespace zm
