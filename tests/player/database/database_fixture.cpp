/*
 * Builds the games, database files and folders that the database tests run on. The games live in
 * the engine's global game state: startDatabaseTestGame resets it, makeTestGame plays and labels a
 * game on top of it, and writeTestDatabase appends such games one after another to a file.
 * Whatever game was in memory is lost, so a test makes its own game after writing its database.
 */
#include "tests/player/database/database_fixture.h"

#include <cstdlib>
#include <random>

#include "cc_engine/game/database_session.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "player/database/database_session.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"

namespace zm::test {

namespace {

// Hu Ronghua in GBK.
constexpr const char* kPlayers[] = {"Lu Qin", "\xBA\xFA\xC8\xD9\xBB\xAA", "Xu Yinchuan", "Zhao Guorong", "lu qin"};

}  // namespace

// The handicap is zeroed as well because a test may set it by hand, and the next game would
// otherwise carry it.
void startDatabaseTestGame() {
  cc::test::ensureZobristTables();
  cc::test::Placement start;
  for (cc::PieceIndex p = 1; p < cc::kPieceSlots; ++p) start.emplace_back(p, cc::startSquare[p]);
  cc::test::setPositionKeepingTables(start, cc::Red);
  cc::gameStartSide = cc::Red;
  cc::handicap = 0;
  cc::freeMoveComments(-1);
  cc::gameHeader = cc::defaultGameHeader;
  cc::refreshGameBoard();
}

void makeTestGame(int n) {
  startDatabaseTestGame();
  // Taking the raw generator output modulo the move count, without a library distribution, lets
  // the same n give the same game again, so a test can rebuild game 1 of a file it wrote earlier.
  std::mt19937 rng(static_cast<std::uint32_t>(n) * 7919u + 1);
  for (int i = 0; i < n % 7 * 3; ++i) {
    const std::vector<cc::Move> moves = cc::test::movesMakeMoveAccepts();
    if (moves.empty()) break;
    // A move is played by writing it at the current ply, ending the game just behind it and
    // replaying that one step.
    cc::gameRecord[cc::gamePly].move = moves[rng() % moves.size()];
    cc::gameLength = cc::gamePly + 1;
    if (cc::replayMove() == 0) break;
  }
  cc::refreshGameBoard();
  // For n = 13 this gives Zhao Guorong against Xu Yinchuan, "Event 3", round 2 and result 1, after
  // 18 plies.
  cc::copyHeaderText(cc::gameHeader.redPlayer, kPlayers[n % 5]);
  cc::copyHeaderText(cc::gameHeader.blackPlayer, kPlayers[(n / 5) % 5]);
  cc::copyHeaderText(cc::gameHeader.event, ("Event " + std::to_string(n % 5)).c_str());
  cc::copyHeaderText(cc::gameHeader.round, std::to_string(n % 12 + 1).c_str());
  cc::copyHeaderText(cc::gameHeader.date, "2025.03.04");
  cc::gameHeader.result = static_cast<cc::GameResult>(n % 4);
  cc::setMoveComment(0, ("Game " + std::to_string(n)).c_str());
}

void writeTestDatabase(const std::filesystem::path& path, int games) {
  // An older file would be appended to, and the game numbers would no longer match n.
  std::filesystem::remove(path);
  cc::newDatabasePath = path;
  for (int n = 0; n < games; ++n) {
    makeTestGame(n);
    if (cc::database.appendGameToDatabase(cc::gameHeader) != 0) std::abort();
  }
  cc::newDatabasePath.clear();
  cc::database.setDatabasePath({});
  cc::database.index.clear();
  startDatabaseTestGame();
}

void forgetTestDatabase() {
  cancelPendingDatabaseOpen();
  cc::searchControl.programState = cc::StateIdle;
  cc::searchControl.stopReason = cc::StopNone;
  cc::searchControl.abortFlag = 0;
  cc::closeDatabase();
  cc::database.currentGame = 0;
}

TemporaryFolder::TemporaryFolder() {
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer.
  std::string tmpl = (std::filesystem::temp_directory_path() / "zm-database-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  path_ = tmpl;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace zm::test
