// The frame's toolbars, its Windows menu and its one-second timer.
#include "player/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/commands/tool_window_openers.h"
#include "player/frame/engine_settings.h"
#include "player/frame/tool_windows.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/think_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

// Fixture for the tests that need a real frame. Each test calls build itself, so it can store
// options before the frame reads them.
class FrameLifeTest : public test::FrameTest {
 protected:
  // The engine's game is global to the process and outlives the frame, so a new one is started
  // here; otherwise the moves of the replay test would still be on the board in the next test.
  void TearDown() override {
    FrameTest::TearDown();
    cc::newGame(1);
  }

  // Stores the options first and builds the frame after, so that the frame starts with them.
  void build(std::initializer_list<std::pair<const char*, int>> options = {}) {
    storeOptions(options);
    // A fatal assertion inside storeOptions returns from that function only, so it is looked for
    // here before a frame is built on options that were not stored.
    if (HasFatalFailure()) return;
    buildFrame();
  }

  // wx refreshes checks and enabled states through update events, normally sent in idle time. The
  // pass is forced here so that the answer reflects the command just sent, not the state before
  // it.
  bool menuItemChecked(int command) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return frame->GetMenuBar()->IsChecked(toWxId(command));
  }
  bool menuItemEnabled(int command) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return frame->GetMenuBar()->IsEnabled(toWxId(command));
  }

  wxToolBar* bar(ToolbarKind kind) const { return frame->toolbars().bar(kind); }
};

// The buttons of a toolbar, left to right, separators as 0.
std::vector<int> buttonsOf(const wxToolBar& toolbar) {
  std::vector<int> out;
  for (size_t i = 0; i < toolbar.GetToolsCount(); ++i) {
    const wxToolBarToolBase* tool = toolbar.GetToolByPos(static_cast<int>(i));
    out.push_back(tool->IsSeparator() ? 0 : toCommand(tool->GetId()));
  }
  return out;
}

// Compares whole button lists, separators included, so a missing, extra or moved button fails. The
// large and the small bar of a pair must hold the same list and differ in their bitmap size.
TEST_F(FrameLifeTest, EachToolbarHoldsItsButtonsInOrderWithArrowsOnTheFourMenuButtons) {
  build();
  const std::vector<int> game = {kCommandNewGame, kCommandLoadGame, kCommandSaveGame, 0, kCommandTakeBackAll,
                                 kCommandTakeBack1Move, kCommandReplay1Move, kCommandReplayAll,
                                 kCommandAutomaticReplay, 0, kCommandPlayOnTheCurrentPosition,
                                 kCommandNextBestMove, 0, kCommandLevelInfinite};
  const std::vector<int> design = {kCommandVerticalSymmetry, kCommandHorizontalSymmetry, 0,
                                   kCommandPiecesStyle, kCommandBoardStyle, kCommandNextBoardSize,
                                   kCommandNextLanguage, 0, kCommandStopThinking, 0, kCommandNoComputerMode,
                                   0, kCommandHint};
  for (const ToolbarKind kind : {ToolbarKind::LargeGame, ToolbarKind::SmallGame}) {
    // Fatal, because the next line dereferences the bar.
    ASSERT_NE(bar(kind), nullptr);
    EXPECT_EQ(buttonsOf(*bar(kind)), game);
  }
  for (const ToolbarKind kind : {ToolbarKind::LargeDesign, ToolbarKind::SmallDesign}) {
    ASSERT_NE(bar(kind), nullptr);
    EXPECT_EQ(buttonsOf(*bar(kind)), design);
    // These four must be of the drop-down kind and also have a menu attached: the kind alone gives
    // the arrow but nothing to open.
    for (const int command :
         {kCommandPiecesStyle, kCommandBoardStyle, kCommandNextBoardSize, kCommandNextLanguage}) {
      const wxToolBarToolBase* tool = bar(kind)->FindById(toWxId(command));
      ASSERT_NE(tool, nullptr);
      EXPECT_EQ(tool->GetKind(), wxITEM_DROPDOWN) << command;
      EXPECT_NE(tool->GetDropdownMenu(), nullptr) << command;
    }
    EXPECT_EQ(bar(kind)->FindById(toWxId(kCommandVerticalSymmetry))->GetKind(), wxITEM_CHECK);
  }
  EXPECT_EQ(bar(ToolbarKind::LargeGame)->GetToolBitmapSize(), wxSize(32, 32));
  EXPECT_EQ(bar(ToolbarKind::SmallGame)->GetToolBitmapSize(), wxSize(16, 15));
}

