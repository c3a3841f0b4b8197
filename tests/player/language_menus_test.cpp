/*
 * Checks the menu table of each interface language and the wxWidgets menu bars built from it. The
 * expected commands are kept as one English set plus the differences of each language in kBars,
 * and the first test compares their result with menuCommands. Further tests walk the flat list of
 * menuEntries, where popups are opened and closed by marker entries, and check nesting, label
 * encoding and language names. The last test builds real menu bars and therefore needs a display,
 * while the others work on plain data.
 */
#include "player/text/language_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include <wx/menu.h>

#include "player/controls/menu_item_look.h"
#include "player/text/code_page.h"
#include "player/text/command_ids.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// The English bar's commands, popup by popup.
const std::set<int> kEnglishCommands = {
    // File
    kCommandNewGame, kCommandLoadGame, kCommandSaveGame, kCommandSaveOnEachMove,
    kCommandCopyToClipboardChessboard, kCommandCopyToClipboardMoveList, kCommandCopyToClipboardFenPosition,
    kCommandCopyToClipboardCcFenPosition, kCommandCopyToClipboardUcciFenFromBeginning,
    kCommandPasteFenPosition, kCommandPrintMoveList, kCommandPrintGraphicalMovelist, kCommandExit,
    // Game
    kCommandGotoMove, kCommandTakeBack1Move, kCommandTakeBackAll, kCommandReplay1Move, kCommandReplayAll,
    kCommandLevelFirstSteps1, kCommandLevelFirstSteps2, kCommandLevelFirstSteps3,
    kCommandLevelBeginnerElo1350, kCommandLevelBeginnerElo1400, kCommandLevelBeginnerElo1450,
    kCommandLevelBeginnerElo1500, kCommandLevelBeginnerElo1550, kCommandLevelBeginnerElo1600,
    kCommandLevelMiddlePlayer, kCommandLevelConfirmedPlayer, kCommandLevelAdvancedPlayer,
    kCommandLevel1SecondMove, kCommandLevel2SecondsMove, kCommandLevel5SecondsMove,
    kCommandLevel10SecondsMove, kCommandLevel20SecondsMove, kCommandLevel2MinGame, kCommandLevel5MinGame,
    kCommandLevel10MinGame, kCommandLevel20MinGame, kCommandLevel30MinGame, kCommandLevel1HourGame,
    kCommandLevelInfinite, kCommandLevelCustom, kCommandHandicapNone, kCommandHandicap2Pawns,
    kCommandHandicap1Knight, kCommandHandicap1Cannon, kCommandHandicap2Knights,
    kCommandHandicap1CannonAnd1Knight, kCommandHandicap1Chariot, kCommandHandicap1ChariotAnd1Knight,
    kCommandHandicap1ChariotAnd1Cannon, kCommandHandicap1Chariot1CannonAnd1Knight,
    kCommandHandicapBlackIronPawn, kCommandHandicapRedIronPawn, kCommandSetupPosition,
    kCommandEndSetupPosition, kCommandSetupEmptyBoard, kCommandSetupRevertColors, kCommandSetupAddRedPawn,
    kCommandSetupAddRedAdviser, kCommandSetupAddRedElephant, kCommandSetupAddRedHorse,
    kCommandSetupAddRedCannon, kCommandSetupAddRedChariot, kCommandSetupAddBlackPawn,
    kCommandSetupAddBlackAdviser, kCommandSetupAddBlackElephant, kCommandSetupAddBlackHorse,
    kCommandSetupAddBlackCannon, kCommandSetupAddBlackChariot, kCommandNoComputerMode, kCommandStopThinking,
    // Preferences
    kCommandVerticalSymmetry, kCommandHorizontalSymmetry, kCommandGameToolbar, kCommandDesignToolbar,
    kCommandBoardStyle, kCommandPiecesStyle, kCommandBoardSizeSmall, kCommandBoardSize1, kCommandBoardSize2,
    kCommandMoveSelectionDragAndDrop, kCommandMoveSelectionClickAndClick, kCommandAnimationNone,
    kCommandFastAnimation, kCommandSlowAnimation, kCommandAnimationUseTransparency,
    kCommandNotationCoordinate0, kCommandNotationCoordinate1, kCommandNotationCoordinateCxq,
    kCommandNotationWxf, kCommandNotationAxf, kCommandNotationChinese, kCommandBoardCoordinatesNone,
    kCommandBoardCoordinatesCoordinates0, kCommandBoardCoordinatesCoordinates1,
    kCommandBoardCoordinatesCoordinatesCxq, kCommandBoardCoordinatesChinese,
    kCommandLanguageTranslateNamesFromChineseToPinyin, kCommandLanguageFrancais, kCommandLanguageEnglish,
    kCommandLanguageEspanol, kCommandLanguageDeutsch, kCommandLanguageSimplifiedChinese, kCommandSoundsNone,
    kCommandSoundsSoundCard, kCommandProcessPriorityLevelNormal, kCommandProcessPriorityLevelLow,
    // Thinking, Database, Windows, ?
    kCommandPonder, kCommandPermanentAnalysis, kCommandShowComputedMovesArrows,
    kCommandChessEngineConfiguration, kCommandPlayOnTheCurrentPosition, kCommandAnalyzeAGame,
    kCommandNextBestMove, kCommandHint, kCommandSaveGameToDatabase, kCommandBrowseDatabase, kCommandClock,
    kCommandMiniClock, kCommandThinking, kCommandLogs, kCommandGameList, kCommandEvaluationBarGraph,
    kCommandGameStatus, kCommandComments, kCommandAboutZorvan};

