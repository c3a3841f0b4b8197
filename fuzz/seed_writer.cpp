// fuzz_seed_writer DIR: writes the seed inputs of the fuzz targets into
// DIR/<target>/ with the program's own writers, so that the seeds are files
// the program itself produces. Run it again after a format changes.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <wx/init.h>

#include "book_builder/dialog/tomesmith_settings.h"
#include "cc_engine/little_endian.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/database/gzip_codec.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "cc_engine/records/text_games/text_file.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/opening_book.h"
#include "fuzz/fuzz_setup.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "tests/records/remarked_games.h"

using namespace cc;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Positions as the program writes them: each text is read, then written back
// in both letter sets and mirrored.
void writeFenSeeds(const fs::path& dir) {
  const char* positions[] = {
      "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
      "r1eakaehr/9/1ch4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C4/9/RHEAKAEHR b",
      "3k5/4a4/4e4/9/9/9/9/9/4A4/3AK4 w",
      "4k4/9/9/9/9/9/9/9/4p4/3K5 b",
      "2eakae2/9/9/9/4R4/9/9/9/4A4/2EAKAE2 w",
      "3ak4/4a4/9/9/2h6/9/9/9/4C4/4K4 w",
  };
  int n = 0;
  for (const char* text : positions) {
    readFen(text, 0);
    writeFile(dir / ("given-" + std::to_string(n)), text);
    for (int letters : {CcLetters, FenLetters})
      for (int mirror : {0, 1}) {
        char out[kFenTextSize];
        writeFen(board, out, mirror, letters);
        writeFile(dir / ("written-" + std::to_string(n) + "-" + std::to_string(letters) + std::to_string(mirror)), out);
      }
    ++n;
  }
}

LearningRecord record(std::uint32_t seed) {
  LearningRecord r{};
  r.hashLo = seed * 2654435761u;
  r.hashHi = seed ^ 0x5a5a5a5au;
  r.lockLo = ~seed;
  r.lockHi = seed << 7;
  r.move = 0x4c5b;
  r.score = static_cast<std::int32_t>(seed % 600) - 300;
  r.depth = static_cast<std::int16_t>(seed % 20);
  r.side = static_cast<std::uint8_t>(seed & 1);
  return r;
}

// Learning files written by the learning code: a header alone, a few records,
// and the same cut short in the last record.
void writeLearningSeeds(const fs::path& dir) {
  const fs::path scratch = dir / "scratch";
  fs::create_directories(scratch);
  learningSettings.learningFolder = fs::absolute(scratch);
  const fs::path file = learningFilePath(kLearningFileNames[0]);
  ensureLearningFile(file);
  writeFile(dir / "header-only", readFile(file));
  for (std::uint32_t i = 1; i <= 5; ++i) appendLearningRecord(0, record(i));
  const std::string five = readFile(file);
  writeFile(dir / "five-records", five);
  writeFile(dir / "cut-short", five.substr(0, five.size() - 11));
  fs::remove_all(scratch);
}

// Plays WXF move texts on the current game as a game file's reader does.
void playMoves(std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    const Move move = parseWxfMove(text);
    if (!isPlayingMove(move)) continue;
    gameRecord[gamePly].move = move;
    gameLength = gamePly + 1;
    if (!replayMove()) {
      gameLength = gamePly;
      gameRecord[gamePly].move = 0;
    }
  }
}

// The games the game-file seeds are written from: an opening with comments,
// and an endgame set up from a position text.
template <typename Write>
void forEachSeedGame(Write write) {
  newGame(0);
  playMoves({"C2.5", "H8+7", "H2+3", "R9.8", "R1.2", "C8.9", "P7+1"});
  setMoveComment(0, "Opening seed");
  setMoveComment(2, "The usual reply");
  std::snprintf(gameHeader.event, sizeof gameHeader.event, "%s", "Seed event");
  std::snprintf(gameHeader.redPlayer, sizeof gameHeader.redPlayer, "%s", "Red");
  takeBackMove();
  write("opening");
  readFen("3k5/4a4/4e4/9/9/9/9/9/4A4/3AK2R1 w", 1);
  playMoves({"R2+9", "K4+1", "R2-1"});
  write("endgame");
  newGame(0);
  write("empty");
}

void writeBinaryGameSeeds(const fs::path& dir) {
  forEachSeedGame([&](const char* name) {
    for (int version = 1; version <= kNewestBinaryVersion; ++version)
      writeBinaryGame(dir / (std::string(name) + "-v" + std::to_string(version)), gameHeader, version);
  });
}

void writeTextGameSeeds(const fs::path& dir) {
  forEachSeedGame([&](const char* name) {
    writeWxfGame(dir / (std::string(name) + ".wxf"), gameHeader, 0);
    writeWxfGame(dir / (std::string(name) + ".axf"), gameHeader, 1);
    writeCoordText(dir / (std::string(name) + ".txt"), gameHeader);
  });
}

