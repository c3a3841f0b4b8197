// The engine options sheet opened for real: each page shown, changed and
// confirmed, refused values keeping the sheet on their page, and the
// "Default" buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/search/learning_files.h"
#include "platform/settings/profile_store.h"
#include "player/dialogs/typed_number.h"
#include "player/sheets/engine_endgame_page.h"
#include "player/sheets/engine_general_page.h"
#include "player/sheets/engine_learning_page.h"
#include "player/sheets/engine_opening_page.h"
#include "player/sheets/engine_page_controls.h"
#include "player/sheets/engine_pieces_page.h"
#include "player/sheets/engine_property_sheet.h"
#include "player/text/display_text.h"
#include "player/text/translated_text.h"
#include "player/text/translation_rows.h"
#include "tests/player/config_home.h"
#include "tests/player/dialogs/modal_runner.h"
#include "tests/player/gui_app.h"
#include "tests/player/sheets/engine_options_guard.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

// Drives the engine options sheet through its own controls while it is modal, then compares the
// engine's global options with what was typed or clicked. Each test first plants values in those
// globals, opens a sheet and passes a lambda that works the pages and ends with OK or Cancel.
// Pages are checked and applied in tab order on OK, while some buttons act at once. Odd values
// planted in the tables serve as markers: a zero afterwards shows that the table was cleared or
// rebuilt.
constexpr std::uint64_t GiB = std::uint64_t{1} << 30;

class MemoryHost : public cc::test::RecordingHost {
 public:
  // A fixed 4 GiB, or 4096 MB, makes the "too big" answer to a hash size of 5000 independent of
  // the machine running the test.
  std::uint64_t physicalMemory() override { return 4 * GiB; }
};

// Answers one message box with `answer`, checking its text and caption.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
 public:
  ExpectMessage(wxString message, wxString caption, int answer)
      : message_(std::move(message)), caption_(std::move(caption)), answer_(answer) {}

 protected:
  // The checks are EXPECTs, so a wrong text is reported and the box is still answered; the sheet's
  // handler goes on and the test does not hang. The returned value is what the caller of ShowModal
  // receives.
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage(), message_);
    EXPECT_EQ(dialog->GetCaption(), caption_);
    return answer_;
  }

 private:
  wxString message_, caption_;
  int answer_;
};

// Members are built in the order declared and destroyed in reverse, after TearDown. The guard's
// destructor runs table work still waiting, and the temporary config home, declared before it, is
// still there at that time.
class EngineSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, so no sheet is built without a display. TearDown
    // still runs, which is harmless because savedLanguage was read when the fixture was
    // constructed.
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    // Titles, captions and messages are compared as English literals, so the language must be set
    // before a sheet is built.
    cc::setLanguage(kEnglish);
  }
  void TearDown() override {
    cc::setLanguage(savedLanguage);
    // Events still queued by a closed sheet are handled now, while the fixture's members exist.
    test::flushGuiEvents();
  }

  static wxTextCtrl& edit(wxWindow& page, int id) {
    auto* field = dynamic_cast<wxTextCtrl*>(page.FindWindow(id));
    EXPECT_NE(field, nullptr) << id;
    return *field;
  }
  // ChangeValue sends no text event, so a page learns of the new text when it reads the field, for
  // instance on OK.
  static void type(wxWindow& page, int id, const char* text) { edit(page, id).ChangeValue(text); }
  static wxString shown(wxWindow& page, int id) { return edit(page, id).GetValue(); }
  // Clicks a box or a single radio button as the user does.
  static void click(wxWindow& page, int id, bool checked) {
    wxWindow* control = page.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    // The control changes before the event is sent, as in a real click, so a handler that reads
    // the control sees the new state.
    setChecked(page, id, checked);
    const bool box = dynamic_cast<wxCheckBox*>(control) != nullptr;
    // Setting a control from code does not notify the page, hence the event made by hand. Its type
    // must match the kind of control, or the page's handler would not be called. ProcessEvent runs
    // the handlers before it returns, so the effects can be checked on the next line.
    wxCommandEvent event(box ? wxEVT_CHECKBOX : wxEVT_RADIOBUTTON, id);
    event.SetInt(checked ? 1 : 0);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
  }
  static int selection(CEnginePropertySheet& sheet) { return sheet.GetBookCtrl()->GetSelection(); }

  std::uint32_t savedLanguage = languageIndex();
  test::TemporaryConfigHome home;
  test::EngineOptionsGuard guard;
  MemoryHost host;
};

