#include <gtest/gtest.h>

#include <cstring>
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
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "cc_engine/records/text_games/comment_text.h"
#include "cc_engine/records/text_games/pgn_game.h"
#include "cc_engine/records/text_games/wxf_game.h"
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
using test::sq;
using TextGameRead = test::GameReaderTest;
using TextGameWrite = test::GameReaderTest;
using TextGameRoundTrip = test::GameReaderTest;

fs::path tempPath(const std::string& name) { return test::tempFilePath("zm_wxf_game_" + name); }

// Plays `move` as the next move of the game, as a user's move is recorded.
void recordMove(Move move) {
  gameRecord[gamePly] = PlyRecord{};
  gameRecord[gamePly].move = move;
  gameLength = gamePly + 1;
  ASSERT_TRUE(replayMove()) << test::moveText(move);
}

void recordMoves(std::initializer_list<const char*> moves) {
  for (const char* m : moves) recordMove(test::mv(m));
}

std::vector<Move> gameMoves() {
  std::vector<Move> moves;
  for (int i = 0; i < gameLength; ++i) moves.push_back(gameRecord[i].move);
  return moves;
}

std::vector<std::string> moveTexts(const std::vector<Move>& moves) {
  std::vector<std::string> texts;
  for (Move m : moves) texts.push_back(test::moveText(m));
  return texts;
}

std::string comment(int ply) {
  const char* text = moveComments[ply].text;
  return text ? text : "";
}

// An empty game at the start position without all of a new game's work:
// the tables that a new game builds depend on nothing that changes here, and
// building them a thousand times would make the round trips slow.
void freshStartGame() {
  test::Placement start;
  for (int p = 1; p < kPieceSlots; ++p) start.emplace_back(p, startSquare[p]);
  test::setPositionKeepingTables(start, Red);
  gameStartSide = Red;
  freeMoveComments(-1);
  gameHeader = defaultGameHeader;
}

// A new game of random moves from the start position.
void playRandomGame(std::mt19937& rng, int plies) {
  freshStartGame();
  for (int i = 0; i < plies; ++i) {
    const std::vector<Move> moves = test::movesMakeMoveAccepts();
    if (moves.empty()) break;
    recordMove(moves[rng() % moves.size()]);
  }
}

TEST_F(TextGameRead, AnnotatedGame) {
  test::setStartPosition();
  ASSERT_EQ(readTextGame(fixture("annotated.wxf"), 0), TextReadOk);
  EXPECT_EQ(moveTexts(gameMoves()),
            (std::vector<std::string>{"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "h7h3", "c3c4",
                                      "g6g5", "b0c2"}));
  EXPECT_EQ(gamePly, 9);
  EXPECT_STREQ(gameHeader.event, "City Championship");
  EXPECT_STREQ(gameHeader.site, "Riverside Club");
  EXPECT_STREQ(gameHeader.round, "7");
  EXPECT_STREQ(gameHeader.date, "2024-05-01");
  EXPECT_EQ(gameHeader.result, 1);
  EXPECT_STREQ(gameHeader.redPlayer, "Lin Wei");
  EXPECT_STREQ(gameHeader.redElo, "2310");
  EXPECT_STREQ(gameHeader.blackPlayer, "Chen Bo");
  EXPECT_STREQ(gameHeader.blackElo, "");
  EXPECT_EQ(gameHeader.hasInfo, 0);
  EXPECT_EQ(comment(0), "A sharp opening.");
  EXPECT_EQ(comment(4), "Black develops the chariot\r\nto the open file.\r\n");
  EXPECT_EQ(comment(5), "the rook lift");
  EXPECT_EQ(comment(6), "");
  // The texts of the game record are written afresh.
  EXPECT_STREQ(gameRecord[3].text, " r9.8");
}

