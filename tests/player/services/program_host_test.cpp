#include "player/program/program_host.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>

#include "player/services/log_lines.h"
#include "platform/message_pump/message_pump.h"
#include "player/services/window_refresh.h"
#include "player/frame/sound_playback.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// Installs the program's host for one test and puts the default back.
class ProgramHostTest : public ::testing::Test {
 protected:
  ProgramHost host;
  std::vector<RefreshTarget> refreshed;

  void SetUp() override {
    cc::installHost(&host);
    resetLog();
    for (int t = 0; t < kRefreshTargetCount; ++t) {
      const auto target = static_cast<RefreshTarget>(t);
      setRefreshHandler(target, [this, target] { refreshed.push_back(target); });
    }
  }
  void TearDown() override {
    for (int t = 0; t < kRefreshTargetCount; ++t) setRefreshHandler(static_cast<RefreshTarget>(t), nullptr);
    setThinkingLogClearer(nullptr);
    resetLog();
    cc::installHost(nullptr);
  }
};

TEST_F(ProgramHostTest, EngineLogLinesReachTheProgramsLog) {
  std::vector<std::string> shown;
  attachLogSink([&shown](std::string_view line) { shown.emplace_back(line); });
  cc::appendLogLine("***** Invalid Board !");
  EXPECT_EQ(shown, std::vector<std::string>{"***** Invalid Board !"});
}

TEST_F(ProgramHostTest, EachRefreshReachesTheWindowsThatShowIt) {
  using R = RefreshTarget;
  struct Case {
    cc::Refresh what;
    std::vector<RefreshTarget> targets;
  };
  const Case cases[] = {
      {cc::Refresh::Board, {R::Board}},
      {cc::Refresh::MoveList, {R::MoveList, R::Comments, R::EvaluationGraph}},
      {cc::Refresh::Comments, {R::Comments}},
      {cc::Refresh::Clocks, {R::Clocks}},
      {cc::Refresh::Thinking, {R::Thinking}},
      {cc::Refresh::ComputedMoves, {R::ComputedMoves}},
      {cc::Refresh::Everything,
       {R::Board, R::MoveList, R::Comments, R::EvaluationGraph, R::Clocks, R::GameStatus, R::Thinking}},
  };
  for (const Case& c : cases) {
    refreshed.clear();
    cc::host().refresh(c.what);
    EXPECT_EQ(refreshed, c.targets) << static_cast<int>(c.what);
  }
}

TEST_F(ProgramHostTest, ClosedWindowsAreNotRefreshed) {
  setRefreshHandler(RefreshTarget::MoveList, nullptr);
  setRefreshHandler(RefreshTarget::Thinking, nullptr);
  cc::host().refresh(cc::Refresh::MoveList);
  cc::host().refresh(cc::Refresh::Thinking);
  EXPECT_EQ(refreshed, (std::vector<RefreshTarget>{RefreshTarget::Comments, RefreshTarget::EvaluationGraph}));
}

TEST_F(ProgramHostTest, AWindowMayCloseItselfWhileItRefreshes) {
  int calls = 0;
  setRefreshHandler(RefreshTarget::Board, [&] {
    ++calls;
    setRefreshHandler(RefreshTarget::Board, nullptr);
  });
  cc::host().refresh(cc::Refresh::Board);
  cc::host().refresh(cc::Refresh::Board);
  EXPECT_EQ(calls, 1);
}

TEST_F(ProgramHostTest, ThinkingLogsAreClearedThroughTheThinkingWindow) {
  std::vector<cc::ThinkingLog> cleared;
  cc::host().clearThinkingLog(cc::ThinkingLog::Upper);  // no window: nothing happens
  setThinkingLogClearer([&](cc::ThinkingLog which) { cleared.push_back(which); });
  cc::host().clearThinkingLog(cc::ThinkingLog::Lower);
  EXPECT_EQ(cleared, std::vector<cc::ThinkingLog>{cc::ThinkingLog::Lower});
}