// Runs once with a small board size and once with a large one. In each round the pair of the other
// size must stay hidden, whatever the two switches do.
TEST_F(FrameLifeTest, TheBoardSizeChoosesTheToolbarPairAndTheSwitchesHideOnlyTheirOwn) {
  struct Case {
    int boardSize;
    ToolbarKind game, design, otherGame, otherDesign;
  };
  for (const Case c : {Case{1, ToolbarKind::SmallGame, ToolbarKind::SmallDesign, ToolbarKind::LargeGame,
                            ToolbarKind::LargeDesign},
                       Case{3, ToolbarKind::LargeGame, ToolbarKind::LargeDesign, ToolbarKind::SmallGame,
                            ToolbarKind::SmallDesign}}) {
    // The size is stored as an option before the frame is built, so this tests the choice made at
    // start and not a later change of size.
    build({{"Board size", c.boardSize}});
    EXPECT_TRUE(bar(c.game)->IsShown()) << c.boardSize;
    EXPECT_TRUE(bar(c.design)->IsShown());
    EXPECT_FALSE(bar(c.otherGame)->IsShown());
    EXPECT_FALSE(bar(c.otherDesign)->IsShown());
    EXPECT_TRUE(menuItemChecked(kCommandGameToolbar));
    EXPECT_TRUE(menuItemChecked(kCommandDesignToolbar));
    // With toolbars shown the canvas starts below them, so its top is above zero; the same
    // coordinate must fall to 0 once both are gone.
    const int boardTop = frame->boardCanvas()->GetPosition().y;
    EXPECT_GT(boardTop, 0);

    send(kCommandDesignToolbar);  // the design toolbar goes, the game toolbar stays
    EXPECT_TRUE(bar(c.game)->IsShown());
    EXPECT_FALSE(bar(c.design)->IsShown());
    EXPECT_FALSE(bar(c.otherDesign)->IsShown());
    EXPECT_FALSE(menuItemChecked(kCommandDesignToolbar));
    EXPECT_TRUE(menuItemChecked(kCommandGameToolbar));

    send(kCommandGameToolbar);  // both gone: the board moves up under the menu
    EXPECT_FALSE(bar(c.game)->IsShown());
    EXPECT_FALSE(bar(c.otherGame)->IsShown());
    EXPECT_EQ(frame->boardCanvas()->GetPosition().y, 0);
    // The frame asks for the board's height only (the window manager may
    // apply the new size later).
    EXPECT_EQ(frame->GetSizer()->CalcMin().y, frame->boardCanvas()->GetSize().y);

    // Switching the design toolbar back on must not bring the game toolbar with it: the two
    // switches are independent.
    send(kCommandDesignToolbar);
    EXPECT_TRUE(bar(c.design)->IsShown());
    EXPECT_FALSE(bar(c.game)->IsShown());
    // Destroying a top-level window in wx is put off until the event loop gets to it, so the
    // events are flushed before the next round builds its frame. The pointer is cleared so that
    // nothing uses the old frame meanwhile.
    frame->Destroy();
    frame = nullptr;
    test::flushGuiEvents();
  }
}

