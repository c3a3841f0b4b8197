// The engine options sheet as a player sees it in each language: every
// control of every page whole and inside its page, every tab in view without
// scroll arrows, the sheet's own texts translated, and nothing printed by the
// toolkit about controls squeezed below their content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "cc_engine/game/engine_commands.h"
#include "player/sheets/engine_property_sheet.h"
#include "player/sheets/level_sheet.h"
#include "player/sheets/level_timing.h"
#include "player/text/display_text.h"
#include "player/text/translated_text.h"
#include "player/text/translation_rows.h"
#include "tests/player/config_home.h"
#include "tests/player/dialogs/modal_runner.h"
#include "tests/player/gui_app.h"
#include "tests/player/sheets/engine_options_guard.h"
#include "tests/player/toolkit_messages.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

// The two arrays run in parallel: a language and the name used for it in messages and picture
// files share an index, so an entry added to one needs its partner in the other.
constexpr Language kLanguages[] = {kFrench, kEnglish, kSpanish, kGerman, kSimplifiedChinese, kTraditionalChinese};
constexpr const char* kLanguageNames[] = {"french", "english", "spanish", "german", "chinese", "big5"};

// Controls whose text must be seen whole.
bool showsALabel(const wxWindow& w) {
  // A dynamic_cast of a pointer gives null for another type, so this simply asks whether the
  // control is one of the four kinds.
  return dynamic_cast<const wxButton*>(&w) != nullptr || dynamic_cast<const wxCheckBox*>(&w) != nullptr ||
         dynamic_cast<const wxRadioButton*>(&w) != nullptr || dynamic_cast<const wxStaticText*>(&w) != nullptr;
}

// Looks at the page's direct children. A child's rectangle is relative to its parent, so it can be
// compared with the client area, which starts at 0,0.
void expectWholeAndInside(const wxWindow& page, const std::string& where) {
  const wxRect area(page.GetClientSize());
  for (const wxWindow* child : page.GetChildren()) {
    if (!child->IsShown()) continue;
    const wxRect r = child->GetRect();
    const std::string what = where + " control " + std::to_string(child->GetId()) + " \"" +
                             child->GetLabel().utf8_string() + "\"";
    EXPECT_TRUE(area.Contains(r)) << what << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                                  << " outside " << area.width << "x" << area.height;
    if (!showsALabel(*child)) continue;
    // An empty text has no words to cut off, so its size does not matter.
    if (dynamic_cast<const wxStaticText*>(child) != nullptr && child->GetLabel().empty()) continue;
    // The best size is what the control needs for its present label, so a smaller one would cut a
    // longer translation.
    const wxSize best = child->GetBestSize();
    EXPECT_GE(r.width, best.x) << what;
    EXPECT_GE(r.height, best.y) << what;
  }
}

// Every tab answers a click somewhere along the strip: none is hidden behind
// the scroll arrows.
void expectEveryTabInView(wxBookCtrlBase& book, const std::string& where) {
  std::vector<bool> seen(book.GetPageCount(), false);
  const int width = book.GetClientSize().x;
  // Rows 2 to 38 in steps of 4 cross the tab strip wherever it lies near the top, and each x is
  // tried so that a narrow tab is not stepped over.
  for (int y = 2; y < 40; y += 4) {
    for (int x = 0; x < width; ++x) {
      const int tab = book.HitTest(wxPoint(x, y));
      // Between tabs HitTest gives -1; the sign is tested before the cast, which would turn it
      // into a huge index.
      if (tab >= 0 && static_cast<std::size_t>(tab) < seen.size()) seen[static_cast<std::size_t>(tab)] = true;
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << where << " tab " << i;
}

// With ZM_SHOT_DIR set, the window as drawn on the screen goes to a picture.
void saveShot(const wxWindow& window, const std::string& name) {
  const char* folder = std::getenv("ZM_SHOT_DIR");
  if (folder == nullptr) return;
  // The toolkit paints on its frame clock: give it a few frames.
  for (int i = 0; i < 20; ++i) {
    // Twenty rounds of 15 ms wait at least 300 ms. GetActive gives null outside an event loop, so
    // this must be called while the sheet is running modally.
    wxMilliSleep(15);
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
  }
  const wxRect r = window.GetScreenRect();
  const std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
  // The picture is cut from the whole screen by an outside command, hence the screen coordinates.
  // The quotes keep a folder name with blanks in one piece.
  const std::string command = "import -window root -crop " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                              "+" + std::to_string(r.x) + "+" + std::to_string(r.y) + " '" + file + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

class SheetLayoutTest : public ::testing::Test {
 protected:
  // Without a display these tests fail instead of being skipped.
  void SetUp() override { ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run"; }
  void TearDown() override {
    cc::setLanguage(savedLanguage);
    test::flushGuiEvents();
  }
  // Read when the fixture is built, before a test switches the language, so TearDown can put it
  // back.
  std::uint32_t savedLanguage = languageIndex();
  test::TemporaryConfigHome home;
  test::EngineOptionsGuard guard;
  cc::test::RecordingHost host;
};

TEST_F(SheetLayoutTest, EveryPageIsWholeInEveryLanguage) {
  for (std::size_t l = 0; l < std::size(kLanguages); ++l) {
    cc::setLanguage(kLanguages[l]);
    const std::string language = kLanguageNames[l];
    // Set up before the sheet, so that warnings given while it is being built are caught as well.
    test::ToolkitMessages messages;
    CEnginePropertySheet sheet(nullptr);
    // The checks run inside the sheet's modal loop, when it is on the screen and laid out; the
    // Cancel click at the end lets runModal return.
    test::runModal(sheet, [&] {
      EXPECT_EQ(sheet.GetTitle(), displayText(txtProperties)) << language;
      EXPECT_EQ(sheet.FindWindow(wxID_CANCEL)->GetLabel(), displayText(txtCancel)) << language;
      EXPECT_EQ(sheet.FindWindow(wxID_OK)->GetLabel(), displayText(txtOk)) << language;
      for (int i = 0; i < sheet.pageCount(); ++i) {
        sheet.selectPage(i);
        // Pending events are handled first, so the page just selected has its final layout when it
        // is measured.
        test::flushGuiEvents();
        const std::string where = language + " page " + std::to_string(i);
        expectWholeAndInside(*sheet.page(i), where);
        expectEveryTabInView(*sheet.GetBookCtrl(), where);
        saveShot(sheet, "options-" + language + "-" + std::to_string(i + 1));
      }
      test::clickButton(sheet, wxID_CANCEL);
    });
    // Each line the toolkit printed becomes a failure of its own, marked with the language.
    for (const std::string& line : messages.warnings()) ADD_FAILURE() << language << ": " << line;
  }
}

TEST_F(SheetLayoutTest, TheTimingPageIsWholeInEveryLanguage) {
  for (std::size_t l = 0; l < std::size(kLanguages); ++l) {
    cc::setLanguage(kLanguages[l]);
    // The callback is empty because nothing is applied here; the sheet is only measured.
    CLevelPropertySheet sheet(nullptr, currentTimingPageData(), [](const TimingPageData&) {});
    test::runModal(sheet, [&] {
      test::flushGuiEvents();
      expectWholeAndInside(*sheet.page(), kLanguageNames[l]);
      EXPECT_EQ(sheet.FindWindow(wxID_APPLY)->GetLabel(), displayText(txtApply)) << kLanguageNames[l];
      // Ends the modal loop directly, without which runModal would not return.
      sheet.EndModal(wxID_CANCEL);
    });
  }
}

}  // namespace
}  // namespace zm
