#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/open_game_file.h"
#include "cc_engine/records/text_games/mxq_game.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "tests/records/record_files.h"
#include "tests/records/text_encoding.h"
#include "tests/support/in_folder.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::fixture;
using test::gameMoves;
using test::InFolder;

const std::vector<std::string> kOpening = {"h2e2", "h9g7", "h0g2"};

// The same three plies in each read-only form.
const std::string kHtmlPage =
    "<HTML><BODY><PRE>\nFORMAT  \tWXF\nSTART{\n 1. C2.5    H8+7\n 2. H2+3\n}END\n</PRE></BODY></HTML>\n";
const std::string kPgn = "[Red \"Ann\"]\n[Black \"Ben\"]\n\n1. C2.5 H8+7 2. H2+3\n";
const std::string kXml =
    "<game><movelist><main><move>h2e2</move><move>h9g7</move><move>h0g2</move></main></movelist></game>";
const std::string kXqn = "[Red \"Ann\"]\n1. h2-e2 h9-g7\n2. h0-g2\n";

std::string quoted(const fs::path& path) {
  std::string s(1, '"');
  s.append(path.string());
  s.push_back('"');
  return s;
}

void playMoves(const std::vector<std::string>& moves) {
  for (const std::string& m : moves) ASSERT_TRUE(playReadMove(test::mv(m.c_str()))) << m;
}

// Everything of the current game that a failed load must leave alone.
struct GameState {
  test::PositionSnapshot position;
  std::vector<std::string> moves;
  int ply, length;
  std::string header;
  std::vector<std::string> comments;
  fs::path lastPath;
  int opening;

  static GameState take() {
    GameState s{test::snapshotPosition(), gameMoves(), gamePly, gameLength,
                std::string(reinterpret_cast<const char*>(&gameHeader), sizeof gameHeader),
                {}, lastGamePath, static_cast<int>(currentOpening)};
    for (int i = 0; i <= gameLength; ++i)
      s.comments.emplace_back(moveComments[i].text ? moveComments[i].text : "");
    return s;
  }
};

void expectSameGame(const GameState& a, const GameState& b) {
  EXPECT_TRUE(a.position == b.position) << test::describeDifference(a.position, b.position);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.ply, b.ply);
  EXPECT_EQ(a.length, b.length);
  EXPECT_TRUE(a.header == b.header);
  EXPECT_EQ(a.comments, b.comments);
  EXPECT_EQ(a.lastPath, b.lastPath);
  EXPECT_EQ(a.opening, b.opening);
  EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof gameBoard));
}

class OpenGameFile : public test::GameFolderTest {
 protected:
  fs::path write(const std::string& name, const std::string& bytes) const {
    const fs::path path = file(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // A game the user is in the middle of: a header, a comment, two moves
  // taken back.
  static void loadGameInProgress() {
    ASSERT_EQ(openGameFile(fixture("wxf_moves.pgn"), 1), OpenGameLoaded);
    ASSERT_GT(gameLength, 4);
    takeBackMove();
    takeBackMove();
  }
};

TEST_F(OpenGameFile, EachExtensionOpensItsFormat) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> write;  // the current game is kOpening
  };
  auto bytes = [this](const std::string& b) {
    return [this, b](const fs::path& p) { write(p.filename().string(), b); };
  };
  const Case cases[] = {
      {"game.egf", [](const fs::path& p) { ASSERT_EQ(writeBinaryGame(p, gameHeader, 7), 0); }},
      {"game.zgf", [](const fs::path& p) { ASSERT_EQ(writeBinaryGame(p, gameHeader, 6), 0); }},
      {"game.zbf", [](const fs::path& p) { ASSERT_EQ(writeOldBinaryGame(p), 0); }},
      {"game.wxf", [](const fs::path& p) { ASSERT_EQ(writeWxfGame(p, gameHeader, 0), 0); }},
      {"game.ccf", [](const fs::path& p) { ASSERT_EQ(writeWxfGame(p, gameHeader, 0), 0); }},
      {"game.axf", [](const fs::path& p) { ASSERT_EQ(writeWxfGame(p, gameHeader, 1), 0); }},
      {"game.htm", bytes(kHtmlPage)},
      {"game.html", bytes(kHtmlPage)},
      {"game.pgn", bytes(kPgn)},
      {"game.xml", bytes(kXml)},
      {"game.xqn", bytes(kXqn)},
      {"game.mxq", bytes(fileBytes(fixture("game.mxq")))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newGame(1);
    playMoves(kOpening);
    c.write(file(c.name));
    newGame(1);
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(file(c.name), 1), OpenGameLoaded);
    EXPECT_EQ(gameMoves(), kOpening);
    EXPECT_EQ(gamePly, 3);
    EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof gameBoard));
    EXPECT_TRUE(host.log.empty());
  }
}

