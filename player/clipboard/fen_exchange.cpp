#include "player/clipboard/fen_exchange.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/game_info/game_header_type.h"

namespace zm {

namespace {

// writeFen takes its side letter from the working position, which a search may
// be turning over; the copy names the game's side instead.
std::string fenOf(const std::int8_t (&squares)[cc::kSquareTableSize], std::uint32_t side, bool mirror,
                  cc::LetterSet letters) {
  std::array<char, cc::kFenTextSize> text{};
  cc::writeFen(squares, text, mirror ? 1 : 0, letters);
  std::string fen(text.data());
  if (!fen.empty()) fen.back() = side == cc::Black ? 'b' : letters == cc::FenLetters ? 'w' : 'r';
  return fen;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isPieceLetter(char c) { return std::strchr("KAEBHNRCPkaebhnrcp", c) != nullptr && c != '\0'; }

// Ten ranks of exactly nine squares each: a text that says less or more is no
// position, however leniently the reader would place its letters.
bool holdsFullBoard(std::string_view field) {
  int ranks = 0, squares = 0;
  for (char c : field) {
    if (c == '/') {
      if (squares != 9) return false;
      ++ranks;
      squares = 0;
    } else if (c >= '1' && c <= '9') {
      squares += c - '0';
    } else if (isPieceLetter(c)) {
      ++squares;
    } else {
      return false;
    }
    if (squares > 9) return false;
  }
  return ranks == 9 && squares == 9;
}

int fileLetter(char c) { return c >= 'a' && c <= 'i' ? c - 'a' : -1; }
int rankDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// Plays the coordinate moves of `moves` onto the pasted position.
void playPastedMoves(std::string_view moves) {
  std::size_t at = 0;
  while (cc::gameView().ply < cc::kMaxUserGamePly) {
    while (at < moves.size() && isSpace(moves[at])) ++at;
    if (moves.size() - at < 4) return;
    const int f1 = fileLetter(moves[at]), r1 = rankDigit(moves[at + 1]);
    const int f2 = fileLetter(moves[at + 2]), r2 = rankDigit(moves[at + 3]);
    if (f1 < 0 || r1 < 0 || f2 < 0 || r2 < 0) return;
    if (!cc::playPastedMove(cc::makeMoveValue(cc::squareAt(f1, r1), cc::squareAt(f2, r2)))) return;
    at += 4;
  }
}

}  // namespace

std::string shownPositionFen(bool mirror, cc::LetterSet letters) {
  return fenOf(cc::gameView().board, cc::gameView().sideToMove, mirror, letters);
}

std::string gameFenWithMoves() {
  // The first position is found by taking the stored moves back on a copy of
  // the shown board, so that nothing the search uses is touched.
  const int plies = std::clamp<int>(std::min(cc::gameView().ply, cc::gameView().length), 0, cc::kGamePlies);
  std::int8_t squares[cc::kSquareTableSize];
  std::memcpy(squares, cc::gameView().board, sizeof squares);
  for (int i = plies - 1; i >= 0; --i) {
    const cc::Move m = cc::gameView().record[i].move;
    const cc::Square from = cc::moveFrom(m), to = cc::moveTo(m);
    if (from >= cc::kSquareTableSize || to >= cc::kSquareTableSize) return {};
    squares[from] = squares[to];
    squares[to] = static_cast<std::int8_t>(cc::gameView().record[i].captured);
  }
  std::string text = fenOf(squares, cc::gameView().startSide, false, cc::FenLetters);
  if (plies == 0) return text;
  text += " moves";
  for (int i = 0; i < plies; ++i) {
    const cc::Move m = cc::gameView().record[i].move;
    const cc::Square from = cc::moveFrom(m), to = cc::moveTo(m);
    text += ' ';
    text += static_cast<char>('a' + cc::fileOf(from));
    text += static_cast<char>('0' + cc::rankOf(from));
    text += static_cast<char>('a' + cc::fileOf(to));
    text += static_cast<char>('0' + cc::rankOf(to));
  }
  return text;
}

FenPasteResult fenPasteRefusal(bool engineBusy, bool setupMode) {
  if (engineBusy) return FenPasteResult::EngineBusy;
  if (setupMode) return FenPasteResult::SetupMode;
  return FenPasteResult::Pasted;
}

FenPasteResult pasteFenText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isSpace(text[start])) ++start;
  if (start == text.size()) return FenPasteResult::NoText;
  std::size_t end = start;
  while (end < text.size() && !isSpace(text[end])) ++end;
  if (!holdsFullBoard(text.substr(start, end - start))) return FenPasteResult::BadPosition;

  const cc::SetAsideGame kept;
  const cc::GameHeader header = cc::gameView().header;
  // The reader wants a terminated text and stops at the board's first blank.
  if (!cc::startGameFromFen(std::string(text.substr(start)).c_str())) {
    kept.restore();
    return FenPasteResult::BadPosition;
  }
  cc::setGameHeader(header);
  if (const std::size_t moves = text.find("moves ", end); moves != std::string_view::npos)
    playPastedMoves(text.substr(moves + 6));
  cc::showPositionOnGameBoard();
  return FenPasteResult::Pasted;
}

}  // namespace zm
