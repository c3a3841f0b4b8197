// PGN files of several games, the common form: each game of the file is
// found and opens as a file of that game alone would.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/open_game_file.h"
#include "cc_engine/records/text_games/pgn_file_games.h"
#include "tests/records/record_files.h"
#include "tests/records/text_encoding.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::gameMoves;
using Moves = std::vector<std::string>;

struct ExpectedGame {
  std::string red;  // the Red tag's name
  Moves moves;
};

class PgnFileGames : public test::GameFolderTest {
 protected:
  fs::path write(const std::string& name, const std::string& bytes) const {
    return test::writeTempFile("zm_pgn_games_" + name, bytes);
  }

  // Each game of the file opens to its own header and moves, in the file's
  // order; the file itself is the game's file.
  static void expectGames(const fs::path& path, const std::vector<ExpectedGame>& expected) {
    const GameFileGames games(path);
    ASSERT_EQ(games.count(), static_cast<int>(expected.size()));
    for (int g = 0; g < games.count(); ++g) {
      SCOPED_TRACE("game " + std::to_string(g + 1));
      ASSERT_EQ(games.open(g, 0), OpenGameLoaded);
      EXPECT_EQ(std::string(gameHeader.redPlayer), expected[g].red);
      EXPECT_EQ(gameMoves(), expected[g].moves);
      EXPECT_EQ(gamePly, gameLength);
      EXPECT_EQ(lastGamePath, path);
    }
    EXPECT_EQ(games.open(games.count(), 0), OpenGameNotRead);
  }
};

