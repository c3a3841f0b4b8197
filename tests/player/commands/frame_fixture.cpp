/*
 * Prepares the main window's tests in a fixed order: settings go into the profile store, a frame
 * is built that starts from them, and commands then reach it as menu events. The command fixture
 * builds its frame during set-up, so options stored in a test's body come too late for that frame.
 */
#include "tests/player/commands/frame_fixture.h"

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/commands/player_commands.h"
#include "player/frame/engine_settings.h"
#include "player/frame/frame_settings.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "tests/player/gui_app.h"
#include "tests/player/input/recording_road.h"
#include "tests/support/positions.h"

namespace zm::test {

void storeSmallHash() {
  CProfileStore s;
  ASSERT_TRUE(s.open(kPlayerProgramKey));
  s.writeInt("Options", "HTSize", 1);
  ASSERT_TRUE(s.close());
}

void FrameTest::SetUp() {
  ASSERT_TRUE(ensureGuiApp()) << "needs a display: run under xvfb-run";
  storeSmallHash();
  cc::setLanguage(kEnglish);
}

void FrameTest::TearDown() {
  // Destroy() on a top-level window only schedules its deletion, so pending events are run
  // afterwards, while the fixture's members still exist.
  if (frame != nullptr) frame->Destroy();
  flushGuiEvents();
}

void FrameTest::buildFrame() {
  frame = new CMainWindow(playerCommands());
  frame->Show();
  flushGuiEvents();
}

void FrameTest::send(int command) {
  wxCommandEvent event(wxEVT_MENU, toWxId(command));
  event.SetEventObject(frame);
  // ProcessEvent() runs the handlers before it returns; the flush then takes what they queued.
  frame->GetEventHandler()->ProcessEvent(event);
  flushGuiEvents();
}

void FrameTest::storeOptions(std::initializer_list<std::pair<const char*, int>> options,
                             const char* mainPlacement) {
  CProfileStore s;
  ASSERT_TRUE(s.open(kPlayerProgramKey));
  for (const auto& [key, value] : options) s.writeInt("Options", key, value);
  // With a null placement, whatever is already stored stays.
  if (mainPlacement != nullptr) s.writeString(kPlacementSection, "MainWindow", mainPlacement);
  ASSERT_TRUE(s.close());
}

void FrameCommandTest::SetUp() {
  FrameTest::SetUp();
  // A failed ASSERT leaves only the base SetUp(), so without this check a frame would be built
  // with no display.
  if (HasFatalFailure()) return;
  buildFrame();
  startFreshGame();
}

void FrameCommandTest::TearDown() {
  cc::searchControl.programState = cc::StateIdle;
  FrameTest::TearDown();
  startFreshGame();
}

void FrameCommandTest::playMoves(std::initializer_list<const char*> moves) {
  for (const char* m : moves) {
    ASSERT_EQ(cc::recordGameMove(cc::test::mv(m)), 1) << m;
    // The game ends at the move just played: three moves from a fresh game give 3, and moves taken
    // back earlier no longer count.
    cc::gameLength = cc::gamePly;
  }
  cc::refreshGameBoard();
}

}  // namespace zm::test
