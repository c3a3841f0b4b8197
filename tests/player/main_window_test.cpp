/*
 * Checks the main window's title, menu bar and stored settings through a real frame. The fixture
 * builds the frame, commands are sent to it as a menu would send them, and the results are read
 * back from its wxWidgets menu bar. The language is global engine state rather than part of the
 * frame, so tests can set it directly and then have the frame rebuild its title and menu. The last
 * test needs no frame and restores the language by itself.
 */
#include "player/main_window.h"

#include <gtest/gtest.h>

#include <set>

#include <wx/menu.h>

#include "cc_engine/game/engine_commands.h"
#include "platform/settings/profile_store.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// Goes down into submenus and collects their items; the entry that opens a submenu is not
// collected, nor are separators. Ids are turned back into command numbers so the result can be
// compared with menuCommands.
void collectCommands(const wxMenu& menu, std::set<int>& out) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSubMenu()) {
      collectCommands(*item->GetSubMenu(), out);
    } else if (!item->IsSeparator()) {
      out.insert(toCommand(item->GetId()));
    }
  }
}

std::set<int> barCommands(const wxMenuBar& bar) {
  std::set<int> out;
  for (size_t i = 0; i < bar.GetMenuCount(); ++i) collectCommands(*bar.GetMenu(i), out);
  return out;
}

class MainWindowTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the frame would be built on a failed setup.
    if (HasFatalFailure()) return;
    buildFrame();
  }
};

// The File popup and New game item of each language, in UTF-8.
struct LanguageLabels {
  int command;
  std::uint32_t language;
  const char* filePopup;
  const char* newGame;
  const char* windowsPopup;
};

TEST_F(MainWindowTest, LanguageCommandsSwitchTheMenuBarAndKeepTheTitle) {
  const LanguageLabels cases[] = {
      {kCommandLanguageFrancais, kFrench, "&Fichier", "&Nouvelle partie", "F&enêtres"},
      {kCommandLanguageEspanol, kSpanish, "&Archivo", "&Nueva partida", "&Ventanas"},
      {kCommandLanguageDeutsch, kGerman, "&Datei", "&Neue Partie", "&Fenster"},
      {kCommandLanguageSimplifiedChinese, kSimplifiedChinese, "文件(&F)", "新局(&N)", "窗口(&W)"},
      {kCommandLanguageTraditionalChinese, kTraditionalChinese, "檔案(&F)", "新局(&N)", "視窗(&W)"},
      {kCommandLanguageEnglish, kEnglish, "&File", "&New game", "&Windows"},
  };
  for (const LanguageLabels& c : cases) {
    // A title with a game's name is set first, so the check below proves that the switch writes
    // the plain program title again.
    frame->SetTitle("game.zgf - somebody");
    send(c.command);
    EXPECT_EQ(languageIndex(), c.language);
    EXPECT_EQ(frame->GetTitle(), wxString("ZorvanMaster 2.8.1"));
    // Read again in each round, since the labels must come from the bar of the language just
    // chosen.
    const wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabel(0), wxString::FromUTF8(c.filePopup)) << c.command;
    // Popups are found by position: File is 0 and Windows is 5 in each of these languages.
    EXPECT_EQ(bar->GetMenuLabel(5), wxString::FromUTF8(c.windowsPopup)) << c.command;
    const wxMenuItem* item = bar->FindItem(toWxId(kCommandNewGame));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(c.newGame)) << c.command;
    const std::vector<int> expected = menuCommands(c.language);
    EXPECT_EQ(barCommands(*bar), std::set<int>(expected.begin(), expected.end())) << c.command;
    EXPECT_EQ(bar->GetMenuCount(), 7u);
  }
}

TEST_F(MainWindowTest, CommandsWithoutAHandlerAreDisabled) {
  // wxWidgets sets the enabled state of menu items through update events; this runs them now
  // instead of waiting for idle time.
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  const wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsEnabled(kCommandExit));
  EXPECT_TRUE(bar->IsEnabled(toWxId(kCommandLanguageFrancais)));
  EXPECT_FALSE(bar->IsEnabled(toWxId(kCommandBoardSizeSmall)));  // the small board has no handler
}

TEST_F(MainWindowTest, ALanguageIndexThatIsNoLanguageLeavesNoMenuBar) {
  // 7 is no language index, so there are no labels to build a bar from; the title does not depend
  // on the language and stays.
  cc::setLanguage(7);
  frame->setTitleAndMenu();
  EXPECT_EQ(frame->GetMenuBar(), nullptr);
  EXPECT_EQ(frame->GetTitle(), wxString("ZorvanMaster 2.8.1"));
  // A valid index must bring the bar back, so having none is not a lasting state.
  cc::setLanguage(kGerman);
  frame->setTitleAndMenu();
  ASSERT_NE(frame->GetMenuBar(), nullptr);
  EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), wxString("&Datei"));
}

TEST_F(MainWindowTest, ClosingStoresTheLanguageAndThePlacement) {
  send(kCommandLanguageDeutsch);
  frame->SetSize(40, 50, 500, 400);
  test::flushGuiEvents();
  frame->Close(true);
  // The closed frame is deleted while events are processed, so the pointer is dropped before the
  // flush that may do it.
  frame = nullptr;
  test::flushGuiEvents();
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  // The default 7 is no language, so a missing entry cannot pass for German.
  EXPECT_EQ(store.getInt("Options", "Language", 7), static_cast<int>(kGerman));
  EXPECT_FALSE(store.getString("Windows placement", "MainWindow", "").empty());
}

TEST(LanguageCommand, OnlyLanguageCommandsChangeTheLanguage) {
  const std::uint32_t saved = languageIndex();
  cc::setLanguage(kEnglish);
  // Choosing the language already in use reports no change, so false does not only mean an
  // unrelated command.
  EXPECT_FALSE(applyLanguageCommand(kCommandLanguageEnglish));
  EXPECT_FALSE(applyLanguageCommand(kCommandNextLanguage));
  EXPECT_EQ(languageIndex(), kEnglish);
  EXPECT_TRUE(applyLanguageCommand(kCommandLanguageTraditionalChinese));
  EXPECT_EQ(languageIndex(), kTraditionalChinese);
  cc::setLanguage(saved);
}

}  // namespace
}  // namespace zm