TEST_F(OpenGameFile, ExtensionsInAnyCaseAndQuotedPaths) {
  write("GAME.PGN", kPgn);
  write("Game.Xml", kXml);
  write("game.MXQ", fileBytes(fixture("game.mxq")));
  const std::string cases[] = {
      quoted(file("GAME.PGN")),  // as a command line hands it over
      file("Game.Xml").string(),
      quoted(file("game.MXQ")),
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    newGame(1);
    EXPECT_EQ(openGameFile(path, 1), OpenGameLoaded);
    EXPECT_EQ(gameMoves(), kOpening);
  }
  newGame(1);
  ASSERT_EQ(openGameFile(cases[0], 1), OpenGameLoaded);
  EXPECT_EQ(lastGamePath, file("GAME.PGN"));
  EXPECT_STREQ(gameHeader.redPlayer, "Ann");
}

TEST_F(OpenGameFile, NamesWithoutAReaderLeaveTheGame) {
  loadGameInProgress();
  write("my.games/game", kPgn);
  write("plain/game", kPgn);
  write("game", kPgn);
  write("Default.zvd", "");
  const GameState before = GameState::take();
  struct Case {
    std::string path;
    OpenGameResult result;
  };
  const InFolder inFolder(folder_);
  const Case cases[] = {
      {"plain/game", OpenGameNotRead},  // no extension at all
      {"game", OpenGameNotRead},
      {".pgn", OpenGameNotRead},                           // a dot in first place is no extension
      {file("my.games/game").string(), OpenGameNoReader},  // the folder's dot counts
      {file("Default.zvd").string(), OpenGameNoReader},    // the database opens its own files
      {file("game.").string(), OpenGameNoReader},
      {file("game.pgnx").string(), OpenGameNoReader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(c.path, 1), c.result);
    expectSameGame(before, GameState::take());
    EXPECT_TRUE(host.log.empty());
  }
}

TEST_F(OpenGameFile, FilesThatCannotBeReadLeaveTheGame) {
  const std::string mxq = fileBytes(fixture("game.mxq"));
  const std::string xml = fileBytes(fixture("opening.xml"));
  write("version9.egf", std::string("\x09\x00", 2));
  write("garbage.zgf", "not a game at all");
  write("half.xml", xml.substr(0, xml.size() / 2));
  fs::create_directories(file("folder.pgn"));
  fs::create_directories(file("folder.egf"));
  const char* names[] = {
      "missing.egf", "missing.zgf", "missing.zbf", "missing.wxf", "missing.ccf",
      "missing.axf", "missing.htm", "missing.html", "missing.pgn", "missing.xml",
      "missing.xqn", "missing.mxq", "version9.egf", "garbage.zgf",
      "half.xml",    "folder.pgn",  "folder.egf",  "missing.txt",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    loadGameInProgress();
    const GameState before = GameState::take();
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(file(name), 1), OpenGameNotRead);
    expectSameGame(before, GameState::take());
  }
}

