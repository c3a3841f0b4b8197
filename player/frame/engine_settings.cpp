#include "player/frame/engine_settings.h"

#include <algorithm>

#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/game_clock_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/time_controls.h"
#include "cc_engine/search/hash_size_bounds.h"
#include "player/frame/sound_playback.h"

namespace zm {

void handEngineOptions(const FrameSettings& s) {
  cc::EngineOptions o = s.engine;
  const cc::EngineOptions now = cc::engineOptions();
  // Not the settings' to give: analysis starts off, the sides the computer
  // plays belong to the game, and the time or depth of the time control goes
  // in with the time control.
  o.permanentAnalysis = now.permanentAnalysis;
  o.computerPlaysRed = now.computerPlaysRed;
  o.computerPlaysBlack = now.computerPlaysBlack;
  o.msPerMove = now.msPerMove;
  o.searchLevel = now.searchLevel;
  cc::setEngineOptions(o);
  soundOn = s.sound;
}

void buildEngineTables(const FrameSettings& s) {
  cc::chooseEvaluator();
  cc::fillPositionKeys();
  cc::sizeHashTablesTo(s.engine.hashSize > 0 ? s.engine.hashSize : cc::kAutomaticHashSize);
  cc::sizeLearningTableTo(s.learningSize);
  cc::loadLearningFiles();
}

void applyGameTimeControl(std::uint32_t minutes, std::uint32_t seconds, std::uint32_t increment) {
  cc::setGameTime(minutes, seconds, increment);
}

void applyStoredTimeControl(const FrameSettings& s) {
  cc::EngineOptions o = cc::engineOptions();
  switch (s.engine.timeControlMode) {
    case cc::TimePerMove:
      o.msPerMove = s.engine.msPerMove;
      cc::setEngineOptions(o);
      cc::restartGameClock(cc::THorloge::CountUp);
      break;
    case cc::FixedDepth:
      o.searchLevel = s.engine.searchLevel;
      cc::setEngineOptions(o);
      break;
    case cc::GameTime:
      applyGameTimeControl(s.gameMinutes, s.gameSeconds, s.incrementSeconds);
      break;
    case cc::MovesPerPeriod:
      cc::restartGameClock(cc::THorloge::Periods);
      break;
    default:
      break;
  }
}

void takeEngineOptions(FrameSettings& s) {
  // The sides the computer plays are the game's, never stored: the
  // settings keep theirs.
  const bool red = s.engine.computerPlaysRed, black = s.engine.computerPlaysBlack;
  s.engine = cc::engineOptions();
  s.engine.computerPlaysRed = red;
  s.engine.computerPlaysBlack = black;
  s.sound = soundOn;
  s.learningSize = cc::learningTableMegabytes();
  const cc::THorloge& clock = cc::gameClockView();
  s.gameMinutes = clock.baseMinutes;
  s.gameSeconds = clock.baseSeconds;
  s.incrementSeconds = clock.incrementSeconds;
}

}  // namespace zm