// Databases written by the database code: the seed games in one file, the
// same with one of them deleted, a game with engine scores, and an empty one.
void writeDatabaseSeeds(const fs::path& dir) {
  const fs::path scratch = dir / "scratch.zvd";
  newDatabasePath = scratch;
  database.setDatabasePath(scratch);
  database.createDatabase();
  forEachSeedGame([&](const char*) { database.appendGameToDatabase(gameHeader); });
  writeFile(dir / "three-games", readFile(scratch));
  database.deleteDatabaseGame(1);
  writeFile(dir / "one-deleted", readFile(scratch));
  database.createDatabase();
  writeFile(dir / "empty", readFile(scratch));
  newGame(0);
  playMoves({"C2.5", "H8+7", "H2+3"});
  gameRecord[0].score = -35;
  gameRecord[0].depth = 9;
  gameRecord[2].score = 3199990;
  database.appendGameToDatabase(gameHeader);
  writeFile(dir / "engine-scores", readFile(scratch));
  fs::remove(scratch);
  newDatabasePath.clear();
  database.setDatabasePath({});
  database.index.clear();
}

// A position byte (an index into the target's positions) and a move text.
void writeMoveTextSeeds(const fs::path& dir) {
  const std::pair<char, const char*> texts[] = {
      {0, "C2.5"}, {0, "H8+7"}, {0, "h2e2"}, {0, "(1) H2-E2"}, {1, "+R.4"}, {1, "R+.4"},
      {1, "H-+3"}, {1, "2P.6"}, {1, "PM.4"}, {2, "+r.4"}, {2, "-h+6"}, {3, "+7.6"}, {3, "P+.8"},
  };
  int n = 0;
  for (const auto& [position, text] : texts)
    writeFile(dir / ("text-" + std::to_string(n++)), std::string(1, position) + text);
  const char* chinese[] = {"炮二平五", "前车进一", "马８进７"};
  for (const char* text : chinese) {
    std::string gbk;
    if (convertUtf8To("GBK", text, gbk)) writeFile(dir / ("chinese-" + std::to_string(n++)), std::string(1, '\0') + gbk);
  }
}

// A move's two squares as the coordinate forms write them ("h2e2"), ranks
// counted from red's side starting at `rankBase`.
std::string squarePair(Move move, const char* separator = "", int rankBase = 0) {
  std::string text;
  for (Square s : {moveFrom(move), moveTo(move)}) {
    if (!text.empty()) text += separator;
    text += static_cast<char>('a' + fileOf(s));
    text += std::to_string(rankOf(s) + rankBase);
  }
  return text;
}

// A record's move text without the blank it starts with.
template <std::size_t N>
std::string recordText(const char (&text)[N]) {
  std::string s(text, strnlen(text, N));
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// The current game's moves in numbered pairs, one pair a line.
template <typename MoveText>
std::string numberedMoves(MoveText moveText) {
  std::string out;
  for (int i = 0; i < gameLength; ++i) {
    if (i % 2 == 0) out += std::to_string(i / 2 + 1) + ".";
    out += " " + moveText(gameRecord[i]);
    if (i % 2 == 1 || i + 1 == gameLength) out += "\n";
  }
  return out;
}

std::string tagLine(const char* tag, const std::string& value) {
  return std::string("[") + tag + " \"" + value + "\"]\n";
}

// The seed game's tags; `setUp` adds its start position as FEN.
std::string seedTags(bool setUp) {
  std::string tags = tagLine("Event", gameHeader.event) + tagLine("Red", gameHeader.redPlayer) +
                     tagLine("Date", "2024.05.01") + tagLine("Result", "1-0");
  if (setUp) {
    // The first position of the game, and back to where it stood.
    const int ply = gamePly;
    takeBackAll();
    char fen[kFenTextSize];
    writeFen(board, fen, 0, FenLetters);
    while (gamePly < ply && replayMove()) {
    }
    tags += tagLine("FEN", fen);
  }
  return tags;
}

bool isSetUp(const char* seedGame) { return std::string_view(seedGame) == "endgame"; }

// PGN from the seed games in WXF letters, in Chinese (GBK) and in the
// algebraic dialect (piece letter, "x" for a capture, target square).
void writePgnSeeds(const fs::path& dir) {
  forEachSeedGame([&](const char* name) {
    const std::string tags = seedTags(isSetUp(name)) + "\n";
    const std::string base = (dir / name).string();
    writeFile(base + "-wxf.pgn", tags + numberedMoves([](const PlyRecord& r) { return recordText(r.text); }));
    writeFile(base + "-chinese.pgn",
              tags + numberedMoves([](const PlyRecord& r) { return recordText(r.chineseText); }));
    writeFile(base + "-algebraic.pgn", tagLine("Variant", "Xiangqi") + tags + numberedMoves([](const PlyRecord& r) {
                                         std::string piece = recordText(r.text).substr(0, 1);
                                         piece[0] = static_cast<char>(std::toupper(piece[0]));
                                         if (piece == "P") piece.clear();
                                         return piece + (r.captured ? "x" : "") + squarePair(r.move).substr(2);
                                       }));
  });
}

// XQN: tag lines and numbered pairs, with ranks from 0 and from 1 and in
// Chinese.
void writeXqnSeeds(const fs::path& dir) {
  forEachSeedGame([&](const char* name) {
    const std::string tags = tagLine("Game", "Chinese Chess") + seedTags(isSetUp(name)) + "\n";
    const std::string base = (dir / name).string();
    writeFile(base + "-ranks-from-0.xqn",
              tags + numberedMoves([](const PlyRecord& r) { return squarePair(r.move, "-"); }));
    writeFile(base + "-ranks-from-1.xqn",
              tags + numberedMoves([](const PlyRecord& r) { return squarePair(r.move, "-", 1); }));
    writeFile(base + "-chinese.xqn",
              tags + numberedMoves([](const PlyRecord& r) { return recordText(r.chineseText); }));
  });
}

void writeXmlSeeds(const fs::path& dir) {
  forEachSeedGame([&](const char* name) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game>\n  <movelist>\n    <main>\n";
    for (int i = 0; i < gameLength; ++i) xml += "      <move>" + squarePair(gameRecord[i].move) + "</move>\n";
    xml += "    </main>\n  </movelist>\n</game>\n";
    writeFile(dir / (std::string(name) + ".xml"), xml);
  });
}

