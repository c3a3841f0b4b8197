#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "player/commands/tool_window_openers.h"
#include "player/database/database_browser.h"
#include "player/database/games_page.h"
#include "player/database/search_page.h"
#include "player/dialogs/header_fields.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/windows/game_status_window.h"
#include "player/windows/mini_clock_window.h"
#include "player/windows/think_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// Where a pair stands: the database browser's pages, or a tool window.
enum class Holder { BrowserGames, BrowserSearch, Thinking, GameStatus, MiniClock };

// A caption in the current language and the value it names, by control
// number in their holder; a caption of no number of its own is the control
// made just before its value.
struct LabelValue {
  Holder holder;
  int label;
  int value;
};

constexpr int kBeforeValue = 0;

std::vector<LabelValue> pairRows() {
  std::vector<LabelValue> rows = {
      {Holder::BrowserGames, kGamesTotalLabel, kGamesTotal},
      {Holder::BrowserSearch, kBeforeValue, kSearchRed},
      {Holder::BrowserSearch, kBeforeValue, kSearchBlack},
      {Holder::BrowserSearch, kBeforeValue, kSearchEvent},
      {Holder::BrowserSearch, kBeforeValue, kSearchOpening},
      {Holder::Thinking, kSpeedLabelId, kSpeedId},
      {Holder::Thinking, kNodesLabelId, kNodesId},
      {Holder::Thinking, kCurrentLabelId, kCurrentMoveId},
      {Holder::Thinking, kTimeLabelId, kOwnTimeId},
      {Holder::Thinking, kOtherTimeLabelId, kOtherTimeId},
      {Holder::GameStatus, kStatusResultLabelId, kStatusResultId},
      // The clock's side names beside their times, and its count of moves
      // with its caption in one field.
      {Holder::MiniClock, kMiniClockTopName, kMiniClockTopTime},
      {Holder::MiniClock, kMiniClockBottomName, kMiniClockBottomTime},
      {Holder::MiniClock, kMiniClockMoves, kMiniClockMoves},
  };
  for (const HeaderFieldSpec& field : kHeaderFields)
    rows.push_back({Holder::GameStatus, field.labelControl, field.control});
  return rows;
}

struct Language {
  int command;
  const char* name;
};
constexpr Language kLanguages[] = {{kCommandLanguageFrancais, "French"},
                                   {kCommandLanguageEnglish, "English"},
                                   {kCommandLanguageEspanol, "Spanish"},
                                   {kCommandLanguageDeutsch, "German"},
                                   {kCommandLanguageSimplifiedChinese, "simplified Chinese"},
                                   {kCommandLanguageTraditionalChinese, "traditional Chinese"}};

class LabelValueFit : public test::FrameTest {
 protected:
  void openAll() {
    send(kCommandBrowseDatabase);
    for (const ToolWindow kind : {ToolWindow::Thinking, ToolWindow::GameStatus, ToolWindow::MiniClock})
      ASSERT_TRUE(openToolWindowOfKind(*frame, kind));
    test::flushGuiEvents();
  }
  void closeAll() {
    frame->databaseBrowser().close();
    for (const ToolWindow kind : {ToolWindow::Thinking, ToolWindow::GameStatus, ToolWindow::MiniClock})
      if (wxTopLevelWindow* window = frame->toolWindows().open(kind)) window->Close();
    test::flushGuiEvents();
  }

  wxWindow* holder(Holder h) const {
    CDatabaseDialog* browser = frame->databaseBrowser().open();
    switch (h) {
      case Holder::BrowserGames: return browser != nullptr ? browser->gamesPage() : nullptr;
      case Holder::BrowserSearch: return browser != nullptr ? browser->searchPage() : nullptr;
      case Holder::Thinking: return frame->toolWindows().open(ToolWindow::Thinking);
      case Holder::GameStatus: return frame->toolWindows().open(ToolWindow::GameStatus);
      case Holder::MiniClock: return frame->toolWindows().open(ToolWindow::MiniClock);
    }
    return nullptr;
  }
};

