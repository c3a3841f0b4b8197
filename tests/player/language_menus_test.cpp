#include "player/text/language_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include <wx/menu.h>

#include "player/controls/menu_item_look.h"
#include "player/text/code_page.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// The English bar's commands, popup by popup.
const std::set<int> kEnglishCommands = {
    // File
    40009, 40001, 40003, 40056, 40113, 40114, 40196, 40199, 40200, 40197, 40083, 40198, 111,
    // Game
    40073, 40012, 40013, 40014, 40016, 40107, 40109, 40117, 40205, 40223, 40224, 40222, 40208,
    40220, 40028, 40029, 40030, 40031, 40032, 40033, 40102, 40034, 40035, 40036, 40037, 40038,
    40039, 40040, 40057, 110, 40041, 40042, 40043, 40044, 40045, 40046, 40047, 40048, 40049,
    40050, 40189, 40190, 40051, 40052, 40085, 40104, 40086, 40087, 40088, 40089, 40090, 40091,
    40092, 40093, 40095, 40096, 40094, 40097, 40072, 40017,
    // Preferences
    40004, 40141, 40170, 40171, 40100, 40099, 40183, 40021, 40022, 40060, 40061, 40080, 40081,
    40082, 40118, 40063, 40064, 40128, 40065, 40066, 40179, 40077, 40074, 40075, 40129, 40076,
    40181, 40067, 40068, 40120, 40121, 40168, 40110, 40111, 40194, 40195,
    // Thinking, Database, Windows, ?
    40005, 40176, 40177, 40116, 40019, 40115, 40020, 40069, 40133, 40131, 40008, 40136, 40011,
    40119, 40018, 40108, 40106, 40122, 112};

struct LanguageBar {
  std::uint32_t language;
  std::set<int> lacks;
  std::set<int> adds;
};

const LanguageBar kBars[] = {
    {kFrench, {40194, 40195}, {}},
    {kEnglish, {}, {}},
    {kSpanish, {40122, 40181, 40194, 40195, 40197, 40198, 40200}, {40123}},
    {kGerman, {40181, 40197, 40198, 40200}, {}},
    {kSimplifiedChinese, {40141, 40181, 40183, 40189, 40190, 40194, 40195, 40200}, {}},
    {kTraditionalChinese, {40194, 40195, 40197, 40198, 40199, 40200}, {40202}},
};

TEST(LanguageMenus, EachBarHoldsExactlyItsLanguagesCommands) {
  for (const LanguageBar& bar : kBars) {
    std::set<int> expected;
    std::set_difference(kEnglishCommands.begin(), kEnglishCommands.end(), bar.lacks.begin(),
                        bar.lacks.end(), std::inserter(expected, expected.end()));
    expected.insert(bar.adds.begin(), bar.adds.end());
    const std::vector<int> commands = menuCommands(bar.language);
    const std::set<int> got(commands.begin(), commands.end());
    EXPECT_EQ(got.size(), commands.size()) << "a command twice in language " << bar.language;
    EXPECT_EQ(got, expected) << "language " << bar.language;
  }
}

TEST(LanguageMenus, NoLanguageHasNoBar) {
  for (std::uint32_t stray : {6u, 7u, 1000u}) EXPECT_TRUE(menuCommands(stray).empty());
}

TEST(LanguageMenus, LabelsAreNonEmptyAndValidWhereTheyAreShown) {
  int depth = 0;
  for (const MenuEntry& e : menuEntries()) {
    if (e.kind == MenuEntryKind::End) {
      ASSERT_GT(depth, 0);
      --depth;
      continue;
    }
    if (e.kind == MenuEntryKind::Popup) ++depth;
    if (e.kind == MenuEntryKind::Separator) continue;
    for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
      if (!e.inLanguage(l)) continue;
      const CodePage page = e.chineseScriptLabel ? CodePage::Gbk : codePageOfLanguage(l);
      const char* label = e.label[l];
      ASSERT_GT(std::string(label).size(), 0u) << e.command << " language " << l;
      const auto utf8 = toUtf8Strict(label, page);
      ASSERT_TRUE(utf8) << e.command << " language " << l;
      EXPECT_EQ(fromUtf8(*utf8, page), std::string(label));
    }
  }
  EXPECT_EQ(depth, 0);
}

TEST(LanguageMenus, LanguageCommandsAndTheirLabels) {
  for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
    EXPECT_EQ(languageOfCommand(kLanguages[l].languageCommand), l);
  }
  EXPECT_FALSE(languageOfCommand(40151));
  EXPECT_FALSE(languageOfCommand(0));
  // The European bars write the accents; the Chinese bars do without them.
  const auto label = [](int command, std::uint32_t language) {
    for (const MenuEntry& e : menuEntries()) {
      if (e.kind == MenuEntryKind::Item && e.command == command) {
        const CodePage page = e.chineseScriptLabel ? CodePage::Gbk : codePageOfLanguage(language);
        return toUtf8(e.label[language], page);
      }
    }
    return std::string("?");
  };
  EXPECT_EQ(label(40067, kGerman), "Français");
  EXPECT_EQ(label(40120, kFrench), "Español");
  EXPECT_EQ(label(40067, kSimplifiedChinese), "Francais");
  EXPECT_EQ(label(40120, kTraditionalChinese), "Espanol");
  EXPECT_EQ(label(40168, kEnglish), "简体中文");
  EXPECT_EQ(label(40168, kTraditionalChinese), "中文");
  EXPECT_EQ(label(40181, kEnglish), "Translate names from chinese to  pinyin");
  EXPECT_EQ(label(40181, kFrench), "Trancrire les noms chinois en Pinyin");
}

TEST(LanguageMenus, ExclusiveChoicesShowARoundMarkAndCanShowNone) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  for (const std::uint32_t language : {kFrench, kSimplifiedChinese}) {
    const std::unique_ptr<wxMenuBar> bar(buildMenuBar(language));
    ASSERT_NE(bar, nullptr);
    const auto item = [&](int command) { return bar->FindItem(toWxId(command)); };
    // Board size, handicap, level, language (its Chinese item too), sounds.
    for (const int command : {40021, 40022, 40041, 40050, 40107, 40057, 110, 40067, 40168, 40110}) {
      ASSERT_NE(item(command), nullptr) << command;
      EXPECT_TRUE(drawnAsRadio(*item(command))) << command;
      EXPECT_EQ(item(command)->GetKind(), wxITEM_CHECK) << command;
    }
    // Switches keep their square mark.
    for (const int command : {40056, 40004, 40118, 40005, 40008})
      EXPECT_FALSE(drawnAsRadio(*item(command))) << command;
    // A board size the menu does not list: none of its sizes is marked.
    item(40021)->Check(true);
    for (const int command : {40021, 40022}) item(command)->Check(false);
    for (const int command : {40021, 40022}) EXPECT_FALSE(item(command)->IsChecked()) << command;
  }
}

}  // namespace
}  // namespace zm
