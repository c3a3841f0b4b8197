#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "tests/records/record_files.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The header texts that a file of the given version carries.
struct HeaderText {
  char (GameHeader::*field)[kHeaderTextSize];
  int fromVersion;
};
constexpr HeaderText kHeaderTexts[] = {
    {&GameHeader::event, 4},     {&GameHeader::site, 4},        {&GameHeader::date, 4},
    {&GameHeader::round, 4},     {&GameHeader::redPlayer, 4},   {&GameHeader::redElo, 4},
    {&GameHeader::blackPlayer, 4}, {&GameHeader::blackElo, 4},  {&GameHeader::author, 7},
    {&GameHeader::gameSpeed, 7},
};

bool isNumberField(char (GameHeader::*field)[kHeaderTextSize]) {
  return field == &GameHeader::round || field == &GameHeader::redElo || field == &GameHeader::blackElo;
}

// Everything of a game that a file keeps.
struct SavedGame {
  std::vector<std::int8_t> board;
  std::vector<std::int32_t> posPiece;
  std::uint32_t sideToMove, startSide;
  int ply, length;
  std::vector<Move> moves;
  std::vector<std::int32_t> scores;
  PositionKey key;

  static SavedGame take() {
    SavedGame g{std::vector<std::int8_t>(cc::board, cc::board + kSquareTableSize),
                std::vector<std::int32_t>(cc::posPiece, cc::posPiece + kPieceSlots),
                cc::sideToMove, gameStartSide, gamePly, gameLength, {}, {}, positionKey};
    for (int k = 0; k < gameLength; ++k) {
      g.moves.push_back(gameRecord[k].move);
      g.scores.push_back(gameRecord[k].score);
    }
    return g;
  }
};

void expectSameGame(const SavedGame& a, const SavedGame& b) {
  EXPECT_EQ(a.board, b.board);
  EXPECT_EQ(a.posPiece, b.posPiece);
  EXPECT_EQ(a.sideToMove, b.sideToMove);
  EXPECT_EQ(a.startSide, b.startSide);
  EXPECT_EQ(a.ply, b.ply);
  EXPECT_EQ(a.length, b.length);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.key.hashLo, b.key.hashLo);
  EXPECT_EQ(a.key.lockLo, b.key.lockLo);
  EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof gameBoard));
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class BinaryGameFiles : public test::GameFolderTest {
 protected:
  void TearDown() override {
    gameDataFolder.clear();
    GameFolderTest::TearDown();
  }

  // A game in progress with a header, comments, marks and engine scores.
  static void makeRichGame(std::uint32_t seed, int version) {
    test::playRandomGame(seed, 20 + static_cast<int>(seed % 40));
    for (int k = 0; k < gameLength; k += 3) {
      gameRecord[k].score = static_cast<std::int32_t>(seed * 7 + k) - 500;
      gameRecord[k].depth = static_cast<std::uint16_t>(k % 11);
      gameRecord[k].byEngine = 1;
    }
    const int ply = gameLength / 2;
    takeBackAll();
    while (gamePly < ply) replayMove();
    gameHeader = defaultGameHeader;
    for (const HeaderText& t : kHeaderTexts) {
      if (version >= t.fromVersion) {
        const std::string text = isNumberField(t.field) && version < 6 ? std::to_string(seed % 3000)
                                                                        : "text " + std::to_string(seed);
        copyHeaderText(gameHeader.*t.field, text.c_str());
      }
    }
    if (version >= 4) gameHeader.result = static_cast<GameResult>(seed % 4);
    if (version >= 4) setMoveComment(0, "the whole game");
    if (version != 7) return;
    for (int i = 1; i <= gameLength; i += 4) {
      setMoveComment(i, ("ply " + std::to_string(i)).c_str());
      moveComments[i + 1].mark = static_cast<MoveMark>(1 + i % 5);
    }
  }
};

TEST_F(BinaryGameFiles, EmptyGameSizes) {
  EXPECT_EQ(writeBinaryGame(file("a.egf"), gameHeader, 7), 0);
  EXPECT_EQ(fs::file_size(file("a.egf")), 389u);
  EXPECT_EQ(writeBinaryGame(file("a.zgf"), gameHeader, 6), 0);
  EXPECT_EQ(fs::file_size(file("a.zgf")), 381u);
  EXPECT_EQ(lastGamePath, file("a.zgf"));
  // Nothing is left under the temporary name.
  EXPECT_FALSE(fs::exists(file("a.zgf.tmp")));
}

