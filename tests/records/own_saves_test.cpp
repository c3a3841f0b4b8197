// The program's own text saves read back as the game saved: games of random
// plies, from the start or from a set-up position, with every header field
// the header editor fills and comments a user may type on random moves,
// written by the save command's writer as WXF, as the Chinese Chess File and
// as AXF, and read back through the load command's entry. Moves, comments
// and header come back identical.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/open_game_file.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "tests/records/record_files.h"
#include "tests/records/user_texts.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using OwnSaves = test::GameFolderTest;

std::uint32_t seedOfRun() {
  if (const char* given = std::getenv("ZM_SAVES_SEED"))
    return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
  return std::random_device{}();
}

std::string field(const char (&text)[kHeaderTextSize]) {
  return std::string(text, strnlen(text, kHeaderTextSize));
}

// The bytes as C would write them, for a failure's report.
std::string shown(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\\')
      out += "\\\\";
    else if (c < 0x20 || c >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.size() > 200 ? out.substr(0, 200) + "..." : out;
}

struct HeaderField {
  const char* name;
  char (GameHeader::*field)[kHeaderTextSize];
};
constexpr HeaderField kFields[] = {
    {"Red", &GameHeader::redPlayer},     {"Red Elo", &GameHeader::redElo},
    {"Black", &GameHeader::blackPlayer}, {"Black Elo", &GameHeader::blackElo},
    {"Event", &GameHeader::event},       {"Site", &GameHeader::site},
    {"Date", &GameHeader::date},         {"Round", &GameHeader::round},
    {"Author", &GameHeader::author},     {"Time control", &GameHeader::gameSpeed},
};

// Every field the header editor fills: the ratings and the round as numbers,
// the rest as a user may type them.
GameHeader filledHeader(std::mt19937& rng) {
  GameHeader h = defaultGameHeader;
  for (const HeaderField& f : kFields) {
    std::string text;
    if (f.field == &GameHeader::redElo || f.field == &GameHeader::blackElo || f.field == &GameHeader::round)
      text = std::to_string(1 + rng() % 2999);
    else
      text = test::userHeaderText(rng, kHeaderTextSize - 1);
    copyHeaderText(h.*f.field, text.c_str());
  }
  const GameResult results[] = {RedWon, BlackWon, GameDrawn};
  h.result = results[rng() % 3];
  return h;
}

// A game of random plies from the start or, now and then, from the position
// some random plies in, set up as the game's first position.
std::vector<Move> playGame(std::mt19937& rng) {
  handicap = 0;
  newGame(0);
  if (rng() % 4 == 0) {
    test::playRandomGame(static_cast<std::uint32_t>(rng()), 1 + static_cast<int>(rng() % 30));
    char fen[kFenTextSize];
    writeFen(board, fen, 0, FenLetters);
    newGame(0);
    readFen(fen, 0);
    gameStartSide = sideToMove;
  }
  test::playRandomGame(static_cast<std::uint32_t>(rng()), 1 + static_cast<int>(rng() % 80));
  std::vector<Move> moves;
  for (int i = 0; i < gameLength; ++i) moves.push_back(gameRecord[i].move);
  return moves;
}

TEST_F(OwnSaves, ReadBackAsSaved) {
  const std::uint32_t seed = seedOfRun();
  std::cout << "own saves: seed " << seed << " (ZM_SAVES_SEED=" << seed << " repeats it)\n";
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  struct Form {
    const char* extension;
    int axf;
  };
  constexpr Form kForms[] = {{"wxf", 0}, {"ccf", 0}, {"axf", 1}};
  constexpr int kGames = 40;
  int saves = 0, failures = 0, movesShort = 0, commentsOff = 0, headerOff = 0;
  std::map<std::string, int> failedClasses;
  for (int n = 0; n < kGames; ++n) {
    const std::vector<Move> moves = playGame(rng);
    const GameHeader header = filledHeader(rng);
    std::vector<std::string> comments(moves.size() + 1);
    std::set<std::string> classes;
    for (std::size_t ply = 0; ply < comments.size(); ++ply) {
      if (rng() % 3 != 0) continue;
      std::vector<std::string> drawn;
      comments[ply] = test::userComment(rng, &drawn);
      classes.insert(drawn.begin(), drawn.end());
      setMoveComment(static_cast<int>(ply), comments[ply].c_str());
    }
    // The writer walks the game back and forth: the game stands at its end
    // as the user saved it.
    // A game whose comments together pass the reader's size of a file has
    // them cut to one length, which the save says: each comment is then read
    // back as far as that length, never a character cut in two, and the next
    // form saves the game as it was read back.
    std::optional<std::size_t> cutTo;
    for (const Form& form : kForms) {
      const std::filesystem::path path = file("saved." + std::string(form.extension));
      {
        test::RecordingHost saving;
        ASSERT_EQ(writeWxfGame(path, header, form.axf), 0);
        for (const std::string& line : saving.log) {
          if (line.find("comments left out") != std::string::npos) cutTo = 0;
          const std::size_t at = line.find("comments cut to ");
          if (at != std::string::npos) cutTo = std::stoul(line.substr(at + std::strlen("comments cut to ")));
        }
      }
      ++saves;
      test::RecordingHost host;
      const OpenGameResult result = openGameFile(path, 0);
      std::ostringstream broken;
      std::vector<Move> read;
      for (int i = 0; i < gameLength; ++i) read.push_back(gameRecord[i].move);
      if (result != OpenGameLoaded) broken << "\n  not loaded: " << result;
      if (read != moves) {
        ++movesShort;
        broken << "\n  " << read.size() << " of " << moves.size() << " plies read back";
      }
      const std::size_t beforeComments = broken.str().size();
      for (std::size_t ply = 0; ply < comments.size(); ++ply) {
        const char* text = ply < static_cast<std::size_t>(kCommentPlies) ? moveComments[ply].text : nullptr;
        const std::string got = text ? text : "";
        const bool cutAsSaid = cutTo && comments[ply].size() > *cutTo && got.size() <= *cutTo &&
                               got.size() + 1 >= *cutTo && comments[ply].starts_with(got);
        if (got != comments[ply] && !cutAsSaid) {
          // Both from a little before the first byte that differs.
          const std::size_t differs = static_cast<std::size_t>(
              std::mismatch(got.begin(), got.end(), comments[ply].begin(), comments[ply].end()).first -
              got.begin());
          const std::size_t from = differs > 40 ? differs - 40 : 0;
          broken << "\n  comment of ply " << ply << " from byte " << from << ": \"" << shown(got.substr(from))
                 << "\", saved \"" << shown(comments[ply].substr(from)) << "\"";
        }
      }
      commentsOff += broken.str().size() > beforeComments;
      const std::size_t beforeHeader = broken.str().size();
      for (const HeaderField& f : kFields)
        if (field(gameHeader.*f.field) != field(header.*f.field))
          broken << "\n  " << f.name << ": \"" << shown(field(gameHeader.*f.field)) << "\", saved \""
                 << shown(field(header.*f.field)) << "\"";
      if (gameHeader.result != header.result)
        broken << "\n  result " << int(gameHeader.result) << ", saved " << int(header.result);
      headerOff += broken.str().size() > beforeHeader;
      if (broken.str().empty()) continue;
      for (const std::string& c : classes) ++failedClasses[c];
      if (++failures <= 5) {
        std::ostringstream report;
        report << form.extension << " save of game " << n << " (" << moves.size()
               << " plies):" << broken.str() << "\nlog:";
        for (const std::string& line : host.log) report << "\n  " << line;
        ADD_FAILURE() << report.str();
      }
      break;
    }
    freeMoveComments(-1);
  }
  std::cout << "own saves: " << saves << " saves of " << kGames << " games, " << failures
            << " not read back as saved (moves short " << movesShort << ", comments not as saved "
            << commentsOff << ", header not as saved " << headerOff << ")\n";
  for (const auto& [what, count] : failedClasses)
    std::cout << "  " << count << " failing games had a comment of class " << what << "\n";
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace cc
