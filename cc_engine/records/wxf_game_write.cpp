/*
 * Saves the current game as text in one of two forms. The WXF or AXF writer builds header lines
 * from the GameHeader, rewinds the global board, writes the first position if it is not the usual
 * one, and replays the game to collect move texts, marks and comments. The coordinate writer only
 * reads gameRecord and leaves the board alone. Both gather the whole text in memory, pass it to
 * replaceFile once and return 0 on success, 1 on failure.
 */
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk.h"
#include "cc_engine/records/move_notation.h"
#include "cc_engine/records/wxf_game.h"
#include "platform/replace_file.h"

namespace cc {

namespace {

constexpr const char* kStartFen =
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

// A header array filled to its last byte has no terminating zero, so the length is capped at
// kHeaderTextSize.
std::string field(const char (&text)[kHeaderTextSize]) {
  return std::string(text, strnlen(text, kHeaderTextSize));
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Both branches write three semicolons, so the line keeps its shape: a rating of "2400" gives
// "name;2400;;", an unknown one "name;;;".
std::string playerLine(const char* keyword, const char (&name)[kHeaderTextSize],
                       const char (&rating)[kHeaderTextSize], bool ratingKnown) {
  std::string line = keyword;
  line += field(name);
  if (ratingKnown) {
    line += ';';
    line += std::to_string(std::atoi(field(rating).c_str()));
    line += ";;\n";
  } else {
    line += ";;;\n";
  }
  return line;
}

// Index 0 holds the text before the first move, index n the one after move n; an empty text counts
// as none.
const char* commentOf(int ply) {
  if (ply < 0 || ply >= kCommentPlies) return nullptr;
  const char* text = moveComments[ply].text;
  return text && *text ? text : nullptr;
}

// Walks the game back to its first position, then forward move by move; the
// game is put back at the ply it stood at whatever happens in between.
class GameRewind {
 public:
  GameRewind() : ply_(gamePly) { takeBackAll(); }
  // Taking everything back first lets the replay count up from the start wherever the loop
  // stopped; a replayMove that fails ends it.
  ~GameRewind() {
    takeBackAll();
    while (gamePly < ply_ && replayMove()) {
    }
  }

 private:
  int ply_;
};

}  // namespace

int writeWxfGame(const std::filesystem::path& path, const GameHeader& header, int axf) {
  std::string out = axf ? "FORMAT  \tAXF\n" : "FORMAT  \tWXF\n";
  out += "GAME    \n";
  out += playerLine("RED     \t", header.redPlayer, header.redElo,
                    std::atoi(field(header.redElo).c_str()) > 0);
  out += playerLine("BLACK   \t", header.blackPlayer, header.blackElo,
                    std::atoi(field(header.blackElo).c_str()) != 0);
  auto addLine = [&out](const char* keyword, std::string_view value) {
    out += keyword;
    out += value;
    out += '\n';
  };
  if (header.date[0]) addLine("DATE    \t", field(header.date));
  if (header.event[0]) addLine("EVENT    \t", field(header.event));
  {
    // The end of this block restores the ply, before the file is written.
    GameRewind rewind;
    char fen[kFenTextSize];
    writeFen(board, fen, 0, FenLetters);
    if (std::strcmp(fen, kStartFen) != 0) addLine("FEN  \t\t", fen);
    auto addComment = [&out](const char* c) {
      out += "/*";
      out += c;
      out += "*/\n";
    };
    if (const char* c = commentOf(0)) addComment(c);
    out += "\nSTART{\n";

    // Two numbered moves a line; the texts are made afresh as each move is
    // replayed, so a game whose stored texts are missing is written whole.
    std::string line;
    for (int i = 0; i < gameLength && replayMove(); ++i) {
      const PlyRecord& r = gameRecord[i];
      const char* stored = axf ? r.textEq : r.text;
      char text[kMoveTextSize + 4];
      copyToField(text, std::string_view(stored, strnlen(stored, sizeof r.text)));
      if (i + 1 < kCommentPlies) appendMoveMark(text, moveComments[i + 1].mark);
      char piece[32];
      // Four plies make a line: i = 4 opens one with " 3. ", i = 5 follows without a number, i = 6
      // gets " 4. " and i = 7 closes it.
      const int group = i % 4;
      if (group == 0 || group == 2)
        std::snprintf(piece, sizeof piece, "%2d. %s", i / 2 + 1, text);
      else
        std::snprintf(piece, sizeof piece, group == 1 ? " %s    " : " %s", text);
      line += piece;
      // A comment must stand right after its own move, so the line is flushed early; only the
      // moves are upper-cased.
      if (const char* c = commentOf(i + 1)) {
        out += upper(line);
        out += '\n';
        addComment(c);
        line.clear();
      }
      if (group == 3 && !line.empty()) {
        out += upper(line);
        out += '\n';
        line.clear();
      }
    }
    if (!line.empty()) {
      out += upper(line);
      out += '\n';
    }
  }
  out += "}END\n";
  return zm::platform::replaceFile(path, out) ? 0 : 1;
}

int writeCoordText(const std::filesystem::path& path, const GameHeader&) {
  std::string out;
  for (int i = 0; i < gameLength; ++i) {
    const Move m = gameRecord[i].move;
    if (!isPlayingMove(m)) break;
    const Square from = moveFrom(m), to = moveTo(m);
    char text[8];
    std::snprintf(text, sizeof text, "%c%d%c%d\n", 'a' + fileOf(from), rankOf(from),
                  'a' + fileOf(to), rankOf(to));
    out += text;
  }
  if (!zm::platform::replaceFile(path, out)) return 1;
  // Reached only once the write has succeeded, so a failed one keeps the old path.
  lastGamePath = path;
  return 0;
}

}  // namespace cc
