#include "cc_engine/game/engine_options.h"

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/think.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

EngineOptions engineOptions() {
  EngineOptions o;
  o.handicap = handicap;
  o.ponder = ponderEnabled;
  o.saveOnEachMove = saveOnEachMove;
  o.permanentAnalysis = permanentAnalysis;
  o.periodMoves = {gameClock.period1Moves, gameClock.period2Moves, gameClock.period3Moves};
  o.periodSeconds = {gameClock.period1Seconds, gameClock.period2Seconds, gameClock.period3Seconds};
  o.exactTime = exactTime;
  o.contemptRed = contemptRed;
  o.contemptBlack = contemptBlack;
  o.selectiveSearch = selectiveSearch;
  o.bookModes = {bookMode[0], bookMode[1]};
  o.book1 = book1Name;
  o.book2 = book2Name;
  o.notationType = notationType;
  o.timeControlMode = timeControlMode;
  o.msPerMove = msPerMove;
  o.searchLevel = searchLevel;
  o.useLearning = useLearning;
  o.learnMoves = learningEnabled;
  o.evalLevel = evaluationOptions.evalLevel;
  o.pieceValues = evaluationOptions.pieceValues;
  o.hashSize = hashSizeSetting;
  o.libraryDepth = endgameLibraryDepth;
  o.useLibrary = useEndgameLibrary;
  return o;
}

void setEngineOptions(const EngineOptions& o) {
  handicap = o.handicap;
  ponderEnabled = o.ponder;
  saveOnEachMove = o.saveOnEachMove;
  permanentAnalysis = o.permanentAnalysis;
  gameClock.period1Moves = o.periodMoves[0];
  gameClock.period2Moves = o.periodMoves[1];
  gameClock.period3Moves = o.periodMoves[2];
  gameClock.period1Seconds = o.periodSeconds[0];
  gameClock.period2Seconds = o.periodSeconds[1];
  gameClock.period3Seconds = o.periodSeconds[2];
  exactTime = o.exactTime;
  contemptRed = o.contemptRed;
  contemptBlack = o.contemptBlack;
  selectiveSearch = o.selectiveSearch;
  bookMode[0] = o.bookModes[0];
  bookMode[1] = o.bookModes[1];
  book1Name = o.book1;
  book2Name = o.book2;
  notationType = o.notationType;
  timeControlMode = o.timeControlMode;
  msPerMove = o.msPerMove;
  searchLevel = o.searchLevel;
  useLearning = o.useLearning;
  learningEnabled = o.learnMoves;
  evaluationOptions.evalLevel = o.evalLevel;
  evaluationOptions.pieceValues = o.pieceValues;
  hashSizeSetting = o.hashSize;
  endgameLibraryDepth = o.libraryDepth;
  useEndgameLibrary = o.useLibrary;
}

void setGameTime(THorloge& clock, std::uint32_t minutes, std::uint32_t seconds,
                 std::uint32_t increment) {
  clock.baseMinutes = minutes;
  clock.baseSeconds = seconds;
  clock.incrementSeconds = increment;
  clock.mode = THorloge::SuddenDeath;
  clock.reset();
  timeControlMode = GameTime;
}

void restartGameClock(THorloge::Mode mode) {
  gameClock.mode = mode;
  gameClock.reset();
}

}  // namespace cc
