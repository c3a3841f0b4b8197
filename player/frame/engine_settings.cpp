#include "player/frame/engine_settings.h"

#include <algorithm>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/position/keys/zobrist.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/learning_table.h"
#include "player/sound_playback.h"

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
  cc::selectEvaluator();
  // Once a process: a second filling would draw new keys, and every key the
  // tables and files hold would be lost.
  static const bool keysFilled = [] {
    cc::initZobrist();
    return true;
  }();
  (void)keysFilled;
  cc::sizeHashTables(s.engine.hashSize > 0 ? s.engine.hashSize : cc::kAutomaticHashSize);
  cc::allocLearningTable(s.learningSize);
  cc::loadLearning();
}

void applyGameTimeControl(cc::THorloge& clock, std::uint32_t minutes, std::uint32_t seconds,
                          std::uint32_t increment) {
  cc::setGameTime(clock, minutes, seconds, increment);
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
      applyGameTimeControl(cc::gameClock, s.gameMinutes, s.gameSeconds, s.incrementSeconds);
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
  const std::uint32_t red = s.engine.computerPlaysRed, black = s.engine.computerPlaysBlack;
  s.engine = cc::engineOptions();
  s.engine.computerPlaysRed = red;
  s.engine.computerPlaysBlack = black;
  s.sound = soundOn;
  s.learningSize = cc::learningMegabytes(cc::learningTableSize);
  s.gameMinutes = cc::gameClock.baseMinutes;
  s.gameSeconds = cc::gameClock.baseSeconds;
  s.incrementSeconds = cc::gameClock.incrementSeconds;
}

}  // namespace zm
