#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/open_game_file.h"
#include "cc_engine/records/text_games/mxq_game.h"
#include "cc_engine/records/text_games/pgn_game.h"
#include "cc_engine/records/text_games/xml_game.h"
#include "cc_engine/records/text_games/xqn_game.h"
#include "tests/records/record_files.h"
#include "tests/records/text_encoding.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::fileBytes;
using test::gameMoves;
using test::isPrefixOf;
using XmlGame = test::GameReaderTest;
using XqnGame = test::GameReaderTest;
using MxqGame = test::GameReaderTest;
using ForeignGames = test::GameReaderTest;

fs::path writeTemp(const std::string& name, const std::string& bytes) {
  return test::writeTempFile("zm_foreign_" + name, bytes);
}

const std::vector<std::string> kOpening = {"h2e2", "h9g7", "h0g2"};
const std::vector<std::string> kXqnGame = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"};

void expectAtLastMove(std::size_t plies) {
  EXPECT_EQ(gamePly, static_cast<int>(plies));
  EXPECT_EQ(gameLength, static_cast<int>(plies));
}

TEST_F(XmlGame, ReadsTheMovesOfTheMainLine) {
  ASSERT_EQ(loadXmlGame(fixture("opening.xml"), 0), TextReadOk);
  EXPECT_EQ(gameMoves(), kOpening);
  expectAtLastMove(3);
  EXPECT_EQ(gameHeader.hasInfo, 1);
  EXPECT_STREQ(gameRecord[0].text, " C2.5");  // read moves get their texts
}

TEST_F(XmlGame, BadMoveElementsEndTheGameBeforeThem) {
  struct Case { const char* moves; std::vector<std::string> kept; };
  const Case cases[] = {
      {"<move>h2e2</move><move></move><move>h9g7</move>", {"h2e2"}},
      {"<move>h2e2</move><move/><move>h9g7</move>", {"h2e2"}},
      {"<move>h2e2</move><move>h9</move>", {"h2e2"}},
      {"<move>h2e2</move><move>h9g7h0g2</move>", {"h2e2"}},
      {"<move>h2e2</move><move>z9g7</move>", {"h2e2"}},
      {"<move>h2e2</move><move>h9g6</move><move>h0g2</move>", {"h2e2"}},  // no such horse move
      {"<move>h2e2</move><move>e2e2</move>", {"h2e2"}},  // black to move
  };
  for (const Case& c : cases) {
    const std::string text = std::string("<game><movelist><main>") + c.moves + "</main></movelist></game>";
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS) << c.moves;
    test::RecordingHost host;
    EXPECT_EQ(readXmlGame(0, document), TextReadRefusedMove) << c.moves;
    EXPECT_EQ(gameMoves(), c.kept) << c.moves;
    expectAtLastMove(c.kept.size());
    EXPECT_EQ(host.log.size(), 1u) << c.moves;
  }
}

TEST_F(XmlGame, FilesThatDoNotLoadLeaveTheGame) {
  ASSERT_EQ(loadXmlGame(fixture("opening.xml"), 0), TextReadOk);
  const std::string whole = fileBytes(fixture("opening.xml"));
  for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string("\xFF\xFE<"),
                                   std::string()}) {
    EXPECT_EQ(loadXmlGame(writeTemp("bad.xml", bytes), 0), TextReadCannotOpen);
    EXPECT_EQ(gameMoves(), kOpening);
  }
  EXPECT_EQ(loadXmlGame(fixture("no_such_file.xml"), 0), TextReadCannotOpen);
}

// What the process has read from files so far; empty where the system does
// not count it.
std::optional<std::uint64_t> bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return std::nullopt;
}