// Holds the toolbars to the same rule as the menu: a button is enabled exactly when
// menuCommandEnabled says so for its command. Only the bars shown at the stored board size are
// compared.
TEST_F(FrameLifeTest, ButtonsFollowTheCommandsThatAnswerThem) {
  build();
  frame->updateToolbars();
  for (const ToolbarShape& shape : kToolbarShapes) {
    wxToolBar* b = bar(shape.kind);
    if (!b->IsShown()) continue;
    for (const int command : shape.buttons) {
      // A separator is no command, so there is no enabled state to compare.
      if (command == kToolbarSeparator) continue;
      EXPECT_EQ(b->GetToolEnabled(toWxId(command)), menuCommandEnabled(*frame, command)) << command;
    }
  }
}

// The first half checks the entry lists as plain data; the second builds real menus from them and
// therefore needs the GUI application.
TEST(DropDownMenus, EachButtonOpensItsMenuAndChineseHasItsOwnSizes) {
  const auto commandsOf = [](int button, std::uint32_t language) {
    std::vector<int> out;
    for (const DropDownEntry& e : dropDownEntries(button, language)) {
      // Keeps the entries that carry a command and drops the other kinds, so these counts differ
      // from the item counts of the built menus below.
      if (e.kind == DropDownEntry::Item) out.push_back(e.command);
    }
    return out;
  };
  EXPECT_EQ(
      commandsOf(kCommandPiecesStyle, kEnglish),
      (std::vector<int>{kCommandPieceSet1, kCommandPieceSet2, kCommandPieceSet3, kCommandPieceSet4,
                        kCommandPieceSet5, kCommandPieceSet6, kCommandPieceSet7, kCommandPieceSetWestern}));
  EXPECT_EQ(commandsOf(kCommandNextLanguage, kGerman),
            (std::vector<int>{kCommandLanguageFrancais, kCommandLanguageEnglish, kCommandLanguageEspanol,
                              kCommandLanguageDeutsch, kCommandLanguageSimplifiedChinese,
                              kCommandLanguageTraditionalChinese}));
  EXPECT_EQ(commandsOf(kCommandNextBoardSize, kEnglish),
            (std::vector<int>{kCommandBoardSize1, kCommandBoardSize2, kCommandBoardSize3, kCommandBoardSize4,
                              kCommandBoardSize5}));
  // Only the third size differs: Simplified Chinese has a command of its own for it, while
  // Traditional Chinese, checked next, shares the English list.
  EXPECT_EQ(commandsOf(kCommandNextBoardSize, kSimplifiedChinese),
            (std::vector<int>{kCommandBoardSize1, kCommandBoardSize2, kCommandBoardSize3InChinese,
                              kCommandBoardSize4, kCommandBoardSize5}));
  EXPECT_EQ(commandsOf(kCommandNextBoardSize, kTraditionalChinese),
            commandsOf(kCommandNextBoardSize, kEnglish));
  const std::vector<int> styles = commandsOf(kCommandBoardStyle, kEnglish);
  // Sixteen textures, then six colours and the custom entry, in one flat list of 23 commands.
  EXPECT_EQ(styles.size(), 16u + 7u);
  EXPECT_EQ(styles.front(), kCommandBoardStyleWood1);
  EXPECT_EQ(styles.back(), kCommandBoardStyleCustom);
  // A button without a drop-down gives an empty list, and building its menu gives null instead of
  // an empty menu.
  EXPECT_TRUE(dropDownEntries(kCommandNewGame, kEnglish).empty());
  EXPECT_EQ(buildDropDownMenu(kCommandNewGame, kEnglish), nullptr);

  ASSERT_TRUE(test::ensureGuiApp());
  std::unique_ptr<wxMenu> menu(buildDropDownMenu(kCommandBoardStyle, kEnglish));
  ASSERT_NE(menu, nullptr);
  // The 23 styles are split over two submenus, so the top level holds just two items.
  ASSERT_EQ(menu->GetMenuItemCount(), 2u);
  EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Textures");
  EXPECT_EQ(menu->FindItemByPosition(0)->GetSubMenu()->GetMenuItemCount(), 16u);
  const wxMenu* colours = menu->FindItemByPosition(1)->GetSubMenu();
  EXPECT_EQ(colours->GetMenuItemCount(), 8u);  // six colours, a separator, custom
  EXPECT_TRUE(colours->FindItemByPosition(6)->IsSeparator());
  std::unique_ptr<wxMenu> sizes(buildDropDownMenu(kCommandNextBoardSize, kSimplifiedChinese));
  EXPECT_EQ(sizes->FindItemByPosition(2)->GetItemLabelText(), wxString::FromUTF8("M 大棋盘"));
}