// Write then read gives the same game, in every version, over random games:
// the position, the moves, the ply the game stood at, and what each version
// keeps of the header, scores and comments.
TEST_F(BinaryGameFiles, WriteThenReadGivesTheSameGame) {
  for (int version = 1; version <= 7; ++version)
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("version " + std::to_string(version) + " seed " + std::to_string(seed));
      newGame(1);
      if (seed % 3 == 0) {
        // A set-up position with black to move.
        readFen("3k5/4a4/4b4/9/2p6/9/4C4/3R5/4A4/4K4 b", 1);
        gameStartSide = sideToMove;
        refreshGameBoard();
      }
      makeRichGame(seed, version);
      const GameHeader written = gameHeader;
      const std::string wholeComment = moveComments[0].text ? moveComments[0].text : "";
      std::vector<std::pair<std::string, int>> comments;
      for (int i = 1; i <= gameLength; ++i)
        comments.emplace_back(moveComments[i].text ? moveComments[i].text : "", moveComments[i].mark);
      SavedGame before = SavedGame::take();

      const fs::path path = file("game.bin");
      if (version >= 6) {
        ASSERT_EQ(writeBinaryGame(path, gameHeader, version), 0);
      } else if (version == 3) {
        ASSERT_EQ(writeOldBinaryGame(path), 0);
      } else {
        writeFile(path, encodeBinaryGame(captureCurrentGame(gameHeader), version));
      }
      expectSameGame(before, SavedGame::take());  // writing leaves the game as it was
      if (version < 5) std::fill(before.scores.begin(), before.scores.end(), 0);

      newGame(1);
      ASSERT_EQ(readBinaryGame(path, 1), 0);
      expectSameGame(before, SavedGame::take());
      EXPECT_EQ(lastGamePath, path);
      for (const HeaderText& t : kHeaderTexts)
        EXPECT_STREQ(gameHeader.*t.field, version >= t.fromVersion ? written.*t.field : "");
      EXPECT_EQ(gameHeader.result, version >= 4 ? written.result : 0);
      EXPECT_EQ(gameHeader.hasInfo, version >= 4 ? 1 : 0);
      EXPECT_STREQ(moveComments[0].text ? moveComments[0].text : "", version >= 4 ? wholeComment.c_str() : "");
      for (int i = 1; i <= gameLength; ++i) {
        EXPECT_EQ(moveComments[i].text ? moveComments[i].text : "", version == 7 ? comments[i - 1].first : "");
        EXPECT_EQ(moveComments[i].mark, version == 7 ? comments[i - 1].second : 0);
      }
    }
}

TEST_F(BinaryGameFiles, NumbersOfOldVersionsReadAsTexts) {
  BinaryGame game = captureCurrentGame(gameHeader);
  copyHeaderText(game.header.round, "3");
  for (int version : {4, 5}) {
    writeFile(file("old.bin"), encodeBinaryGame(game, version));
    ASSERT_EQ(readBinaryGame(file("old.bin"), 1), 0);
    EXPECT_STREQ(gameHeader.round, "3");
    EXPECT_EQ(gameHeader.hasInfo, 0);  // a number is no information
  }
}

// Header fields that the program never writes: an unknown tag is skipped by
// its length, texts too long for their fields are cut.
TEST_F(BinaryGameFiles, UnknownTagsAndLongTexts) {
  Bytes bytes = encodeBinaryGame(captureCurrentGame(gameHeader), 7);
  // The header: u8 count at byte 1, tag 1 (event) right after it.
  const std::string longEvent(200, 'e');
  Bytes header = {14, 5, 0, 'x', 'x', 'x', 'x', 'x', 1, 200};
  header.insert(header.end(), longEvent.begin(), longEvent.end());
  bytes[1] += 2;  // two more fields, read first
  bytes.insert(bytes.begin() + 2, header.begin(), header.end());
  // The file's own (empty) event comes later and would empty the field again:
  // drop it by giving it an unknown tag with u16 length 0.
  const std::size_t ownEvent = 2 + header.size();
  ASSERT_EQ(bytes[ownEvent], 1);
  bytes[ownEvent] = 99;
  bytes.insert(bytes.begin() + static_cast<long>(ownEvent) + 2, 0);
  writeFile(file("tags.egf"), bytes);
  ASSERT_EQ(readBinaryGame(file("tags.egf"), 1), 0);
  EXPECT_EQ(std::string(gameHeader.event), std::string(127, 'e'));
  EXPECT_EQ(gameHeader.hasInfo, 1);
}