// XML is parsed whole into a tree several times the file's size: a file
// bigger than the bound is refused with its own reason, before it is read;
// one at the bound still loads.
TEST_F(XmlGame, AFileBiggerThanAnyGameIsRefusedUnread) {
  const std::string game =
      "<game><movelist><main><move>h2e2</move><move>h9g7</move><move>h0g2</move></main></movelist></game>\n";
  const fs::path atBound = writeTemp("bound.xml", game + std::string(kXmlFileBytes - game.size(), ' '));
  const fs::path pastBound = writeTemp("past.xml", game + std::string(kXmlFileBytes + 1 - game.size(), ' '));
  // Four gigabytes of nothing, which cost no disk: a file that would take
  // minutes and as much memory to parse.
  const fs::path sparse = writeTemp("sparse.xml", game);
  fs::resize_file(sparse, std::uintmax_t{4} << 30);

  newGame(0);
  ASSERT_EQ(openGameFile(atBound, 0), OpenGameLoaded);
  EXPECT_EQ(gameMoves(), kOpening);
  for (const fs::path& path : {pastBound, sparse}) {
    SCOPED_TRACE(path.filename().string());
    newGame(0);
    ASSERT_EQ(readPgnGame(fixture("wxf_moves.pgn"), 0), TextReadOk);
    const std::vector<std::string> inProgress = gameMoves();
    const std::optional<std::uint64_t> before = bytesReadSoFar();
    EXPECT_EQ(openGameFile(path, 0), OpenGameTooLarge);
    const std::optional<std::uint64_t> after = bytesReadSoFar();
    if (before && after) {
      EXPECT_LT(*after - *before, 64u * 1024) << "the file was read";
    }
    EXPECT_EQ(gameMoves(), inProgress);
    EXPECT_EQ(loadXmlGame(path, 0), TextReadTooLarge);
  }
  EXPECT_NE(std::string(openGameFailureReason(OpenGameTooLarge)).find("too large"), std::string::npos);
  for (const fs::path& path : {atBound, pastBound, sparse}) fs::remove(path);
}

TEST_F(XqnGame, CoordinateRanksFromZeroOrOne) {
  for (const char* name : {"ranks_from_zero.xqn", "ranks_from_one.xqn"}) {
    ASSERT_EQ(readXqnGame(fixture(name), 0), XqnReadOk) << name;
    EXPECT_EQ(gameMoves(), kXqnGame) << name;
    expectAtLastMove(5);
    EXPECT_STREQ(gameHeader.redPlayer, "Hu Ronghua");  // the name table's spelling
    EXPECT_EQ(std::string(gameHeader.blackPlayer), test::gbk("张三丰"));  // unknown: kept
    EXPECT_STREQ(gameHeader.date, "2001.05.04");
    EXPECT_EQ(gameHeader.result, 2);
    EXPECT_EQ(gameHeader.hasInfo, 1);
    EXPECT_EQ(lastGamePath, fixture(name));
  }
}

TEST_F(XqnGame, ChineseMovesInGbkOrUtf8) {
  for (const char* name : {"chinese.xqn", "chinese_utf8.xqn"}) {
    ASSERT_EQ(readXqnGame(fixture(name), 0), XqnReadOk) << name;
    EXPECT_EQ(gameMoves(), kXqnGame) << name;
    EXPECT_STREQ(gameHeader.redPlayer, "Hu Ronghua");
    EXPECT_STREQ(gameHeader.blackPlayer, "Xu Yinchuan");
    EXPECT_EQ(gameHeader.result, 3);
  }
}

TEST_F(XqnGame, ACharacterTheCodePageLacksCostsOnlyThatCharacter) {
  ASSERT_EQ(readXqnGame(fixture("wrong_encoding.xqn"), 0), XqnReadOk);
  EXPECT_EQ(std::string(gameHeader.redPlayer), test::gbk("胡荣华 ?"));
  EXPECT_EQ(gameMoves(), (std::vector<std::string>{"h2e2"}));
}

