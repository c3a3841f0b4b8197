#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/text_games/pgn_game.h"
#include "tests/records/record_files.h"
#include "tests/records/text_encoding.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::fileBytes;
using test::gameMoves;
using PgnGame = test::GameReaderTest;

fs::path writeTemp(const std::string& name, const std::string& bytes) {
  return test::writeTempFile("zm_pgn_" + name, bytes);
}

// An empty game on the given position without a new game's table work, so
// that hundreds of games stay fast.
void freshGame(const test::Placement& pieces, Side toMove) {
  test::setPositionKeepingTables(pieces, toMove);
  gameStartSide = toMove;
  freeMoveComments(-1);
  gameHeader = defaultGameHeader;
}

test::Placement startPlacement() {
  test::Placement start;
  for (int p = 1; p < kPieceSlots; ++p) start.emplace_back(p, startSquare[p]);
  return start;
}

const std::vector<std::string> kOpening = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "h7h3"};

TEST_F(PgnGame, WxfAndChineseMovetextWithTags) {
  for (const char* name : {"wxf_moves.pgn", "chinese_moves.pgn", "chinese_moves_utf8.pgn"}) {
    ASSERT_EQ(readPgnGame(fixture(name), 0), TextReadOk) << name;
    EXPECT_EQ(gameMoves(), kOpening) << name;
    EXPECT_EQ(gamePly, 6);
    EXPECT_STREQ(gameHeader.event, "City Championship");
    EXPECT_STREQ(gameHeader.site, "Riverside Club");
    EXPECT_STREQ(gameHeader.date, "2024.05.01");
    EXPECT_STREQ(gameHeader.round, "7");
    EXPECT_STREQ(gameHeader.redPlayer, "Hu Ronghua");
    EXPECT_STREQ(gameHeader.blackPlayer, "Chen Bo");
    EXPECT_STREQ(gameHeader.redElo, "2310");
    EXPECT_STREQ(gameHeader.blackElo, "2280");
    EXPECT_STREQ(gameHeader.ecco, "A60");
    EXPECT_EQ(gameHeader.result, 3) << name;  // "1/2-1/2" and both forms of the half mark
    EXPECT_EQ(gameHeader.hasInfo, 1);
    EXPECT_EQ(lastGamePath, fixture(name));
    // The move texts are written afresh, in letters whatever the file used.
    EXPECT_STREQ(gameRecord[0].text, " C2.5");
  }
}

TEST_F(PgnGame, AlgebraicMovetext) {
  ASSERT_EQ(readPgnGame(fixture("algebraic.pgn"), 0), TextReadOk);
  // Ce2 moves the first cannon that can slide there: b2, not h2.
  EXPECT_EQ(gameMoves(), (std::vector<std::string>{"b2e2", "h9g7", "h0g2", "i9h9", "e2e6", "h7h3",
                                                   "i0i1"}));
  EXPECT_STREQ(gameHeader.redPlayer, "Xu Yinchuan");
  EXPECT_EQ(gameHeader.result, 2);
}