// A file of no bytes, one whose first move is refused, and one with nothing
// of a game in it hold no game: the game in progress stays and the result
// says why, in every format.
TEST_F(OpenGameFile, EmptyFilesAndRefusedFirstMovesAreErrors) {
  const std::string mxq = fileBytes(fixture("game.mxq"));
  std::string refusedMxq = mxq;
  const std::size_t first = refusedMxq.find("7C4C");
  ASSERT_NE(first, std::string::npos) << "the fixture's first move";
  refusedMxq.replace(first, 4, "0A0J");
  struct Case {
    const char* name;
    std::string bytes;
    OpenGameResult result;
  };
  std::vector<Case> cases;
  for (const char* ext : {"egf", "zgf", "zbf", "wxf", "ccf", "axf", "htm", "pgn", "xml", "xqn", "mxq", "txt"})
    cases.push_back({ext, "", OpenGameEmptyFile});
  const Case refused[] = {
      {"wxf", "START{\n 1. R9+9 H8+7\n}END\n", OpenGameRefusedFirstMove},
      {"pgn", "[Red \"Ann\"]\n\n1. R9+9 H8+7\n", OpenGameRefusedFirstMove},

      {"xml", "<game><movelist><main><move>a0a9</move></main></movelist></game>", OpenGameRefusedFirstMove},
      {"xqn", "1. a0-a9 h9-g7\n", OpenGameRefusedFirstMove},
      {"mxq", refusedMxq, OpenGameRefusedFirstMove},
      {"txt", "a0a9\nh9g7\n", OpenGameRefusedFirstMove},
      {"txt", "hello\n", OpenGameRefusedFirstMove},
      // Nothing of a game at all: no header, no position, no move.
      {"wxf", "hello world\n", OpenGameNoGame},
      {"wxf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), OpenGameNoGame},
      {"htm", "<html><body>no game here</body></html>", OpenGameNoGame},
      {"xml", "<a/>", OpenGameNoGame},
      // Words that are no move texts cost their line, as in a WXF file.
      {"pgn", "1. nonsense\n", OpenGameNoGame},
      {"pgn", "just some words? no.\n", OpenGameNoGame},
      {"txt", "\r\n\r\n", OpenGameNoGame},
  };
  cases.insert(cases.end(), std::begin(refused), std::end(refused));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.bytes.substr(0, 40));
    loadGameInProgress();
    const GameState before = GameState::take();
    const fs::path kept = lastGamePath;
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(write(std::string("game.") + c.name, c.bytes), 1), c.result);
    expectSameGame(before, GameState::take());
    EXPECT_EQ(lastGamePath, kept);
    EXPECT_STRNE(openGameFailureReason(c.result), "");
  }
}

