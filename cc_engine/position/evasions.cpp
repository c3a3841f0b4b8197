#include "cc_engine/position/evasions.h"

#include <array>
#include <cassert>

#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/capture_stage.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/move_selection.h"
#include "cc_engine/position/quiet_steps.h"
#include "cc_engine/position/keys/search_state.h"

namespace cc {

// The worst case, a cannon's check: 4 king steps, chariots and cannons 4 x 9
// slides, horses 2 x 8, pawns 5 x 2, elephants and advisors 4 x 4; well within
// the main list.
static_assert(kMoveListCapacity >= 4 + 36 + 16 + 10 + 16);

namespace {

template <Side S>
class EvasionWalk {
 public:
  explicit EvasionWalk(PieceIndex checker)
      : list_(movePicker[searchPly].moves), king_(posPiece[b0 + piece::RedKing]), checker_(checker) {}

  void run() {
    kingSteps();
    const Square x = checker_ >= 1 && checker_ < kPieceSlots ? posPiece[checker_] : 0;
    if (x != 0) {
      switch (pieceType[checker_]) {
        case ptype::Horse: againstHorse(x); break;
        case ptype::Cannon: againstCannon(x); break;
        case ptype::Chariot: againstChariot(x); break;
        default: break;  // a pawn cannot be blocked
      }
    }
    movePicker[searchPly].moveCount = n_;
    movePicker[searchPly].deferredCount = 0;
  }

 private:
  static constexpr PieceIndex b0 = pieceBase(S);
  static constexpr PieceIndex chariots[2] = {b0 + piece::RedChariot1, b0 + piece::RedChariot2};
  static constexpr PieceIndex cannons[2] = {b0 + piece::RedCannon1, b0 + piece::RedCannon2};
  static constexpr PieceIndex horses[2] = {b0 + piece::RedHorse1, b0 + piece::RedHorse2};
  static constexpr PieceIndex elephants[2] = {b0 + piece::RedElephant1, b0 + piece::RedElephant2};
  static constexpr PieceIndex advisors[2] = {b0 + piece::RedAdvisor1, b0 + piece::RedAdvisor2};


  void add(Square from, Square to) {
    assert(n_ < kMoveListCapacity);
    list_[n_++] = MoveEntry{makeMoveValue(from, to), quietScore(boardPiece[from], from, to)};
  }
  auto adder() {
    return [this](Square from, Square to) { add(from, to); };
  }

  void kingSteps() {
    const std::uint8_t* palace = redPalace.data();
    if constexpr (S == Black) palace = blackPalace.data();
    for (int d : {-16, +16, -1, +1})
      if (palace[king_ + d] && board[king_ + d] == 0) add(king_, king_ + d);
  }

  template <typename F>
  static void forEach(const PieceIndex (&pieces)[2], F f) {
    for (PieceIndex p : pieces)
      if (const Square sq = posPiece[p]) f(p, sq);
  }

  void allHorseJumps() {
    forEach(horses, [this](PieceIndex, Square h) { steps::horseJumpsFrom<S>(h, adder()); });
  }
  void allElephantSteps() {
    forEach(elephants, [this](PieceIndex, Square e) { steps::elephantSteps<S>(e, adder()); });
  }
  void allAdvisorMoves() {
    forEach(advisors, [this](PieceIndex, Square a) { steps::advisorMoves<S>(a, adder()); });
  }

  // A piece off the line moves onto it: to the king's file on its own rank,
  // or to the king's rank on its own file, along a clear stretch.
  void ontoKingsFile(PieceIndex, Square sq) {
    const Square t = (king_ & 0xF0) | (sq & 0x0F);
    if (board[t] == 0 && isRankClear(sq, t)) add(sq, t);
  }
  void ontoKingsRank(PieceIndex, Square sq) {
    const Square t = (sq & 0xF0) | (king_ & 0x0F);
    if (board[t] == 0 && isFileClear(sq, t)) add(sq, t);
  }

  // Crossed pawns step sideways onto the king's file from the neighbouring
  // files.
  void pawnsOntoKingsFile(bool alsoOffIt) {
    for (PieceIndex p = b0 + piece::RedPawn1; p <= b0 + piece::RedPawn5; ++p) {
      const Square sq = posPiece[p];
      if (sq == 0 || !acrossRiver<S>(sq)) continue;
      const int files = (sq >> 4) - (king_ >> 4);  // + toward file a
      if (files == 0 && alsoOffIt) {
        for (int d : {+16, -16})
          if (board[sq + d] == 0) add(sq, sq + d);
      } else if (files == -1) {
        if (board[sq + 16] == 0) add(sq, sq + 16);
      } else if (files == 1) {
        if (board[sq - 16] == 0) add(sq, sq - 16);
      }
    }
  }