// MXQ: the header fields between their control bytes, then after "Moves"
// six-byte records (files "0".."8", ranks "A".."J") up to "End".
void writeMxqSeeds(const fs::path& dir) {
  forEachSeedGame([&](const char* name) {
    std::string mxq = "\x01";
    mxq += std::string(gameHeader.event) + "\x08" + "20240501#\xD6\x1C" + gameHeader.redPlayer + "-Win-Black\n2500\n2400\n";
    mxq += std::string(10, '\0') + "Moves" + std::string(1, '\0');
    for (int i = 0; i < gameLength; ++i) {
      for (Square s : {moveFrom(gameRecord[i].move), moveTo(gameRecord[i].move)}) {
        mxq += static_cast<char>('0' + fileOf(s));
        mxq += static_cast<char>('A' + rankOf(s));
      }
      mxq += std::string(2, '\0');
    }
    mxq += "End" + std::string(11, '\0');
    writeFile(dir / (std::string(name) + ".mxq"), mxq);
  });
}

// Gzip members of the kind the database holds: game files of the seed games,
// an empty member, two members in a row, and bytes that are no member.
void writeGzipSeeds(const fs::path& dir) {
  std::vector<std::string> payloads;
  forEachSeedGame([&](const char* name) {
    const fs::path file = dir / (std::string(name) + ".scratch");
    writeWxfGame(file, gameHeader, 0);
    payloads.push_back(readFile(file));
    fs::remove(file);
  });
  payloads.push_back("");
  int n = 0;
  std::string both;
  for (const std::string& p : payloads) {
    const CGzipWriter member(p.data(), static_cast<long long>(p.size()));
    const std::string bytes(reinterpret_cast<const char*>(member.data()), member.size());
    writeFile(dir / ("member-" + std::to_string(n++)), bytes);
    both += bytes;
  }
  writeFile(dir / "two-members", both);
  writeFile(dir / "plain-text", payloads.front());
}

// Books with the positions of the seed games: each position before a move,
// with that move and a second entry, as the book builder lays them out.
void writeBookSeeds(const fs::path& dir) {
  forEachSeedGame([&](const char* name) {
    std::vector<std::uint8_t> book(kBookMagic, kBookMagic + sizeof kBookMagic);
    const int length = gameLength;
    takeBackAll();
    for (int i = 0; i < length; ++i) {
      putU8(book, sideToMove);
      for (PieceIndex p = 1; p < kPieceSlots; ++p) putU8(book, static_cast<std::uint32_t>(posPiece[p]));
      putU32(book, 2);
      for (const Move m : {gameRecord[i].move, mirrorMove(gameRecord[i].move)}) {
        putU32(book, m);
        putU32(book, 10 + i);
        putU32(book, 30 + 2 * i);
        putU32(book, 0);
      }
      if (!replayMove()) break;
    }
    writeFile(dir / (std::string(name) + ".bk"), std::string(book.begin(), book.end()));
  });
}

