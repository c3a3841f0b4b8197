// Real games written in every text format the program reads, with remarks,
// comments, variations, marks and damage put in at random places, read
// through the load command's entry. Whatever a file holds, the game read is
// the file's game as far as it goes, each move for the side that makes it
// there; a file with nothing damaged reads whole; a read that stops short
// says in the log where, as the file numbers its moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/open_game_file.h"
#include "tests/records/record_files.h"
#include "tests/records/remarked_games.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using RemarkedGames = test::GameFolderTest;

std::vector<Move> movesRead() {
  std::vector<Move> moves;
  for (int i = 0; i < gameLength; ++i) moves.push_back(gameRecord[i].move);
  return moves;
}

// The bytes as C would write them, for a failure's report.
std::string shown(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\n') out += "\\n\n";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The seed: ZM_READER_SEED when set (to repeat a run), else a new one.
std::uint32_t seedOfRun() {
  if (const char* given = std::getenv("ZM_READER_SEED")) return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
  return std::random_device{}();
}

TEST_F(RemarkedGames, ReadAsWrittenOrSayWhereTheyStop) {
  const std::vector<test::SourceGame>& games = test::engineGames();
  ASSERT_GE(games.size(), 20u);
  const std::uint32_t seed = seedOfRun();
  std::cout << "remarked games: seed " << seed << " (ZM_READER_SEED=" << seed << " repeats it)\n";
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  constexpr int kFiles = 900;
  int failures = 0, damaged = 0, damagedWhole = 0;
  std::map<std::string, int> perKind, perFormat, perFailure;
  for (int n = 0; n < kFiles; ++n) {
    const test::RemarkFormat format = test::kRemarkFormats[static_cast<std::size_t>(n) % std::size(test::kRemarkFormats)];
    const test::SourceGame& game = games[rng() % games.size()];
    const test::RemarkedFile file = test::makeRemarkedFile(game, format, rng);
    for (const std::string& kind : file.kinds) ++perKind[kind];
    ++perFormat[std::string(test::formatName(format))];

    const std::filesystem::path path = this->file("game." + file.extension);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file.bytes;
    test::RecordingHost host;
    const OpenGameResult result = openGameFile(path, 0);
    // A file not taken leaves the game before it: nothing of it was read.
    const std::vector<Move> read = result == OpenGameLoaded ? movesRead() : std::vector<Move>{};
    const std::string broken = test::propertyBroken(file, read, host.log);
    if (file.damaged) {
      ++damaged;
      damagedWhole += read.size() == file.moves.size();
    }
    if (broken.empty()) continue;
    ++perFailure[broken.starts_with("the moves read") ? "moves not the file's (another side's, or out of order)"
                 : broken.starts_with("a file with nothing") ? "a file with nothing damaged read short"
                                                             : "a short read with no log line naming its move"];
    if (++failures > 8) continue;
    std::ostringstream report;
    report << test::formatName(format) << " file " << n << ", " << file.moves.size() << " moves; put in:";
    for (const std::string& kind : file.kinds) report << " [" << kind << "]";
    report << "\n" << broken << "\nlog:";
    for (const std::string& line : host.log) report << "\n  " << line;
    report << "\nfile:\n" << shown(file.bytes);
    ADD_FAILURE() << report.str();
  }
  std::cout << "remarked games: " << kFiles << " files, " << perKind.size() << " kinds of " << test::remarkKinds().size()
            << ", " << damaged << " damaged (" << damagedWhole << " of them read whole), " << failures
            << " failing the property\n";
  for (const auto& [what, count] : perFailure) std::cout << "  " << count << " x " << what << "\n";
  EXPECT_EQ(perKind.size(), test::remarkKinds().size()) << "every kind is put in";
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace cc
