// What the engine and the user interface share about the running search: the
// score scale, the mode and state of the search, and the reason and flag by
// which a command stops it. Everything lives on the one interface thread.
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

// programState: 0 while idle, else the mode of the running think. The user
// interface treats every non-zero value as busy.
constexpr std::uint32_t kIdle = 0;

// programState while the hint search runs. It is a state of its own so that
// the board input, which refuses moves in every state but the ponder and
// analysis states it handles, never takes a move that the hint would drop.
constexpr std::uint32_t kHintState = 6;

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

// What the program and the running search tell each other: the program reads
// whether a search runs and in which mode, and a command that must stop it
// sets the reason and the flag that every node reads.
struct SearchControl {
  std::uint32_t programState = kIdle;
  // Read by the finish steps once the search has unwound.
  std::uint32_t stopReason = StopNone;
  // Non-zero makes every search node return at once; while it is set nothing
  // is stored in the hash or learning tables and no iteration result is kept.
  std::uint32_t abortFlag = 0;
  std::uint32_t nodePollStep = kDefaultNodePollStep;
};
extern SearchControl searchControl;

// Lowers abortFlag unless a command's stop request is pending: that request
// must stop the search and reach the step that ends it.
inline void clearAbortUnlessRequested() {
  if (searchControl.stopReason == StopNone) searchControl.abortFlag = 0;
}

// Node counters of the running search. The count wraps at 90000000 into
// nodeWrapCount so that the total stays exact in 32-bit words.
constexpr std::uint32_t kNodeWrap = 90000000;
extern std::uint32_t nodeCount;
extern std::uint32_t nodeWrapCount;
extern std::uint32_t nodePollMark;

// Limits of the running search, in milliseconds of the host's tick count.
extern std::uint32_t searchStartTick;
extern std::uint32_t timeBudget;
extern std::uint32_t moveTimeLimit;  // the working copy of msPerMove

// Time-control settings that the program hands to the engine.
enum TimeControlMode : std::uint32_t {
  TimePerMove = 1,
  FixedDepth = 2,
  GameTime = 3,        // sudden death on the game clock
  MovesPerPeriod = 4,  // tournament periods on the game clock
};
extern std::uint32_t timeControlMode;
extern std::int32_t searchLevel;  // depth of the fixed-depth mode, -2..12 or 127
extern std::uint32_t msPerMove;

}  // namespace cc