// One move is a game: files with nothing of a game are refused, but a file
// holding a single move loads it, alone or before a refused move, in every
// format that can hold one.
TEST_F(OpenGameFile, AFileOfOneMoveLoadsThatMove) {
  const std::string mxq = fileBytes(fixture("game.mxq"));
  const std::size_t first = mxq.find("7C4C");
  ASSERT_NE(first, std::string::npos) << "the fixture's first move";
  const std::string oneMoveMxq = mxq.substr(0, first + 6) + "End" + std::string(8, '\0');
  std::string refusedSecondMxq = mxq;
  refusedSecondMxq.replace(first + 6, 4, "0A0J");  // red again
  const auto writer = [](std::function<int(const fs::path&)> write) {
    return [write](const fs::path& p) { ASSERT_EQ(write(p), 0); };
  };
  const auto binary = [&](int version) {
    return writer([version](const fs::path& p) { return writeBinaryGame(p, gameHeader, version); });
  };
  const auto wxf = [&](int axf) { return writer([axf](const fs::path& p) { return writeWxfGame(p, gameHeader, axf); }); };
  const auto coordinates = writer([](const fs::path& p) { return writeCoordText(p, gameHeader); });
  const auto old = writer([](const fs::path& p) { return writeOldBinaryGame(p); });
  const auto bytes = [this](const std::string& b) {
    return [this, b](const fs::path& p) { write(p.filename().string(), b); };
  };
  const std::vector<std::string> one = {"h2e2"}, none;
  struct Case {
    const char* name;
    std::vector<std::string> written;  // the game the writer is handed
    std::function<void(const fs::path&)> write;
    OpenGameResult result;
    std::vector<std::string> loaded;
  };
  const Case cases[] = {
      {"one.egf", one, binary(7), OpenGameLoaded, one},
      {"one.zgf", one, binary(6), OpenGameLoaded, one},
      {"one.zbf", one, old, OpenGameLoaded, one},
      {"one.wxf", one, wxf(0), OpenGameLoaded, one},
      {"one.ccf", one, wxf(0), OpenGameLoaded, one},
      {"one.axf", one, wxf(1), OpenGameLoaded, one},
      {"one.txt", one, coordinates, OpenGameLoaded, one},
      {"one.htm", none, bytes("<PRE>\nSTART{\n 1. C2.5\n}END\n</PRE>\n"), OpenGameLoaded, one},
      {"one.pgn", none, bytes("1. C2.5\n"), OpenGameLoaded, one},
      {"one.xml", none, bytes("<game><movelist><main><move>h2e2</move></main></movelist></game>"),
       OpenGameLoaded, one},
      {"one.xqn", none, bytes("1. h2-e2\n"), OpenGameLoaded, one},
      {"one.mxq", none, bytes(oneMoveMxq), OpenGameLoaded, one},
      // The move is kept when the one after it is refused.
      {"refused.wxf", none, bytes("START{\n 1. C2.5 R9+9\n}END\n"), OpenGameLoaded, one},
      {"refused.htm", none, bytes("<PRE>\nSTART{\n 1. C2.5 R9+9\n}END\n</PRE>\n"), OpenGameLoaded, one},
      {"refused.pgn", none, bytes("1. C2.5 R9+9\n"), OpenGameLoaded, one},
      {"refused.xml", none,
       bytes("<game><movelist><main><move>h2e2</move><move>a0a9</move></main></movelist></game>"),
       OpenGameLoaded, one},
      {"refused.txt", none, bytes("h2e2\na0a9\n"), OpenGameLoaded, one},
      {"refused.xqn", none, bytes("1. h2-e2 a9-a0\n"), OpenGameLoaded, one},
      {"refused.mxq", none, bytes(refusedSecondMxq), OpenGameBadRecord, one},
      // Without the move these files hold nothing of a game.
      {"none.wxf", none, wxf(0), OpenGameNoGame, kOpening},
      {"none.axf", none, wxf(1), OpenGameNoGame, kOpening},
      {"none.txt", none, coordinates, OpenGameEmptyFile, kOpening},
      {"none.htm", none, bytes("<PRE>\nSTART{\n}END\n</PRE>\n"), OpenGameNoGame, kOpening},
      {"none.pgn", none, bytes("1.\n"), OpenGameNoGame, kOpening},
      {"none.xml", none, bytes("<game><movelist><main></main></movelist></game>"), OpenGameNoGame, kOpening},
      {"none.xqn", none, bytes("1.\n"), OpenGameNoGame, kOpening},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newGame(1);
    playMoves(c.written);
    c.write(file(c.name));
    // A game in progress, which a refused file leaves as it was.
    newGame(1);
    playMoves(kOpening);
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(file(c.name), 1), c.result);
    EXPECT_EQ(gameMoves(), c.loaded);
    EXPECT_EQ(gamePly, static_cast<int>(c.loaded.size()));
    EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof gameBoard));
  }
}