// The forms other programs write a file of games in: line ends of either
// kind, games with or without a blank line between them, tags with or
// without one before the moves, both dialects, code-page and UTF-8 text. A
// "[" inside a remark over lines begins no game.
TEST_F(PgnFileGames, EachGameOfAFileOpens) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<ExpectedGame> games;
  };
  const Moves a = {"h2e2", "h9g7", "h0g2"};
  const Moves b = {"b2e2", "b9c7"};
  const Moves c3 = {"h2e2", "h7e7"};
  const std::string chineseName = "\xE8\x83\xA1\xE8\x8D\xA3\xE5\x8D\x8E";  // 胡荣华 in UTF-8
  const Case cases[] = {
      {"LF, blank lines",
       "[Event \"1\"]\n[Red \"A\"]\n\n1. C2.5 H8+7 2. H2+3 1-0\n\n"
       "[Event \"2\"]\n[Red \"B\"]\n\n1. C8.5 H2+3 0-1\n\n"
       "[Event \"3\"]\n[Red \"C\"]\n\n1. C2.5 C8.5 1/2-1/2\n",
       {{"A", a}, {"B", b}, {"C", c3}}},
      {"CR LF, no blank lines",
       "[Red \"A\"]\r\n1. C2.5 H8+7\r\n2. H2+3 *\r\n[Red \"B\"]\r\n1. C8.5 H2+3\r\n[Red \"C\"]\r\n1. C2.5 "
       "C8.5\r\n",
       {{"A", a}, {"B", b}, {"C", c3}}},
      {"no result between",
       "[Red \"A\"]\n1. C2.5 H8+7 2. H2+3\n[Red \"B\"]\n1. C8.5 H2+3\n",
       {{"A", a}, {"B", b}}},
      {"algebraic",
       "[Red \"A\"]\n[Variant \"Xiangqi\"]\n1. Ce2 Hg7 2. Hg2 1-0\n\n"
       "[Red \"B\"]\n[Variant \"Xiangqi\"]\n1. Cbe2 Hc7 0-1\n",
       {{"A", {"b2e2", "h9g7", "h0g2"}}, {"B", b}}},
      {"a remark over lines",
       "[Red \"A\"]\n1. C2.5 {a note\n[not a tag]\nstill the note} H8+7 2. H2+3 1-0\n[Red \"B\"]\n1. C8.5 "
       "H2+3\n",
       {{"A", a}, {"B", b}}},
      {"one game", "[Red \"A\"]\n1. C2.5 H8+7 2. H2+3\n", {{"A", a}}},
      // The games are cut by the rules the reader reads them by: a bracketed
      // mark or a "%" line in a game's moves begins no game, and a game on
      // one line, its tags before its moves, is a game of its own.
      {"a [Diagram] line in the moves",
       "[Red \"A\"]\n1. C2.5 H8+7\n[Diagram]\n2. H2+3 1-0\n\n[Red \"B\"]\n1. C8.5 H2+3\n",
       {{"A", a}, {"B", b}}},
      {"% lines",
       "% written by a program\n[Red \"A\"]\n1. C2.5 H8+7\n% a note\n2. H2+3 1-0\n[Red \"B\"]\n1. C8.5 "
       "H2+3\n",
       {{"A", a}, {"B", b}}},
      {"a game a line",
       "[Red \"A\"] [Event \"1\"] 1. C2.5 H8+7 2. H2+3 1-0\n[Red \"B\"] 1. C8.5 H2+3 0-1\n"
       "[Red \"C\"] 1. C2.5 C8.5\n",
       {{"A", a}, {"B", b}, {"C", c3}}},
      {"a byte order mark",
       "\xEF\xBB\xBF[Red \"A\"]\n1. C2.5 H8+7 2. H2+3\n\n[Red \"B\"]\n1. C8.5 H2+3\n",
       {{"A", a}, {"B", b}}},
      {"UTF-8 names",
       "[Red \"A\"]\n1. C2.5 H8+7 2. H2+3\n\n[Red \"" + chineseName + "\"]\n1. C8.5 H2+3\n",
       {{"A", a}, {"Hu Ronghua", b}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectGames(write("games.pgn", c.text), c.games);
  }
}

// A file of many random games, as a program writes one game after another,
// reads back game by game; and the first game is the one a file of games
// opens as a file.
TEST_F(PgnFileGames, RandomGamesReadBackGameByGame) {
  std::mt19937 rng(4108);
  std::vector<ExpectedGame> expected;
  std::string file;
  for (int g = 0; g < 40; ++g) {
    newGame(0);
    test::playRandomGame(rng(), 1 + static_cast<int>(rng() % 60));
    ExpectedGame game{"Player " + std::to_string(g), gameMoves()};
    const char* end = rng() % 2 ? "\r\n" : "\n";
    file += "[Event \"Random\"]" + std::string(end) + "[Red \"" + game.red + "\"]" + end;
    if (rng() % 2) file += end;
    for (int ply = 0; ply < gameLength; ++ply) {
      if (ply % 2 == 0) file += std::to_string(ply / 2 + 1) + ".";
      file += gameRecord[ply].text;
      if (ply % 7 == 6) file += end;
    }
    file += std::string(" *") + end;
    if (rng() % 2) file += end;
    expected.push_back(game);
  }
  const fs::path path = write("random.pgn", file);
  expectGames(path, expected);
  ASSERT_EQ(openGameFile(path, 0), OpenGameLoaded);
  EXPECT_EQ(gameMoves(), expected.front().moves);
}

// A file of games runs to megabytes: its last game is read as its first.
TEST_F(PgnFileGames, TheLastGameOfALongFileOpens) {
  const std::string remark(2000, 'x');
  std::string file;
  const int count = 800;
  for (int g = 0; g < count; ++g)
    file += "[Round \"" + std::to_string(g + 1) + "\"]\n1. C2.5 {" + remark + "} H8+7\n" +
            (g + 1 == count ? "2. H2+3\n" : "");
  ASSERT_GT(file.size(), std::size_t{3} << 19);
  const GameFileGames games(write("long.pgn", file));
  ASSERT_EQ(games.count(), count);
  ASSERT_EQ(games.open(count - 1, 0), OpenGameLoaded);
  EXPECT_STREQ(gameHeader.round, "800");
  EXPECT_EQ(gameMoves(), (Moves{"h2e2", "h9g7", "h0g2"}));
}

// Where the games begin: at each tag line after moves, not at tags that
// follow tags, nor at blank lines.
TEST_F(PgnFileGames, GamesBeginAtTheTagsAfterMoves) {
  struct Case {
    std::string text;
    std::vector<std::size_t> starts;
  };
  const Case cases[] = {
      {"", {0}},
      {"\n\n", {0}},
      {"[Red \"A\"]\n[Black \"B\"]\n", {0}},
      {"1. C2.5\n", {0}},
      {"1. C2.5\n[Red \"B\"]\n1. C8.5\n", {0, 8}},
      {"[Red \"A\"]\n\n1. C2.5\n\n[Red \"B\"]\n[Black \"C\"]\n1. C8.5\n\n", {0, 20}},
      {"1. C2.5 ; [a comment]\n[Red \"B\"]\n", {0, 22}},
      {"1. C2.5 /* over\n[lines] */\n[Red \"B\"]\n", {0, 27}},
  };
  for (const Case& c : cases) EXPECT_EQ(pgnGameStarts(c.text), c.starts) << c.text;
}

}  // namespace
}  // namespace cc