// Switches the language there and back, so both the arrival of the Chinese size entry and its
// removal are checked.
TEST_F(FrameLifeTest, TheLanguageSwitchRebuildsTheBoardSizeMenuInChinese) {
  build();
  send(kCommandLanguageSimplifiedChinese);
  test::flushGuiEvents();
  // The tool is looked up once and used again after the second switch, while its menu is asked for
  // anew each time, since a language change may replace the menu.
  const wxToolBarToolBase* tool = bar(ToolbarKind::SmallDesign)->FindById(toWxId(kCommandNextBoardSize));
  ASSERT_NE(tool->GetDropdownMenu(), nullptr);
  EXPECT_NE(tool->GetDropdownMenu()->FindItem(toWxId(kCommandBoardSize3InChinese)), nullptr);
  send(kCommandLanguageEnglish);
  test::flushGuiEvents();
  EXPECT_EQ(tool->GetDropdownMenu()->FindItem(toWxId(kCommandBoardSize3InChinese)), nullptr);
  EXPECT_NE(tool->GetDropdownMenu()->FindItem(toWxId(kCommandBoardSize3)), nullptr);
}

// ---- Windows menu

struct WindowItem {
  int command;
  ToolWindow kind;
};
// Pairs each menu command with the window it opens. The two tests below walk this table, so a new
// tool window needs a row here to be covered by them.
constexpr WindowItem kWindowItems[] = {
    {kCommandClock, ToolWindow::Clock}, {kCommandMiniClock, ToolWindow::MiniClock},
    {kCommandThinking, ToolWindow::Thinking}, {kCommandLogs, ToolWindow::Log},
    {kCommandGameList, ToolWindow::MoveList}, {kCommandEvaluationBarGraph, ToolWindow::EvaluationGraph},
    {kCommandGameStatus, ToolWindow::GameStatus}, {kCommandComments, ToolWindow::Comment},
};

// A kind without an opener must have its item disabled and is then skipped. The others are opened,
// hidden and opened again; the same pointer must come back, which shows that the second command
// reuses the window and creates no other.
TEST_F(FrameLifeTest, TheWindowsMenuOpensEachWindowOnceAndChecksItWhileOpen) {
  build();
  for (const WindowItem& item : kWindowItems) {
    const bool available = toolWindowOpener(item.kind) != nullptr;
    EXPECT_EQ(menuItemEnabled(item.command), available) << item.command;
    if (!available) continue;
    EXPECT_FALSE(menuItemChecked(item.command)) << item.command;
    send(item.command);
    wxTopLevelWindow* window = frame->toolWindows().open(item.kind);
    ASSERT_NE(window, nullptr) << item.command;
    EXPECT_EQ(window->GetParent(), frame);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(menuItemChecked(item.command));
    // Opening it again shows the same window; the item stays checked.
    window->Hide();
    send(item.command);
    EXPECT_EQ(frame->toolWindows().open(item.kind), window);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(menuItemChecked(item.command));
  }
}