// A game longer than a game may be is read as far as it fits: it loads, its
// first 1201 plies on the board, and the log says where it was cut.
TEST_F(OpenGameFile, AGameLongerThanTheRecordIsCutNotRefused) {
  constexpr int kPlies = 1210, kKept = 1201;
  // The horses out and back: legal for ever.
  const char* const cycle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  const auto mxqRecord = [](const std::string& m) {
    // Files "0".."8", ranks "A".."J".
    return std::string{static_cast<char>(m[0] - 0x31), static_cast<char>(m[1] + 0x11),
                       static_cast<char>(m[2] - 0x31), static_cast<char>(m[3] + 0x11), '\0', '\0'};
  };
  const std::string mxqFixture = fileBytes(fixture("game.mxq"));
  std::string mxq = mxqFixture.substr(0, mxqFixture.find("Moves") + 6);
  std::string xqn = "[Red \"Ann\"]\n";
  // The same moves as WXF, a numbered move a line: each line after the cut
  // holds moves the full game refuses, and the cut is said once.
  const char* const wxfCycle[] = {"H2+3", "h8+7", "H3-2", "h7-8"};
  std::string wxf = "START{\n";
  std::vector<std::string> kept;
  for (int ply = 0; ply < kPlies; ++ply) {
    const std::string m = cycle[ply % 4];
    if (ply < kKept) kept.push_back(m);
    mxq += mxqRecord(m);
    const std::string coord = m.substr(0, 2) + "-" + m.substr(2);
    xqn += ply % 2 == 0 ? std::to_string(ply / 2 + 1) + ". " + coord : " " + coord + "\n";
    wxf += ply % 2 == 0 ? std::to_string(ply / 2 + 1) + ". " + wxfCycle[ply % 4] : std::string(" ") + wxfCycle[ply % 4] + "\n";
  }
  wxf += "}END\n";
  mxq += "End" + std::string(8, '\0');
  ASSERT_LT(mxq.size(), kMxqBytes);
  ASSERT_LT(wxf.size(), kTextGameBytes);
  const std::pair<const char*, std::string> files[] = {{"long.xqn", xqn}, {"long.mxq", mxq}, {"long.wxf", wxf}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    loadGameInProgress();
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(write(name, bytes), 1), OpenGameLoaded);
    EXPECT_EQ(gameMoves(), kept);
    EXPECT_EQ(gamePly, kKept);
    EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof gameBoard));
    ASSERT_EQ(host.log.size(), 1u);
    // The 1201st ply is red's move 601, as the files number it.
    EXPECT_NE(host.log[0].find("cut after move 601,"), std::string::npos) << host.log[0];
  }
}

// A game of as many plies as a game may hold, whose next move is illegal:
// that move is refused as any other, not taken for the cut of a game too
// long.
TEST_F(OpenGameFile, AnIllegalMoveAfterTheLastPlyAGameHoldsIsRefusedNotCut) {
  constexpr int kPlies = 1200;
  const char* const cycle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  std::vector<std::string> kept;
  for (int ply = 0; ply < kPlies; ++ply) kept.push_back(cycle[ply % 4]);
  newGame(1);
  playMoves(kept);
  ASSERT_EQ(writeWxfGame(file("long.wxf"), gameHeader, 0), 0);
  ASSERT_EQ(writeCoordText(file("long.txt"), gameHeader), 0);
  std::string wxf = fileBytes(file("long.wxf"));
  wxf.insert(wxf.rfind("}END"), " R9+9\n");  // a0 through its own pawn
  write("long.wxf", wxf);
  write("long.txt", fileBytes(file("long.txt")) + "a0a9\n");
  std::string xqn;
  const std::string mxqFixture = fileBytes(fixture("game.mxq"));
  std::string mxq = mxqFixture.substr(0, mxqFixture.find("Moves") + 6);
  for (int ply = 0; ply < kPlies; ++ply) {
    const std::string& m = kept[static_cast<std::size_t>(ply)];
    mxq += {static_cast<char>(m[0] - 0x31), static_cast<char>(m[1] + 0x11), static_cast<char>(m[2] - 0x31),
            static_cast<char>(m[3] + 0x11), '\0', '\0'};
    const std::string coord = m.substr(0, 2) + "-" + m.substr(2);
    xqn += ply % 2 == 0 ? std::to_string(ply / 2 + 1) + ". " + coord : " " + coord + "\n";
  }
  write("long.xqn", xqn + std::to_string(kPlies / 2 + 1) + ". a0-a9\n");
  write("long.mxq", mxq + "0A0J" + std::string(2, '\0') + "End" + std::string(8, '\0'));  // a0-a9
  struct Case {
    const char* name;
    OpenGameResult result;
    std::vector<const char*> said;  // in each log line
  };
  const Case cases[] = {
      {"long.wxf", OpenGameLoaded, {"\"R9+9\" is refused"}},
      {"long.txt", OpenGameLoaded, {"\"a0a9\" is refused"}},
      // The format's own line for the move passed over, then where reading stopped.
      {"long.xqn", OpenGameLoaded, {"pb loading file =", "move 601 \"a0-a9\" is refused; reading stopped"}},
      {"long.mxq", OpenGameBadRecord, {}},  // the record is no move: result 2, nothing logged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadGameInProgress();
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(file(c.name), 1), c.result);
    if (c.result == OpenGameLoaded) {
      EXPECT_EQ(gameMoves(), kept);
    }
    ASSERT_EQ(host.log.size(), c.said.size());
    for (std::size_t i = 0; i < c.said.size(); ++i)
      EXPECT_NE(host.log[i].find(c.said[i]), std::string::npos) << host.log[i];
  }
}

