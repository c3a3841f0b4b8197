/*
 * Makes game files in several notations, puts harmless oddities or real damage into them, and
 * checks what a reader made of such a file. A source game is replayed on the engine's working
 * position to collect the texts of its plies. These become a list of pieces, into which up to
 * three kinds from one table are put before the pieces are joined to bytes. The file keeps its
 * moves, numbers and damage flag beside the bytes, and the check holds a reader's moves and log
 * lines against them. The replay overwrites the global position and game record.
 */
#include "tests/records/remarked_games.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "tests/records/text_encoding.h"

namespace cc::test {

namespace {

// Compared letter for letter with what writeFen gives for the first position. A match means the
// header needs no FEN line.
const char* const kStartFen = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

std::string squareName(Square s) { return {static_cast<char>('a' + fileOf(s)), static_cast<char>('0' + rankOf(s))}; }

std::string coordText(Move m) { return squareName(moveFrom(m)) + squareName(moveTo(m)); }

// Needs at least four characters, which the caller checks: "h2e2" becomes file 7, rank 2 to file
// 4, rank 2.
Move moveOfCoords(std::string_view text) {
  auto square = [](char file, char rank) { return squareAt(file - 'a', rank - '0'); };
  return makeMoveValue(square(text[0], text[1]), square(text[2], text[3]));
}

// A number from 0 to n - 1. n must not be 0, so callers look for an empty list or range first.
std::uint32_t below(std::mt19937& rng, std::size_t n) { return static_cast<std::uint32_t>(rng() % n); }
bool chance(std::mt19937& rng, int percent) { return below(rng, 100) < static_cast<std::uint32_t>(percent); }

// The field may be filled to its last byte without a closing NUL, hence the bounded length.
// Leading blanks go, and a text of nothing but blanks becomes empty; blanks at the end stay.
std::string trimmed(const char* text, std::size_t size) {
  std::string s(text, strnlen(text, size));
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// The texts of one ply, in every notation a file may use.
struct PlyTexts {
  Move move;
  std::string wxf, axf, chinese, algebraic;
};

// The algebraic text of `move` on the working position: the shortest form
// the reader takes back to this very move; empty when none does.
std::string algebraicText(Move move) {
  // The candidates are tried on the board as it stands, so this must run before the move is
  // played.
  const Square from = moveFrom(move), to = moveTo(move);
  const int kind = boardPiece[from];
  // Black kinds follow the red ones at a distance of 7, so 8 to 14 fold onto 1 to 7 and one letter
  // table serves both sides.
  const int redKind = kind > 7 ? kind - 7 : kind;
  const bool capture = board[to] != 0;
  const std::string target = squareName(to);
  const std::string file(1, static_cast<char>('a' + fileOf(from)));
  const std::string rank(1, static_cast<char>('0' + rankOf(from)));
  if (redKind == ptype::Pawn) {
    // A pawn has no letter: the target square alone is tried first, then the file it comes from is
    // put in front.
    if (parsePgnPawnMove(target) == move) return target;
    if (parsePgnPieceMove(file + target, capture) == move) return file + (capture ? "x" : "") + target;
    return {};
  }
  // Indexed by the folded kind; the blank fills the unused place 0, so kind 4 gives 'H'.
  const char* letters = " PAEHCRK";
  const std::string letter(1, letters[redKind]);
  if (parsePgnPieceMove(letter + target, capture) == move) return letter + (capture ? "x" : "") + target;
  // The hint tells apart two pieces that reach the same square, the file being tried before the
  // rank. A horse going from b0 to c2 is tried as "Hc2", then "Hbc2", then "H0c2". The "x" of a
  // capture is left out of the text tried here and added to the one returned.
  for (const std::string& hint : {file, rank})
    if (parsePgnMove(letter + hint + target) == move) return letter + hint + (capture ? "x" : "") + target;
  return {};
}

// A piece of the file being written.
struct Piece {
  // Number and Move pieces are the places where kinds can be put; Put marks text added by a kind,
  // which is no such place itself.
  enum Kind { Fixed, Number, Move, Space, Newline, Put } kind;
  std::string text;
  // The index into the file's moves and numbers for a Number or Move piece, -1 for the others.
  int ply = -1;
};

// Number 5 gives "5." for the first move of a pair, and "5..." or "5. ..." for the second.
std::string numberText(FileMoveNumber n, bool spacedDots) {
  std::string text = std::to_string(n.number) + ".";
  if (n.second) text += spacedDots ? " ..." : "..";
  return text;
}

// Full-width digits and dot, as Chinese files may number their moves.
std::string fullWidth(std::string_view ascii) {
  // In GBK the full-width digits are A3 B0 to A3 B9 and the full-width dot is A3 AE, so "3."
  // becomes A3 B3 A3 AE. Other characters, such as the blank in "3. ...", are copied as they are.
  std::string out;
  for (char c : ascii) {
    if (c >= '0' && c <= '9') {
      out += '\xA3';
      out += static_cast<char>(0xB0 + (c - '0'));
    } else if (c == '.') {
      out += "\xA3\xAE";
    } else {
      out += c;
    }
  }
  return out;
}

std::string lowerBlack(std::string text, bool black) {
  if (black)
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Where a kind is put.
enum class Place {
  AfterToken,    // after a number or a move
  AfterNumber,   // right after a move number
  AfterMove,     // after a move
  BeforeSecond,  // after the first move of a pair, whose second is not numbered
  LineStart,     // at the start of a line of moves
  IntoMove,      // glued to a move
  ReplaceMove,   // in place of a move
  WholeFile,     // over the whole file
};

// One row of the table of kinds: what is put in, where, and in which formats.
struct KindDef {
  RemarkKind kind;
  Place place;
  // The formats it is put in: W WXF texts, P PGN, X XQN.
  const char* formats;
  // Makes the text to put in, from a file whose moves and numbers are already filled and the ply
  // of the piece chosen. It is empty for WholeFile kinds, which are carried out on the joined
  // bytes and must not be called.
  std::function<std::string(const RemarkedFile&, int ply, std::mt19937&)> text;
};

std::string fixed(const char* s) { return s; }

// The flag after each name tells whether the kind is damage, after which a reader may stop early.
// Some names are compared as text further down (the WholeFile kinds, those that need their own
// line, and the pairs kept apart), so a name changed here must be changed there too.
const std::vector<KindDef>& kindDefs() {
  // Keeps only the pointer, so it is meant for string literals. The text ends at the first NUL,
  // which is why the NUL byte row builds its string with a length instead.
  auto text = [](const char* s) {
    return [s](const RemarkedFile&, int, std::mt19937&) { return std::string(s); };
  };
  static const std::vector<KindDef> defs = {
      {{"remark", false}, Place::AfterToken, "WP", text(" {a note} ")},
      {{"remark right after a move number", false}, Place::AfterNumber, "WP", text(" {why} ")},
      {{"nested remark", false}, Place::AfterToken, "WP", text(" {a {b} c} ")},
      {{"remark over two lines", false}, Place::AfterToken, "WP", text(" {a note\nover two lines} ")},
      {{"rest-of-line comment", false}, Place::AfterMove, "P", text(" ; a comment\n")},
      {{"variation", false},
       Place::AfterMove,
       "P",
       [](const RemarkedFile& f, int ply, std::mt19937&) {
         // With number 5 in WXF this gives " (5. H2+3 r9.8 (6. r9.8) 6... H2+3) ": a variation
         // inside a variation, with numbers that carry on from the game's own.
         const int n = f.numbers[static_cast<std::size_t>(ply)].number;
         const std::string a = f.format == RemarkFormat::PgnAlgebraic ? "Hg2" : "H2+3";
         const std::string b = f.format == RemarkFormat::PgnAlgebraic ? "Rh9" : "r9.8";
         return " (" + std::to_string(n) + ". " + a + " " + b + " (" + std::to_string(n + 1) + ". " + b + ") " +
                std::to_string(n + 1) + "... " + a + ") ";
       }},
      {{"numeric annotation", false},
       Place::AfterMove,
       "P",
       [](const RemarkedFile&, int, std::mt19937& rng) {
         return " $" + std::to_string(1 + below(rng, 139)) + " ";
       }},
      {{"mark on a move", false},
       Place::IntoMove,
       "WP",
       [](const RemarkedFile&, int, std::mt19937& rng) {
         const char* marks[] = {"!?", "?!", "!!", "!", "?", "??"};
         return std::string(marks[below(rng, 6)]);
       }},
      {{"mark alone", false}, Place::AfterMove, "P", text(" !? ")},
      {{"ellipsis after a remark", false},
       Place::BeforeSecond,
       "WP",
       [](const RemarkedFile& f, int ply, std::mt19937& rng) {
         // The next ply exists because fits() accepts a BeforeSecond place only when a second move
         // follows.
         const FileMoveNumber next = f.numbers[static_cast<std::size_t>(ply) + 1];
         return " {a note} " + numberText(next, chance(rng, 50)) + " ";
       }},
      {{"comment", false}, Place::AfterToken, "W", text(" /*a note*/ ")},
      {{"comment over lines closed mid-line", false},
       Place::AfterToken,
       "W",
       text("\n/*a note\nover two lines*/ ")},
      {{"blank lines", false}, Place::LineStart, "WPX", text("\n\n")},
      {{"tabs", false}, Place::AfterToken, "WP", text(" \t ")},
      {{"CR LF line ends", false}, Place::WholeFile, "WPX", {}},
      {{"CR line ends", false}, Place::WholeFile, "WPX", {}},
      {{"CR CR LF line ends", false}, Place::WholeFile, "WPX", {}},
      {{"byte order mark", false}, Place::WholeFile, "WPX", {}},
      {{"game on one line", false}, Place::WholeFile, "P", {}},
      {{"moves on the last tag line", false}, Place::WholeFile, "P", {}},
      {{"remark with numbers", false},
       Place::AfterToken,
       "WP",
       [](const RemarkedFile&, int, std::mt19937& rng) {
         const char* texts[] = {" {eval 3.5} ", " {played 2026.12.17} ", " {thought 12.5s} ",
                                " {+0.20/18 12.5s} "};
         return std::string(texts[below(rng, 4)]);
       }},
      {{"remark with move texts", false},
       Place::AfterToken,
       "WP",
       [](const RemarkedFile& f, int ply, std::mt19937& rng) {
         const int n = f.numbers[static_cast<std::size_t>(ply)].number;
         // For move 5 this is a number from 6 to 14, one the game may still come to. A reader that
         // looked for moves inside remarks could mistake the text for the game going on.
         const std::string later = std::to_string(n + 1 + static_cast<int>(below(rng, 9)));
         const std::string texts[] = {" {see " + later + ". H2+3} ", " {threat " + later + ". Hg5} ",
                                      " {" + later + "...} ", " {" + later + ". Hg2 is the plan} "};
         return texts[below(rng, 4)];
       }},
      {{"remark with clock text", false}, Place::AfterMove, "WP", text(" {[%clk 0:04:51]} ")},
      {{"comment with move texts", false},
       Place::AfterToken,
       "W",
       [](const RemarkedFile& f, int ply, std::mt19937&) {
         const int later = f.numbers[static_cast<std::size_t>(ply)].number + 3;
         return " /*" + std::to_string(later) + ". Hg2 is better*/ ";
       }},
      {{"escape line", false}, Place::LineStart, "P", text("% a program's own line\n")},
      {{"bracketed line", false}, Place::LineStart, "P", text("[Diagram]\n")},
      {{"web page blank glued to a move", false}, Place::IntoMove, "W", text("&nbsp;")},
      {{"remark in a Western code page", false},
       Place::AfterToken,
       "WP",
       [](const RemarkedFile&, int, std::mt19937&) { return " {" + cp1252("très bien joué") + "} "; }},
      {{"score line", false}, Place::LineStart, "X", text("[Score \"+0.35\"] ")},
      {{"stray \"}\"", true}, Place::AfterToken, "WP", text(" } ")},
      {{"stray \")\"", true}, Place::AfterToken, "P", text(" ) ")},
      {{"bytes FF FE", true}, Place::AfterToken, "WPX", text(" \xFF\xFE ")},
      {{"NUL byte", true},
       Place::AfterToken,
       "WPX",
       [](const RemarkedFile&, int, std::mt19937&) { return std::string(" \0 ", 3); }},
      {{"remark never closed", true}, Place::AfterToken, "WP", text(" {never closed ")},
      {{"comment never closed", true}, Place::AfterToken, "W", text(" /*never closed ")},
      {{"variation never closed", true}, Place::AfterMove, "P", text(" (2. H2+1 ")},
      {{"word that is no move", true}, Place::AfterToken, "WPX", text(" xyzzy ")},
      {{"score bracket never closed", true}, Place::LineStart, "X", text("[Score \"+0.35\" ")},
      {{"refused move", true},
       Place::ReplaceMove,
       "WPX",
       [](const RemarkedFile& f, int, std::mt19937&) {
         // The notation is well formed but the move breaks the rules of the game: a king outside
         // its palace, an advisor going sideways, or a piece staying on its square.
         switch (f.format) {
           case RemarkFormat::PgnAlgebraic:
             return fixed("Ka5");
           case RemarkFormat::Chinese:
             return fixed("\xCA\xCB\xCE\xE5\xC6\xBD\xCE\xE5");  // 仕五平五
           case RemarkFormat::Xqn:
             return fixed("e5-e5");
           default:
             return fixed("A5.5");
         }
       }},
      {{"cut short", true}, Place::WholeFile, "W", {}},
      {{"move no reader takes", true},
       Place::ReplaceMove,
       "WP",
       [](const RemarkedFile& f, int, std::mt19937&) {
         switch (f.format) {
           case RemarkFormat::PgnAlgebraic:
             return fixed("Ch2-e2");
           case RemarkFormat::Chinese:
             return gbk("兵七進一");
           default:
             return fixed("P7,1");
         }
       }},
      {{"past the reader's size", true},
       Place::LineStart,
       "WPX",
       [](const RemarkedFile& f, int, std::mt19937&) {
         // The filler is blanks or one long remark, so it makes the file large without adding any
         // text meant as a move.
         switch (f.format) {
           case RemarkFormat::Xqn:
             return std::string(1 << 20, ' ') + '\n';
           case RemarkFormat::PgnWxf:
           case RemarkFormat::PgnAlgebraic:
             return "{" + std::string(40000, 'x') + "}\n";
           default:
             return "/*" + std::string(40000, 'x') + "*/\n";
         }
       }},
  };
  return defs;
}

// The default covers the three formats with a START{ block: WXF as written here, plain WXF and
// Chinese.
char formatLetter(RemarkFormat format) {
  switch (format) {
    case RemarkFormat::PgnWxf:
    case RemarkFormat::PgnAlgebraic: return 'P';
    case RemarkFormat::Xqn: return 'X';
    default: return 'W';
  }
}

// The game from its ply `first` on, replayed on the working position with
// the texts of each ply; the first position's FEN.
struct Replayed {
  // Can be smaller than the ply asked for, when the source game is refused before it.
  std::size_t first = 0;  // the source game's ply the piece starts at
  std::string fen;
  bool blackStarts = false;
  std::vector<PlyTexts> plies;
};

// Works on the engine's globals in two rounds: the moves before the piece lead to its first
// position, then that position is read back from its own FEN and the piece is played from there.
// At most `count` plies are kept, fewer when the game ends, a move is refused or has no algebraic
// text.
Replayed replay(const SourceGame& game, std::size_t first, std::size_t count, bool algebraic) {
  // The moves before `first` only lead to the first position.
  Replayed r;
  readFen(game.fen.c_str(), 0);
  gameStartSide = sideToMove;
  auto play = [](Move move) {
    // The record is cleared first so that no text of an earlier game stays in it, and gameLength
    // must take in the new ply before replayMove steps over it.
    gameRecord[gamePly] = PlyRecord{};
    gameRecord[gamePly].move = move;
    gameLength = gamePly + 1;
    return replayMove() != 0;
  };
  for (std::size_t i = 0; i < first; ++i) {
    if (!play(game.moves[i])) {
      // Lowering the bound also ends the loop. The first position is then the one where the move
      // was refused, and the second round stops at that same move, leaving no plies.
      first = i;  // the game ends where it is refused
      break;
    }
  }
  r.first = first;
  char fen[kFenTextSize];
  writeFen(board, fen, 0, FenLetters);
  r.fen = fen;
  r.blackStarts = sideToMove == Black;
  // The texts of the plies are thus made from the position as a reader gets it out of the file's
  // FEN line, not from the one reached by play.
  readFen(fen, 0);
  gameStartSide = sideToMove;
  for (std::size_t i = first; i < game.moves.size() && r.plies.size() < count; ++i) {
    PlyTexts t;
    t.move = game.moves[i];
    if (algebraic) {
      // Taken before the move is played, because it depends on the position the move starts from.
      // The other texts are read afterwards from the record, which replayMove has filled by then.
      t.algebraic = algebraicText(t.move);
      // Stopping here instead of skipping the ply keeps the moves of the file without a gap.
      if (t.algebraic.empty()) break;
    }
    if (!play(t.move)) break;
    const PlyRecord& rec = gameRecord[gamePly - 1];
    t.wxf = trimmed(rec.text, sizeof rec.text);
    t.axf = trimmed(rec.textEq, sizeof rec.textEq);
    t.chinese = trimmed(rec.chineseText, sizeof rec.chineseText);
    r.plies.push_back(t);
  }
  return r;
}

// Whether piece `i` may carry a kind put at `place`.
bool fits(const std::vector<Piece>& pieces, std::size_t i, Place place, const RemarkedFile& file) {
  const Piece& p = pieces[i];
  switch (place) {
    case Place::AfterToken: return p.kind == Piece::Number || p.kind == Piece::Move;
    case Place::AfterNumber: return p.kind == Piece::Number;
    case Place::AfterMove:
    case Place::IntoMove:
    case Place::ReplaceMove: return p.kind == Piece::Move;
    case Place::BeforeSecond: {
      if (p.kind != Piece::Move || p.ply + 1 >= static_cast<int>(file.numbers.size())) return false;
      if (!file.numbers[static_cast<std::size_t>(p.ply) + 1].second) return false;
      // Looks for what follows in the file: a Number piece first means that the second move has
      // its own number already, a Move piece first means that it has none. Spaces, line ends and
      // text put in earlier are passed over.
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        if (pieces[j].kind == Piece::Number) return false;
        if (pieces[j].kind == Piece::Move) return true;
      }
      return false;
    }
    // The first line of moves follows the header, not a Newline piece, so it is left out. A line
    // that has text put before its number no longer fits either, so no second text goes there.
    case Place::LineStart: return p.kind == Piece::Number && i > 0 && pieces[i - 1].kind == Piece::Newline;
    case Place::WholeFile: return false;
  }
  return false;
}

}  // namespace

// Each game is one line: a FEN, the word "moves" and four-character moves. Lines that start with
// '#' or lack that word are passed over, as are words of another length. A file that can't be
// opened gives an empty list.
std::vector<SourceGame> readSourceGames(const std::filesystem::path& file) {
  std::vector<SourceGame> games;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find(" moves ");
    if (line.empty() || line[0] == '#' || at == std::string::npos) continue;
    SourceGame game;
    game.fen = line.substr(0, at);
    // " moves " has seven characters, so the move list starts seven after the place found.
    std::istringstream moves(line.substr(at + 7));
    for (std::string m; moves >> m;)
      if (m.size() == 4) game.moves.push_back(moveOfCoords(m));
    games.push_back(std::move(game));
  }
  return games;
}

// Read once, at the first call; later calls share the same list.
const std::vector<SourceGame>& engineGames() {
  static const std::vector<SourceGame> games =
      readSourceGames(std::filesystem::path(RECORDS_FIXTURE_DIR) / "engine_games.txt");
  return games;
}

std::string_view formatName(RemarkFormat format) {
  switch (format) {
    case RemarkFormat::WxfWritten: return "WXF as written here";
    case RemarkFormat::Wxf: return "WXF";
    case RemarkFormat::Chinese: return "WXF in Chinese";
    case RemarkFormat::PgnWxf: return "PGN, WXF moves";
    case RemarkFormat::PgnAlgebraic: return "PGN, algebraic moves";
    case RemarkFormat::Xqn: return "XQN";
  }
  return "";
}

const std::vector<RemarkKind>& remarkKinds() {
  static const std::vector<RemarkKind> kinds = [] {
    std::vector<RemarkKind> k;
    for (const KindDef& d : kindDefs()) k.push_back(d.kind);
    return k;
  }();
  return kinds;
}

// Goes from replay to numbering, header and move pieces, then puts the kinds in, joins the pieces
// and last carries out the WholeFile kinds on the bytes. Each choice draws from rng, so the same
// game, format and generator state give the same file, and a draw added anywhere changes all that
// comes after it.
RemarkedFile makeRemarkedFile(const SourceGame& game, RemarkFormat format, std::mt19937& rng) {
  RemarkedFile file;
  file.format = format;
  const bool xqn = format == RemarkFormat::Xqn;
  const bool pgn = format == RemarkFormat::PgnWxf || format == RemarkFormat::PgnAlgebraic;
  const bool written = format == RemarkFormat::WxfWritten;
  // XQN files hold no first position: their games start at the start.
  const std::size_t first =
      xqn || game.moves.empty() || chance(rng, 60) ? 0 : below(rng, game.moves.size());
  // From 1 to 50 plies are asked for.
  const std::size_t count = 1 + below(rng, 50);
  const Replayed r = replay(game, first, count, format == RemarkFormat::PgnAlgebraic);
  const bool atStart = r.fen == kStartFen;

  // The numbering: as usual, from the game's own move number or from 1; or,
  // as this program writes a game that black begins, by pairs of plies.
  const bool pairs = r.blackStarts && (written || (format != RemarkFormat::Chinese && !pgn && !xqn && chance(rng, 30)));
  // Ply 7 of a game that red began is black's fourth move: base is 1 + 7 / 2 = 4.
  const int base = pairs || chance(rng, 30) ? 1 : 1 + static_cast<int>(r.first) / 2;
  // The shift makes black's opening move the second of its pair. With base 4 the plies are
  // numbered 4 (second), 5 (first), 5 (second); numbered by pairs from 1 they are 1 (first), 1
  // (second), 2 (first).
  const int shift = r.blackStarts && !pairs ? 1 : 0;
  for (std::size_t i = 0; i < r.plies.size(); ++i) {
    file.moves.push_back(r.plies[i].move);
    const int k = static_cast<int>(i) + shift;
    file.numbers.push_back({base + k / 2, k % 2 == 1});
  }

  // The header.
  std::vector<Piece> pieces;
  // The header has to be one single piece, the first, since the start of the moves is later
  // measured as the length of piece 0.
  auto add = [&pieces](Piece::Kind kind, std::string text, int ply = -1) {
    pieces.push_back({kind, std::move(text), ply});
  };
  const bool axf = written && chance(rng, 30);
  file.extension = written ? (axf ? "axf" : "wxf") : format == RemarkFormat::Chinese ? "ccf" : pgn ? "pgn" : xqn ? "xqn" : "wxf";
  if (pgn) {
    std::string head = "[Event \"Generated\"]\n[Red \"Red\"]\n[Black \"Black\"]\n[Result \"*\"]\n";
    if (format == RemarkFormat::PgnAlgebraic) head += "[Variant \"xiangqi\"]\n";
    if (!atStart) head += "[FEN \"" + r.fen + "\"]\n";
    add(Piece::Fixed, head + "\n");
  } else if (xqn) {
    add(Piece::Fixed, "[Game \"Chinese Chess\"]\n[Red \"Red\"]\n[Black \"Black\"]\n[Result \"*\"]\n\n");
  } else {
    std::string head = std::string("FORMAT  \t") + (axf ? "AXF" : "WXF") + "\nGAME    \nRED     \tRed;;;\nBLACK   \tBlack;;;\nEVENT    \tGenerated\n";
    if (!atStart) head += "FEN  \t\t" + r.fen + "\n";
    add(Piece::Fixed, head + "\nSTART{\n");
  }

  // The moves.
  const bool lowerCase = !written && chance(rng, 50);
  const bool wideNumbers = format == RemarkFormat::Chinese && chance(rng, 50);
  const bool ranksFromOne = xqn && chance(rng, 30);
  const int perLine = written ? 4 : xqn ? 2 : 1 + static_cast<int>(below(rng, 8));
  auto moveText = [&](std::size_t i) {
    const PlyTexts& t = r.plies[i];
    // Counts from the side that begins: when black starts, ply 0 is black's.
    const bool black = (i + (r.blackStarts ? 1 : 0)) % 2 == 1;
    switch (format) {
      case RemarkFormat::WxfWritten: return axf ? t.axf : t.wxf;
      case RemarkFormat::Wxf:
      case RemarkFormat::PgnWxf: return lowerBlack(t.wxf, black && lowerCase);
      case RemarkFormat::Chinese: return t.chinese;
      case RemarkFormat::PgnAlgebraic: return t.algebraic;
      case RemarkFormat::Xqn: {
        std::string c = coordText(t.move);
        if (ranksFromOne) {
          // With ranks counted from 1 instead of 0, "h9h7" is written "h10-h8", so a rank may take
          // two digits.
          return std::string(1, c[0]) + std::to_string(c[1] - '0' + 1) + "-" + c[2] + std::to_string(c[3] - '0' + 1);
        }
        return c.substr(0, 2) + "-" + c.substr(2);
      }
    }
    return std::string();
  };
  int onLine = 0;
  for (std::size_t i = 0; i < r.plies.size(); ++i) {
    const FileMoveNumber n = file.numbers[i];
    const bool lineStart = onLine == 0;
    // The first move of a pair has its number in front. A second move has one when it opens the
    // file, where the reader could not tell the side otherwise, and half of the time when it opens
    // a line, except in files written the program's own way.
    if (!n.second || i == 0 || (lineStart && !written && chance(rng, 50))) {
      std::string number = numberText(n, !pgn && !xqn && chance(rng, 50));
      if (xqn && n.second) number = std::to_string(n.number) + ".";  // not met: XQN games start with red
      add(Piece::Number, wideNumbers ? fullWidth(number) : number, static_cast<int>(i));
      add(Piece::Space, written ? "  " : " ");
    }
    add(Piece::Move, moveText(i), static_cast<int>(i));
    // perLine counts single moves, not pairs, so a line may begin with a second move. The last
    // line is closed even when it is short.
    if (++onLine == perLine || i + 1 == r.plies.size()) {
      add(Piece::Newline, "\n");
      onLine = 0;
    } else {
      add(Piece::Space, written && n.second ? "     " : " ");
    }
  }
  // Without plies there is no Number or Move piece, so only WholeFile kinds can still be put in.
  if (r.plies.empty()) add(Piece::Newline, "\n");
  if (pgn) {
    const char* results[] = {"*", "1-0", "0-1", "1/2-1/2"};
    add(Piece::Fixed, std::string(results[below(rng, 4)]) + "\n");
  } else if (!xqn) {
    add(Piece::Fixed, "}END\n");
  }

  // The kinds put in.
  std::vector<const KindDef*> usable;
  for (const KindDef& d : kindDefs())
    if (std::strchr(d.formats, formatLetter(format))) usable.push_back(&d);
  bool cut = false;
  std::set<std::string_view> whole;
  // One to three tries, not one to three kinds: a try that clashes with an earlier one or finds no
  // place is dropped, so the file may end up with none.
  const int kinds = 1 + static_cast<int>(below(rng, 3));
  // A stray closing mark after a remark or variation never closed closes it:
  // the two make a remark or variation that is whole, of text that was
  // meant as moves, which no reader can tell from one written so. They are
  // not put in together.
  auto pairsWithOneIn = [&file](std::string_view name) {
    for (const auto& [a, b] : {std::pair<std::string_view, std::string_view>{"remark never closed", "stray \"}\""},
                               {"variation never closed", "stray \")\""}}) {
      const std::string_view other = name == a ? b : name == b ? a : std::string_view();
      if (!other.empty() && std::find(file.kinds.begin(), file.kinds.end(), other) != file.kinds.end()) return true;
    }
    return false;
  };
  for (int k = 0; k < kinds; ++k) {
    const KindDef& d = *usable[below(rng, usable.size())];
    if (pairsWithOneIn(d.kind.name)) continue;
    if (d.place == Place::WholeFile) {
      // GBK text has no byte order mark; one line ends at a time.
      if (d.kind.name == "byte order mark" && format == RemarkFormat::Chinese) continue;
      const auto isLineEnds = [](std::string_view w) { return w.ends_with("line ends"); };
      if (isLineEnds(d.kind.name) && std::any_of(whole.begin(), whole.end(), isLineEnds)) continue;
      // WholeFile kinds are only noted here. The cut is kept apart from the others because it is
      // the one that damages the file.
      if (d.kind.damage)
        cut = true;
      else
        whole.insert(d.kind.name);
    } else {
      // Gathered anew at each try, since text put in earlier has moved the pieces behind it.
      std::vector<std::size_t> anchors;
      for (std::size_t i = 0; i < pieces.size(); ++i)
        if (fits(pieces, i, d.place, file)) anchors.push_back(i);
      // Leaving before the name is noted keeps a kind that found no place from marking the file as
      // damaged.
      if (anchors.empty()) continue;
      const std::size_t at = anchors[below(rng, anchors.size())];
      const std::string text = d.text(file, pieces[at].ply, rng);
      switch (d.place) {
        case Place::IntoMove: pieces[at].text += text; break;
        // Only the text changes: file.moves still holds the move that stood here, so a reader that
        // stops at this ply has read a true start of the list.
        case Place::ReplaceMove: pieces[at].text = text; break;
        case Place::LineStart: pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at), {Piece::Put, text}); break;
        default: pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at) + 1, {Piece::Put, text}); break;
      }
    }
    file.kinds.emplace_back(d.kind.name);
    file.damaged = file.damaged || d.kind.damage;
  }

  std::size_t movesStart = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // At this point the bytes hold the header alone. No kind is put before piece 0, so the offset
    // is right whatever was put in.
    if (i == 1) movesStart = file.bytes.size();
    file.bytes += pieces[i].text;
  }
  // The new length lies between the header's and one byte less than the whole, so the header stays
  // complete and at least one byte goes. The size test also keeps below() from being called with
  // 0.
  if (cut && file.bytes.size() > movesStart) file.bytes.resize(movesStart + below(rng, file.bytes.size() - movesStart));
  // A game on one line keeps no line a kind of its own needs.
  const bool linesNeeded = std::any_of(file.kinds.begin(), file.kinds.end(), [](const std::string& k) {
    return k == "rest-of-line comment" || k == "escape line" || k == "bracketed line";
  });
  if (whole.contains("game on one line") && !linesNeeded) {
    std::replace(file.bytes.begin(), file.bytes.end(), '\n', ' ');
  } else if (whole.contains("moves on the last tag line") && movesStart >= 2) {
    // The blank line after the tags goes, and the moves follow the last tag.
    file.bytes.replace(movesStart - 2, 2, " ");
  }
  // Runs after the steps that look for '\n' or use movesStart, both of which it would upset. At
  // most one of the three names is in the set, so no line end is changed twice.
  for (const auto& [name, end] : {std::pair<std::string_view, const char*>{"CR LF line ends", "\r\n"},
                                  {"CR line ends", "\r"},
                                  {"CR CR LF line ends", "\r\r\n"}}) {
    if (!whole.contains(name)) continue;
    std::string out;
    out.reserve(file.bytes.size() * 2);
    for (char c : file.bytes) {
      if (c == '\n')
        out += end;
      else
        out += c;
    }
    file.bytes = std::move(out);
  }
  // Put in last, as three more bytes at the front would shift movesStart.
  if (whole.contains("byte order mark")) file.bytes.insert(0, "\xEF\xBB\xBF");
  return file;
}

