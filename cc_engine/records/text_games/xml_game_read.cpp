/*
 * Plays the moves of an XML document into the current game. Loading reads and parses the file
 * first, and a new game starts only once both have succeeded. Nested visitors then descend from
 * game through movelist and main to move, playing each move as it is met. The first refusal
 * returns false through every level, so no later element is tried.
 */
#include <tinyxml2.h>

#include <cstring>
#include <string>
#include <string_view>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/records/text_games/text_file.h"
#include "cc_engine/records/text_games/xml_game.h"

namespace cc {

namespace {

// The child elements of `parent` named `name`, in document order; other
// elements, text and comments between them are passed over.
template <typename Visit>
bool forEachChild(const tinyxml2::XMLNode& parent, const char* name, Visit visit) {
  // An element without matching children counts as complete, so a document with no moves reads as
  // an empty game and TextReadOk.
  for (const tinyxml2::XMLElement* e = parent.FirstChildElement(name); e != nullptr;
       e = e->NextSiblingElement(name)) {
    if (!visit(*e)) return false;
  }
  return true;
}

// GetText gives null for an element without leading text, which becomes an empty view here.
std::string_view trimmed(const char* text) {
  std::string_view s = text != nullptr ? text : "";
  while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
  while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
  return s;
}

bool playXmlMove(const tinyxml2::XMLElement& element) {
  std::string_view text = trimmed(element.GetText());
  // Full-width letters and digits, as a Chinese keyboard types them.
  std::string gbk, ascii;
  // The view is moved onto `ascii`, which is declared outside this statement so that it outlives
  // the parsing and logging below.
  if (!isPlainAscii(text) && convertUtf8To("GBK", text, gbk)) text = ascii = chineseMoveToAscii(gbk);
  // Exactly two squares: a shorter text would have the parser read past it.
  const Move move = text.size() == 4 ? parseMxqMove(text) : 0;
  if (playReadMove(move)) return true;
  logRefusedMove("XML", text.substr(0, 16));
  return false;
}

}  // namespace

TextReadResult loadXmlGame(const std::filesystem::path& path, std::uint32_t full) {
  std::string bytes;
  if (const TextReadResult r = readFileWithin(path, kXmlFileBytes, bytes); r != TextReadOk) return r;
  tinyxml2::XMLDocument document;
  if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) return TextReadCannotOpen;
  return readXmlGame(full, document);
}

TextReadResult readXmlGame(std::uint32_t full, const tinyxml2::XMLDocument& document) {
  newGameToRead(full);
  const bool complete = forEachChild(document, "game", [](const tinyxml2::XMLElement& game) {
    return forEachChild(game, "movelist", [](const tinyxml2::XMLElement& list) {
      return forEachChild(list, "main", [](const tinyxml2::XMLElement& line) {
        return forEachChild(line, "move", playXmlMove);
      });
    });
  });
  // Runs after a refusal too: the game then ends at the last move played.
  gameLength = gamePly;
  refreshGameBoard();
  return complete ? TextReadOk : TextReadRefusedMove;
}

}  // namespace cc