// Closing must make the window manager object forget the window, and with it the menu check, yet
// keep the position for the next opening.
TEST_F(FrameLifeTest, AWindowClosedByItsCloseBoxLosesItsCheckAndReopensWhereItWas) {
  build();
  send(kCommandThinking);
  CThinkWindow* first = frame->toolWindows().find<CThinkWindow>();
  ASSERT_NE(first, nullptr);
  first->SetPosition(wxPoint(222, 111));
  test::flushGuiEvents();
  // The position is read back after the events have run, because the window system may place the
  // window elsewhere than asked; the reopened window is compared with where it really stood.
  const wxPoint placed = first->GetPosition();
  first->Close();
  // The closed window is deleted only when pending events run; before that it could still be
  // found.
  test::flushGuiEvents();
  EXPECT_EQ(frame->toolWindows().find<CThinkWindow>(), nullptr);
  EXPECT_FALSE(menuItemChecked(kCommandThinking));
  send(kCommandThinking);
  ASSERT_NE(frame->toolWindows().find<CThinkWindow>(), nullptr);
  EXPECT_TRUE(menuItemChecked(kCommandThinking));
  EXPECT_EQ(frame->toolWindows().find<CThinkWindow>()->GetPosition(), placed);
}

// Saves through the frame and reads back through a separate store, so the values checked are the
// ones stored and not the frame's own copies.
TEST_F(FrameLifeTest, WindowsOpenedFromTheMenuAreStoredOpenWithTheirPlacements) {
  build();
  for (const WindowItem& item : kWindowItems) send(item.command);
  frame->saveAllSettings();
  CProfileStore s;
  ASSERT_TRUE(s.open(kPlayerProgramKey));
  for (const WindowItem& item : kWindowItems) {
    const ToolWindowRow& names = toolWindowRow(item.kind);
    const bool available = toolWindowOpener(item.kind) != nullptr;
    // The default of -1 tells a flag that was never written from a stored 0, so a window that
    // cannot open must still have its flag saved as 0.
    EXPECT_EQ(s.getInt("Options", names.optionsFlag, -1), available ? 1 : 0) << names.optionsFlag;
    EXPECT_EQ(parsePlacement(s.getString(kPlacementSection, names.placement, "")).has_value(), available)
        << names.placement;
  }
}

// What a click or Return on a menu item does: the toolkit activates the
// item's widget, and wx turns that into the item's command.
void activateMenuItem(const wxMenuItem& item) {
  // The GTK widget behind the item is what gets activated, so an item without one fails here
  // before GTK is given a null pointer.
  ASSERT_NE(item.GetMenuItem(), nullptr);
  gtk_menu_item_activate(GTK_MENU_ITEM(item.GetMenuItem()));
}