// A game of no moves is still a game when the file says anything of it.
TEST_F(OpenGameFile, AGameOfNoMovesLoadsWhenItHasAHeaderOrAPosition) {
  copyHeaderText(gameHeader.redPlayer, "Ann");
  ASSERT_EQ(writeWxfGame(file("named.wxf"), gameHeader, 0), 0);
  write("header.pgn", "[Event \"Club\"]\n");
  write("position.wxf", "FEN  \t\t4k4/9/9/9/9/9/9/9/4A4/4K4 w\nSTART{\n}END\n");
  for (const char* name : {"named.wxf", "header.pgn", "position.wxf"}) {
    SCOPED_TRACE(name);
    loadGameInProgress();
    EXPECT_EQ(openGameFile(file(name), 1), OpenGameLoaded);
    EXPECT_EQ(gameLength, 0);
  }
}

// The coordinate text the save command writes reads back as the same game.
TEST_F(OpenGameFile, CoordinateTextReadsBack) {
  test::playRandomGame(3, 40);
  const std::vector<std::string> moves = gameMoves();
  ASSERT_EQ(writeCoordText(file("game.txt"), gameHeader), 0);
  write("windows.txt", "h2e2\r\n\r\n  h9g7 \r\nh0g2\r\n");
  newGame(1);
  EXPECT_EQ(openGameFile(file("game.txt"), 1), OpenGameLoaded);
  EXPECT_EQ(gameMoves(), moves);
  EXPECT_EQ(lastGamePath, file("game.txt"));
  EXPECT_EQ(openGameFile(file("windows.txt"), 1), OpenGameLoaded);
  EXPECT_EQ(gameMoves(), kOpening);
  // A refused later move keeps what came before it, as other text forms do.
  write("refused.txt", "h2e2\nh9g7\nh0g2\na0a9\n");
  test::RecordingHost host;
  EXPECT_EQ(openGameFile(file("refused.txt"), 1), OpenGameLoaded);
  EXPECT_EQ(gameMoves(), kOpening);
  EXPECT_EQ(std::count_if(host.log.begin(), host.log.end(),
                          [](const std::string& line) { return line.find("\"a0a9\" is refused") != std::string::npos; }),
            1);
}

// Full-width move texts, as Chinese keyboards type them, in UTF-8 and in GBK.
TEST_F(OpenGameFile, FullWidthMoveTextsRead) {
  const std::string utf8 = "[Red \"Ann\"]\n\n１．Ｃ２＝５ Ｈ８＋７ ２．Ｈ２＋３\n";
  write("utf8.pgn", utf8);
  write("gbk.pgn", test::gbk(utf8));
  write("gbk.wxf", test::gbk("START{\n １． Ｃ２．５ ｈ８＋７\n ２． Ｈ２＋３\n}END\n"));
  write("utf8.xml", "<game><movelist><main><move>ｈ２ｅ２</move><move>ｈ９ｇ７</move>"
                    "<move> ｈ０ｇ２ </move></main></movelist></game>");
  write("utf8.txt", "ｈ２ｅ２\nｈ９ｇ７\nｈ０ｇ２\n");
  for (const char* name : {"utf8.pgn", "gbk.pgn", "gbk.wxf", "utf8.xml", "utf8.txt"}) {
    SCOPED_TRACE(name);
    newGame(1);
    EXPECT_EQ(openGameFile(file(name), 1), OpenGameLoaded);
    EXPECT_EQ(gameMoves(), kOpening);
  }
}