  void againstHorse(Square x) {
    const Square leg = horseLeg[pairIndex(x, king_)];
    if (leg == 0 || board[leg] != 0) return;
    forEach(chariots, [&](PieceIndex p, Square sq) { if (canSlideTo(p, leg)) add(sq, leg); });
    forEach(horses, [&](PieceIndex p, Square sq) { if (horseCanReach(p, leg)) add(sq, leg); });
    forEach(cannons, [&](PieceIndex p, Square sq) { if (canSlideTo(p, leg)) add(sq, leg); });
    forEach(elephants, [&](PieceIndex p, Square sq) { if (elephantCanReach(p, leg)) add(sq, leg); });
    forEach(advisors, [&](PieceIndex p, Square sq) { if (advisorCanReach<S>(p, leg)) add(sq, leg); });
  }

  void againstCannon(Square x) {
    if (shareFile(x, king_)) {
      // A piece between the cannon and the king is its screen and steps off
      // the file; one beyond either end can do nothing.
      const Square lo = x < king_ ? x : king_, hi = x < king_ ? king_ : x;
      auto offOrOnto = [&](std::array<int, 2> slides) {
        return [this, lo, hi, slides](PieceIndex p, Square sq) {
          if (!shareFile(sq, king_)) {
            ontoKingsFile(p, sq);
          } else if (sq > lo && sq < hi) {
            for (int d : slides) steps::slide(sq, d, adder());
          }
        };
      };
      forEach(chariots, offOrOnto({-16, +16}));  // a chariot slides toward file i first
      forEach(cannons, offOrOnto({+16, -16}));
      allHorseJumps();
    } else if (shareRank(x, king_)) {
      auto offOrOnto = [this](PieceIndex p, Square sq) {
        if (shareRank(sq, king_)) {
          for (int d : {+1, -1}) steps::slide(sq, d, adder());
        } else {
          ontoKingsRank(p, sq);
        }
      };
      forEach(chariots, offOrOnto);
      forEach(cannons, offOrOnto);
      // Only a horse within two ranks of the king toward the enemy can jump
      // onto or off the king's rank.
      forEach(horses, [this](PieceIndex, Square h) {
        bool nearEnough;
        if constexpr (S == Black) nearEnough = rowOf(h) <= rowOf(king_) + 2;  // black: rows grow toward red
        else nearEnough = rowOf(h) >= rowOf(king_) - 2;
        if (nearEnough) steps::horseJumpsFrom<S>(h, adder());
      });
    }
    pawnsOntoKingsFile(true);
    allElephantSteps();
    allAdvisorMoves();
  }

  void againstChariot(Square x) {
    if (shareFile(x, king_)) {
      forEach(chariots, [this](PieceIndex p, Square sq) { ontoKingsFile(p, sq); });
      forEach(cannons, [this](PieceIndex p, Square sq) { ontoKingsFile(p, sq); });
      pawnsOntoKingsFile(false);
      // Only on file e does an elephant square lie between.
      if (fileOf(king_) == 4) allElephantSteps();
    } else if (shareRank(x, king_)) {
      forEach(chariots, [this](PieceIndex p, Square sq) { ontoKingsRank(p, sq); });
      forEach(cannons, [this](PieceIndex p, Square sq) { ontoKingsRank(p, sq); });
      // Elephant squares lie on the back rank and two ranks in front of it.
      int ownRank = rankOf(king_);
      if constexpr (S == Black) ownRank = 9 - ownRank;  // black: ranks from the top
      if (ownRank == 0 || ownRank == 2) allElephantSteps();
    }
    allHorseJumps();
    allAdvisorMoves();
  }

  MoveEntry* list_;
  Square king_;
  PieceIndex checker_;
  int n_ = 0;
};

}  // namespace

void generateEvasions(PieceIndex checker) {
  if (sideToMove == Black) EvasionWalk<Black>(checker).run();
  else EvasionWalk<Red>(checker).run();
}

Move nextMoveInCheck() {
  MovePicker& mp = movePicker[searchPly];
  switch (mp.stage) {
    case stage::PvMove:
      if (followPv && mp.pvMove != 0 && isMovePseudoLegal(mp.pvMove)) {
        mp.stage = stage::Captures;
        mp.returnedPvMove = mp.pvMove;
        return mp.pvMove;
      }
      mp.returnedPvMove = 0;
      [[fallthrough]];
    case stage::Captures:
      followPv = 0;
      startCaptureStage(mp);
      [[fallthrough]];
    case stage::NextCapture:
      if (const Move m = nextCapture(mp, [&mp](Move c) { return c == mp.returnedPvMove; })) return m;
      [[fallthrough]];
    case stage::QuietMoves:
      mp.cursor = 0;
      if (mp.checker != 0) generateEvasions(static_cast<PieceIndex>(mp.checker));
      else generateQuietMoves();
      mp.stage = stage::NextQuietMove;
      [[fallthrough]];
    case stage::NextQuietMove:
      if (mp.cursor >= mp.moveCount) return 0;
      selectBest(mp.moves, mp.cursor, mp.moveCount);
      return mp.moves[mp.cursor++].move;
    default:
      return 0;
  }
}

}  // namespace cc
