#include "cc_engine/game/game_analysis.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/game/analysis_comment.h"
#include "cc_engine/game/ply_range.h"
#include "cc_engine/game/think.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/types.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/line_text.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/records/notation/ply_text.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"

namespace cc {

PlyRange clampToGame(int first, int last, int length) {
  return {std::max(first, 0), std::min(last, length - 1)};
}

namespace {

// The learning pass only has to find where the engine's opinion of the game
// changes, so it searches briefly.
constexpr std::uint32_t kLearningPassMs = 300;
// The dialog's time per move covers the engine's move and, when needed, the
// search after the played move, with room to spare.
constexpr std::int64_t kMsPerMoveDivisor = 3;

constexpr std::size_t kLineTextSize = 512;

struct SavedSettings {
  std::uint32_t exactTime;
  TimeControlMode timeControlMode;
  std::uint32_t msPerMove, useLearning, learningEnabled;
  std::int32_t gameLength, gamePly;

  static SavedSettings take() {
    return {cc::searchSettings.exactTime, cc::searchSettings.timeControlMode, cc::searchSettings.msPerMove,
            cc::learningSettings.useLearning, cc::learningSettings.learningEnabled, cc::gameLength, cc::gamePly};
  }
  void restore() const {
    cc::searchSettings.exactTime = exactTime;
    cc::searchSettings.timeControlMode = timeControlMode;
    cc::searchSettings.msPerMove = msPerMove;
    cc::learningSettings.useLearning = useLearning;
    cc::learningSettings.learningEnabled = learningEnabled;
  }
};

// One search of the analysis. When the side to move has a move, the engine's
// choice is left played on the board as the game's next ply.
struct Search {
  bool stopped = false;
  bool noMove = false;   // the side to move has no legal move
  bool played = false;   // the engine's move is on the board
  bool scored = false;   // `score` comes from a finished iteration
  Move move = 0;
  std::int32_t score = 0;
  std::string line;  // the expected continuation after the engine's move
};

class GameAnalysis {
 public:
  GameAnalysis(const AnalysisRequest& request, const std::uint32_t* stopFlag,
               const AnalysisLabels& labels, int length)
      : request_(request), stopFlag_(stopFlag), labels_(labels), length_(length) {}

  // Each returns true when a request stopped it.
  bool learningPass(PlyRange range);
  bool mainPass(PlyRange range);

  // Back to the game as the analysis found it, at ply `ply`.
  void restoreGame(int ply) const;

 private:
  bool stopRequested() const { return (stopFlag_ && *stopFlag_) || searchControl.stopReason != StopNone; }
  bool analyses(std::uint32_t side) const {
    return side == Red ? request_.analyseRed != 0 : request_.analyseBlack != 0;
  }
  void restoreRecords() const {
    std::copy(savedGameRecord, savedGameRecord + length_, gameRecord);
    gameLength = length_;
  }
  Search searchHere() const;
  void recordEngineMove(int ply, Move move) const;
  bool analyseMove(int k, std::vector<std::optional<std::int32_t>>& engineScores);

