/*
 * Copies settings between one EngineOptions value and the variables spread over the evaluation,
 * game flow, clock and search code. A single list pairs each option with its variable, and the
 * visitor handed to it decides the direction: engineOptions fills a new value from the engine,
 * setEngineOptions writes one back. Both directions go through the same cast, so type differences
 * are handled in one place.
 */
#include "cc_engine/game/engine_options.h"

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/opening_book.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

namespace {

// Each option beside the engine variable it stands for: reading the options
// and handing them in walk the same list, so neither can miss one.
template <class Visit>
void eachOption(EngineOptions& o, Visit visit) {
  visit(o.handicap, handicap);
  visit(o.ponder, gameFlowOptions.ponderEnabled);
  visit(o.saveOnEachMove, gameFlowOptions.saveOnEachMove);
  visit(o.permanentAnalysis, gameFlowOptions.permanentAnalysis);
  visit(o.computerPlaysRed, gameFlowOptions.computerPlaysRed);
  visit(o.computerPlaysBlack, gameFlowOptions.computerPlaysBlack);
  // The option arrays count from 0 and the clock's fields from 1, so periodMoves[2] pairs with
  // period3Moves.
  visit(o.periodMoves[0], gameClock.period1Moves);
  visit(o.periodMoves[1], gameClock.period2Moves);
  visit(o.periodMoves[2], gameClock.period3Moves);
  visit(o.periodSeconds[0], gameClock.period1Seconds);
  visit(o.periodSeconds[1], gameClock.period2Seconds);
  visit(o.periodSeconds[2], gameClock.period3Seconds);
  visit(o.exactTime, searchSettings.exactTime);
  visit(o.contemptRed, contemptRed);
  visit(o.contemptBlack, contemptBlack);
  visit(o.selectiveSearch, searchSettings.selectiveSearch);
  visit(o.bookModes[0], openingBooks.bookMode[0]);
  visit(o.bookModes[1], openingBooks.bookMode[1]);
  visit(o.book1, openingBooks.book1Name);
  visit(o.book2, openingBooks.book2Name);
  visit(o.notationType, notationType);
  visit(o.timeControlMode, searchSettings.timeControlMode);
  visit(o.msPerMove, searchSettings.msPerMove);
  visit(o.searchLevel, searchSettings.searchLevel);
  visit(o.useLearning, learningSettings.useLearning);
  visit(o.learnMoves, learningSettings.learningEnabled);
  visit(o.evalLevel, evaluationOptions.evalLevel);
  visit(o.pieceValues, evaluationOptions.pieceValues);
  // Only the setting is assigned; setEngineOptions makes no separate call to resize the hash
  // memory.
  visit(o.hashSize, hashSizeSetting);
  visit(o.libraryDepth, endgameLibrary.endgameLibraryDepth);
  visit(o.useLibrary, endgameLibrary.useEndgameLibrary);
}

}  // namespace

// The engine keeps some options in types of its own (words for switches,
// enumerations for modes); each is converted here, on its way in or out.
template <class To, class From>
void convertInto(To& to, const From& from) {
  // Also serves where both types agree. Into a bool, any nonzero number becomes true, and the way
  // back then gives 1.
  to = static_cast<To>(from);
}

EngineOptions engineOptions() {
  EngineOptions o;
  // The engine side is const here, so reading the options cannot alter a variable.
  eachOption(o, [](auto& option, const auto& engine) { convertInto(option, engine); });
  return o;
}

void setEngineOptions(const EngineOptions& options) {
  // eachOption takes a non-const reference because engineOptions fills its value through it, hence
  // the copy. Every listed variable is overwritten, so a caller changing one option starts from
  // engineOptions() and alters that field.
  EngineOptions o = options;
  eachOption(o, [](const auto& option, auto& engine) { convertInto(engine, option); });
}

}  // namespace cc
