// The top of the search: the list of root moves with their scores and lines,
// their shallow first scoring and their order, the search of that list, the
// iteration log the thinking window shows, and the iterative deepening with
// aspiration windows, re-searches, time extensions and stop rules.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"
#include "cc_engine/search/iteration_record.h"

namespace cc {

constexpr int kMaxRootMoves = 200;
constexpr int kRootLineLength = 64;

struct RootMove {
  std::uint32_t givesNoCheck;  // 1 when the move leaves the opponent out of check
  Move move;                   // 0 = excluded
  Move pv[kRootLineLength];    // the line below the move, zero-terminated
  std::int32_t score;          // kUnsearchedScore for an illegal move
  std::int32_t seeValue;       // exchange value, from the first iteration
  std::int32_t scoreDepth;     // the iteration that set score
};

extern RootMove rootMoves[kMaxRootMoves];
extern std::int32_t rootMoveCount;

extern IterationRecord iterationLog[kMaxIterationRecords];
extern std::int32_t iterationCount;
// Set whenever a record is added, for the window that shows the log.
extern std::uint32_t iterationLogChanged;

// Where the log's lines start: the game position the user saw when the
// search began and the move played on it before the search's root (the
// ponder move of a ponder search, else 0). The lines' move texts are made on
// it, so a line reads the same however the game has moved on since.
extern std::int8_t lineStartBoard[kSquareTableSize];
extern Move lineStartMove;
// Takes the game position and, while pondering, the ponder move.
void keepLineStart();

// The first two moves of the last logged line that is not a fail record.
extern Move lastLineMove, lastLineReply;

// Results and progress of the running search.
extern std::uint32_t forcedMoveFound;  // at most one root move escapes a mate
extern std::int32_t lastSearchScore;
extern std::uint32_t searchScoreChanged;
extern Move currentRootMove;
extern std::uint32_t currentRootIndex;
// Cleared when the last iteration's first search failed high: its score is
// then no fair measure for learning from a drop.
extern std::uint32_t learningAllowed;
// Time extensions granted so far in this search (2 after a book opening).
extern std::int32_t timeExtensionCount;

// Fills the root list from every generated move in generation order, with
// `excluded` (the move the user asked the engine not to play) replaced by 0.
void buildRootMoves(Move excluded);

// The shallow first scoring of every root move; also fills givesNoCheck and
// resets seeValue.
void scoreRootMoves();

// The moves of the last logged lines first, newest first; the rest by the
// depth that scored them, then score, then exchange value, then move value.
void orderRootMoves();

// Searches the root list; depth16 in sixteenths of a ply.
std::int32_t searchRoot(std::int32_t alpha, std::int32_t beta, std::int32_t depth16);

// 1 when some root move is legal.
int hasLegalRootMove();

// Appends one record to the iteration log (nothing once it is full).
void logIteration(std::int32_t kind, std::int32_t value);

// Everything the searches read fresh at a new search: counters, history,
// killers and table moves of the pickers, the line, the iteration log, the
// root list (scored), the clock and the stop state.
void prepareSearch(Move excluded);

// Deepens from depth 1 up to `level` (kept within 1..kMaxSearchPly) until a
// stop rule ends it; bestMove holds the answer.
void iterativeDeepening(std::int32_t level);

}  // namespace cc
