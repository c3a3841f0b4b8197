#include "player/windows/clock_text.h"

#include "cc_engine/game/game_clock_view.h"
#include "player/text/translation_rows.h"
#include "player/windows/clock_face.h"

namespace zm {

MiniClockTexts miniClockTexts(const cc::THorloge& clock, bool rotation) {
  MiniClockTexts texts;
  const int top = topClockSide(rotation);
  texts.sides = {top, 1 - top};
  for (int row = 0; row < 2; ++row) {
    texts.clocks[row] = clock.formatSideTime(texts.sides[row]);
    texts.turns[row] = clock.formatTime(texts.sides[row]);
  }
  // The count means something only under periods of moves; a value left over
  // from an earlier mode would otherwise show.
  const int plies = clock.mode == cc::THorloge::Periods ? clock.pliesLeft : 0;
  texts.moves = "Moves = " + std::to_string(plies);
  return texts;
}

const TranslatedText& clockSideName(int side) { return side == 0 ? txtRed : txtBlack; }

}  // namespace zm