  AnalysisRequest request_;
  const std::uint32_t* stopFlag_;
  const AnalysisLabels& labels_;
  int length_;
};

bool isPlayable(Move m) { return m != 0 && m != kNoMoveChosen && isPlayingMove(m); }

// A line the search logged is what gives lastSearchScore its value: a search
// stopped before its first line has no score of its own. (Every iteration
// logs its end, a stopped one too, so an end record proves nothing.)
bool loggedALine() {
  const int n = std::min(iterationCount, kMaxIterationRecords);
  for (int i = 0; i < n; ++i)
    if (iterationLog[i].kind < kLogFailHigh) return true;
  return false;
}

std::string textOf(const PlyRecord& record) {
  char text[2 * kMoveTextSize];
  plyText(record, text);
  return text;
}

// The line of the search as it stood one record before the last, without the
// engine's own move, read from the position after that move.
std::string lineAfterEngineMove() {
  if (iterationCount < 2 || iterationCount > kMaxIterationRecords) return {};
  const IterationRecord& rec = iterationLog[iterationCount - 2];
  if (rec.pvLength < 2) return {};
  char text[kLineTextSize];
  pvToText(rec.pvLength - 1, rec.pv + 1, text, 1);
  return text;
}

void GameAnalysis::recordEngineMove(int ply, Move move) const {
  gameRecord[ply].move = move;
  // The game may end at this ply; replaying needs a stored move there.
  gameLength = std::max(gameLength, ply + 1);
  if (!replayMove()) return;
  PlyRecord& r = gameRecord[ply];
  r.score = lastSearchScore;
  r.depth = static_cast<std::uint16_t>(iterationDepth);
  r.byEngine = 1;
}

Search GameAnalysis::searchHere() const {
  Search s;
  const int ply = gamePly;
  think(ThinkGameAnalysis, 0);
  if (stopRequested()) {
    s.stopped = true;
    return s;
  }
  s.noMove = !hasLegalRootMove();
  // A driver that records the engine's move itself has already played it.
  if (gamePly == ply && !s.noMove && isPlayable(bestMove)) recordEngineMove(ply, bestMove);
  s.played = gamePly == ply + 1;
  if (!s.played) return s;
  s.move = gameRecord[ply].move;
  s.scored = loggedALine();
  s.score = lastSearchScore;
  s.line = lineAfterEngineMove();
  return s;
}

bool GameAnalysis::learningPass(PlyRange range) {
  searchSettings.timeControlMode = TimePerMove;
  searchSettings.msPerMove = kLearningPassMs;
  learningSettings.useLearning = 0;
  learningSettings.learningEnabled = 0;
  takeBackAll();
  for (int k = 0; k <= range.last; ++k) {
    if (!replayMove()) break;
    if (k >= range.first) {
      const Search reply = searchHere();
      if (reply.stopped) return true;
      if (reply.played) takeBackMove();
      if (reply.scored) {
        // The played move as the engine judges it, and marked as the
        // engine's so that the main pass learns from a drop after it.
        savedGameRecord[k].score = -reply.score;
        savedGameRecord[k].byEngine = 1;
      }
      restoreRecords();
    }
    if (stopFlag_ && *stopFlag_) return true;
  }
  restoreRecords();
  return false;
}

bool GameAnalysis::mainPass(PlyRange range) {
  const std::int64_t ms = std::max<std::int64_t>(request_.secondsPerMove, 0) * 1000 / kMsPerMoveDivisor;
  searchSettings.msPerMove = static_cast<std::uint32_t>(std::min<std::int64_t>(ms, UINT32_MAX));
  searchSettings.timeControlMode = TimePerMove;
  takeBackAll();
  int last = range.last;
  for (int k = 0; k <= range.last; ++k) {
    if (!replayMove()) {
      // A stored move that cannot be played ends the game there.
      last = k - 1;
      break;
    }
  }
  learningSettings.useLearning = 1;
  learningSettings.learningEnabled = 1;
  if (stopRequested()) return true;
  std::copy(gameRecord, gameRecord + length_, savedGameRecord);

  // The engine's score of the position before each ply, from the mover's
  // view, as this pass searched it; empty where it did not.
  std::vector<std::optional<std::int32_t>> engineScores(static_cast<std::size_t>(length_) + 1);
  for (int k = last; k >= range.first; --k) {
    if (stopRequested()) return true;
    if (analyseMove(k, engineScores)) return true;
  }
  return false;
}

// Judges ply k, with the game standing after it; leaves the game before it.
bool GameAnalysis::analyseMove(int k, std::vector<std::optional<std::int32_t>>& engineScores) {
  initEvaluation();
  evaluateFull(savedGameRecord[k].eval);
  takeBackMove();
  if (!analyses(sideToMove)) return false;

  const Search engine = searchHere();
  if (engine.stopped) return true;
  if (!engine.played) {
    restoreRecords();
    return false;
  }
  const PlyRecord& game = savedGameRecord[k];
  AnalysedMove verdict{k, 0, engine.score, textOf(game), textOf(gameRecord[k]), {}, engine.line};
  std::optional<std::int32_t> played;
  if (engine.scored) {
    savedGameRecord[k].score = engine.score;
    engineScores[k] = engine.score;
    if (engine.move == game.move) played = engine.score;
  }
  if (engine.scored && !played) {
    if (engineScores[k + 1]) {
      played = -*engineScores[k + 1];
    } else {
      // Nothing known of the position after the played move: search it.
      takeBackMove();
      restoreRecords();
      if (!replayMove()) return false;
      const Search reply = searchHere();
      if (reply.stopped) return true;
      if (reply.played) takeBackMove();
      if (reply.noMove)
        played = MATE_SCORE;  // the played move leaves the opponent without a move
      else if (reply.scored)
        played = -reply.score;
      verdict.playedLine = reply.line;
      if (played) savedGameRecord[k].score = *played;
    }
  }
  if (played) {
    verdict.playedScore = *played;
    commentAnalysedMove(verdict, labels_);
  }
  takeBackMove();
  restoreRecords();
  return false;
}

void GameAnalysis::restoreGame(int ply) const {
  takeBackAll();
  restoreRecords();
  while (gamePly < ply && replayMove()) {
  }
}

}  // namespace

void analyzeGameReport(AnalysisRequest request, const std::uint32_t* stopFlag,
                       const AnalysisLabels& labels) {
  // The analysis runs only from an idle engine: it owns the game meanwhile.
  if (searchControl.programState != StateIdle) return;
  const int length = std::clamp(gameLength, 0, kGamePlies);
  const PlyRange range = clampToGame(request.firstPly, request.lastPly, length);
  if (range.empty()) return;

  const SavedSettings saved = SavedSettings::take();
  searchControl.stopReason = StopNone;
  searchControl.abortFlag = 0;
  searchSettings.exactTime = 1;
  std::copy(gameRecord, gameRecord + length, savedGameRecord);

  GameAnalysis analysis(request, stopFlag, labels, length);
  const bool stopped = request.learnGame && analysis.learningPass(range);
  if (!stopped) analysis.mainPass(range);

  analysis.restoreGame(std::clamp(saved.gamePly, 0, length));
  saved.restore();
  if (searchControl.stopReason == StopNewGame) {
    newGame(1);
    // The request is served; no later search may take it for its own.
    searchControl.stopReason = StopNone;
    searchControl.abortFlag = 0;
  }
}

}  // namespace cc
