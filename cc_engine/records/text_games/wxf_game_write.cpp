#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/records/text_games/comment_text.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "platform/replace_file.h"

namespace cc {

namespace {

constexpr const char* kStartFen =
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

std::string field(const char (&text)[kHeaderTextSize]) {
  return std::string(text, strnlen(text, kHeaderTextSize));
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The reader takes a result from the 13th character of its line on.
constexpr const char* kResultKeyword = "RESULT      ";
static_assert(std::char_traits<char>::length(kResultKeyword) == 12);

// The result as the line writes it; none for a result not known.
const char* resultText(std::uint8_t result) {
  switch (result) {
    case RedWon: return "1-0";
    case BlackWon: return "0-1";
    case GameDrawn: return "0.5-0.5";
    default: return nullptr;
  }
}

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
  ~GameRewind() {
    takeBackAll();
    while (gamePly < ply_ && replayMove()) {
    }
  }

 private:
  int ply_;
};

// The file in pieces: what is written whatever the room, and the comments,
// which give way when the whole would not fit what the reader reads.
struct WxfText {
  std::string head;                 // up to the game comment
  const char* gameComment = nullptr;
  std::vector<std::string> plies;   // each ply's numbered text, upper case
  std::vector<const char*> comments;  // after each ply, or null

  // The longest piece of `comment` within `room` bytes, never half a
  // two-byte character.
  static std::string_view within(const char* comment, std::size_t room) {
    const std::string_view text(comment);
    std::size_t n = 0;
    while (n < text.size()) {
      const std::size_t step = static_cast<unsigned char>(text[n]) >= 0x81 && n + 1 < text.size() ? 2 : 1;
      if (n + step > room) break;
      n += step;
    }
    return text.substr(0, n);
  }

  // The file with every comment cut to `room` bytes; `cut` tells whether any was.
  std::string write(std::size_t room, bool& cut) const {
    cut = false;
    std::string out = head;
    auto addComment = [&](const char* c) {
      const std::string_view kept = within(c, room);
      cut = cut || kept.size() < std::strlen(c);
      if (kept.empty()) return false;
      out += "/*";
      out += escapeCommentText(kept);
      out += "*/\n";
      return true;
    };
    if (gameComment) addComment(gameComment);
    out += "\nSTART{\n";
    // Two numbered moves a line; a comment ends the line it follows.
    std::string line;
    for (std::size_t i = 0; i < plies.size(); ++i) {
      line += plies[i];
      if (comments[i]) {
        const std::size_t before = out.size();
        out += line;
        out += '\n';
        if (addComment(comments[i])) {
          line.clear();
        } else {
          out.resize(before);
        }
      }
      if (i % 4 == 3 && !line.empty()) {
        out += line;
        out += '\n';
        line.clear();
      }
    }
    if (!line.empty()) {
      out += line;
      out += '\n';
    }
    out += "}END\n";
    return out;
  }
};

}  // namespace

int writeWxfGame(const std::filesystem::path& path, const GameHeader& header, int axf) {
  WxfText text;
  std::string& out = text.head;
  out = axf ? "FORMAT  \tAXF\n" : "FORMAT  \tWXF\n";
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
  // The site, round and result go in the lines the reader takes them from,
  // so that they come back with the game.
  if (header.site[0]) addLine("PLACE   \t", field(header.site));
  if (header.round[0]) addLine("ROUND   \t", field(header.round));
  if (const char* result = resultText(header.result)) addLine(kResultKeyword, result);
  // The author and the time control typed in the header editor come back
  // with the game too.
  if (header.author[0]) addLine("AUTHOR  \t", field(header.author));
  if (header.gameSpeed[0]) addLine("TIME    \t", field(header.gameSpeed));
  {
    GameRewind rewind;
    char fen[kFenTextSize];
    writeFen(board, fen, 0, FenLetters);
    if (std::strcmp(fen, kStartFen) != 0) addLine("FEN  \t\t", fen);
    text.gameComment = commentOf(0);

    // The texts are made afresh as each move is replayed, so a game whose
    // stored texts are missing is written whole.
    for (int i = 0; i < gameLength && replayMove(); ++i) {
      const PlyRecord& r = gameRecord[i];
      const char* stored = axf ? r.textEq : r.text;
      char moveText[kMoveTextSize + 4];
      copyToField(moveText, std::string_view(stored, strnlen(stored, sizeof r.text)));
      if (i + 1 < kCommentPlies) appendMoveMark(moveText, moveComments[i + 1].mark);
      char piece[32];
      const int group = i % 4;
      if (group == 0 || group == 2)
        std::snprintf(piece, sizeof piece, "%2d. %s", i / 2 + 1, moveText);
      else
        std::snprintf(piece, sizeof piece, group == 1 ? " %s    " : " %s", moveText);
      text.plies.push_back(upper(piece));
      text.comments.push_back(commentOf(i + 1));
    }
  }

  // The reader reads so many bytes of a file and so many of a comment: the
  // comments are cut, all to one length, as far as the moves need it to be
  // read back whole.
  bool cut = false;
  std::string whole = text.write(kTextCommentBytes, cut);
  std::size_t room = kTextCommentBytes;
  if (whole.size() > kTextGameBytes) {
    std::size_t fits = 0, fails = kTextCommentBytes;
    while (fails - fits > 1) {
      const std::size_t middle = fits + (fails - fits) / 2;
      bool ignored;
      (text.write(middle, ignored).size() <= kTextGameBytes ? fits : fails) = middle;
    }
    room = fits;
    whole = text.write(room, cut);
  }
  if (cut) {
    std::string log = axf ? "AXF game: " : "WXF game: ";
    log += room == 0 ? std::string("comments left out")
                     : "comments cut to " + std::to_string(room) + " bytes each";
    log += ", so that the file reads back whole";
    appendLogLine(log);
  }
  return zm::platform::replaceFile(path, whole) ? 0 : 1;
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
  lastGamePath = path;
  return 0;
}

}  // namespace cc