// A move that cannot be played ends the game there; the moves behind it are
// not kept, and the game stands at its last playable ply.
TEST_F(BinaryGameFiles, GameEndsAtTheFirstRefusedMove) {
  BinaryGame game = captureCurrentGame(gameHeader);
  game.moves = {{test::mv("b2e2"), 0, 0, 0, 0}, {test::mv("h9g7"), 0, 0, 0, 0},
                {test::mv("e2e8"), 0, 0, 0, 0},  // a cannon move through two pieces
                {test::mv("b9c7"), 0, 0, 0, 0}};
  game.currentPly = 4;
  writeFile(file("cut.egf"), encodeBinaryGame(game, 7));
  ASSERT_EQ(readBinaryGame(file("cut.egf"), 1), 0);
  EXPECT_EQ(gameLength, 2);
  EXPECT_EQ(gamePly, 2);
  EXPECT_EQ(gameRecord[2].move, 0u);
}

// Files that are no game: the reader says so and the game in progress stays.
TEST_F(BinaryGameFiles, DamagedFilesLeaveTheGameAlone) {
  test::playRandomGame(7, 12);
  setMoveComment(0, "kept");
  const SavedGame before = SavedGame::take();
  const Bytes good = encodeBinaryGame(captureCurrentGame(gameHeader), 7);
  // Version, 13 header fields (only the game comment filled), position flag.
  const std::size_t boardAt = 35 + std::strlen("kept");
  const std::size_t piecesAt = boardAt + kSquareTableSize;
  const std::size_t countAt = piecesAt + 4 * kPieceSlots + 8;

  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* logLine;
  };
  const Case cases[] = {
      {"version 0", [](Bytes& b) { b[0] = 0; }, "Error while loading ZBF game : unknown version\r\n"},
      {"version 8", [](Bytes& b) { b[0] = 8; }, "Error while loading ZBF game : unknown version\r\n"},
      {"empty file", [](Bytes& b) { b.clear(); }, nullptr},
      {"piece index 33", [&](Bytes& b) { b[boardAt + 0x33] = 33; }, nullptr},
      {"negative piece index", [&](Bytes& b) { b[boardAt + 0x33] = 0xF0; }, nullptr},
      {"piece off the playing squares", [&](Bytes& b) { b[boardAt + 0] = 20; }, nullptr},
      {"piece on two squares",
       [&](Bytes& b) {
         for (std::size_t s = 0; s < kSquareTableSize; ++s)
           if (b[boardAt + s] == 0 && isPlayingSquare(static_cast<long long>(s))) {
             b[boardAt + s] = 9;
             return;
           }
       },
       nullptr},
      {"piece squares disagree", [&](Bytes& b) { b[piecesAt + 4 * 9] ^= 1; }, nullptr},
      {"side 2", [&](Bytes& b) { b[countAt - 8] = 2; }, nullptr},
      {"1231 moves", [&](Bytes& b) { b[countAt] = 1231 & 0xFF; b[countAt + 1] = 1231 >> 8; }, nullptr},
      {"comment count above the table",
       [&](Bytes& b) {
         b[b.size() - 2] = 1230 & 0xFF;
         b[b.size() - 1] = 1230 >> 8;
       },
       nullptr},
      {"king taken off", [&](Bytes& b) {
         for (std::size_t s = 0; s < kSquareTableSize; ++s)
           if (b[boardAt + s] == 1) b[boardAt + s] = 0;
         std::fill_n(b.begin() + static_cast<long>(piecesAt) + 4, 4, 0);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = good;
    c.damage(bytes);
    writeFile(file("bad.egf"), bytes);
    test::RecordingHost host;
    EXPECT_EQ(readBinaryGame(file("bad.egf"), 1), 1);
    expectSameGame(before, SavedGame::take());
    EXPECT_STREQ(moveComments[0].text, "kept");
    if (c.logLine) {
      EXPECT_EQ(host.log, std::vector<std::string>{c.logLine});
    }
  }
  // Every cut of the file is refused.
  for (std::size_t size = 0; size < good.size(); ++size) {
    BinaryGame game;
    ASSERT_NE(decodeBinaryGame(std::span(good.data(), size), game), DecodeResult::Ok) << size;
  }
  expectSameGame(before, SavedGame::take());
  EXPECT_EQ(readBinaryGame(file("missing.egf"), 1), 1);
  EXPECT_EQ(writeBinaryGame(file("no-folder/x.egf"), gameHeader, 7), 1);
}

// Limits of the older forms. Before version 3 the board is the only record of
// the pieces, so a piece on two squares is caught there; from version 3 on a
// captured piece's square may be 255 (files of those versions hold it); a move's
// captured-piece entry is never trusted, 255 included; and the position flag
// is a flag, not any byte.
TEST_F(BinaryGameFiles, OlderFormsLimits) {
  test::setPosition({{piece::RedKing, "e0"}, {piece::BlackKing, "d9"}, {piece::RedChariot1, "a0"},
                     {piece::RedHorse1, "b0"}},
                    Red);
  gameRecord[0].move = makeMoveValue(test::sq("a0"), test::sq("a5"));
  gameLength = 1;
  ASSERT_EQ(replayMove(), 1);
  const BinaryGame game = captureCurrentGame(defaultGameHeader);
  constexpr std::size_t boardAt = 2;
  for (int version = 1; version <= 2; ++version) {
    SCOPED_TRACE(version);
    Bytes bytes = encodeBinaryGame(game, version);
    BinaryGame read;
    ASSERT_EQ(decodeBinaryGame(bytes, read), DecodeResult::Ok);
    bytes[boardAt + static_cast<std::size_t>(test::sq("i0"))] = piece::RedHorse1;
    EXPECT_EQ(decodeBinaryGame(bytes, read), DecodeResult::Damaged);
  }

  const std::size_t piecesAt = boardAt + kSquareTableSize;
  const std::size_t movesAt = piecesAt + 4 * kPieceSlots + 12;
  Bytes bytes = encodeBinaryGame(game, 3);
  for (PieceIndex p : {piece::RedChariot2, piece::BlackHorse1}) {
    ASSERT_EQ(bytes[piecesAt + 4 * p], 0) << "off the board";
    bytes[piecesAt + 4 * p] = 255;
  }
  bytes[movesAt + 4] = 255;  // the move's captured piece
  writeFile(file("old.zbf"), bytes);
  ASSERT_EQ(readBinaryGame(file("old.zbf"), 1), 0);
  EXPECT_EQ(gameLength, 1);
  EXPECT_EQ(posPiece[piece::RedChariot2], 0);
  EXPECT_EQ(posPiece[piece::BlackHorse1], 0);
  EXPECT_EQ(board[test::sq("a0")], 0);
  EXPECT_EQ(gameRecord[0].captured, 0);
  // 255 beside a piece that stands on the board: the board decides.
  bytes[piecesAt + 4 * piece::RedHorse1] = 255;
  BinaryGame read;
  EXPECT_EQ(decodeBinaryGame(bytes, read), DecodeResult::Ok);
  EXPECT_EQ(read.posPiece[piece::RedHorse1], test::sq("b0"));
  bytes[1] = 2;
  EXPECT_EQ(decodeBinaryGame(bytes, read), DecodeResult::Damaged);
}

// A position that passes every byte check but leaves the side that has just
// moved in check: refused after the board check, and the game comes back.
TEST_F(BinaryGameFiles, PositionFailingTheBoardCheckRestoresTheGame) {
  test::playRandomGame(11, 9);
  const SavedGame before = SavedGame::take();
  test::setPosition({{piece::RedKing, "e0"}, {piece::BlackKing, "e9"}, {piece::RedChariot1, "e5"}}, Red);
  BinaryGame game = captureCurrentGame(defaultGameHeader);
  newGame(1);
  test::playRandomGame(11, 9);
  writeFile(file("check.egf"), encodeBinaryGame(game, 7));
  test::RecordingHost host;
  EXPECT_EQ(readBinaryGame(file("check.egf"), 1), 1);
  expectSameGame(before, SavedGame::take());
  EXPECT_FALSE(host.log.empty());
}

TEST_F(BinaryGameFiles, Autosave) {
  lastGamePath = "/chosen/by/user.egf";
  EXPECT_EQ(autosaveGame(), 1);  // no data folder yet
  gameDataFolder = "relative";
  EXPECT_TRUE(autosavePath().empty());
  EXPECT_EQ(autosaveGame(), 1);

  gameDataFolder = folder_ / "data";
  test::playRandomGame(3, 15);
  const SavedGame before = SavedGame::take();
  ASSERT_EQ(autosaveGame(), 0);
  EXPECT_EQ(autosavePath(), folder_ / "data" / "CurrentGameV1.zgf");
  EXPECT_EQ(readFile(autosavePath())[0], 7);
  EXPECT_EQ(lastGamePath, "/chosen/by/user.egf");
  newGame(1);
  ASSERT_EQ(readAutosavedGame(1), 0);
  expectSameGame(before, SavedGame::take());
}

}  // namespace
}  // namespace cc
