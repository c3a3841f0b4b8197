#include "tests/player/commands/frame_fixture.h"

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "player/commands/game_commands.h"
#include "player/frame/engine_options.h"
#include "player/frame/frame_settings.h"
#include "player/text/translated_text.h"
#include "tests/player/gui_app.h"
#include "tests/player/input/recording_road.h"
#include "tests/support/positions.h"

namespace zm::test {

void FrameCommandTest::SetUp() {
  ASSERT_TRUE(ensureGuiApp()) << "needs a display: run under xvfb-run";
  savedLanguage = languageIndex;
  languageIndex = kEnglish;
  frame = new CMainWindow();
  frame->Show();
  flushGuiEvents();
  startFreshGame();
}

void FrameCommandTest::TearDown() {
  cc::programState = cc::kIdle;
  if (frame != nullptr) frame->Destroy();
  flushGuiEvents();
  languageIndex = savedLanguage;
  // Other tests of this program expect the engine's default options.
  handEngineOptions(FrameSettings{});
  applyStoredTimeControl(FrameSettings{});
  startFreshGame();
}

void FrameCommandTest::playMoves(std::initializer_list<const char*> moves) {
  for (const char* m : moves) {
    ASSERT_EQ(cc::recordGameMove(cc::test::mv(m)), 1) << m;
    cc::gameLength = cc::gamePly;
  }
  cc::refreshGameBoard();
}

}  // namespace zm::test