// One generator runs through all formats, so the seed fixes every file, but another perFormat also
// changes the files of the formats after the first.
void writeRemarkedSeeds(const std::filesystem::path& corpus, int perFormat, std::uint32_t seed) {
  std::mt19937 rng(seed);
  const std::vector<SourceGame>& games = engineGames();
  for (const RemarkFormat format : kRemarkFormats) {
    const char* target = format == RemarkFormat::Xqn ? "xqn_game_fuzzer"
                         : format == RemarkFormat::PgnWxf || format == RemarkFormat::PgnAlgebraic ? "pgn_game_fuzzer"
                                                                                                 : "text_game_fuzzer";
    std::filesystem::create_directories(corpus / target);
    for (int n = 0; n < perFormat; ++n) {
      // The list of source games must not be empty here, since its size is the divisor.
      const RemarkedFile file = makeRemarkedFile(games[rng() % games.size()], format, rng);
      std::string name = "remarked-";
      for (char c : formatName(format))
        if (c != ',') name += c == ' ' ? '-' : c;
      // The fourth file of "PGN, WXF moves" is named "remarked-PGN-WXF-moves-3.pgn": the comma
      // goes and blanks become dashes.
      name += "-" + std::to_string(n) + "." + file.extension;
      std::ofstream(corpus / target / name, std::ios::binary | std::ios::trunc) << file.bytes;
    }
  }
}

