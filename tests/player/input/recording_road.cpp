/*
 * Test support for code that drives a MoveRoad. RecordingRoad appends a short text to calls for
 * each step, so a test can compare the order of steps, while checkMove and playMove still work on
 * the engine's global game state. startFreshGame sets those globals to known values and should run
 * before a road is used, because they outlive a single test.
 */
#include "tests/player/input/recording_road.h"

#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "tests/support/positions.h"

namespace zm::test {

namespace {

const char* soundName(cc::Sound s) {
  switch (s) {
    case cc::Sound::IllegalMove: return "sound illegal";
    case cc::Sound::MovePlayed: return "sound move";
    case cc::Sound::GameOver: return "sound game over";
    case cc::Sound::NewGame: return "sound new game";
    case cc::Sound::Check: return "sound check";
  }
  return "sound ?";
}

}  // namespace

bool RecordingRoad::checkMove(cc::Move move) {
  calls.push_back("check");
  return cc::validateUserMove(move, cc::gameSideToMove, cc::gameBoard) != 0;
}

bool RecordingRoad::playMove(cc::Move move) {
  calls.push_back("play");
  // "play" is logged before this attempt, so a refused move still shows in calls; the board is
  // refreshed only once the record has taken the move.
  if (!cc::recordGameMove(move)) return false;
  cc::refreshGameBoard();
  return true;
}

void RecordingRoad::playSound(cc::Sound sound) { calls.push_back(soundName(sound)); }

void RecordingRoad::showHeld(std::optional<HeldPiece> h) {
  // An empty optional logs "drop" and empties held as well.
  calls.push_back(h ? (h->marked ? "select" : "hold") : "drop");
  held = h;
}

void RecordingRoad::ponderHit() {
  calls.push_back("ponder hit");
  cc::searchControl.programState = cc::StateComputerMove;
}

void startFreshGame() {
  cc::test::ensureZobristTables();
  cc::sizeHashTables(1);
  cc::handicap = 0;
  cc::newGame(1);
  cc::searchControl.programState = cc::StateIdle;
  cc::searchControl.stopReason = cc::StopNone;
  cc::searchControl.abortFlag = 0;
  cc::ponderMove = 0;
  cc::userMove = 0;
  cc::gameFlowOptions.computerPlaysRed = 0;
  cc::gameFlowOptions.computerPlaysBlack = 1;
}

}  // namespace zm::test