TEST_F(TextGameRead, ChineseMovesInGbkOrUtf8) {
  const std::vector<std::string> expected = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "h7h3"};
  for (const char* name : {"chinese.ccf", "chinese_utf8.ccf"}) {
    test::setStartPosition();
    ASSERT_EQ(readTextGame(fixture(name), 0), TextReadOk) << name;
    EXPECT_EQ(moveTexts(gameMoves()), expected) << name;
    // Names stay in the code page: only the moves are read as move texts.
    EXPECT_EQ(gameHeader.redPlayer, test::gbk("许银川")) << name;
    EXPECT_EQ(gameHeader.redElo, std::string("2650")) << name;
    EXPECT_EQ(gameHeader.blackPlayer, test::gbk("吕钦")) << name;
    EXPECT_EQ(gameHeader.event, test::gbk("全国象棋个人赛")) << name;
  }
}

TEST_F(TextGameRead, FullWidthMoveNumbers) {
  freshStartGame();
  EXPECT_EQ(parseTextGame(test::gbk("START{\n１． 炮二平五 马８进７\n}END\n")), TextReadOk);
  EXPECT_EQ(moveTexts(gameMoves()), (std::vector<std::string>{"h2e2", "h9g7"}));
}

TEST_F(TextGameRead, WebPageAndSetUpPosition) {
  test::setStartPosition();
  ASSERT_EQ(readTextGame(fixture("page.htm"), 0), TextReadOk);
  EXPECT_EQ(moveTexts(gameMoves()), (std::vector<std::string>{"h2e2", "h9g7", "h0g2", "i9h9"}));
  EXPECT_STREQ(gameHeader.redPlayer, "Ann");

  ASSERT_EQ(readTextGame(fixture("setup.wxf"), 0), TextReadOk);
  EXPECT_EQ(gameStartSide, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(moveTexts(gameMoves()), (std::vector<std::string>{"e9d9", "e1e8"}));
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Black));
}

TEST_F(TextGameRead, DamagedFiles) {
  struct Case {
    const char* name;
    TextReadResult result;
    int plies;
  };
  const Case cases[] = {
      {"refused_move.wxf", TextReadRefusedMove, 4},  // the game keeps the moves before it
      {"cut_short.wxf", TextReadCutShort, 2},
      {"no_kings.wxf", TextReadBadPosition, 0},
      {"wrong_encoding.wxf", TextReadCutShort, 0},
  };
  for (const Case& c : cases) {
    test::setStartPosition();
    EXPECT_EQ(readTextGame(fixture(c.name), 0), c.result) << c.name;
    EXPECT_EQ(gameLength, c.plies) << c.name;
    EXPECT_EQ(gamePly, c.plies) << c.name;
    EXPECT_EQ(posPiece[piece::RedKing] != 0 && posPiece[piece::BlackKing] != 0, true) << c.name;
  }
}

TEST_F(TextGameRead, UnreadableFilesLeaveTheGame) {
  for (const char* name : {"no such file.wxf", "."}) {
    test::setStartPosition();
    newGame(0);
    recordMoves({"h2e2", "h9g7"});
    copyHeaderText(gameHeader.event, "kept");
    const TextReadResult r = readTextGame(fixture(name), 0);
    EXPECT_NE(r, TextReadOk) << name;
    EXPECT_EQ(gameLength, 2) << name;
    EXPECT_STREQ(gameHeader.event, "kept") << name;
  }
}

TEST_F(TextGameRead, ACharacterTheCodePageLacksCostsOnlyThatCharacter) {
  test::setStartPosition();
  ASSERT_EQ(readTextGame(fixture("emoji.wxf"), 0), TextReadOk);
  EXPECT_STREQ(gameHeader.redPlayer, "A ?");
  EXPECT_EQ(gameLength, 1);
}

TEST_F(TextGameRead, LongValuesAreCut) {
  test::setStartPosition();
  ASSERT_EQ(readTextGame(fixture("long_fields.wxf"), 0), TextReadOk);
  EXPECT_EQ(std::string(gameHeader.event), std::string(kHeaderTextSize - 1, 'E'));
  EXPECT_EQ(std::string(gameHeader.redPlayer), std::string(kHeaderTextSize - 1, 'R'));
  EXPECT_EQ(std::string(gameHeader.redElo), std::string(kHeaderTextSize - 1, '9'));
  EXPECT_EQ(comment(0), std::string(kTextCommentBytes, 'c'));
  EXPECT_EQ(gameLength, 2);
}