// A move that breaks the movement rules is logged and passed over, and so
// is the rest up to a line whose number shows the game's place again; a line
// numbered for another place stops the reading, said in the log. One the move
// maker refuses (its own king left in check) stops the reading, with the
// result saying which move of the line, and the log names it.
TEST_F(XqnGame, RefusedMovesAsTheFormatSays) {
  struct Case {
    const char* name;
    std::string text;
    XqnReadResult result;
    std::vector<std::string> moves;
    std::vector<std::string> log;  // "@" stands for the file's path
  };
  const Case cases[] = {
      {"skipped.xqn",
       // h0-e5 is no horse move: passed over with the line, which the next
       // line writes anew; a9-a0 runs through black's own pawn, the file's
       // last move.
       "1. h2-e2 h9-g7\n2. h0-e5 i9-h9\n2. h0-g2 i9-h9\n3. i0-h0 a9-a0\n",
       XqnReadMovesSkipped,
       {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"},
       {"pb loading file =@ : (2. h0-e5 i9-h9), ", "3. i0-h0 a9-a0", "pb loading file : illegal move\n",
        "XQN game: black's move 3 \"a9-a0\" is refused; reading stopped"}},
      {"out of step.xqn",
       // After h0-e5, h0-g2 is no move of black's, and line 3 is not move 2.
       "1. h2-e2 h9-g7\n2. h0-e5 h0-g2\n3. i9-h9\n4. i0-h0 a9-a0\n5. h9-h8\n",
       XqnReadMovesSkipped,
       {"h2e2", "h9g7"},
       {"pb loading file =@ : (2. h0-e5 h0-g2), ", "XQN game: red's move 2 \"h0-e5\" is refused; reading stopped"}},
      {"fixture", fileBytes(fixture("refused_move.xqn")), XqnReadMovesSkipped,
       {"h2e2", "h9g7"},
       {"pb loading file =@ : (2. h0-e5 i9-h9), ", "XQN game: red's move 2 \"h0-e5\" is refused; reading stopped"}},
      // The cannon on e6 checks through the advisor black puts on e8.
      {"second.xqn", "1. h2-e2 h9-g7\n2. e2-e6 d9-e8\n3. h0-g2\n", XqnReadSecondMoveUnplayable,
       {"h2e2", "h9g7", "e2e6"}, {"XQN game: black's move 2 \"d9-e8\" is refused; reading stopped"}},
      // Black's cannon on e3 checks through the advisor red puts on e1.
      {"first.xqn", "1. h2-e2 h7-e7\n2. e2-e6 e7-e3\n3. d0-e1 h9-g7\n4. h0-g2\n",
       XqnReadFirstMoveUnplayable, {"h2e2", "h7e7", "e2e6", "e7e3"},
       {"XQN game: red's move 3 \"d0-e1\" is refused; reading stopped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = writeTemp(c.name, c.text);
    test::RecordingHost host;
    EXPECT_EQ(readXqnGame(path, 0), c.result);
    EXPECT_EQ(gameMoves(), c.moves);
    expectAtLastMove(c.moves.size());
    std::vector<std::string> log;
    for (std::string line : c.log) {
      if (const std::size_t at = line.find('@'); at != std::string::npos) line.replace(at, 1, path.string());
      log.push_back(line);
    }
    EXPECT_EQ(host.log, log);
  }
}

// The opening is named after the first move of each line: a second move on
// the line leaves the name its first move gave, and one that begins a line
// names it in turn.
TEST_F(XqnGame, TheOpeningFollowsTheFirstMoveOfEachLine) {
  struct Case {
    const char* text;
    std::uint32_t opening;
  };
  const Case cases[] = {
      {"1. c3-c4\n", 2},
      {"1. c3-c4 b7-c7\n", 2},
      {"1. c3-c4\nb7-c7\n", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(readXqnGame(writeTemp("opening.xqn", c.text), 0), XqnReadOk);
    EXPECT_EQ(currentOpening, c.opening);
  }
}

// The date goes through the name table as the players do.
TEST_F(XqnGame, TagsGoThroughTheNameTable) {
  const std::string name = test::gbk("胡荣华");
  ASSERT_EQ(readXqnGame(writeTemp("names.xqn", "[Red \"" + name + "\"]\n[Black \"" + name + "\"]\n[Date \"" +
                                                   name + "\"]\n1. h2-e2\n"),
                        0),
            XqnReadOk);
  EXPECT_STREQ(gameHeader.redPlayer, "Hu Ronghua");
  EXPECT_STREQ(gameHeader.blackPlayer, "Hu Ronghua");
  EXPECT_STREQ(gameHeader.date, "Hu Ronghua");
}

TEST_F(XqnGame, UnreadableFilesLeaveTheGame) {
  ASSERT_EQ(readXqnGame(fixture("ranks_from_zero.xqn"), 0), XqnReadOk);
  EXPECT_EQ(readXqnGame(fixture("no_such_file.xqn"), 0), XqnReadCannotOpen);
  EXPECT_EQ(gameMoves(), kXqnGame);
}

TEST_F(XqnGame, LongTagValuesAreCut) {
  const std::string name(300, 'N');
  ASSERT_EQ(readXqnGame(writeTemp("long.xqn", "[Red \"" + name + "\"]\n[Date \"" + name + "\n1. h2-e2\n"), 0),
            XqnReadOk);
  EXPECT_EQ(std::string(gameHeader.redPlayer), name.substr(0, kHeaderTextSize - 1));
  EXPECT_EQ(std::string(gameHeader.date), name.substr(0, kHeaderTextSize - 1));
  EXPECT_EQ(gameMoves(), (std::vector<std::string>{"h2e2"}));
}

TEST_F(MxqGame, ReadsHeaderAndMoves) {
  ASSERT_EQ(readMxqGame(fixture("game.mxq"), 0), MxqReadOk);
  EXPECT_EQ(gameMoves(), kOpening);
  expectAtLastMove(3);
  EXPECT_STREQ(gameHeader.site, "Beijing");
  EXPECT_STREQ(gameHeader.date, "20010504");
  EXPECT_STREQ(gameHeader.redPlayer, "Hu Ronghua");
  EXPECT_STREQ(gameHeader.blackPlayer, "Xu Yinchuan");
  EXPECT_STREQ(gameHeader.redElo, "2650");
  EXPECT_STREQ(gameHeader.blackElo, "2600");
  EXPECT_EQ(gameHeader.result, 1);
}

// The fixture's header, then a record for each move ("h2e2"), then "End".
std::string mxqGame(const std::vector<std::string>& moves) {
  const std::string fixtureBytes = fileBytes(fixture("game.mxq"));
  std::string bytes = fixtureBytes.substr(0, fixtureBytes.find("Moves") + 6);
  for (const std::string& m : moves) {
    // Files "0".."8", ranks "A".."J".
    bytes += {static_cast<char>(m[0] - 0x31), static_cast<char>(m[1] + 0x11), static_cast<char>(m[2] - 0x31),
              static_cast<char>(m[3] + 0x11), '\0', '\0'};
  }
  return bytes + "End" + std::string(8, '\0');
}

// A record the movement rules refuse ends the list: well when it is the
// "End" record, else with result 2. One the move maker refuses gives 1 and
// its log line. A file without the word "Moves" holds no moves.
TEST_F(MxqGame, TheMoveListEndsAsItsRecordsSay) {
  std::string noList = fileBytes(fixture("game.mxq"));
  noList.replace(noList.find("Moves"), 5, "Mover");
  const std::string twoMoves = mxqGame({"h2e2", "h9g7"});
  struct Case {
    const char* name;
    std::string bytes;
    MxqReadResult result;
    std::vector<std::string> moves;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"end", fileBytes(fixture("game.mxq")), MxqReadOk, kOpening, {}},
      {"garbage", fileBytes(fixture("garbage_end.mxq")), MxqReadBadRecord, kOpening, {}},
      {"no horse move", mxqGame({"h2e2", "h9g6", "h0g2"}), MxqReadBadRecord, {"h2e2"}, {}},
      {"red again", mxqGame({"h2e2", "g0g2"}), MxqReadBadRecord, {"h2e2"},
       {"Black side cannot move Red pieces !\r\n"}},
      // Black's cannon on e3 checks through the advisor red puts on e1.
      {"own king in check", mxqGame({"h2e2", "h7e7", "e2e6", "e7e3", "d0e1", "h9g7"}), MxqReadRefusedMove,
       {"h2e2", "h7e7", "e2e6", "e7e3"}, {"Error while loading MXQ game\r\n"}},
      {"no move list", noList, MxqReadOk, {}, {}},
      // The data end right behind the last record's move: the move counts,
      // the missing "End" does not.
      {"cut behind a move", twoMoves.substr(0, twoMoves.find("Moves") + 6 + 6 + 4), MxqReadBadRecord,
       {"h2e2", "h9g7"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingHost host;
    EXPECT_EQ(readMxqData(c.bytes, 0), c.result);
    EXPECT_EQ(gameMoves(), c.moves);
    expectAtLastMove(c.moves.size());
    EXPECT_EQ(host.log, c.log);
    EXPECT_STREQ(gameHeader.site, "Beijing");
  }
  std::string text = fileBytes(fixture("game.mxq"));
  text.front() = 'B';
  EXPECT_EQ(readMxqData(text, 0), MxqReadNotMxq);
  EXPECT_EQ(gameLength, 0);
}

// Bytes that merely start with a control byte hold no moves, however their
// header fields happen to split.
TEST_F(MxqGame, RandomBytesHoldNoMoves) {
  test::RecordingHost host;
  std::mt19937 rng(38);
  for (int i = 0; i < 200; ++i) {
    std::string bytes(1 + rng() % 400, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    bytes.front() = '\x01';
    const MxqReadResult r = readMxqData(bytes, 0);
    EXPECT_TRUE(r == MxqReadOk || r == MxqReadCutShort) << i << " " << r;
    EXPECT_EQ(gameLength, 0);
  }
  // A game of no moves with its move list.
  const std::string whole = fileBytes(fixture("game.mxq"));
  const std::string empty = whole.substr(0, whole.find("Moves") + 6) + "End" + std::string(8, '\0');
  EXPECT_EQ(readMxqData(empty, 0), MxqReadOk);
  EXPECT_STREQ(gameHeader.redPlayer, "Hu Ronghua");
}

TEST_F(MxqGame, CutShortAtEveryLength) {
  test::RecordingHost host;
  const std::string whole = fileBytes(fixture("game.mxq"));
  const std::size_t movesAt = whole.find("Moves");
  for (std::size_t n = 0; n < whole.size(); n += 1 + n / 16) {
    const std::string part = whole.substr(0, n);
    const MxqReadResult r = readMxqData(part, 0);
    EXPECT_TRUE(isPrefixOf(gameMoves(), kOpening)) << n;
    if (n < movesAt) {
      EXPECT_EQ(gameLength, 0) << n;
    }
    if (r == MxqReadOk) {
      // Without its move list a game has no moves.
      EXPECT_EQ(gameMoves().size(), part.find("Moves") == std::string::npos ? 0u : 3u) << n;
    } else {
      EXPECT_TRUE(r == MxqReadCutShort || r == MxqReadBadRecord) << n << " " << r;
    }
  }
}

TEST_F(ForeignGames, DamagedTextFilesNeverBreakTheReaders) {
  test::RecordingHost host;
  for (const char* name : {"ranks_from_one.xqn", "chinese.xqn", "opening.xml"}) {
    const std::string whole = fileBytes(fixture(name));
    const std::vector<std::string>& expected = std::string(name).ends_with(".xml") ? kOpening : kXqnGame;
    // Cuts spread over the file: every line and field is cut somewhere.
    for (std::size_t n = 0; n < whole.size(); n += 1 + n / 4) {
      const fs::path path = writeTemp(name, whole.substr(0, n));
      newGame(0);  // a file that does not load leaves the game as it was
      if (std::string(name).ends_with(".xml")) loadXmlGame(path, 0);
      else readXqnGame(path, 0);
      EXPECT_TRUE(isPrefixOf(gameMoves(), expected)) << name << " cut at " << n;
    }
  }
}

}  // namespace
}  // namespace cc