// Every tool window's row has its item in the real Windows menu, under that
// window's label, and choosing the item there opens that window and no other.
TEST_F(FrameLifeTest, EachToolWindowsItemChosenInTheWindowsMenuOpensItsOwnWindow) {
  struct Label {
    ToolWindow kind;
    const char* text;
  };
  // Labels are written out here and not taken from the table under test, so a row tied to the
  // wrong command or text shows up as a mismatch.
  constexpr Label kLabels[] = {
      {ToolWindow::Clock, "Clock"},       {ToolWindow::MiniClock, "Mini Clock"},
      {ToolWindow::Thinking, "Thinking"}, {ToolWindow::Log, "Logs"},
      {ToolWindow::MoveList, "Game list"}, {ToolWindow::EvaluationGraph, "Evaluation Bar Graph"},
      {ToolWindow::GameStatus, "Game status"}, {ToolWindow::Comment, "Comments"},
  };
  build();
  wxMenuBar* bar = frame->GetMenuBar();
  const int at = bar->FindMenu("Windows");
  ASSERT_NE(at, wxNOT_FOUND);
  const wxMenu* windows = bar->GetMenu(static_cast<size_t>(at));
  for (const ToolWindowRow& row : kToolWindowRows) {
    const int kind = static_cast<int>(row.window);
    const Label* label = std::find_if(std::begin(kLabels), std::end(kLabels),
                                      [&row](const Label& l) { return l.kind == row.window; });
    // A row in kToolWindowRows without an expected label ends the test here, so a window added
    // there has to be added to kLabels too.
    ASSERT_NE(label, std::end(kLabels)) << "no label expected for kind " << kind;
    const wxMenuItem* item = windows->FindItem(toWxId(row.command));
    ASSERT_NE(item, nullptr) << label->text;
    EXPECT_EQ(item->GetItemLabelText().utf8_string(), label->text) << row.command;
    // Windows opened in earlier rounds stay open, so the test notes which are open now and later
    // expects that set unchanged, apart from the window just chosen.
    std::vector<ToolWindow> openBefore;
    for (const ToolWindowRow& other : kToolWindowRows) {
      if (frame->toolWindows().isOpen(other.window)) openBefore.push_back(other.window);
    }
    // Brings the enabled and checked states up to date before the item is activated, since wx
    // ignores the activation of a disabled item.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    activateMenuItem(*item);
    test::flushGuiEvents();
    const wxTopLevelWindow* window = frame->toolWindows().open(row.window);
    ASSERT_NE(window, nullptr) << label->text;
    EXPECT_TRUE(window->IsShown()) << label->text;
    for (const ToolWindowRow& other : kToolWindowRows) {
      const bool wasOpen = std::find(openBefore.begin(), openBefore.end(), other.window) != openBefore.end();
      if (other.window == row.window) continue;
      EXPECT_EQ(frame->toolWindows().isOpen(other.window), wasOpen) << label->text;
    }
  }
}

// ---- One-second timer

TEST(AutoReplayTick, ReplaysEveryDelaySecondsWhileIdleAndStopsAtTheEnd) {
  // One timer tick: whether the engine is idle, whether a piece is held, whether a stored move is
  // left, and the result expected for them.
  struct Tick {
    bool idle, held, moveLeft;
    ReplayTick expected;
  };
  struct Case {
    const char* name;
    int delay;
    std::vector<Tick> ticks;
  };
  constexpr Tick wait{true, false, true, ReplayTick::Wait};
  constexpr Tick replay{true, false, true, ReplayTick::ReplayMove};
  // The ticks of a case share one counter, so their order matters. In the busy case, with delay 2,
  // tick 1 counts one, ticks 2 and 3 count nothing, and tick 4 makes the second, so the move is
  // due there. Were the count reset by the busy ticks, tick 4 would still wait. In the end case
  // the lack of moves is reported only at tick 4, when a move is due; tick 5 waits even with a
  // move left, since replay is off by then.
  const Case cases[] = {
      {"delay 2 replays on ticks 2 and 4", 2, {wait, replay, wait, replay}},
      {"delay 1 replays on every tick", 1, {replay, replay, replay}},
      {"delay 0 behaves as 1", 0, {replay, replay}},
      {"the end of the stored game switches it off at the due tick", 2,
       {wait, replay, {true, false, false, ReplayTick::Wait}, {true, false, false, ReplayTick::Ended},
        {true, false, true, ReplayTick::Wait}}},
      {"a busy engine stops the counting", 2,
       {wait, {false, false, true, ReplayTick::Wait}, {false, false, true, ReplayTick::Wait}, replay}},
      {"a piece in the hand stops the counting", 2,
       {wait, {true, true, true, ReplayTick::Wait}, replay, wait}},
  };
  for (const Case& c : cases) {
    AutoReplay r;
    r.start();
    int n = 0;
    for (const Tick& t : c.ticks) {
      ++n;
      EXPECT_EQ(advanceAutoReplay(r, c.delay, t.idle, t.held, t.moveLeft), t.expected)
          << c.name << ", tick " << n;
    }
  }
  // Without start nothing is counted: delay 1 would make a move due at the first tick, yet the
  // result is Wait and the counter stays 0.
  AutoReplay off;
  EXPECT_EQ(advanceAutoReplay(off, 1, true, false, true), ReplayTick::Wait);
  EXPECT_EQ(off.counter, 0);
}

