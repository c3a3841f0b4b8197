#include "bench/database_bench.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"

namespace cc::bench {

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultGames = 50000;
// Games stored one by one; the rest of the file repeats their records.
constexpr int kDistinctGames = 200;
constexpr int kGamePliesPlayed = 90;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Random moves as game moves, from a fixed seed so that every run lists the
// same file.
void playRandomGame(std::uint32_t& seed, int plies) {
  for (int i = 0; i < plies; ++i) {
    generateAllMoves();
    const MovePicker& picker = movePicker[searchPly];
    bool played = false;
    for (int tries = 0; tries < picker.moveCount && !played; ++tries) {
      seed = seed * 1664525u + 1013904223u;
      gameRecord[gamePly].move = picker.moves[(seed >> 8) % static_cast<std::uint32_t>(picker.moveCount)].move;
      gameLength = gamePly + 1;
      played = replayMove() != 0;
    }
    if (!played) {
      gameLength = gamePly;
      return;
    }
  }
}

void setText(char (&field)[kHeaderTextSize], const std::string& text) { copyHeaderText(field, text.c_str()); }

}  // namespace

int benchDatabase(int argc, char** argv) {
  int games = kDefaultGames;
  if (argc == 2 && std::strcmp(argv[0], "--games") == 0) {
    games = std::atoi(argv[1]);
  } else if (argc != 0) {
    std::fprintf(stderr, "usage: zm-bench db [--games N]\n");
    return 2;
  }
  if (games < 1) {
    std::fprintf(stderr, "db: N must be at least 1\n");
    return 2;
  }

  const fs::path folder = fs::temp_directory_path() /
                          ("zm-bench-db-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::error_code ec;
  fs::create_directories(folder, ec);
  newDatabasePath = folder / "bench.zvd";
  database.setDatabasePath(newDatabasePath);
  if (ec || !database.createDatabase()) {
    std::fprintf(stderr, "db: cannot create %s\n", newDatabasePath.string().c_str());
    return 1;
  }

  // The distinct games go through the program's own store; the file then
  // grows to N games by repeating their records, which lists the same way.
  std::uint32_t seed = 12345;
  const auto buildStart = std::chrono::steady_clock::now();
  const int distinct = std::min(games, kDistinctGames);
  for (int g = 0; g < distinct; ++g) {
    newGame(0);
    playRandomGame(seed, kGamePliesPlayed);
    setMoveComment(0, "A game of the benchmark database, with a comment on the whole game.");
    for (int ply = 5; ply <= gameLength; ply += 17) setMoveComment(ply, "A comment on this move.");
    setText(gameHeader.event, "Event " + std::to_string(g));
    setText(gameHeader.site, "Benchmark");
    setText(gameHeader.date, "2026-" + std::to_string(1 + g % 12) + "-" + std::to_string(1 + g % 28));
    setText(gameHeader.redPlayer, "Red player " + std::to_string(g));
    setText(gameHeader.blackPlayer, "Black player " + std::to_string(g));
    gameHeader.result = static_cast<GameResult>(1 + g % 3);
    if (database.appendGameToDatabase(gameHeader) != 0) {
      std::fprintf(stderr, "db: storing game %d failed\n", g);
      fs::remove_all(folder, ec);
      return 1;
    }
  }
  {
    std::ifstream in(newDatabasePath, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string records = whole.substr(kDatabaseHeaderSize);
    std::ofstream out(newDatabasePath, std::ios::binary | std::ios::app);
    for (int copied = distinct; copied < games; copied += distinct) {
      std::size_t end = records.size();
      if (games - copied < distinct) end = database.index[static_cast<std::size_t>(games - copied)].offset - kDatabaseHeaderSize;
      out.write(records.data(), static_cast<std::streamsize>(end));
    }
  }
  const double buildMs = millisecondsSince(buildStart);
  const int stored = games;
  const std::uintmax_t bytes = fs::file_size(newDatabasePath, ec);

  // The list as the engine hands it over, let go before the browser's rows
  // are read: the two are separate uses, each measured on its own.
  const auto listStart = std::chrono::steady_clock::now();
  const std::clock_t listClock = std::clock();
  // Listing reads the file afresh: the walk and the headers in one pass.
  std::size_t listed = 0;
  int readable = 0;
  {
    const std::vector<DatabaseListEntry> rows = database.listDatabaseGames();
    listed = rows.size();
    for (const DatabaseListEntry& row : rows) readable += row.readable ? 1 : 0;
  }
  const double listMs = millisecondsSince(listStart);
  // The processor's time too: on a busy machine the clock on the wall says
  // more about the other programs.
  const double listCpuMs = 1000.0 * static_cast<double>(std::clock() - listClock) / CLOCKS_PER_SEC;

  // What the browser's games list reads: the headers one at a time, of
  // each only the texts a row shows.
  struct BrowserRow {
    std::string red, black, date, event, round;
    std::uint32_t moveCount;
    std::uint8_t result;
  };
  const auto browseStart = std::chrono::steady_clock::now();
  const std::clock_t browseClock = std::clock();
  std::vector<BrowserRow> browserRows;
  browserRows.reserve(static_cast<std::size_t>(database.count()));
  database.visitDatabaseGames([&browserRows](std::int32_t, const DatabaseListEntry& e) {
    browserRows.push_back({e.redPlayer, e.blackPlayer, e.date, e.event, e.round, e.moveCount, e.result});
  });
  const double browseMs = millisecondsSince(browseStart);
  const double browseCpuMs = 1000.0 * static_cast<double>(std::clock() - browseClock) / CLOCKS_PER_SEC;

  std::printf("db: built %d games (%d stored one by one) in %.0f ms\n", stored, distinct, buildMs);
  std::printf("db: %d of %zu games listed\n", readable, listed);
  std::printf("db games %d bytes %ju list ms %.1f cpu ms %.1f\n", database.count(), bytes, listMs, listCpuMs);
  std::printf("db browse rows %zu ms %.1f cpu ms %.1f\n", browserRows.size(), browseMs, browseCpuMs);
  newDatabasePath.clear();
  database.setDatabasePath({});
  database.index.clear();
  fs::remove_all(folder, ec);
  return readable == stored ? 0 : 1;
}

}  // namespace cc::bench