TEST(SoundResources, EachEngineSoundHasItsResource) {
  EXPECT_EQ(soundResourceOf(cc::Sound::IllegalMove), 148);
  EXPECT_EQ(soundResourceOf(cc::Sound::MovePlayed), 149);
  EXPECT_EQ(soundResourceOf(cc::Sound::GameOver), 150);
  EXPECT_EQ(soundResourceOf(cc::Sound::NewGame), 151);
  EXPECT_EQ(soundResourceOf(cc::Sound::Check), 152);
}

TEST(PumpThrottle, DispatchesAtMostOncePerInterval) {
  PumpThrottle throttle(30);
  EXPECT_TRUE(throttle.due(1000));  // the first call always pumps
  EXPECT_FALSE(throttle.due(1000));
  EXPECT_FALSE(throttle.due(1029));
  EXPECT_TRUE(throttle.due(1030));
  EXPECT_FALSE(throttle.due(1059));
  // Across the wrap of the 32-bit clock.
  PumpThrottle wrapping(30);
  EXPECT_TRUE(wrapping.due(0xFFFFFFF0u));
  EXPECT_FALSE(wrapping.due(0x0000000Du));
  EXPECT_TRUE(wrapping.due(0x0000000Eu));
}

// Counts its ticks; the timer events are what the pump must let through.
class CountingTimer : public wxTimer {
 public:
  int ticks = 0;
  void Notify() override { ++ticks; }
};

TEST(MessagePump, LetsTimersRunInsideASearchButKeepsDeferredWorkForAfterIt) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  CountingTimer timer;
  timer.StartOnce(1);
  bool deferredRan = false;
  wxTheApp->CallAfter([&] { deferredRan = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(kPumpIntervalMs + 5));
  pumpMessages();
  EXPECT_EQ(timer.ticks, 1);
  // Work a handler deferred with CallAfter waits until the search has unwound.
  EXPECT_FALSE(deferredRan);
  test::flushGuiEvents();
  EXPECT_TRUE(deferredRan);
}

// A timer whose tick asks for work after the current event, as a command
// does that must not replace its own menu under itself.
class AskingTimer : public wxTimer {
 public:
  explicit AskingTimer(std::vector<std::string>& log) : log_(log) {}
  void Notify() override {
    afterCurrentEvent(owner, [this] { log_.push_back("work"); });
    log_.push_back("tick returns");
  }
  wxEvtHandler owner;

 private:
  std::vector<std::string>& log_;
};

TEST(MessagePump, RunsWorkAskedForAfterTheCurrentEventAsSoonAsItsDispatchReturns) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  test::flushGuiEvents();
  std::vector<std::string> log;
  AskingTimer timer(log);
  timer.StartOnce(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(kPumpIntervalMs + 5));
  // Inside a search: the pump runs the tick, then the work, before the
  // search goes on.
  pumpMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"tick returns", "work"}));
  test::flushGuiEvents();
  EXPECT_EQ(log.size(), 2u) << "the work ran twice";

  // Outside a search, at the main loop's next idle time.
  log.clear();
  afterCurrentEvent(timer.owner, [&log] { log.push_back("idle work"); });
  EXPECT_TRUE(log.empty());
  test::flushGuiEvents();
  EXPECT_EQ(log, std::vector<std::string>{"idle work"});

  // Work whose owner has gone is dropped.
  log.clear();
  {
    wxEvtHandler gone;
    afterCurrentEvent(gone, [&log] { log.push_back("gone"); });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kPumpIntervalMs + 5));
  pumpMessages();
  test::flushGuiEvents();
  EXPECT_TRUE(log.empty());
}

TEST(MessagePump, PollsCloserThanTheIntervalDoNotDispatch) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  std::this_thread::sleep_for(std::chrono::milliseconds(kPumpIntervalMs + 5));
  const auto dispatched = std::chrono::steady_clock::now();
  pumpMessages();
  CountingTimer timer;
  timer.StartOnce(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  pumpMessages();
  // On a loaded machine the second poll can come a full interval later; then
  // it rightly dispatches, and only the second half of the test says anything.
  if (std::chrono::steady_clock::now() - dispatched < std::chrono::milliseconds(kPumpIntervalMs)) {
    EXPECT_EQ(timer.ticks, 0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kPumpIntervalMs));
  pumpMessages();
  EXPECT_EQ(timer.ticks, 1);
}

}  // namespace
}  // namespace zm
