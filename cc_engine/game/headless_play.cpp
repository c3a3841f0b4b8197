/*
 * Plays a game with the engine moving for both sides, one think call per move, from the usual
 * start or a FEN position. Settings copies the global options before they are changed, and
 * GameOverWatch takes the host's place to catch the end of the game. The loop stops at the ply
 * limit, at that announcement, or when a call does not add exactly one move. Host and options are
 * put back afterwards, but the game played stays the current one.
 */
#include "cc_engine/game/headless_play.h"

#include <algorithm>
#include <chrono>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/opening_book.h"

namespace cc {

namespace {

// Passes everything to the host that was installed, and notes the end of the
// game.
class GameOverWatch final : public EngineHost {
 public:
  // Keeps a reference only, so the wrapped host must outlive the watch.
  explicit GameOverWatch(EngineHost& inner) : inner_(inner) {}
  void appendLogLine(std::string_view text) override { inner_.appendLogLine(text); }
  void pumpMessages() override { inner_.pumpMessages(); }
  void playSound(Sound sound) override { inner_.playSound(sound); }
  void refresh(Refresh what) override { inner_.refresh(what); }
  void setCursor(Cursor cursor) override { inner_.setCursor(cursor); }
  void updateToolbars() override { inner_.updateToolbars(); }
  void clearThinkingLog(ThinkingLog which) override { inner_.clearThinkingLog(which); }
  void closeProgram() override { inner_.closeProgram(); }
  void animateEngineMove(int to, int from, int piece) override { inner_.animateEngineMove(to, from, piece); }
  // Noted before it is passed on; the loop in playHeadless reads `over`, and `lost` being true
  // means a red win, "1-0".
  void announceGameOver(bool lost) override {
    over = true;
    blackLost = lost;
    inner_.announceGameOver(lost);
  }
  void runStoppedCommand(StopReason reason) override { inner_.runStoppedCommand(reason); }
  std::uint32_t tickCount() override { return inner_.tickCount(); }
  std::uint64_t physicalMemory() override { return inner_.physicalMemory(); }
  int random15() override { return inner_.random15(); }

  bool over = false, blackLost = false;

 private:
  EngineHost& inner_;
};

// The options the program would hand over, kept to be given back.
struct Settings {
  SearchSettings search = searchSettings;
  GameFlowOptions flowOptions = gameFlowOptions;
  std::uint32_t learn = learningSettings.learningEnabled, use = learningSettings.useLearning;
  int books[kBookSlots] = {openingBooks.bookMode[0], openingBooks.bookMode[1]};
  GameFlow* flow = installedGameFlow();

  void restore() const {
    searchSettings = search;
    gameFlowOptions = flowOptions;
    learningSettings.learningEnabled = learn;
    learningSettings.useLearning = use;
    for (int i = 0; i < kBookSlots; ++i) openingBooks.bookMode[i] = books[i];
    installGameFlow(flow);
  }
};

}  // namespace

HeadlessPlayResult playHeadless(const HeadlessPlayOptions& options,
                                const std::function<void(int, const PlyRecord&)>& onPly) {
  HeadlessPlayResult result;
  newGame(1);
  if (!options.fen.empty()) {
    readFen(options.fen.c_str(), 1);
    // Nothing but the game has been changed yet, so there are no settings or host to put back.
    if (!checkFenBoard()) return result;
    gameStartSide = sideToMove;
    refreshGameBoard();
  }
  result.ok = true;

  const Settings settings;
  // Comes after the copy, which holds the flow installed before. Without a flow think would only
  // leave its answer in bestMove, and the loop would end on its first pass.
  enableGameFlow();
  // Pondering or permanent analysis would follow the engine's move with a further search.
  gameFlowOptions.ponderEnabled = gameFlowOptions.permanentAnalysis = gameFlowOptions.saveOnEachMove = 0;
  learningSettings.learningEnabled = learningSettings.useLearning = 0;
  openingBooks.bookMode[0] = openingBooks.bookMode[1] = BookUnused;
  // A positive time wins over the depth; otherwise depth 0 becomes 1 and depth 200 becomes 127.
  if (options.ms > 0) {
    searchSettings.timeControlMode = TimePerMove;
    searchSettings.msPerMove = options.ms;
  } else {
    searchSettings.timeControlMode = FixedDepth;
    searchSettings.searchLevel = std::clamp(options.depth, 1, 127);
  }

  // Read before the watch is installed: afterwards host() would be the watch itself, and its calls
  // would forward to themselves.
  EngineHost& outer = host();
  GameOverWatch watch(outer);
  installHost(&watch);

  const int plies = std::clamp(options.plies, 0, kMaxUserGamePly);
  const auto start = std::chrono::steady_clock::now();
  while (result.plies < plies && !watch.over) {
    const int before = gamePly;
    think(ThinkComputerMove, 0);
    // The move just played is in gameRecord[before]: from ply 0, entry 0 is filled and gamePly is
    // 1. Any other ply count ends the game uncounted.
    if (gamePly != before + 1) break;
    const PlyRecord& record = gameRecord[before];
    // The count is kept as full wraps plus a remainder, so 2 wraps and 500 nodes give 2 *
    // kNodeWrap + 500, widened to 64 bits before multiplying.
    if (!record.byBook) result.nodes += std::uint64_t{nodeWrapCount} * kNodeWrap + nodeCount;
    ++result.plies;
    if (onPly) onPly(before, record);
  }
  // The time spent in the onPly callbacks is included.
  result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (watch.over) result.result = watch.blackLost ? "1-0" : "0-1";

  // Must happen before the function returns, because the watch is a local and the engine would be
  // left pointing at a destroyed host.
  installHost(&outer);
  settings.restore();
  return result;
}

}  // namespace cc