// A set-up position that nothing may play on: the game the user had comes
// back, and the log says why.
TEST_F(OpenGameFile, PositionsFailingTheBoardCheckGiveBackTheGame) {
  write("no_kings.wxf", fileBytes(fixture("no_kings.wxf")));
  write("bad_fen.pgn", fileBytes(fixture("bad_fen.pgn")));
  write("king_outside.htm",
        "<PRE>\nFEN  \t\t4k4/9/9/9/9/9/9/4K4/9/9 w\nSTART{\n 1. K5+1\n}END\n</PRE>\n");
  loadGameInProgress();
  const GameState before = GameState::take();
  for (const char* name : {"no_kings.wxf", "bad_fen.pgn", "king_outside.htm"}) {
    SCOPED_TRACE(name);
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(file(name), 1), OpenGameInvalidBoard);
    expectSameGame(before, GameState::take());
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "***** Invalid Board !\r\n"), 1);
  }
}

TEST_F(OpenGameFile, DamagedGamesKeepTheMovesBeforeTheDamage) {
  std::string mxq = fileBytes(fixture("game.mxq"));
  const std::size_t third = mxq.find("7A6C");
  ASSERT_NE(third, std::string::npos);
  std::string refusedMxq = mxq;
  refusedMxq.replace(third, 4, "0A0J");  // a0-a9 through the pawn
  std::string letterMxq = mxq;
  letterMxq[0] = 'X';
  struct Case {
    const char* name;
    std::string bytes;
    OpenGameResult result;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      // A refused move ends a text game early, which still counts as loaded.
      {"refused.wxf", "START{\n 1. C2.5 H8+7\n 2. H2+3\n 3. R9+9\n}END\n", OpenGameLoaded, kOpening},
      {"refused.pgn", "1. C2.5 H8+7 2. H2+3 R9+9\n", OpenGameLoaded, kOpening},
      {"refused.xml",
       "<game><movelist><main><move>h2e2</move><move>h9g7</move><move>h0g2</move>"
       "<move>a0a9</move></main></movelist></game>",
       OpenGameLoaded, kOpening},
      {"cut.wxf", "START{\n 1. C2.5 H8+7\n 2. H2+3\n", OpenGameLoaded, kOpening},
      // XQN files pass over a move the movement rules refuse; a move the move
      // maker refuses (the own king left in check) fails the load with 1 for
      // the first move of a line, 2 for the second.
      {"refused.xqn", "1. h2-e2 h9-g7\n2. h0-g2 a9-a0\n", OpenGameLoaded, kOpening},
      {"first.xqn", "1. h2-e2 h7-e7\n2. e2-e6 e7-e3\n3. d0-e1 h9-g7\n", OpenGameNotRead,
       {"h2e2", "h7e7", "e2e6", "e7e3"}},
      {"second.xqn", "1. h2-e2 h9-g7\n2. e2-e6 d9-e8\n", OpenGameBadRecord, {"h2e2", "h9g7", "e2e6"}},
      // MXQ files count a record the movement rules refuse as damage.
      {"refused.mxq", refusedMxq, OpenGameBadRecord, {"h2e2", "h9g7"}},
      {"garbage_end.mxq", fileBytes(fixture("garbage_end.mxq")), OpenGameBadRecord, kOpening},
      {"cut.mxq", mxq.substr(0, third + 2), OpenGameBadRecord, {"h2e2", "h9g7"}},
      {"letter.mxq", letterMxq, OpenGameNotMxq, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadGameInProgress();
    test::RecordingHost host;
    EXPECT_EQ(openGameFile(write(c.name, c.bytes), 1), c.result);
    EXPECT_EQ(gameMoves(), c.kept);
    EXPECT_EQ(gamePly, gameLength);
    EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof gameBoard));
  }
}

}  // namespace
}  // namespace cc
