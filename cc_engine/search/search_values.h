// The values the engine and the programs share about a search: the score
// scale, the modes and states of a search, the reasons a command stops it and
// the time-control modes.
#pragma once

#include <cstdint>

namespace cc {

// Scores are centipawns from the side to move's view. A side mated at ply p
// scores -(MATE_SCORE - p); the root window is -MATE_SCORE..MATE_SCORE.
constexpr std::int32_t MATE_SCORE = 3200000;
// Anything beyond this counts as a mate score (hash adjustment, stop rules,
// texts): a mate up to 254 plies away.
constexpr std::int32_t kMateBound = 3199745;
// Results of the outside endgame library: LIBRARY_WIN_SCORE - n/2 - ply for a
// win in n, the negation for a loss.
constexpr std::int32_t LIBRARY_WIN_SCORE = 3100000;
constexpr std::int32_t kLibraryBound = 3099745;
// Score of a root move that is illegal or was never searched.
constexpr std::int32_t kUnsearchedScore = -MATE_SCORE;

constexpr bool isMateScore(std::int32_t s) { return s > kMateBound || s < -kMateBound; }
constexpr bool isLibraryScore(std::int32_t s) { return s > kLibraryBound || s < -kLibraryBound; }

// Depths inside the search count sixteenths of a ply.
constexpr std::int32_t kOnePly = 16;

// First argument of think.
enum ThinkMode : std::uint32_t {
  ThinkComputerMove = 1,  // book first
  ThinkPonder = 2,        // on ponderMove
  ThinkGameAnalysis = 4,  // one position of a game analysis
  ThinkPermanentAnalysis = 5,
};

// programState: idle, the mode of the running think, or the hint search. The
// think modes keep their numbers. The user interface treats every state but
// StateIdle as busy.
enum ProgramState : std::uint32_t {
  StateIdle = 0,
  StateComputerMove = ThinkComputerMove,
  StatePonder = ThinkPonder,
  StateGameAnalysis = ThinkGameAnalysis,
  StatePermanentAnalysis = ThinkPermanentAnalysis,
  // The hint search. It is a state of its own so that the board input, which
  // refuses moves in every state but the ponder and analysis states it
  // handles, never takes a move that the hint would drop.
  StateHint = 6,
};

// The state a think runs in.
constexpr ProgramState stateOf(ThinkMode mode) { return static_cast<ProgramState>(mode); }

// Why a running search was asked to stop; read by the finish steps once the
// search has unwound.
enum StopReason : std::uint32_t {
  StopNone = 0,  // ended by itself, or stopped without a request
  StopNewGame = 1,
  StopUserMove = 3,  // the user played another move than the ponder move
  StopPlayNow = 4,   // in permanent analysis: the user played a move
  StopTakeBack = 5,
  StopReplay = 6,
  StopTakeBackAll = 7,
  StopReplayAll = 8,
  StopExit = 10,  // the main window is being closed
  StopNextBest = 11,
  StopLoadGame = 12,
  StopLoadDatabaseGame = 13,
  StopSaveGame = 14,
  StopPermanentAnalysisOn = 15,  // switched on while pondering
  StopPlayAnalysisMove = 16,     // in permanent analysis
};

// Nodes between two time polls; the board input lowers it while a piece is
// held so that dragging stays smooth.
constexpr std::uint32_t kDefaultNodePollStep = 10000;

// A search's node count wraps at 90000000 into a count of wraps so that the
// total stays exact in 32-bit words.
constexpr std::uint32_t kNodeWrap = 90000000;

// Time-control settings that the program hands to the engine.
enum TimeControlMode : std::uint32_t {
  TimePerMove = 1,
  FixedDepth = 2,
  GameTime = 3,        // sudden death on the game clock
  MovesPerPeriod = 4,  // tournament periods on the game clock
};

}  // namespace cc
