/*
 * Turns one judged move into its game entry's text and mark. The two scores decide whether the
 * entry is cleared or written. The loss can set the mark, and the mark picks the labels.
 */
#include "cc_engine/game/analysis_comment.h"

#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/search/score_text.h"

namespace cc {

namespace {

std::string scoreText(std::int32_t score) {
  char text[48];
  scoreToText(score, text);
  return text;
}

std::string commentLine(int number, const std::string& move, const char* label, bool marked,
                        std::int32_t score, const std::string& line) {
  std::string s = std::to_string(number) + " - " + move + "\t\t( " + (label ? label : "");
  s += marked ? " ! score = " : ", score = ";
  s += scoreText(score);
  s += line.empty() ? " )" : " (" + line + " ))";
  return s;
}

}  // namespace

void commentAnalysedMove(const AnalysedMove& m, const AnalysisLabels& labels) {
  const int entry = m.ply + 1;
  // The last ply of a full game has no comment entry of its own.
  if (m.ply < 0 || entry >= kCommentPlies) return;
  if (m.playedScore >= m.engineScore) {
    freeMoveComments(entry);
    return;
  }
  // 64 bits keep the difference of two extreme scores from overflowing. The limits are exclusive:
  // a loss of 150 earns no mark, 151 a mistake, 401 a blunder.
  const std::int64_t loss = std::int64_t{m.engineScore} - m.playedScore;
  MoveMark& mark = moveComments[entry].mark;
  if (loss > kBlunderLoss)
    mark = MarkBlunder;
  else if (loss > kMistakeLoss)
    mark = MarkMistake;
  // Read from the entry, so a mark set earlier brings the bad-move labels even when this loss is
  // small.
  const bool marked = mark != MarkNone;

  // Two half-moves share a number: plies 6 and 7 both give 4.
  const int number = m.ply / 2 + 1;
  const std::string text =
      commentLine(number, m.playedText, marked ? labels.badMove : labels.thisMove, marked,
                  m.playedScore, m.playedLine) +
      "\r\n" +
      commentLine(number, m.engineText, marked ? labels.betterMove : labels.alternateMove, marked,
                  m.engineScore, m.engineLine);
  setMoveComment(entry, text.c_str());
}

}  // namespace cc
