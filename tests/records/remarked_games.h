// Game files as users meet them: real games written in each text format the
// program reads, with the remarks, comments, variations, marks and damage
// that files from other programs and editors carry, put in at random places.
// The readers' tests and the fuzz targets' seeds are made here.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cc_engine/position/types.h"
#include "cc_engine/records/text_games/move_numbering.h"

namespace cc::test {

// A game to write: its first position and its moves.
struct SourceGame {
  std::string fen;
  std::vector<Move> moves;
};

// The games of a file of one game a line: a FEN, "moves", then the moves as
// coordinates ("h2e2"), as gameToFenMoves writes them.
std::vector<SourceGame> readSourceGames(const std::filesystem::path& file);

// The test data's games: played by the engine from the openings (fixtures).
const std::vector<SourceGame>& engineGames();

enum class RemarkFormat {
  WxfWritten,    // WXF or AXF as this program writes it: upper case, four plies a line
  Wxf,           // WXF as others write it: numbered from any move, black's move as "3..."
  Chinese,       // WXF in Chinese (GBK), numbers in ASCII or full-width digits
  PgnWxf,        // PGN with WXF movetext
  PgnAlgebraic,  // PGN with a Variant tag and algebraic movetext
  Xqn,           // XQN move pairs in coordinates
};
constexpr RemarkFormat kRemarkFormats[] = {RemarkFormat::WxfWritten, RemarkFormat::Wxf,
                                           RemarkFormat::Chinese,    RemarkFormat::PgnWxf,
                                           RemarkFormat::PgnAlgebraic, RemarkFormat::Xqn};
std::string_view formatName(RemarkFormat format);

struct RemarkedFile {
  RemarkFormat format;
  std::string extension;  // "wxf", "axf", "ccf", "pgn", "xqn"
  std::string bytes;
  std::vector<Move> moves;               // the file's moves, in order
  std::vector<FileMoveNumber> numbers;   // how the file numbers each
  std::vector<std::string> kinds;        // what was put in
  bool damaged = false;                  // some of it may cost moves
};

// Every kind of remark, comment, variation, mark and damage the generator
// puts in; the damaged kinds may cost moves, the others never.
struct RemarkKind {
  std::string_view name;
  bool damage;
};
const std::vector<RemarkKind>& remarkKinds();

// Writes a piece of `game` (from a random ply on, cut at a random length)
// in `format`, with one to three kinds put in. The engine's tables must be
// built; the working position is left on the game's last move.
RemarkedFile makeRemarkedFile(const SourceGame& game, RemarkFormat format, std::mt19937& rng);

// Writes `perFormat` generated files of each format as seeds of the fuzz
// targets that read them, below `corpus`: text_game_fuzzer/,
// pgn_game_fuzzer/ and xqn_game_fuzzer/ ("remarked-..." files). The same
// seed writes the same files.
void writeRemarkedSeeds(const std::filesystem::path& corpus, int perFormat, std::uint32_t seed);

// What the property says of a file read: the moves read are a prefix of the
// file's; a file with nothing damaged reads whole; a read that stops short
// leaves a log line of the file's reader naming the move as the file numbers
// it. Empty when all holds, else what does not.
std::string propertyBroken(const RemarkedFile& file, const std::vector<Move>& read,
                           const std::vector<std::string>& log);

}  // namespace cc::test