int textWidth(const wxWindow& window, const wxString& text) {
  int width = 0, height = 0;
  window.GetTextExtent(text, &width, &height);
  return width;
}

// The control's rectangle in its holder's coordinates.
wxRect rectIn(const wxWindow& control, const wxWindow& holder) {
  return wxRect(holder.ScreenToClient(control.GetScreenPosition()), control.GetSize());
}

// What keeps `control` from being seen whole in `holder`, or empty.
std::string cut(const wxWindow& control, const wxWindow& holder) {
  const wxRect rect = rectIn(control, holder);
  const wxRect room(holder.GetClientSize());
  if (!room.Contains(rect)) return "stands out of its window";
  if (const auto* text = dynamic_cast<const wxStaticText*>(&control)) {
    const wxString shown = text->GetLabelText();
    if (control.GetClientSize().x < textWidth(control, shown))
      return "shows " + std::to_string(control.GetClientSize().x) + " of the " +
             std::to_string(textWidth(control, shown)) + " pixels of \"" + shown.utf8_string() + "\"";
  } else if (control.GetSize().x < control.GetEffectiveMinSize().x) {
    return "is " + std::to_string(control.GetSize().x) + " wide of its " +
           std::to_string(control.GetEffectiveMinSize().x);
  }
  return {};
}

// Every caption whose text is the language's, in every window that shows
// one beside a value, shows its text whole and leaves its value whole: in
// each language, with the windows open while the language changes and
// opened in it.
TEST_F(LabelValueFit, EveryCaptionAndItsValueShowWholeInEachLanguage) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  buildFrame();
  const std::vector<LabelValue> rows = pairRows();
  const auto check = [&](const std::string& when) {
    for (const LabelValue& row : rows) {
      wxWindow* window = holder(row.holder);
      ASSERT_NE(window, nullptr) << static_cast<int>(row.holder);
      // A page of the browser is measured with its tab shown.
      if (row.holder == Holder::BrowserSearch || row.holder == Holder::BrowserGames) {
        wxNotebook* sheet = frame->databaseBrowser().open()->sheet();
        sheet->SetSelection(static_cast<std::size_t>(sheet->FindPage(window)));
      }
      wxWindow* value = window->FindWindow(row.value);
      ASSERT_NE(value, nullptr) << row.value;
      wxWindow* label = row.label == kBeforeValue ? value->GetPrevSibling() : window->FindWindow(row.label);
      ASSERT_NE(label, nullptr) << row.label;
      ASSERT_NE(dynamic_cast<wxStaticText*>(label), nullptr) << row.label;
      test::flushGuiEvents();
      wxWindow* top = wxGetTopLevelParent(value);
      const std::string where = when + ", " + top->GetLabel().utf8_string() + ": caption " +
                                dynamic_cast<wxStaticText*>(label)->GetLabelText().utf8_string();
      EXPECT_EQ(cut(*label, *top), "") << where;
      EXPECT_EQ(cut(*value, *top), "") << where << ", its value";
      if (label != value) {
        EXPECT_FALSE(rectIn(*label, *top).Intersects(rectIn(*value, *top))) << where << ": over its value";
      }
    }
  };
  // Opened in each language, and then switched to each other one while
  // they stay open: a caption grows as much as one language's text on
  // another's exceeds it.
  for (const Language& opened : kLanguages) {
    send(opened.command);
    openAll();
    check(std::string("opened in ") + opened.name);
    for (const Language& language : kLanguages) {
      if (language.command == opened.command) continue;
      send(language.command);
      test::flushGuiEvents();
      check(std::string("opened in ") + opened.name + ", switched to " + language.name);
      send(opened.command);
    }
    closeAll();
  }
  closeAll();
  send(kCommandLanguageEnglish);
}

}  // namespace
}  // namespace zm
