#include "player/frame/engine_options.h"

#include <algorithm>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/zobrist.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/opening_book.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/game/think.h"
#include "cc_engine/search/tree_search.h"
#include "player/sound_playback.h"

namespace zm {

void handEngineOptions(const FrameSettings& s) {
  cc::handicap = s.handicap;
  cc::ponderEnabled = s.ponder;
  cc::saveOnEachMove = s.saveOnEachMove;
  cc::gameClock.period1Moves = s.periodMoves[0];
  cc::gameClock.period2Moves = s.periodMoves[1];
  cc::gameClock.period3Moves = s.periodMoves[2];
  cc::gameClock.period1Seconds = s.periodSeconds[0];
  cc::gameClock.period2Seconds = s.periodSeconds[1];
  cc::gameClock.period3Seconds = s.periodSeconds[2];
  cc::exactTime = s.exactTime;
  cc::contemptBlack = s.contemptBlack;
  cc::contemptRed = s.contemptRed;
  cc::selectiveSearch = s.selectiveSearch;
  soundOn = s.sound;
  cc::bookMode[0] = s.bookModes[0];
  cc::bookMode[1] = s.bookModes[1];
  cc::book1Name = s.book1;
  cc::book2Name = s.book2;
  cc::notationType = s.notationType;
  cc::timeControlMode = s.timeControlMode;
  cc::useLearning = s.useLearning;
  cc::learningEnabled = s.learnMoves;
  cc::evaluationOptions.evalLevel = s.evalLevel;
  cc::evaluationOptions.pieceValues = s.pieceValues;
  cc::hashSizeSetting = s.hashSize;
  cc::endgameLibraryDepth = s.libraryDepth;
  cc::useEndgameLibrary = s.useLibrary;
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
  cc::sizeHashTables(s.hashSize > 0 ? s.hashSize : cc::kAutomaticHashSize);
  cc::allocLearningTable(s.learningSize);
  cc::loadLearning();
}

void applyGameTimeControl(cc::THorloge& clock, std::uint32_t minutes, std::uint32_t seconds,
                          std::uint32_t increment) {
  clock.baseMinutes = minutes;
  clock.baseSeconds = seconds;
  clock.incrementSeconds = increment;
  clock.mode = cc::THorloge::SuddenDeath;
  clock.reset();
  cc::timeControlMode = cc::GameTime;
}

void applyStoredTimeControl(const FrameSettings& s) {
  switch (s.timeControlMode) {
    case cc::TimePerMove:
      cc::msPerMove = s.msPerMove;
      cc::gameClock.mode = cc::THorloge::CountUp;
      cc::gameClock.reset();
      break;
    case cc::FixedDepth:
      cc::searchLevel = s.searchLevel;
      break;
    case cc::GameTime:
      applyGameTimeControl(cc::gameClock, s.gameMinutes, s.gameSeconds, s.incrementSeconds);
      break;
    case cc::MovesPerPeriod:
      cc::gameClock.mode = cc::THorloge::Periods;
      cc::gameClock.reset();
      break;
    default:
      break;
  }
}

void takeEngineOptions(FrameSettings& s) {
  s.handicap = cc::handicap;
  s.ponder = cc::ponderEnabled;
  s.saveOnEachMove = cc::saveOnEachMove;
  s.permanentAnalysis = cc::permanentAnalysis;
  s.periodMoves = {cc::gameClock.period1Moves, cc::gameClock.period2Moves, cc::gameClock.period3Moves};
  s.periodSeconds = {cc::gameClock.period1Seconds, cc::gameClock.period2Seconds,
                     cc::gameClock.period3Seconds};
  s.exactTime = cc::exactTime;
  s.contemptBlack = cc::contemptBlack;
  s.contemptRed = cc::contemptRed;
  s.selectiveSearch = cc::selectiveSearch;
  s.sound = soundOn;
  s.bookModes = {cc::bookMode[0], cc::bookMode[1]};
  s.book1 = cc::book1Name;
  s.book2 = cc::book2Name;
  s.notationType = cc::notationType;
  s.timeControlMode = cc::timeControlMode;
  s.useLearning = cc::useLearning;
  s.learnMoves = cc::learningEnabled;
  s.evalLevel = cc::evaluationOptions.evalLevel;
  s.pieceValues = cc::evaluationOptions.pieceValues;
  s.hashSize = cc::hashSizeSetting;
  s.learningSize = cc::learningMegabytes(cc::learningTableSize);
  s.msPerMove = cc::msPerMove;
  s.searchLevel = cc::searchLevel;
  s.gameMinutes = cc::gameClock.baseMinutes;
  s.gameSeconds = cc::gameClock.baseSeconds;
  s.incrementSeconds = cc::gameClock.incrementSeconds;
  s.libraryDepth = cc::endgameLibraryDepth;
  s.useLibrary = cc::useEndgameLibrary;
}

}  // namespace zm
