/*
 * Moves values between the frame's settings and the engine's globals, in both directions.
 * handEngineOptions gives the plain options, buildEngineTables sizes and fills the tables, and
 * applyStoredTimeControl adds the one time or depth that the stored mode uses; takeEngineOptions
 * collects it all again for storing. The engine's options are changed by copying the whole set,
 * altering fields and setting it back.
 */
#include "player/frame/engine_options.h"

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
  // Starts from the engine's present options, so the fields not assigned below (permanentAnalysis,
  // msPerMove, searchLevel) keep the engine's values.
  cc::EngineOptions o = cc::engineOptions();
  o.handicap = s.handicap;
  o.ponder = s.ponder;
  o.saveOnEachMove = s.saveOnEachMove;
  o.periodMoves = s.periodMoves;
  o.periodSeconds = s.periodSeconds;
  o.exactTime = s.exactTime;
  o.contemptBlack = s.contemptBlack;
  o.contemptRed = s.contemptRed;
  o.selectiveSearch = s.selectiveSearch;
  o.bookModes = s.bookModes;
  o.book1 = s.book1;
  o.book2 = s.book2;
  o.notationType = s.notationType;
  o.timeControlMode = s.timeControlMode;
  o.useLearning = s.useLearning;
  o.learnMoves = s.learnMoves;
  o.evalLevel = s.evalLevel;
  o.pieceValues = s.pieceValues;
  o.hashSize = s.hashSize;
  o.libraryDepth = s.libraryDepth;
  o.useLibrary = s.useLibrary;
  cc::setEngineOptions(o);
  soundOn = s.sound;
}

void buildEngineTables(const FrameSettings& s) {
  // Gets nothing from `s`: it can only go by what the engine already holds, so the options are to
  // be handed over first.
  cc::selectEvaluator();
  // Once a process: a second filling would draw new keys, and every key the
  // tables and files hold would be lost.
  static const bool keysFilled = [] {
    cc::initZobrist();
    return true;
  }();
  (void)keysFilled;
  cc::sizeHashTables(s.hashSize > 0 ? s.hashSize : cc::kAutomaticHashSize);
  // The table must have its size before the learning files are loaded into it.
  cc::allocLearningTable(s.learningSize);
  cc::loadLearning();
}

void applyGameTimeControl(cc::THorloge& clock, std::uint32_t minutes, std::uint32_t seconds,
                          std::uint32_t increment) {
  cc::setGameTime(clock, minutes, seconds, increment);
}

void applyStoredTimeControl(const FrameSettings& s) {
  // A fresh copy, so that setting one field does not undo the others. The mode itself is not set
  // here; handEngineOptions does that.
  cc::EngineOptions o = cc::engineOptions();
  switch (s.timeControlMode) {
    case cc::TimePerMove:
      o.msPerMove = s.msPerMove;
      cc::setEngineOptions(o);
      cc::restartGameClock(cc::THorloge::CountUp);
      break;
    // The clock is not restarted for a fixed depth.
    case cc::FixedDepth:
      o.searchLevel = s.searchLevel;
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
  const cc::EngineOptions o = cc::engineOptions();
  s.handicap = o.handicap;
  s.ponder = o.ponder;
  s.saveOnEachMove = o.saveOnEachMove;
  // Goes this way only: handEngineOptions does not give it back to the engine.
  s.permanentAnalysis = o.permanentAnalysis;
  s.periodMoves = o.periodMoves;
  s.periodSeconds = o.periodSeconds;
  s.exactTime = o.exactTime;
  s.contemptBlack = o.contemptBlack;
  s.contemptRed = o.contemptRed;
  s.selectiveSearch = o.selectiveSearch;
  s.sound = soundOn;
  s.bookModes = o.bookModes;
  s.book1 = o.book1;
  s.book2 = o.book2;
  s.notationType = o.notationType;
  s.timeControlMode = o.timeControlMode;
  s.useLearning = o.useLearning;
  s.learnMoves = o.learnMoves;
  s.evalLevel = o.evalLevel;
  s.pieceValues = o.pieceValues;
  s.hashSize = o.hashSize;
  // Measured from the table in use, so a setting of 0 comes back as the size the engine chose.
  s.learningSize = cc::learningMegabytes(cc::learningTableSize);
  s.msPerMove = o.msPerMove;
  s.searchLevel = o.searchLevel;
  s.gameMinutes = cc::gameClock.baseMinutes;
  s.gameSeconds = cc::gameClock.baseSeconds;
  s.incrementSeconds = cc::gameClock.incrementSeconds;
  s.libraryDepth = o.libraryDepth;
  s.useLibrary = o.useLibrary;
}

}  // namespace zm