// The settings as the program writes them: placements of the windows, a
// list's column layout (as hex text), numbers and texts, written through the
// program's own store in a configuration folder of the seed writer's own.
void writeSettingsSeeds(const fs::path& dir, const fs::path& tomesmithDir) {
  const fs::path home = fs::temp_directory_path() / ("zm-seed-settings-" + std::to_string(::getpid()));
  fs::remove_all(home);
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  {
    zm::CProfileStore store;
    store.open(zm::kPlayerProgramKey);
    store.writeInt("Options", "Hash", 64);
    store.writeInt("Options", "Language", 2);
    store.writeString("Options", "LastGame", "/home/user/games/\xC6\xE5.egf");
    zm::WindowPlacement main;
    main.left = 10, main.top = 20, main.right = 700, main.bottom = 620;
    store.writeString(zm::kPlacementSection, "Main", zm::formatPlacement(main).c_str());
    zm::WindowPlacement tool = main;
    tool.flags = zm::kPlacementRestoreToMaximised, tool.showCommand = zm::kShowMinimised;
    store.writeString(zm::kPlacementSection, "Thinking", zm::formatPlacement(tool).c_str());
    // Three columns, sorted down by the second, the first hidden, the last two swapped.
    std::vector<std::uint8_t> layout;
    putU32(layout, 3);
    putU32(layout, static_cast<std::uint32_t>(-2));
    const int widths[] = {80, 120, 60}, orders[] = {0, 2, 1};
    for (int c = 0; c < 3; ++c) {
      putU8(layout, c != 0);
      putU32(layout, static_cast<std::uint32_t>(widths[c]));
      putU32(layout, static_cast<std::uint32_t>(orders[c]));
    }
    std::string hex;
    for (std::uint8_t b : layout) {
      char two[3];
      std::snprintf(two, sizeof two, "%02X", b);
      hex += two;
    }
    store.writeString("Settings", "Overview", hex.c_str());
    store.close();
  }
  writeFile(dir / "settings.ini", readFile(zm::settingsFilePath(zm::kPlayerProgramKey)));
  bb::writeSettings({"/home/user/tomesmith", "USERZVBOOK", 40});
  writeFile(tomesmithDir / "settings.ini", readFile(zm::settingsFilePath(bb::kTomesmithProgramKey)));
  bb::writeSettings({"C:\\Games\\\xC6\xE5", "MYBOOK", 1230});
  writeFile(tomesmithDir / "settings-2.ini", readFile(zm::settingsFilePath(bb::kTomesmithProgramKey)));
  fs::remove_all(home);
}

// Names of endgame files as a folder holds them, one a line.
void writeEndgameSeeds(const fs::path& dir) {
  writeFile(dir / "names", "KRKN.endgame\n/games/endgames/KRPKN.endgame\n.KCPKA.endgame\nkrkn.ENDGAME\n"
                           "KRKN.endgam\nKPPPPPKBBEE.endgame\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  fuzz::setUpEngineOnce();
  const wxInitializer toolkit;  // the settings store's texts and streams
  const fs::path root = argv[1];
  for (const char* target : {"fen_fuzzer", "learning_fuzzer", "binary_game_fuzzer", "text_game_fuzzer",
                             "move_text_fuzzer", "pgn_game_fuzzer", "xqn_game_fuzzer", "xml_game_fuzzer",
                             "mxq_game_fuzzer", "gzip_fuzzer", "opening_book_fuzzer", "database_fuzzer",
                             "settings_fuzzer", "tomesmith_settings_fuzzer", "endgame_files_fuzzer"})
    fs::create_directories(root / target);
  writeFenSeeds(root / "fen_fuzzer");
  writeLearningSeeds(root / "learning_fuzzer");
  writeBinaryGameSeeds(root / "binary_game_fuzzer");
  writeTextGameSeeds(root / "text_game_fuzzer");
  writeMoveTextSeeds(root / "move_text_fuzzer");
  writePgnSeeds(root / "pgn_game_fuzzer");
  writeXqnSeeds(root / "xqn_game_fuzzer");
  writeXmlSeeds(root / "xml_game_fuzzer");
  writeMxqSeeds(root / "mxq_game_fuzzer");
  writeGzipSeeds(root / "gzip_fuzzer");
  writeBookSeeds(root / "opening_book_fuzzer");
  writeDatabaseSeeds(root / "database_fuzzer");
  writeSettingsSeeds(root / "settings_fuzzer", root / "tomesmith_settings_fuzzer");
  writeEndgameSeeds(root / "endgame_files_fuzzer");
  // Real games with remarks, comments, variations, marks and damage, as the
  // readers' tests make them.
  test::writeRemarkedSeeds(root, 8, 78);
  return 0;
}