TEST_F(PgnGame, SetUpPositionWithBlackToMove) {
  ASSERT_EQ(readPgnGame(fixture("black_to_move.pgn"), 0), TextReadOk);
  EXPECT_EQ(gameStartSide, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(gameMoves(), (std::vector<std::string>{"h7e7", "h0g2"}));
}

TEST_F(PgnGame, AlgebraicTokens) {
  struct Case {
    test::NamedPlacement pieces;
    Side toMove;
    const char* movetext;
    std::vector<std::string> moves;
  };
  const test::NamedPlacement kings = {{1, "e0"}, {17, "d9"}};
  auto with = [&](test::NamedPlacement extra) {
    extra.insert(extra.end(), kings.begin(), kings.end());
    return extra;
  };
  const Case cases[] = {
      {with({{14, "e3"}}), Red, "e4", {"e3e4"}},
      {with({{14, "e5"}}), Red, "f5", {"e5f5"}},            // past the river: sideways
      {with({{14, "e4"}}), Red, "f4", {}},                   // not yet across
      {with({{30, "e6"}}), Black, "e5", {"e6e5"}},          // black pawns walk down
      {with({{16, "c5"}, {12, "c7"}}), Red, "cc6", {"c5c6"}},
      {with({{8, "a5"}, {9, "i5"}, {31, "e5"}}), Red, "Rxe5+", {"a5e5"}},
      {with({{8, "a5"}, {9, "i5"}, {31, "e5"}}), Red, "Rie5", {"i5e5"}},
      {with({{8, "a5"}, {9, "i3"}, {31, "e5"}}), Red, "R3e3", {"i3e3"}},
      // The first chariot would leave its king facing the other: the second goes.
      {with({{8, "e1"}, {9, "a2"}}), Red, "Rd2", {"a2d2"}},
      {with({{10, "b2"}, {11, "h5"}, {14, "e3"}, {31, "e6"}}), Red, "Cxe6", {}},  // no screen for either
      {with({{10, "e2"}, {14, "e3"}, {31, "e6"}}), Red, "Cxe6 Kd8", {"e2e6", "d9d8"}},
      {with({{14, "e3"}}), Red, "e4!? e5", {"e3e4"}},       // a doubled mark ends the movetext
      {with({{14, "e3"}}), Red, "1.e4 {a comment} 1... Kd8 *", {"e3e4", "d9d8"}},
      {with({{14, "e3"}}), Red, "e5", {}},                   // no pawn fits
      {with({{14, "e3"}}), Red, "Hz9", {}},                  // no such square
  };
  test::RecordingHost host;
  for (const Case& c : cases) {
    freshGame(test::placement(c.pieces), c.toMove);
    parsePgnMoves(c.movetext, true);
    EXPECT_EQ(gameMoves(), c.moves) << c.movetext;
    EXPECT_EQ(gamePly, gameLength) << c.movetext;
  }
}

// WXF movetext is read as a WXF file's moves: after a refused move, reading
// goes on only where the numbering shows the game's place again. Algebraic
// movetext ends at a refused move.
TEST_F(PgnGame, RefusedMoves) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> moves;
    std::size_t logLines;
  };
  const Case cases[] = {
      // h9+7 is refused, and R1.2 after it is red's move 3, not black's 2.
      {"fixture", fileBytes(fixture("refused_move.pgn")), {"h2e2", "h9g7", "h0g2"}, 1},
      // R9+9 runs into its own pawn: h2+3 is passed over, the next line numbers move 2 anew.
      {"next line", "[Red \"A\"]\n1. C2.5 h8+7 2. R9+9 h2+3\n2. H2+3 r9.8\n", {"h2e2", "h9g7", "h0g2", "i9h9"}, 1},
      {"algebraic", "[Variant \"Xiangqi\"]\n1. Ce2 Hg7 2. Ra9 Rh9\n2. Hg2\n", {"b2e2", "h9g7"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingHost host;
    EXPECT_EQ(readPgnGame(writeTemp("refused.pgn", c.text), 0), TextReadRefusedMove);
    EXPECT_EQ(gameMoves(), c.moves);
    EXPECT_EQ(gamePly, static_cast<int>(c.moves.size()));
    EXPECT_EQ(host.log.size(), c.logLines);
  }
}

// A remark of algebraic movetext that no "}" closes, or none before a later
// remark opens, ends with its line: the moves after it are read, and the log
// names the move as the file numbers it (counted from the plies when the
// file numbers none). One that a later line closes hides its words still.
TEST_F(PgnGame, AnAlgebraicRemarkNeverClosedEndsWithItsLine) {
  struct Case {
    const char* movetext;
    std::vector<std::string> moves;
    const char* logged;  // the move number the log names; null: no log line
    const char* stray = nullptr;  // the move number at a "}" that closes nothing, said as passed over
  };
  const std::vector<std::string> four = {"b2e2", "h9g7", "h0g2", "i9h9"};
  const std::vector<std::string> five = {"b2e2", "h9g7", "h0g2", "i9h9", "i0i1"};
  const Case cases[] = {
      {"1. Ce2 Hg7 {a remark\n2. Hg2 Rh9\n", four, "1"},
      {"1. Ce2 Hg7 {a remark\n2. Hg2 Rh9 {good}\n3. Ri1\n", five, "1"},
      {"1. Ce2 Hg7 {a remark\n2. Hg2 Rh9\n{a note}\n3. Ri1\n", five, "1"},
      {"1. Ce2 Hg7 2. Hg2 {one {two\nRh9 3. Ri1\n}\n", five, "2", "3"},
      {"Ce2 Hg7 Hg2 {a remark\nRh9 Ri1\n", five, "2"},
      {"1. Ce2 Hg7 {a remark\nover two lines Ri1} 2. Hg2 Rh9\n", four, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movetext);
    test::RecordingHost host;
    EXPECT_EQ(readPgnGame(writeTemp("remark.pgn", "[Variant \"xiangqi\"]\n" + std::string(c.movetext)), 0),
              TextReadOk);
    EXPECT_EQ(gameMoves(), c.moves);
    EXPECT_EQ(gamePly, static_cast<int>(c.moves.size()));
    std::vector<std::string> logged;
    if (c.logged)
      logged.push_back(std::string("PGN game: the remark \"{\" at move ") + c.logged +
                       " is never closed; it ends with its line");
    if (c.stray) logged.push_back(std::string("PGN game: \"}\" at move ") + c.stray + " is no move; passed over");
    EXPECT_EQ(host.log, logged);
  }
}

// The games of a file follow one another: the tags of the next game are no
// moves written after a result, and the log of the first game says nothing
// of them. Moves after a result within the game are still said unread.
TEST_F(PgnGame, TheNextGameOfAFileIsNoMovesLeftUnread) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;  // null: the log stays empty
  };
  const std::string wxfNext = "\r\n[Event \"Second\"]\r\n[Red \"B\"]\r\n1. C8.5 H2+3 2. H8+7 0-1\r\n";
  const std::string algebraicNext = "\n[Event \"Second\"]\n[Variant \"Xiangqi\"]\n1. Ce2 Hg7 2. Hg2 0-1\n";
  const Case cases[] = {
      {"wxf 1-0", "[Red \"A\"]\r\n1. C2.5 H8+7 2. H2+3 1-0\r\n" + wxfNext, nullptr},
      {"wxf draw", "[Red \"A\"]\r\n1. C2.5 H8+7\r\n2. H2+3 1/2-1/2\r\n" + wxfNext, nullptr},
      {"wxf unknown", "[Red \"A\"]\r\n1. C2.5 H8+7 2. H2+3 *\r\n" + wxfNext, nullptr},
      {"wxf, no blank line", "[Red \"A\"]\n1. C2.5 H8+7 2. H2+3 1-0\n[Event \"Second\"]\n1. C8.5 H2+3\n",
       nullptr},
      {"algebraic", "[Variant \"Xiangqi\"]\n1. Ce2 Hg7 2. Hg2 1-0\n" + algebraicNext, nullptr},
      {"moves after the result", "[Red \"A\"]\n1. C2.5 H8+7 1-0 2. H2+3\n" + wxfNext,
       "Text game: the result \"1-0\" at move 1 ends the moves; what follows it is not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingHost host;
    EXPECT_EQ(readPgnGame(writeTemp("games.pgn", c.text), 0), TextReadOk);
    EXPECT_GE(gameLength, 2);
    std::vector<std::string> logged;
    if (c.logged) logged.push_back(c.logged);
    EXPECT_EQ(host.log, logged);
  }
}