// One language's bar as a difference from kEnglishCommands: the expected set is the English one
// without lacks, then with adds. A command new to the English bar is thus expected in each other
// language too, unless it is put into that language's lacks.
struct LanguageBar {
  std::uint32_t language;
  std::set<int> lacks;
  std::set<int> adds;
};

// Spanish shows both directions: kCommandComments is in lacks and kCommandSpanishComments in adds,
// so that bar has its own comments command in place of the English one. English has two empty sets
// and is compared with the base set itself.
const LanguageBar kBars[] = {
    {kFrench, {kCommandProcessPriorityLevelNormal, kCommandProcessPriorityLevelLow}, {}},
    {kEnglish, {}, {}},
    {kSpanish,
     {kCommandComments, kCommandLanguageTranslateNamesFromChineseToPinyin, kCommandProcessPriorityLevelNormal,
      kCommandProcessPriorityLevelLow, kCommandPasteFenPosition, kCommandPrintGraphicalMovelist,
      kCommandCopyToClipboardUcciFenFromBeginning},
     {kCommandSpanishComments}},
    {kGerman,
     {kCommandLanguageTranslateNamesFromChineseToPinyin, kCommandPasteFenPosition,
      kCommandPrintGraphicalMovelist, kCommandCopyToClipboardUcciFenFromBeginning},
     {}},
    {kSimplifiedChinese,
     {kCommandHorizontalSymmetry, kCommandLanguageTranslateNamesFromChineseToPinyin, kCommandBoardSizeSmall,
      kCommandHandicapBlackIronPawn, kCommandHandicapRedIronPawn, kCommandProcessPriorityLevelNormal,
      kCommandProcessPriorityLevelLow, kCommandCopyToClipboardUcciFenFromBeginning},
     {}},
    {kTraditionalChinese,
     {kCommandProcessPriorityLevelNormal, kCommandProcessPriorityLevelLow, kCommandPasteFenPosition,
      kCommandPrintGraphicalMovelist, kCommandCopyToClipboardCcFenPosition,
      kCommandCopyToClipboardUcciFenFromBeginning},
     {kCommandCopyToClipboardUcciGame}},
};

TEST(LanguageMenus, EachBarHoldsExactlyItsLanguagesCommands) {
  for (const LanguageBar& bar : kBars) {
    std::set<int> expected;
    // set_difference needs both inputs sorted in the same order, which std::set guarantees; a
    // vector here would have to be sorted first.
    std::set_difference(kEnglishCommands.begin(), kEnglishCommands.end(), bar.lacks.begin(),
                        bar.lacks.end(), std::inserter(expected, expected.end()));
    expected.insert(bar.adds.begin(), bar.adds.end());
    const std::vector<int> commands = menuCommands(bar.language);
    const std::set<int> got(commands.begin(), commands.end());
    // The set drops duplicates, so a smaller size than the vector's means that some command is
    // listed twice. Comparing the sets alone would not show this.
    EXPECT_EQ(got.size(), commands.size()) << "a command twice in language " << bar.language;
    EXPECT_EQ(got, expected) << "language " << bar.language;
  }
}

TEST(LanguageMenus, NoLanguageHasNoBar) {
  // Indices past the last language must give an empty list instead of reading beyond the label
  // table; 6 is the first such index.
  for (std::uint32_t stray : {6u, 7u, 1000u}) EXPECT_TRUE(menuCommands(stray).empty());
}

TEST(LanguageMenus, LabelsAreNonEmptyAndValidWhereTheyAreShown) {
  // Number of popups open at this point of the flat entry list: a Popup adds one and an End takes
  // one away, so nested popups need no recursion here.
  int depth = 0;
  for (const MenuEntry& e : menuEntries()) {
    if (e.kind == MenuEntryKind::End) {
      // An End without an open popup would take depth below zero, and a later surplus Popup could
      // hide that from the final check, so it is caught at once.
      ASSERT_GT(depth, 0);
      --depth;
      continue;
    }
    // No continue here: a popup has a label of its own, which goes through the same checks as an
    // item's label. Separators and End markers leave the loop body before that.
    if (e.kind == MenuEntryKind::Popup) ++depth;
    if (e.kind == MenuEntryKind::Separator) continue;
    for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
      // An entry may be left out of some languages, and its label is checked only for those that
      // show it.
      if (!e.inLanguage(l)) continue;
      // Labels are stored as bytes in a code page. An entry flagged chineseScriptLabel is read as
      // GBK in whichever language it appears, so a Chinese name can stand in a European bar; other
      // labels use the page of their language.
      const CodePage page = e.chineseScriptLabel ? CodePage::Gbk : codePageOfLanguage(l);
      const char* label = e.label[l];
      ASSERT_GT(std::string(label).size(), 0u) << e.command << " language " << l;
      // The strict conversion yields no value for bytes that are invalid in the page, so a label
      // saved in the wrong encoding can fail here instead of showing wrong characters.
      const auto utf8 = toUtf8Strict(label, page);
      ASSERT_TRUE(utf8) << e.command << " language " << l;
      // Converting back must give the same bytes, which shows that nothing was replaced or lost on
      // the way to UTF-8.
      EXPECT_EQ(fromUtf8(*utf8, page), std::string(label));
    }
  }
  // A value above zero here means that a popup was left without its End.
  EXPECT_EQ(depth, 0);
}

