// Whether a side wins a square by captures started only by its pawns and
// chariots, or by its chariots alone.
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/board.h"

namespace cc {
namespace {

using NextAttacker = Square (*)(Side, Square, int&);

// Returns 1 as soon as one capture from `next` meets no legal recapture, or the same search wins
// again after the first legal recapture found; other recaptures are not tried. Each level has its
// own `stage`, while `counter` adds up the legal captures of `side` over all levels.
int countRestricted(NextAttacker next, Side side, Square square, std::int32_t& counter) {
  const Side other = opponent(side);
  int stage = 0;
  while (const Square from = next(side, square, stage)) {
    if (!seeMakeCapture(from, square, side)) continue;
    ++counter;
    Square back = 0;
    int answer = 0;
    bool recaptured = false;
    while (!recaptured && (back = seeNextAttacker(other, square, answer)) != 0)
      recaptured = seeMakeCapture(back, square, other) != 0;
    if (!recaptured) {
      seeUnmakeCapture();
      return 1;
    }
    const int won = countRestricted(next, side, square, counter);
    // Two captures stand here, so the recapture comes off first and then the capture by `side`,
    // before the result is used.
    seeUnmakeCapture();
    seeUnmakeCapture();
    if (won) return 1;
  }
  return 0;
}

}  // namespace

int seeCountRestricted(Side side, Square square, std::int32_t& counter) {
  return countRestricted(seeNextAttackerPawnRook, side, square, counter);
}

int seeCountRook(Side side, Square square, std::int32_t& counter) {
  return countRestricted(seeNextAttackerRook, side, square, counter);
}

}  // namespace cc