TEST_F(PgnGame, FilesThatCannotBeReadLeaveTheGame) {
  ASSERT_EQ(readPgnGame(fixture("wxf_moves.pgn"), 0), TextReadOk);
  EXPECT_EQ(readPgnGame(fixture("no_such_file.pgn"), 0), TextReadCannotOpen);
  EXPECT_EQ(gameMoves(), kOpening);
  test::RecordingHost host;
  EXPECT_EQ(readPgnGame(fixture("bad_fen.pgn"), 0), TextReadBadPosition);
  EXPECT_EQ(gameLength, 0);
}

TEST_F(PgnGame, ACharacterTheCodePageLacksCostsOnlyThatCharacter) {
  ASSERT_EQ(readPgnGame(fixture("wrong_encoding.pgn"), 0), TextReadOk);
  EXPECT_EQ(std::string(gameHeader.redPlayer), test::gbk("胡荣华 ?"));
  EXPECT_EQ(gameMoves(), (std::vector<std::string>{"h2e2"}));
}

TEST_F(PgnGame, LongTagValuesAreCut) {
  const std::string name(300, 'N');
  ASSERT_EQ(readPgnGame(writeTemp("long.pgn", "[Red \"" + name + "\"]\n[Event \"" + name + "\n1. C2.5\n"), 0),
            TextReadOk);
  EXPECT_EQ(std::string(gameHeader.redPlayer), name.substr(0, kHeaderTextSize - 1));
  EXPECT_EQ(std::string(gameHeader.event), name.substr(0, kHeaderTextSize - 1));
  EXPECT_EQ(gameMoves(), (std::vector<std::string>{"h2e2"}));
}