// Reads `text` from the start position, checks the result and the moves
// read, and gives the lines logged meanwhile.
std::vector<std::string> readStartGame(const char* text, TextReadResult result,
                                       const std::vector<std::string>& moves) {
  test::setStartPosition();
  test::RecordingHost host;
  EXPECT_EQ(parseTextGame(text), result);
  EXPECT_EQ(moveTexts(gameMoves()), moves);
  EXPECT_EQ(gamePly, gameLength);
  return host.log;
}

// A refused move is a ply lost: the moves after it are passed over until the
// file's numbering shows the game's place again (a line that numbers the same
// move anew), and reading stops where the numbering shows another place. A
// word that is no move is passed over and said; the moves after it are read.
TEST_F(TextGameRead, ARefusedMoveIsReadPastOnlyWhereTheNumberingFindsThePlaceAgain) {
  struct Case {
    const char* text;
    TextReadResult result;
    std::vector<std::string> moves;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      // R9+9 runs into its own pawn: h2+3 after it is passed over, the next
      // line numbers move 2 again.
      {"START{\n 1. C2.5 h8+7 2. R9+9 h2+3\n 2. H2+3 R9.8\n}END\n", TextReadRefusedMove,
       {"h2e2", "h9g7", "h0g2", "i9h9"},
       {"Text game: red's move 2 \"R9+9\" is refused; what follows is skipped up to \"2.\""}},
      // A later refusal whose place no number shows again stops the reading:
      // R9.8 is red's move 3, not black's 2.
      {"START{\n 1. C2.5 h8+7\n 2. R9+9\n 2. H2+3 h8+7\n 3. R9.8\n}END\n", TextReadRefusedMove,
       {"h2e2", "h9g7", "h0g2"},
       {"Text game: red's move 2 \"R9+9\" is refused; what follows is skipped up to \"2.\"",
        "Text game: black's move 2 \"h8+7\" is refused; reading stopped"}},
      // The word is passed over; H2+3 after it is black's move 2, and the
      // next line's move 2 is out of step.
      {"START{\n 1. C2.5 h8+7 2. H2+3 word H2+3\n 2. R9.8\n}END\n", TextReadRefusedMove,
       {"h2e2", "h9g7", "h0g2", "b9c7"},
       {"Text game: the number \"2.\" stands where red's move 3 belongs; reading stopped",
        "Text game: \"word\" at move 2 is no move; passed over"}},
      // A move may follow its number's dot with no blank.
      {"START{\n 1.C2.5 h8+7 2.H2+3\n}END\n", TextReadOk, {"h2e2", "h9g7", "h0g2"}, {}},
      // A remark in braces over two lines: the move named in it is no move of
      // the game, and the moves after it on its last line are.
      {"START{\n 1. C2.5 h8+7 {better is\nH2+1 here} 2. H2+3 r9.8\n}END\n", TextReadOk,
       {"h2e2", "h9g7", "h0g2", "i9h9"}, {}},
      // A slash that begins no comment is a word; one behind a move parts it
      // from the next.
      {"START{\n 1. C2.5 / h8+7\n}END\n", TextReadOk, {"h2e2", "h9g7"},
       {"Text game: \"/\" at move 1 is no move; passed over"}},
      {"START{\n 1. C2.5 /h8+7\n}END\n", TextReadOk, {"h2e2", "h9g7"},
       {"Text game: \"/\" at move 1 is no move; passed over"}},
      {"START{\n 1. C2.5/h8+7\n}END\n", TextReadOk, {"h2e2", "h9g7"},
       {"Text game: \"/\" at move 1 is no move; passed over"}},
      {"START{\n 1. C2.5 /\n h8+7\n}END\n", TextReadOk, {"h2e2", "h9g7"},
       {"Text game: \"/\" at move 1 is no move; passed over"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readStartGame(c.text, c.result, c.moves), c.log);
  }
}

// A remark that no later "}" closes before the end mark or the end of the
// text ends with its line: the moves after it are read, and the log says
// where the remark was. One that a later line closes still hides its words.
TEST_F(TextGameRead, ARemarkNeverClosedEndsWithItsLine) {
  struct Case {
    const char* text;
    TextReadResult result;
    std::vector<std::string> moves;
    const char* logged;  // null: nothing
  };
  const std::vector<std::string> all = {"h2e2", "h9g7", "h0g2", "i9h9"};
  const Case cases[] = {
      {"START{\n1. C2.5 h8+7 {a remark\n2. H2+3 r9.8\n}END\n", TextReadOk, all,
       "Text game: the remark \"{\" at move 1 is never closed; it ends with its line"},
      {"START{\n1. C2.5 h8+7 {a remark\n2. H2+3 r9.8\n} END\n", TextReadOk, all, "at move 1 is never closed"},
      {"START{\n1. C2.5 h8+7 {a remark\n2. H2+3 r9.8\n====\n}\n", TextReadOk, all, "at move 1 is never closed"},
      {"START{\n{a remark\n1. C2.5 h8+7\n2. H2+3 r9.8\n", TextReadCutShort, all, "at move 1 is never closed"},
      {"START{\n1. C2.5 h8+7 {a remark\nH2+1 R9.8\nover three lines} 2. H2+3 r9.8\n}END\n", TextReadOk, all,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> log = readStartGame(c.text, c.result, c.moves);
    ASSERT_EQ(log.size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
    }
  }
}

// A remark never closed before a later remark or comment, in a WXF file and
// in the WXF movetext of a PGN file: the later "}" is that remark's end, or
// the comment's text, so the first remark ends with its line, and every
// move and the comment are read. The log names the move as the file numbers
// it, counted from the plies when the file numbers none.
TEST_F(TextGameRead, ARemarkNeverClosedBeforeALaterRemarkOrCommentEndsWithItsLine) {
  struct Case {
    const char* moves;  // the lines of the move section
    std::vector<std::string> read;
    const char* logged;  // the move number the log names; null: no log line
    const char* comment;  // of ply 4
    const char* stray = nullptr;  // the move number at a "}" that closes nothing, said as passed over
  };
  const std::vector<std::string> all = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"};
  const Case cases[] = {
      {"1. C2.5 h8+7 {one\n2. H2+3 r9.8\n3. R1.2 {good} h2+3\n", all, "1", ""},
      {"1. C2.5 h8+7 {one\n2. H2+3 r9.8\n{a note}\n3. R1.2 h2+3\n", all, "1", ""},
      {"1. C2.5 h8+7 {one\n2. H2+3 r9.8\n/* see } here */\n3. R1.2 h2+3\n", all, "1", " see } here "},
      {"1. C2.5 h8+7\n2. H2+3 r9.8 {one {two\n3. R1.2 h2+3\n}\n", all, "2", "", "3"},
      {"1. C2.5 h8+7\n2. H2+3 r9.8 {one\n3. R1.2 h2+3\n", all, "2", ""},
      {"C2.5 h8+7 H2+3 {one\nr9.8 R1.2 h2+3\n", all, "2", ""},
      // A remark the next lines close hides their words still.
      {"1. C2.5 h8+7 {one\nR1.2 two}\n2. H2+3 r9.8\n3. R1.2 h2+3\n", all, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    const std::string wxf = "FORMAT  \tWXF\nSTART{\n" + std::string(c.moves) + "}END\n";
    const std::string pgn = "[Event \"Remarks\"]\n" + std::string(c.moves);
    for (const bool isPgn : {false, true}) {
      SCOPED_TRACE(isPgn ? "PGN" : "WXF");
      test::setStartPosition();
      test::RecordingHost host;
      const fs::path path = tempPath(isPgn ? "remarks.pgn" : "remarks.wxf");
      std::ofstream(path, std::ios::binary) << (isPgn ? pgn : wxf);
      EXPECT_EQ(isPgn ? readPgnGame(path, 0) : readTextGame(path, 0), TextReadOk);
      EXPECT_EQ(moveTexts(gameMoves()), c.read);
      EXPECT_EQ(comment(4), c.comment);
      std::vector<std::string> logged;
      if (c.logged)
        logged.push_back(std::string("Text game: the remark \"{\" at move ") + c.logged +
                         " is never closed; it ends with its line");
      if (c.stray) logged.push_back(std::string("Text game: \"}\" at move ") + c.stray + " is no move; passed over");
      EXPECT_EQ(host.log, logged);
      fs::remove(path);
    }
  }
}

// Damaged copies of a good file: cut anywhere, bytes overwritten, comment
// marks and slashes strewn. Reading never crashes, and the game holds no more
// moves than the files.
TEST_F(TextGameRead, MangledTextsNeverBreakTheReader) {
  const std::string good = fileBytes(fixture("annotated.wxf")) + fileBytes(fixture("chinese.ccf"));
  std::mt19937 rng(31);
  const char strewn[] = {'/', '*', '{', '}', '\n', '\0', '\xB0', '\xA3', '+', 'M', '9', ' '};
  for (int i = 0; i < 300; ++i) {
    std::string text = good.substr(0, rng() % (good.size() + 1));
    for (int k = rng() % 12; k > 0 && !text.empty(); --k)
      text[rng() % text.size()] = strewn[rng() % sizeof strewn];
    if (i % 50 == 0) text += std::string(1000, '/');
    freshStartGame();
    const TextReadResult r = parseTextGame(text);
    EXPECT_TRUE(r == TextReadOk || r == TextReadRefusedMove || r == TextReadCutShort ||
                r == TextReadBadPosition);
    EXPECT_EQ(gamePly, gameLength);
    EXPECT_LE(gameLength, 15);
  }
}

TEST_F(TextGameWrite, ExactText) {
  test::setStartPosition();
  newGame(0);
  recordMoves({"h2e2", "h9g7", "h0g2"});
  moveComments[1].mark = MarkGood;
  GameHeader header = defaultGameHeader;
  copyHeaderText(header.redPlayer, "Ann");
  copyHeaderText(header.redElo, "0");
  copyHeaderText(header.blackPlayer, "Ben");
  copyHeaderText(header.blackElo, "-5");
  copyHeaderText(header.date, "2024");
  const fs::path path = tempPath("exact.wxf");
  ASSERT_EQ(writeWxfGame(path, header, 0), 0);
  EXPECT_EQ(fileBytes(path),
            "FORMAT  \tWXF\nGAME    \nRED     \tAnn;;;\nBLACK   \tBen;-5;;\nDATE    \t2024\n"
            "\nSTART{\n 1.  C2.5!  H8+7     2.  H2+3\n}END\n");
  ASSERT_EQ(writeWxfGame(path, header, 1), 0);
  EXPECT_NE(fileBytes(path).find("FORMAT  \tAXF\n"), std::string::npos);
  EXPECT_NE(fileBytes(path).find(" 1.  C2=5!  H8+7"), std::string::npos);
  ASSERT_EQ(writeCoordText(path, header), 0);
  EXPECT_EQ(fileBytes(path), "h2e2\nh9g7\nh0g2\n");
}

TEST_F(TextGameWrite, FileThatCannotBeCreated) {
  test::setStartPosition();
  newGame(0);
  recordMoves({"h2e2"});
  const fs::path path = "/nonexistent-folder/zm/game.wxf";
  EXPECT_EQ(writeWxfGame(path, gameHeader, 0), 1);
  EXPECT_EQ(writeCoordText(path, gameHeader), 1);
  EXPECT_EQ(gamePly, 1);
}

TEST_F(TextGameWrite, SetUpPositionAndCurrentPly) {
  test::setStartPosition();
  ASSERT_EQ(readTextGame(fixture("setup.wxf"), 0), TextReadOk);
  takeBackMove();
  const fs::path path = tempPath("setup.wxf");
  ASSERT_EQ(writeWxfGame(path, gameHeader, 0), 0);
  EXPECT_EQ(gamePly, 1);  // the game stays where it stood
  EXPECT_EQ(gameLength, 2);
  EXPECT_NE(fileBytes(path).find("FEN  \t\t4k4/9/9/9/9/9/9/9/4R4/5K3 b\n"), std::string::npos);
  ASSERT_EQ(readTextGame(path, 0), TextReadOk);
  EXPECT_EQ(gameStartSide, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(moveTexts(gameMoves()), (std::vector<std::string>{"e9d9", "e1e8"}));
}

// A game whose comments would make the file longer than the reader reads is
// written with each comment cut to the one length the log gives: the
// longest at which the file still fits. A short last comment, cut or not,
// does not hide that the others were.
TEST_F(TextGameWrite, LongCommentsAreCutToTheLengthTheLogGives) {
  std::mt19937 rng(66);
  playRandomGame(rng, 90);
  ASSERT_EQ(gameLength, 90);
  std::vector<std::string> comments;
  for (int ply = 0; ply <= gameLength; ++ply) {
    comments.emplace_back(ply == gameLength ? 7 : 700 + ply, static_cast<char>('a' + ply % 26));
    setMoveComment(ply, comments.back().c_str());
  }
  const fs::path path = tempPath("cut.wxf");
  test::RecordingHost host;
  ASSERT_EQ(writeWxfGame(path, gameHeader, 0), 0);
  ASSERT_EQ(host.log.size(), 1u);
  const std::string said = "WXF game: comments cut to ";
  ASSERT_EQ(host.log[0].rfind(said, 0), 0u) << host.log[0];
  const std::size_t room = std::stoul(host.log[0].substr(said.size()));
  EXPECT_EQ(host.log[0], said + std::to_string(room) + " bytes each, so that the file reads back whole");
  const std::size_t size = fileBytes(path).size();
  EXPECT_LE(size, kTextGameBytes);
  // One byte more for each comment cut would not fit.
  std::size_t longer = 0;
  for (const std::string& c : comments) longer += c.size() > room;
  EXPECT_GT(size + longer, kTextGameBytes);

  ASSERT_EQ(readTextGame(path, 0), TextReadOk);
  EXPECT_EQ(gameLength, 90);
  for (int ply = 0; ply <= gameLength; ++ply)
    ASSERT_EQ(comment(ply), comments[static_cast<std::size_t>(ply)].substr(0, room)) << ply;
}

// Write then read gives the same game, in each format that writes.
TEST_F(TextGameRoundTrip, RandomGames) {
  std::mt19937 rng(4105);
  const fs::path wxf = tempPath("round.wxf"), axf = tempPath("round.axf"),
                 coord = tempPath("round.txt");
  for (int game = 0; game < 250; ++game) {
    playRandomGame(rng, 1 + static_cast<int>(rng() % 120));
    const std::vector<Move> moves = gameMoves();
    GameHeader header = defaultGameHeader;
    copyHeaderText(header.redPlayer, ("Red " + std::to_string(game)).c_str());
    copyHeaderText(header.blackPlayer, "Black");
    copyHeaderText(header.event, "Random games");
    std::vector<std::string> comments(moves.size() + 1);
    for (std::size_t ply = 0; ply <= moves.size(); ply += 1 + rng() % 9) {
      comments[ply] = "note " + std::to_string(ply) + (ply % 2 ? "\r\nsecond line" : "");
      setMoveComment(static_cast<int>(ply), comments[ply].c_str());
    }
    ASSERT_EQ(writeWxfGame(wxf, header, 0), 0);
    ASSERT_EQ(writeWxfGame(axf, header, 1), 0);
    ASSERT_EQ(writeCoordText(coord, header), 0);

    for (const fs::path& path : {wxf, axf}) {
      std::string text;
      ASSERT_EQ(readTextFile(path, kTextGameBytes, "GBK", text), TextReadOk);
      freshStartGame();
      ASSERT_EQ(parseTextGame(text), TextReadOk) << path << " game " << game;
      ASSERT_EQ(moveTexts(gameMoves()), moveTexts(moves)) << path << " game " << game;
      EXPECT_EQ(gamePly, gameLength);
      EXPECT_STREQ(gameHeader.redPlayer, header.redPlayer);
      EXPECT_STREQ(gameHeader.event, header.event);
      for (std::size_t ply = 0; ply < comments.size(); ++ply)
        ASSERT_EQ(comment(static_cast<int>(ply)), comments[ply]) << path << " ply " << ply;
    }
    std::ifstream lines(coord);
    std::vector<Move> read;
    for (std::string line; std::getline(lines, line);) read.push_back(parseMxqMove(line));
    ASSERT_EQ(moveTexts(read), moveTexts(moves)) << "game " << game;
  }
}

}  // namespace
}  // namespace cc