// Returns an empty text when the property holds, otherwise the reason it does not. The moves read
// must be the first moves of the file; all of them if nothing is damaged; and after damage a log
// line must name the move where reading stopped.
std::string propertyBroken(const RemarkedFile& file, const std::vector<Move>& read,
                           const std::vector<std::string>& log) {
  std::ostringstream why;
  const bool prefix = read.size() <= file.moves.size() && std::equal(read.begin(), read.end(), file.moves.begin());
  if (!prefix) {
    // Plies are reported from 1. A "-" stands for the side that has no move there, as when the
    // reader found more moves than the file has.
    std::size_t at = 0;
    while (at < read.size() && at < file.moves.size() && read[at] == file.moves[at]) ++at;
    why << "the moves read are not the file's: ply " << at + 1 << " read as "
        << (at < read.size() ? coordText(read[at]) : "-") << ", the file's "
        << (at < file.moves.size() ? coordText(file.moves[at]) : "-");
    return why.str();
  }
  if (read.size() == file.moves.size()) return {};
  if (!file.damaged) {
    why << "a file with nothing damaged reads " << read.size() << " of its " << file.moves.size() << " moves";
    return why.str();
  }
  // The log names the move where reading stopped, as the file numbers it:
  // the last read or the first not read.
  std::vector<int> numbers = {file.numbers[read.size()].number};
  // With 8 moves read of a game numbered from 1 that red began, the first not read is move 5 and
  // the last read is move 4, so a log line naming either will do.
  if (!read.empty()) numbers.push_back(file.numbers[read.size() - 1].number);
  // Before its first number the file has told nothing of how it numbers:
  // the reader counts from 1.
  else numbers.push_back(1);
  for (const std::string& line : log) {
    for (int n : numbers) {
      const std::string said = "move " + std::to_string(n);
      // Every place in the line is tried, and a digit right behind the number rules a place out:
      // "move 1" must not be found in "move 12", yet may still follow later in the same line.
      for (std::size_t at = line.find(said); at != std::string::npos; at = line.find(said, at + 1)) {
        const std::size_t end = at + said.size();
        if (end == line.size() || !std::isdigit(static_cast<unsigned char>(line[end]))) return {};
      }
    }
  }
  why << "reading stopped after " << read.size() << " of " << file.moves.size()
      << " moves with no log line naming move " << numbers[0];
  return why.str();
}

}  // namespace cc::test
