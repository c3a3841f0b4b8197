// UTF-8 game files with damage: cut in the middle of a character, or with a
// stray byte. They stay UTF-8, and the moves before the damage load, as they
// do for every other kind of damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/open_game_file.h"
#include "cc_engine/records/text_games/text_file.h"
#include "tests/records/record_files.h"
#include "tests/records/text_encoding.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using test::gameMoves;

struct ChineseMove {
  const char* text;
  const char* coordinates;
};

// 1. C2.5 h8+7 2. H2+3 r9.8 3. R1.2 c8+4, in Chinese.
const ChineseMove kMoves[] = {
    {"炮二平五", "h2e2"}, {"马８进７", "h9g7"}, {"马二进三", "h0g2"},
    {"车９平８", "i9h9"}, {"车一平二", "i0h0"}, {"炮８进４", "h7h3"},
};

// A UTF-8 game file and, for each move, the offset just past its text.
struct GameText {
  std::string bytes;
  std::vector<std::size_t> moveEnds;

  // The moves whose text lies wholly within the first `n` bytes.
  std::vector<std::string> movesWithin(std::size_t n) const {
    std::vector<std::string> moves;
    for (std::size_t i = 0; i < moveEnds.size() && moveEnds[i] <= n; ++i) moves.push_back(kMoves[i].coordinates);
    return moves;
  }
};

// The header, then each move after its text of `between`; the last text of
// `between` ends the file.
GameText gameText(const std::string& header, const std::vector<std::string>& between) {
  GameText g{header, {}};
  for (std::size_t i = 0; i + 1 < between.size(); ++i) {
    g.bytes += between[i];
    g.bytes += kMoves[i].text;
    g.moveEnds.push_back(g.bytes.size());
  }
  g.bytes += between.back();
  return g;
}

GameText pgnGame() {
  return gameText("[Event \"城市赛\"]\n[Red \"胡荣华\"]\n[Black \"许银川\"]\n\n",
                  {"1. ", " ", " {应手}\n2. ", " ", "\n3. ", " ", " {和棋}\n"});
}

GameText xqnGame() {
  return gameText("[Red \"胡荣华\"]\n[Black \"许银川\"]\n[Date \"2001.05.04\"]\n",
                  {"1. ", " ", "\n2. ", " ", "\n3. ", " ", "\n"});
}

class DamagedUtf8Games : public test::GameFolderTest {
 protected:
  // Opens `bytes` as a file of the kind `extension` after a new game.
  std::vector<std::string> load(const char* extension, const std::string& bytes) {
    newGame(1);
    const auto path = file(std::string("game.") + extension);
    std::ofstream(path, std::ios::binary) << bytes;
    openGameFile(path, 1);
    return gameMoves();
  }
};

// A file cut at every byte keeps exactly the moves written wholly before the
// cut: a character cut in two is dropped, and never turns the file into code
// page text.
TEST_F(DamagedUtf8Games, CutAtEveryByteKeepsTheMovesBeforeTheCut) {
  test::RecordingHost host;
  const std::pair<const char*, GameText> games[] = {{"pgn", pgnGame()}, {"xqn", xqnGame()}};
  for (const auto& [extension, game] : games) {
    ASSERT_EQ(load(extension, game.bytes), game.movesWithin(game.bytes.size())) << extension;
    for (std::size_t n = 0; n < game.bytes.size(); ++n) {
      EXPECT_EQ(load(extension, game.bytes.substr(0, n)), game.movesWithin(n)) << extension << " cut at " << n;
    }
  }
}

// One stray byte (never UTF-8, a lone continuation, a lone lead byte) costs
// the text it falls in: a comment or a name keeps the whole game, a move ends
// the game before it.
TEST_F(DamagedUtf8Games, AStrayByteCostsOnlyWhatItFallsIn) {
  test::RecordingHost host;
  struct Place {
    const char* extension;
    std::string bytes;
    const char* before;  // the stray byte goes in front of this text
    std::size_t movesKept;
  };
  const GameText pgn = pgnGame(), xqn = xqnGame();
  const Place places[] = {
      {"pgn", pgn.bytes, "手}", 6},    // in a comment after the first moves
      {"pgn", pgn.bytes, "棋}", 6},    // in the trailing comment
      {"pgn", pgn.bytes, "荣华", 6},   // in a player's name
      {"pgn", pgn.bytes, "９平８", 3}, // in the fourth move
      {"xqn", xqn.bytes, "荣华", 6},
      {"xqn", xqn.bytes, "2001", 6},
      {"xqn", xqn.bytes, "８进４", 5},  // in the last move
  };
  for (const Place& p : places) {
    for (const char stray : {'\xFF', '\x80', '\xE4', '\xC3'}) {
      std::string bytes = p.bytes;
      const std::size_t at = bytes.find(p.before);
      ASSERT_NE(at, std::string::npos) << p.before;
      bytes.insert(at, 1, stray);
      const std::vector<std::string> moves = load(p.extension, bytes);
      const std::vector<std::string> all = pgn.movesWithin(pgn.bytes.size());
      EXPECT_EQ(moves, std::vector<std::string>(all.begin(), all.begin() + p.movesKept))
          << p.extension << " with a stray " << std::hex << (static_cast<int>(stray) & 0xFF) << " before " << p.before;
      if (std::string_view(p.before) != "荣华") {
        EXPECT_EQ(std::string(gameHeader.redPlayer), "Hu Ronghua") << p.extension;  // the name table's spelling
      } else {
        EXPECT_EQ(std::string(gameHeader.redPlayer), test::gbk("胡?荣华")) << p.extension;
      }
    }
  }
}

// Code-page text is told from damaged UTF-8: GBK game texts break as UTF-8
// at most of their characters, a damaged UTF-8 text only at the damage.
TEST(Utf8Damage, CodePageTextIsNotTakenForDamagedUtf8) {
  const std::string moves = "1. 炮二平五 马８进７\n2. 马二进三 车９平８\n3. 车一平二 炮８进４\n";
  EXPECT_FALSE(readsAsUtf8(test::gbk(moves)));
  EXPECT_FALSE(readsAsUtf8(test::gbk("[Red \"胡荣华\"]\n" + moves)));
  EXPECT_FALSE(readsAsUtf8(test::cp1252("[Event \"Café Müller\"]\n")));
  EXPECT_FALSE(readsAsUtf8(std::string_view("\xFF\xFE" "F\0O\0R\0M\0", 10)));  // UTF-16
  EXPECT_FALSE(readsAsUtf8(test::cp1252("Café")));  // a last byte alone is no cut character
  EXPECT_TRUE(readsAsUtf8(moves));
  EXPECT_TRUE(readsAsUtf8(moves.substr(0, moves.size() - 2)));  // cut in a character
  EXPECT_TRUE(readsAsUtf8("ab\xE7\x82"));
  // Four whole characters for each bad byte, and no fewer.
  EXPECT_TRUE(readsAsUtf8("炮二平五\xFF"));
  EXPECT_FALSE(readsAsUtf8("炮二平\xFF"));
  EXPECT_TRUE(readsAsUtf8("炮二平五马８进７\xFF\x80"));
  EXPECT_FALSE(readsAsUtf8("炮二平五马８进\xFF\x80"));
}

}  // namespace
}  // namespace cc