TEST_F(PgnGame, CutShortFilesKeepAPrefixOfTheGame) {
  test::RecordingHost host;
  for (const char* name : {"wxf_moves.pgn", "chinese_moves.pgn", "algebraic.pgn"}) {
    const std::string whole = fileBytes(fixture(name));
    newGame(0);
    ASSERT_EQ(readPgnGame(fixture(name), 0), TextReadOk);
    const std::vector<std::string> expected = gameMoves();
    for (std::size_t n = 0; n < whole.size(); n += 1 + n / 4) {
      readPgnGame(writeTemp(name, whole.substr(0, n)), 0);
      EXPECT_TRUE(test::isPrefixOf(gameMoves(), expected)) << name << " cut at " << n;
    }
  }
}

// Random games written as PGN movetext in WXF letters and in Chinese read
// back to the same moves.
TEST_F(PgnGame, RandomGamesRoundTrip) {
  std::mt19937 rng(4108);
  for (int game = 0; game < 300; ++game) {
    freshGame(startPlacement(), Red);
    const int plies = 1 + static_cast<int>(rng() % 120);
    for (int i = 0; i < plies; ++i) {
      const std::vector<Move> moves = test::movesMakeMoveAccepts();
      if (moves.empty()) break;
      gameRecord[gamePly] = PlyRecord{};
      gameRecord[gamePly].move = moves[rng() % moves.size()];
      gameLength = gamePly + 1;
      ASSERT_TRUE(replayMove());
    }
    const std::vector<std::string> expected = gameMoves();
    std::string letters, chinese;
    for (int ply = 0; ply < gameLength; ++ply) {
      if (ply % 2 == 0) {
        letters += std::to_string(ply / 2 + 1) + ".";
        chinese += std::to_string(ply / 2 + 1) + ".";
      }
      letters += gameRecord[ply].text;
      chinese += gameRecord[ply].chineseText;
      letters += ply % 5 == 3 ? " {a note}\r\n" : "";
    }
    letters += " *\r\n";
    chinese += " 1-0\r\n";
    for (const std::string& movetext : {letters, chinese}) {
      freshGame(startPlacement(), Red);
      ASSERT_EQ(parsePgnMoves(movetext, false), TextReadOk) << movetext;
      ASSERT_EQ(gameMoves(), expected) << movetext;
      EXPECT_EQ(gamePly, gameLength);
    }
  }
}

}  // namespace
}  // namespace cc