TEST_F(EngineSheetTest, EachPageShowsTheSettingsAndAppliesItsChanges) {
  cc::contemptRed = 5;
  cc::hashSizeSetting = -1;  // automatic: shown as stored
  cc::evaluationOptions.evalLevel = 6;
  cc::openingBooks.bookMode[0] = cc::BookUnused;
  cc::openingBooks.bookMode[1] = cc::BookTournament;
  cc::openingBooks.book1Name = "USERZVBOOK";
  cc::openingBooks.book2Name = "ZVBOOK";
  cc::learningSettings.useLearning = 1;
  cc::learningSettings.learningEnabled = 1;
  cc::evaluationOptions.pieceValues = {cc::kDefaultPieceValues, cc::kDefaultPieceValues};
  cc::endgameLibrary.endgameLibraryDepth = 20;
  cc::endgameLibrary.useEndgameLibrary = 1;
  // A marker in the old learning table. The size typed below is 2 instead of 1, and the new table
  // must start without this record.
  cc::learningTable[0].hashLo = 3;

  CEnginePropertySheet sheet(nullptr);
  EXPECT_EQ(sheet.GetTitle(), "Properties");
  const wxBookCtrlBase* book = sheet.GetBookCtrl();
  ASSERT_EQ(book->GetPageCount(), 5u);
  const char* const titles[] = {"General configuration", "Opening", "Learning", "Pieces value", "Endgame tablebase"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(book->GetPageText(i), titles[i]);

  // The lambda runs while the sheet is modal and has to close it by a button, since runModal
  // returns the sheet's result. All five pages are visited here, so OK applies all of them.
  const int result = test::runModal(sheet, [&] {
    CMemoryAllocPage& general = sheet.generalPage();
    EXPECT_EQ(shown(general, kContemptRedField), "5");
    EXPECT_EQ(shown(general, kHashSizeField), "-1");
    auto* slider = dynamic_cast<wxSlider*>(general.FindWindow(kKnowledgeSlider));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 6);
    EXPECT_EQ(slider->GetMax(), 12);
    type(general, kContemptRedField, "15");
    // Text after the number is ignored: "-7 points" is stored as -7.
    type(general, kContemptBlackField, "-7 points");
    type(general, kHashSizeField, "2");
    slider->SetValue(3);
    click(general, kSelectiveSearchBox, false);

    sheet.selectPage(kOpeningTab);
    COpeningBookPage& opening = sheet.openingPage();
    // Book 1 starts as unused, so its box is off and its name field is disabled; ticking the box
    // enables the field and picks the Normal button. Book 2 starts in use and goes the opposite
    // way.
    EXPECT_FALSE(isChecked(opening, 1126));
    EXPECT_FALSE(opening.FindWindow(1124)->IsEnabled());
    EXPECT_TRUE(isChecked(opening, 1133));
    EXPECT_TRUE(isChecked(opening, 1134));  // Tournament
    EXPECT_EQ(shown(opening, 1130), "ZVBOOK");
    click(opening, 1126, true);
    EXPECT_TRUE(opening.FindWindow(1124)->IsEnabled());
    EXPECT_TRUE(isChecked(opening, 1125));  // turned on: Normal
    // The mode buttons exclude each other, so choosing Blitz must turn Normal off.
    click(opening, 1128, true);              // Blitz
    EXPECT_FALSE(isChecked(opening, 1125));
    type(opening, 1124, "mybook");
    click(opening, 1133, false);
    EXPECT_FALSE(opening.FindWindow(1132)->IsEnabled());

    sheet.selectPage(kLearningTab);
    CLearningAllocPage& learning = sheet.learningPage();
    EXPECT_EQ(shown(learning, kLearningSizeField), "1");
    EXPECT_EQ(shown(learning, kLearningShareField), "0.00");
    type(learning, kLearningSizeField, "2");
    // The size field stays enabled as long as one of the two boxes is on. Use off with learn on
    // keeps it enabled, and both off disables it. Learn is then ticked again, so the sheet closes
    // with use 0, learn 1 and a size of 2 to apply.
    click(learning, kUseLearningBox, false);
    EXPECT_TRUE(learning.FindWindow(kLearningSizeField)->IsEnabled());
    click(learning, kLearnMovesBox, false);
    EXPECT_FALSE(learning.FindWindow(kLearningSizeField)->IsEnabled());
    click(learning, kLearnMovesBox, true);

    sheet.selectPage(kPiecesTab);
    CPiecesValuePage& pieces = sheet.piecesPage();
    // Fields show piece values without a fixed offset for the kind of piece. For the chariot it is
    // 250: 1100 typed becomes 1350 stored. For the cannon it is 70, so an empty field counts as 0
    // and stores 70.
    EXPECT_EQ(shown(pieces, 1068), "1030");  // red chariot
    EXPECT_EQ(shown(pieces, 1076), "210");   // red elephant
    EXPECT_EQ(shown(pieces, 1092), "100");   // black pawn
    type(pieces, 1068, "1100");
    type(pieces, 1084, "");  // black cannon: the offset alone

    sheet.selectPage(kEndgameTab);
    CEGPage& endgame = sheet.endgamePage();
    EXPECT_EQ(shown(endgame, kLibraryDepthField), "20");
    EXPECT_EQ(endgame.FindWindow(kLibraryVersionText)->GetLabel(), "?");
    EXPECT_EQ(shown(endgame, kInstallFolderField), wxString::FromUTF8((home.path() / "data" / "ZorvanMaster").string()));
    type(endgame, kLibraryDepthField, "30");
    click(endgame, kUseLibraryBox, false);

    test::clickButton(sheet, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);

  EXPECT_EQ(cc::contemptRed, 15);
  EXPECT_EQ(cc::contemptBlack, -7);
  EXPECT_EQ(cc::hashSizeSetting, 2);
  // The tables themselves must have been resized as well as the setting; the guard's idle engine
  // lets this happen by the time the sheet has closed.
  EXPECT_EQ(cc::hashBucketTotal, cc::hashTableSizes(2).bucketTotal);
  EXPECT_EQ(cc::evaluationOptions.evalLevel, 3);
  EXPECT_EQ(cc::searchSettings.selectiveSearch, 0u);
  EXPECT_EQ(cc::openingBooks.bookMode[0], cc::BookBlitz);
  EXPECT_EQ(cc::openingBooks.bookMode[1], cc::BookUnused);
  EXPECT_EQ(cc::openingBooks.book1Name, "mybook");
  EXPECT_EQ(cc::learningSettings.useLearning, 0u);
  EXPECT_EQ(cc::learningSettings.learningEnabled, 1u);
  EXPECT_EQ(cc::learningTableSize, cc::learningRecordsFor(2));
  EXPECT_EQ(cc::learningTable[0].hashLo, 0u);
  EXPECT_EQ(cc::evaluationOptions.pieceValues[0][cc::ValueChariot], 1350);
  EXPECT_EQ(cc::evaluationOptions.pieceValues[1][cc::ValueCannon], 70);
  EXPECT_EQ(cc::endgameLibrary.endgameLibraryDepth, 30);
  EXPECT_EQ(cc::endgameLibrary.useEndgameLibrary, 0u);
  // The profile must hold the stored values with their offsets, 1350 and 70, rather than the 1100
  // and the empty text of the fields. The fallback of 0 makes a missing entry fail.
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Pieces Value", "Red Chariot", 0), 1350);
  EXPECT_EQ(store.getInt("Pieces Value", "Black Cannon", 0), 70);
}

// OK is pressed with the first page alone having been shown. The other pages must leave their
// options as they are, even though their controls were never filled from them.
TEST_F(EngineSheetTest, PagesNeverShownKeepTheirSettings) {
  cc::openingBooks.book1Name = "kept";
  cc::openingBooks.bookMode[0] = 7;
  cc::learningTable[0].hashLo = 3;
  cc::endgameLibrary.endgameLibraryDepth = 44;
  cc::hashTableRed[0].entries[0].hashLo = 3;
  // The guard's hash tables already have 1 MB, so the size does not change; applying the general
  // page clears them all the same.
  cc::hashSizeSetting = 1;
  CEnginePropertySheet sheet(nullptr);
  const int result = test::runModal(sheet, [&] { test::clickButton(sheet, wxID_OK); });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(sheet.page(kGeneralTab)->wasShown());
  EXPECT_FALSE(sheet.page(kOpeningTab)->wasShown());
  EXPECT_EQ(cc::hashTableRed[0].entries[0].hashLo, 0u);  // the shown page cleared its tables
  EXPECT_EQ(cc::openingBooks.book1Name, "kept");
  EXPECT_EQ(cc::openingBooks.bookMode[0], 7);
  EXPECT_EQ(cc::learningTable[0].hashLo, 3u);
  EXPECT_EQ(cc::endgameLibrary.endgameLibraryDepth, 44);
}

TEST_F(EngineSheetTest, RefusedValuesKeepTheSheetOpenOnTheirPage) {
  // The general page opens with this 0 in its size field, so the first OK is refused without
  // typing a size.
  cc::hashSizeSetting = 0;
  CEnginePropertySheet sheet(nullptr);
  const int result = test::runModal(sheet, [&] {
    CMemoryAllocPage& general = sheet.generalPage();
    // Another tab is selected first, so that finding the general tab in front after OK proves the
    // refusal brought it there.
    sheet.selectPage(kEndgameTab);
    // A size of 0 is refused without a word.
    type(general, kContemptRedField, "9");
    test::clickButton(sheet, wxID_OK);
    EXPECT_TRUE(sheet.IsModal());
    EXPECT_EQ(selection(sheet), kGeneralTab);

    // Beyond the memory: explained.
    type(general, kHashSizeField, "5000");
    // 5000 MB exceeds the 4096 MB reported by MemoryHost. The macro also fails the test if no
    // message box appears.
    wxTEST_DIALOG(test::clickButton(sheet, wxID_OK),
                  ExpectMessage("Hash table size too big", "ZorvanMaster 2.8.1", wxID_OK));
    EXPECT_TRUE(sheet.IsModal());
    // The 9 typed for red's contempt is valid but must wait: a page checks its values before it
    // stores one of them.
    EXPECT_EQ(cc::contemptRed, 0);  // nothing of the page applied

    // The general page passes; the endgame page refuses each bad depth.
    type(general, kHashSizeField, "1");
    // The accepted depths run from 1 to 255: 0 and 256 lie just outside, "deep" has no number, and
    // 255 passes further down.
    for (const char* depth : {"0", "256", "deep"}) {
      // Leaving the endgame tab each time makes the jump back to it visible. It also shows the
      // learning page, which from now on takes part in OK; its valid size lets the check reach the
      // endgame page.
      sheet.selectPage(kLearningTab);
      type(sheet.endgamePage(), kLibraryDepthField, depth);
      test::clickButton(sheet, wxID_OK);
      EXPECT_TRUE(sheet.IsModal()) << depth;
      EXPECT_EQ(selection(sheet), kEndgameTab) << depth;
    }
    // Refusal by a later page does not undo earlier ones: the general page has stored its 9 while
    // the sheet is still open.
    EXPECT_EQ(cc::contemptRed, 9);  // the page before it has applied

    // The learning page comes before the endgame page, so its bad size stops OK there although the
    // depth is now valid.
    type(sheet.learningPage(), kLearningSizeField, "-1");
    type(sheet.endgamePage(), kLibraryDepthField, "255");
    test::clickButton(sheet, wxID_OK);
    EXPECT_EQ(selection(sheet), kLearningTab);
    type(sheet.learningPage(), kLearningSizeField, "1");
    test::clickButton(sheet, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(cc::endgameLibrary.endgameLibraryDepth, 255);
}

TEST_F(EngineSheetTest, DefaultButtons) {
  cc::openingBooks.bookMode[0] = cc::BookBlitz;
  cc::openingBooks.bookMode[1] = cc::BookUnused;
  cc::openingBooks.book1Name = "a";
  cc::evaluationOptions.pieceValues[0][cc::ValuePawn] = 130;
  // Cached evaluations depend on the piece values. Resetting the pawn from 130 to 100 must
  // therefore empty this cache, which the marker shows after the sheet is cancelled.
  cc::evalCacheBlack[0].hashLo = 4;
  CEnginePropertySheet sheet(nullptr);
  const int result = test::runModal(sheet, [&] {
    CMemoryAllocPage& general = sheet.generalPage();
    click(general, kSelectiveSearchBox, true);
    test::clickButton(general, kPageDefaultButton);
    EXPECT_EQ(shown(general, kContemptRedField), "0");
    EXPECT_EQ(shown(general, kHashSizeField), "1024");
    EXPECT_EQ(dynamic_cast<wxSlider*>(general.FindWindow(kKnowledgeSlider))->GetValue(), 8);
    EXPECT_TRUE(isChecked(general, kSelectiveSearchBox));

    sheet.selectPage(kOpeningTab);
    COpeningBookPage& opening = sheet.openingPage();
    test::clickButton(opening, kPageDefaultButton);
    // The book modes reach the engine on the button's click, while the names change in the fields
    // and wait for OK. The Cancel below therefore leaves the modes reset and the name still "a".
    EXPECT_EQ(cc::openingBooks.bookMode[0], cc::BookUnused);  // at once
    EXPECT_EQ(cc::openingBooks.bookMode[1], cc::BookNormal);
    EXPECT_EQ(cc::openingBooks.book1Name, "a");  // the names only when applied
    EXPECT_EQ(shown(opening, 1124), "USERZVBOOK");
    EXPECT_EQ(shown(opening, 1130), "ZVBOOK");
    EXPECT_TRUE(isChecked(opening, 1132));

    sheet.selectPage(kLearningTab);
    test::clickButton(sheet.learningPage(), kPageDefaultButton);
    EXPECT_EQ(shown(sheet.learningPage(), kLearningSizeField), "3");

    sheet.selectPage(kPiecesTab);
    // This button writes the values straight to the engine. The pawn has no offset, so 100 is both
    // stored and shown.
    test::clickButton(sheet.piecesPage(), kPageDefaultButton);
    EXPECT_EQ(cc::evaluationOptions.pieceValues[0][cc::ValuePawn], 100);  // at once
    EXPECT_EQ(shown(sheet.piecesPage(), 1080), "100");

    sheet.selectPage(kEndgameTab);
    type(sheet.endgamePage(), kLibraryDepthField, "50");
    click(sheet.endgamePage(), kUseLibraryBox, false);
    test::clickButton(sheet.endgamePage(), kPageDefaultButton);
    EXPECT_EQ(shown(sheet.endgamePage(), kLibraryDepthField), "8");
    EXPECT_TRUE(isChecked(sheet.endgamePage(), kUseLibraryBox));

    test::clickButton(sheet, wxID_CANCEL);
  });
  EXPECT_EQ(result, wxID_CANCEL);
  // Cancel keeps what the buttons set at once, and its consequences.
  EXPECT_EQ(cc::evaluationOptions.pieceValues[0][cc::ValuePawn], 100);
  EXPECT_EQ(cc::evalCacheBlack[0].hashLo, 0u);
  EXPECT_EQ(cc::openingBooks.bookMode[0], cc::BookUnused);
  EXPECT_EQ(cc::openingBooks.book1Name, "a");
}

// Mode 9 matches no radio button: the book counts as in use, yet no mode is marked. OK with
// nothing chosen must write back the 9 rather than fall to a default mode.
TEST_F(EngineSheetTest, AModeWithoutAButtonIsShownAndKept) {
  cc::openingBooks.bookMode[0] = 9;
  CEnginePropertySheet sheet(nullptr);
  test::runModal(sheet, [&] {
    sheet.selectPage(kOpeningTab);
    COpeningBookPage& opening = sheet.openingPage();
    EXPECT_TRUE(isChecked(opening, 1126));
    for (const int id : kBookControls[0].modeButtons) EXPECT_FALSE(isChecked(opening, id)) << id;
    test::clickButton(sheet, wxID_OK);
  });
  EXPECT_EQ(cc::openingBooks.bookMode[0], 9);
}

// A control the user can change now: a box, a radio button not on, an
// editable field or a slider, shown and enabled.
bool changeable(const wxWindow& control) {
  // The enabled state depends on the current options, so the answer holds just for the sheet as it
  // now stands; a mode button of an unused book, for instance, is left out.
  if (!control.IsShown() || !control.IsEnabled()) return false;
  if (const auto* field = dynamic_cast<const wxTextCtrl*>(&control)) return field->IsEditable();
  // Clicking a radio button that is already on changes nothing; it goes off when another of its
  // group is chosen.
  if (const auto* radio = dynamic_cast<const wxRadioButton*>(&control)) return !radio->GetValue();
  return dynamic_cast<const wxCheckBox*>(&control) != nullptr || dynamic_cast<const wxSlider*>(&control) != nullptr;
}

// Every control the user can change on the sheet, changed alone and
// confirmed, changes the engine's options: a control made without its binding
// fails here. The controls are found by walking the pages, not by name; the
// learning table's size is the one value that is no option.
TEST_F(EngineSheetTest, EveryControlChangedAloneReachesTheEngine) {
  // Numbers are kept instead of pointers because the sheet walked here is destroyed at the end of
  // the block, and each control is later looked up in a new sheet.
  std::vector<std::pair<int, int>> controls;  // tab, control
  {
    CEnginePropertySheet sheet(nullptr);
    test::runModal(sheet, [&] {
      for (int tab = 0; tab < sheet.pageCount(); ++tab) {
        sheet.selectPage(tab);
        for (const wxWindow* child : sheet.page(tab)->GetChildren())
          if (changeable(*child) && child->GetId() != kLearningSizeField) controls.emplace_back(tab, child->GetId());
      }
      test::clickButton(sheet, wxID_CANCEL);
    });
  }
  // Without a lower bound, a walk that found nothing would leave the loop empty and the test would
  // pass.
  ASSERT_GE(controls.size(), 25u);
  for (const auto& [tab, id] : controls) {
    const cc::EngineOptions before = cc::engineOptions();
    CEnginePropertySheet sheet(nullptr);
    // The structured bindings are captured as copies by name, since capturing them directly is not
    // allowed before C++20.
    test::runModal(sheet, [&, tab = tab, id = id] {
      sheet.selectPage(tab);
      wxWindow& page = *sheet.page(tab);
      wxWindow* control = page.FindWindow(id);
      if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
        const std::string text = field->GetValue().utf8_string();
        // A field made of digits and minus signs gets the next number, so 1030 becomes 1031. Other
        // text, an empty field included, gets an "x" appended, so "ZVBOOK" becomes "ZVBOOKx".
        const bool number = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
        field->ChangeValue(number ? wxString::Format("%d", leadingInteger(text, text.size()) + 1) : field->GetValue() + "x");
      } else if (auto* slider = dynamic_cast<wxSlider*>(control)) {
        // One step up, or one down at the maximum: 8 becomes 9, and 12 becomes 11. The value thus
        // differs and stays in range.
        slider->SetValue(slider->GetValue() < slider->GetMax() ? slider->GetValue() + 1 : slider->GetValue() - 1);
      } else {
        // A box is flipped. A radio button was listed because it was off, so this turns it on.
        click(page, id, !isChecked(page, id));
      }
      test::clickButton(sheet, wxID_OK);
    });
    EXPECT_NE(cc::engineOptions(), before) << "page " << tab << " control " << id;
    // The list was made under these options, so they are put back before the next control;
    // otherwise a listed radio button could already be on or a field disabled.
    cc::setEngineOptions(before);
  }
}

// The sheet has Apply, in the interface's language, and never offers it:
// no page reports a change before OK, whatever the user types or clicks.
TEST_F(EngineSheetTest, ApplyIsThereAndStaysDisabled) {
  CEnginePropertySheet sheet(nullptr);
  test::runModal(sheet, [&] {
    const wxWindow* apply = sheet.FindWindow(wxID_APPLY);
    ASSERT_NE(apply, nullptr) << "no Apply button";
    EXPECT_EQ(apply->GetLabel(), displayText(txtApply));
    EXPECT_FALSE(apply->IsEnabled()) << "Apply offered as the sheet opens";
    for (int tab = 0; tab < sheet.pageCount(); ++tab) {
      sheet.selectPage(tab);
      wxWindow& page = *sheet.page(tab);
      for (wxWindow* child : page.GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
          // SetValue is needed here because it sends a text event, unlike the ChangeValue used by
          // type(); a page that reported changes would react to it.
          if (field->IsEditable()) field->SetValue(field->GetValue() + "1");
        } else if (dynamic_cast<wxCheckBox*>(child) != nullptr && child->IsEnabled()) {
          click(page, child->GetId(), !isChecked(page, child->GetId()));
        }
        // Queued events are handled before looking, so a late change to the button's state would
        // be caught too.
        test::flushGuiEvents();
        EXPECT_FALSE(apply->IsEnabled())
            << "Apply offered after control " << child->GetId() << " of page " << tab;
      }
    }
    test::clickButton(sheet, wxID_CANCEL);
  });
}

TEST_F(EngineSheetTest, TotalAmnesyDeletesTheFilesEvenWhenTheSheetIsCancelled) {
  const std::filesystem::path saved = cc::learningSettings.learningFolder;
  // The button deletes files in this folder, so it must point to the temporary home before the
  // sheet is used.
  cc::learningSettings.learningFolder = home.path();
  for (const char* name : {cc::kLearningFileNames[0], cc::kOldLearningFileNames[0]})
    std::ofstream(home.path() / name) << "x";
  CEnginePropertySheet sheet(nullptr);
  test::runModal(sheet, [&] {
    sheet.selectPage(kLearningTab);
    CLearningAllocPage& learning = sheet.learningPage();
    // The same question is asked twice. Cancel must leave the files in place, and OK then removes
    // both the current and the old file; cancelling the sheet afterwards does not bring them back.
    wxTEST_DIALOG(test::clickButton(learning, kTotalAmnesyButton),
                  ExpectMessage("Remove learning files ?", "Zor Van", wxID_CANCEL));
    EXPECT_TRUE(std::filesystem::exists(home.path() / cc::kLearningFileNames[0]));
    wxTEST_DIALOG(test::clickButton(learning, kTotalAmnesyButton),
                  ExpectMessage("Remove learning files ?", "Zor Van", wxID_OK));
    test::clickButton(sheet, wxID_CANCEL);
  });
  EXPECT_FALSE(std::filesystem::exists(home.path() / cc::kLearningFileNames[0]));
  EXPECT_FALSE(std::filesystem::exists(home.path() / cc::kOldLearningFileNames[0]));
  cc::learningSettings.learningFolder = saved;
}

}  // namespace
}  // namespace zm
