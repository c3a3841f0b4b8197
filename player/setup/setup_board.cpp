/*
 * Edits the engine's position while the user sets up a board: adding a piece by kind, dropping one
 * on or off a square, emptying the board, and judging the result. The position lives in the engine
 * and is read through gameView, so no copy here can go stale. An edit checks its input first, then
 * changes pieces through takeOff and place, and ends with afterSetupEdit so that the engine
 * settles the board once per edit.
 */
#include "player/setup/setup_board.h"

#include <algorithm>
#include <span>

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/set_up.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/records/fen/fen.h"

namespace zm {

namespace {

struct Home {
  char file;  // 'a'..'i'
  int rank;
};

// Home squares in order of preference. Black's lists are not the colour
// mirror of red's (the elephants try their squares in another order), so
// both are given.
constexpr Home kRedPawn[] = {{'i', 3}, {'g', 3}, {'e', 3}, {'c', 3}, {'a', 3}};
constexpr Home kBlackPawn[] = {{'i', 6}, {'g', 6}, {'e', 6}, {'c', 6}, {'a', 6}};
constexpr Home kRedAdvisor[] = {{'f', 0}, {'d', 0}, {'e', 1}, {'f', 2}, {'d', 2}};
constexpr Home kBlackAdvisor[] = {{'f', 9}, {'d', 9}, {'e', 8}, {'f', 7}, {'d', 7}};
constexpr Home kRedElephant[] = {{'g', 0}, {'c', 0}, {'e', 2}, {'i', 2}, {'a', 2}, {'g', 4}, {'c', 4}};
// Black tries i7 before e7, where red tries e2 before i2.
constexpr Home kBlackElephant[] = {{'g', 9}, {'c', 9}, {'i', 7}, {'e', 7}, {'a', 7}, {'g', 5}, {'c', 5}};
constexpr Home kRedHorse[] = {{'h', 0}, {'b', 0}};
constexpr Home kBlackHorse[] = {{'h', 9}, {'b', 9}};
constexpr Home kRedCannon[] = {{'h', 2}, {'b', 2}};
constexpr Home kBlackCannon[] = {{'h', 7}, {'b', 7}};
constexpr Home kRedChariot[] = {{'i', 0}, {'a', 0}};
constexpr Home kBlackChariot[] = {{'i', 9}, {'a', 9}};

// An empty span marks a type that has no home squares; setupSquareFor then gives no square at all.
std::span<const Home> homesOf(SetupKind kind) {
  const bool red = kind.side == cc::Red;
  switch (kind.type) {
    case cc::ptype::Pawn: return red ? std::span<const Home>(kRedPawn) : kBlackPawn;
    case cc::ptype::Advisor: return red ? std::span<const Home>(kRedAdvisor) : kBlackAdvisor;
    case cc::ptype::Elephant: return red ? std::span<const Home>(kRedElephant) : kBlackElephant;
    case cc::ptype::Horse: return red ? std::span<const Home>(kRedHorse) : kBlackHorse;
    case cc::ptype::Cannon: return red ? std::span<const Home>(kRedCannon) : kBlackCannon;
    case cc::ptype::Chariot: return red ? std::span<const Home>(kRedChariot) : kBlackChariot;
    default: return {};
  }
}

// Advisors and elephants have nowhere else to go: off their own squares
// they could never move.
bool takesAnyEmptySquare(int type) { return type != cc::ptype::Advisor && type != cc::ptype::Elephant; }

// Files count from 0: {'h', 2} is file 7, rank 2.
cc::Square squareOf(Home h) { return cc::squareAt(h.file - 'a', h.rank); }

bool isEmpty(cc::Square s) { return cc::gameView().position.board[s] == 0; }

bool isKing(cc::PieceIndex p) { return p == cc::piece::RedKing || p == cc::piece::BlackKing; }

bool isPiece(long long p) { return p >= 1 && p < cc::kPieceSlots; }

// Harmless on 0, the value of an empty square, so callers can pass a square's content unchecked.
// Kings are skipped, which keeps them on the board through every removal here.
void takeOff(cc::PieceIndex p) {
  if (!isPiece(p) || isKing(p)) return;
  cc::takePieceOff(p);
}

void place(cc::PieceIndex p, cc::Square s) { cc::setPieceOn(p, s); }

}  // namespace

// The piece is identified by its slot, so a kind can be added only while one of its side's slots
// is unused.
std::optional<cc::PieceIndex> freeSlotOf(SetupKind kind) {
  if (kind.type < cc::ptype::Pawn || kind.type > cc::ptype::Chariot) return std::nullopt;
  const cc::PieceIndex base = cc::pieceBase(kind.side == cc::Red ? cc::Red : cc::Black);
  for (cc::PieceIndex p = base + 1; p <= base + 16; ++p) {
    // Square 0 means off the board; the lowest such slot of the type wins.
    if (cc::pieceType[p] == kind.type && cc::gameView().position.pieceSquares[p] == 0) return p;
  }
  return std::nullopt;
}

// With red horses, h0 is tried first, then b0, then the whole board.
std::optional<cc::Square> setupSquareFor(SetupKind kind) {
  for (const Home& h : homesOf(kind)) {
    if (isEmpty(squareOf(h))) return squareOf(h);
  }
  if (homesOf(kind).empty() || !takesAnyEmptySquare(kind.type)) return std::nullopt;
  // Scans file by file from a, each from rank 0 up: with a0 taken, the next candidate is a1, not
  // b0.
  for (int file = 0; file < 9; ++file) {
    for (int rank = 0; rank < 10; ++rank) {
      if (isEmpty(cc::squareAt(file, rank))) return cc::squareAt(file, rank);
    }
  }
  return std::nullopt;
}

// Slot and square are both found before anything is placed, so a failure leaves the board as it
// was.
std::optional<cc::Square> addSetupPiece(SetupKind kind) {
  const auto slot = freeSlotOf(kind);
  if (!slot) return std::nullopt;
  const auto square = setupSquareFor(kind);
  if (!square) return std::nullopt;
  place(*slot, *square);
  afterSetupEdit();
  return square;
}

// The kings stay, as takeOff passes over them, and the board is settled once, after the last
// removal.
void emptySetupBoard() {
  for (cc::PieceIndex p = 1; p < cc::kPieceSlots; ++p) takeOff(p);
  afterSetupEdit();
}

std::array<std::int32_t, 14> piecesToAdd() {
  std::int32_t found[14] = {};
  cc::piecesOffTheBoard(found);
  std::array<std::int32_t, 14> out{};
  std::copy(std::begin(found), std::end(found), out.begin());
  return out;
}

// No `from` means the piece comes from outside the board, no `to` that it is dropped off it. Every
// refusal comes before the first change, so false means an untouched position.
bool dropSetupPiece(cc::PieceIndex piece, std::optional<cc::Square> from, std::optional<cc::Square> to) {
  if (!isPiece(piece)) return false;
  // The caller's idea of the board may be out of date: the piece must still stand on the square it
  // is said to leave.
  if (from && (!cc::isPlayingSquare(*from) || cc::gameView().position.board[*from] != piece)) return false;
  if (!to) {
    if (!from || isKing(piece)) return false;
    takeOff(piece);
    afterSetupEdit();
    return true;
  }
  if (!cc::isPlayingSquare(*to) || (from && *from == *to)) return false;
  // A king can't be captured by a drop, since each side must keep its own.
  if (isKing(cc::gameView().position.board[*to])) return false;
  // A king outside its palace is no position the engine can play on.
  if (piece == cc::piece::RedKing && !cc::redPalace[*to]) return false;
  if (piece == cc::piece::BlackKing && !cc::blackPalace[*to]) return false;
  // Whatever stood on the target, of either side, leaves first and its slot becomes free to add
  // again; an empty target gives 0 and nothing happens.
  takeOff(cc::gameView().position.board[*to]);
  place(piece, *to);
  afterSetupEdit();
  return true;
}

// Settles the board before the tests so that they judge the edited position. Check is tested
// first, so a position failing both tests reports WaitingSideInCheck.
SetupVerdict judgeSetupPosition(cc::Side side) {
  afterSetupEdit();
  // Facing kings count as a check, so one test covers both.
  if (cc::waitingKingCheckedBy(side) != 0) return SetupVerdict::WaitingSideInCheck;
  // The board check judges the side to move's opponent too.
  return cc::boardSoundFor(side) ? SetupVerdict::Playable : SetupVerdict::BadBoard;
}

void afterSetupEdit() {
  cc::settleSetupBoard();
}

}  // namespace zm