TEST(LanguageMenus, LanguageCommandsAndTheirLabels) {
  for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
    // Ties the order of kLanguages to the language index: the command stored at position l must
    // lead back to l.
    EXPECT_EQ(languageOfCommand(kLanguages[l].languageCommand), l);
  }
  // This command moves on from the current language, so it stands for no fixed one and gives an
  // empty result, as does 0.
  EXPECT_FALSE(languageOfCommand(kCommandNextLanguage));
  EXPECT_FALSE(languageOfCommand(0));
  // The European bars write the accents; the Chinese bars do without them.
  const auto label = [](int command, std::uint32_t language) {
    // Takes the first item with this command and decodes its label to UTF-8. A command without an
    // item gives "?", so the comparison fails with a readable text instead of a crash.
    for (const MenuEntry& e : menuEntries()) {
      if (e.kind == MenuEntryKind::Item && e.command == command) {
        const CodePage page = e.chineseScriptLabel ? CodePage::Gbk : codePageOfLanguage(language);
        return toUtf8(e.label[language], page);
      }
    }
    return std::string("?");
  };
  EXPECT_EQ(label(kCommandLanguageFrancais, kGerman), "Français");
  EXPECT_EQ(label(kCommandLanguageEspanol, kFrench), "Español");
  EXPECT_EQ(label(kCommandLanguageFrancais, kSimplifiedChinese), "Francais");
  EXPECT_EQ(label(kCommandLanguageEspanol, kTraditionalChinese), "Espanol");
  EXPECT_EQ(label(kCommandLanguageSimplifiedChinese, kEnglish), "简体中文");
  EXPECT_EQ(label(kCommandLanguageSimplifiedChinese, kTraditionalChinese), "中文");
  EXPECT_EQ(label(kCommandLanguageTranslateNamesFromChineseToPinyin, kEnglish),
            "Translate names from chinese to  pinyin");
  EXPECT_EQ(label(kCommandLanguageTranslateNamesFromChineseToPinyin, kFrench),
            "Trancrire les noms chinois en Pinyin");
}

TEST(LanguageMenus, ExclusiveChoicesShowARoundMarkAndCanShowNone) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  for (const std::uint32_t language : {kFrench, kSimplifiedChinese}) {
    // The bar is never attached to a frame, which would otherwise own and delete it, so the
    // unique_ptr does that at the end of each round.
    const std::unique_ptr<wxMenuBar> bar(buildMenuBar(language));
    ASSERT_NE(bar, nullptr);
    const auto item = [&](int command) { return bar->FindItem(toWxId(command)); };
    // Board size, handicap, level, language (its Chinese item too), sounds.
    for (const int command : {kCommandBoardSize1, kCommandBoardSize2, kCommandHandicapNone,
                              kCommandHandicap1Chariot1CannonAnd1Knight, kCommandLevelFirstSteps1,
                              kCommandLevelInfinite, kCommandLevelCustom, kCommandLanguageFrancais,
                              kCommandLanguageSimplifiedChinese, kCommandSoundsNone}) {
      ASSERT_NE(item(command), nullptr) << command;
      EXPECT_TRUE(drawnAsRadio(*item(command))) << command;
      // The round mark is only a matter of drawing; the item stays a check item. wxWidgets keeps
      // one item of a radio group selected, so real radio items could not show a group with no
      // choice marked.
      EXPECT_EQ(item(command)->GetKind(), wxITEM_CHECK) << command;
    }
    // Switches keep their square mark.
    for (const int command : {kCommandSaveOnEachMove, kCommandVerticalSymmetry,
                              kCommandAnimationUseTransparency, kCommandPonder, kCommandClock})
      EXPECT_FALSE(drawnAsRadio(*item(command))) << command;
    // A board size the menu does not list: none of its sizes is marked.
    item(kCommandBoardSize1)->Check(true);
    // One size was checked just before, so this shows that a mark can be taken away again without
    // another size of the group receiving it.
    for (const int command : {kCommandBoardSize1, kCommandBoardSize2}) item(command)->Check(false);
    for (const int command : {kCommandBoardSize1, kCommandBoardSize2})
      EXPECT_FALSE(item(command)->IsChecked()) << command;
  }
}

}  // namespace
}  // namespace zm