// Drives timerTick directly instead of waiting for the real timer, so eight ticks take no eight
// seconds and their number is exact.
TEST_F(FrameLifeTest, TheTimerReplaysAStoredGameAndSwitchesReplayOffAtItsEnd) {
  build({{"TimeReplay", 2}});
  for (const char* m : {"h2e2", "h9g7", "h0g2"}) ASSERT_TRUE(cc::playReadMove(cc::test::mv(m))) << m;
  cc::refreshGameBoard();
  // Taking every move back leaves them in the record: the ply returns to 0 while the length stays
  // 3, which is what gives the replay moves to play.
  cc::takeBackAll();
  ASSERT_EQ(cc::gamePly, 0);
  ASSERT_EQ(cc::gameLength, 3);
  frame->autoReplay().start();
  // With a delay of 2 the moves fall on ticks 2, 4 and 6. Tick 8 is the next one due and finds no
  // move left, so the ply stays 3 and replay switches itself off.
  const int expectedPly[] = {0, 1, 1, 2, 2, 3, 3, 3};
  for (int tick = 0; tick < 8; ++tick) {
    frame->timerTick();
    EXPECT_EQ(cc::gamePly, expectedPly[tick]) << "tick " << tick + 1;
  }
  EXPECT_FALSE(frame->autoReplay().running);
  EXPECT_EQ(frame->boardCanvas()->scene().gamePly, 3);

  // A search on the board holds the replay back.
  cc::takeBackAll();
  // The replay ended itself above, so it has to be started again.
  frame->autoReplay().start();
  // Only the state is set; no search is started. Four ticks would otherwise play two moves, and
  // the ply must stay 0. The state is set back to idle below so that the replay can go on.
  cc::searchControl.programState = cc::StatePonder;
  for (int tick = 0; tick < 4; ++tick) frame->timerTick();
  EXPECT_EQ(cc::gamePly, 0);
  cc::searchControl.programState = cc::StateIdle;
  // Two idle ticks make up the delay of 2, so exactly one move is played.
  frame->timerTick();
  frame->timerTick();
  EXPECT_EQ(cc::gamePly, 1);
}

TEST_F(FrameLifeTest, GameTimeGivesEachSideItsTimeAndTheTimerKeepsAPausedClockStill) {
  build();
  send(kCommandClock);  // the clock window
  ASSERT_NE(frame->toolWindows().find<CDigitalClock>(), nullptr);
  // Set before the time control, so that the clock window can show the turned board only if
  // setGameTimeControl refreshes it.
  frame->settings().rotation = 1;
  frame->setGameTimeControl(5, 30, 2);
  // 5 minutes 30 seconds are 330 seconds, or 330000 ms, and both sides get the same. Neither
  // side's clock runs yet, hence the running side of -1 below.
  EXPECT_EQ(cc::gameClock.timeMs[0], 330000u);
  EXPECT_EQ(cc::gameClock.timeMs[1], 330000u);
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::SuddenDeath);
  EXPECT_EQ(cc::gameClock.incrementSeconds, 2u);
  EXPECT_EQ(cc::gameClock.runningSide, -1);
  EXPECT_EQ(cc::searchSettings.timeControlMode, 3u);
  EXPECT_TRUE(frame->toolWindows().find<CDigitalClock>()->rotation());  // refreshed, turned as the board

  cc::gameClock.pause();
  const std::uint32_t before = cc::gameClock.elapsedMs;
  // The value is arbitrary: a tick that took it for a real start time would work out a different
  // elapsed time, and the comparison below would fail.
  cc::gameClock.startTick = 12345;  // a paused clock keeps its turn's time here
  frame->timerTick();
  EXPECT_EQ(cc::gameClock.elapsedMs, before);
  // The clock is global to the process, so it is not left paused for the tests that follow.
  cc::gameClock.resume();
}

}  // namespace
}  // namespace zm
