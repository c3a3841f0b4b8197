#include "player/printing/print_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cc_engine/game/game_view.h"
#include "cc_engine/position/types.h"
#include "cc_engine/records/notation/move_notation.h"
#include "player/dialogs/header_fields.h"
#include "player/text/code_page.h"

namespace zm {

namespace {

template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Lines go down a column, columns left to right, then onto a new page.
class PageFlow {
 public:
  PageFlow(const PrintMetrics& m, int columnStep, int columnWidth)
      : m_(m), step_(std::max(columnStep, 1)), width_(columnWidth) {}

  // The page and corner of the next line of `height`.
  PrintedPage& place(int height, int& x, int& y) {
    if (pages.empty()) {
      openPage();
    } else if (lineInColumn_ && y_ + height > m_.pageHeight - m_.bottomMargin()) {
      x_ += step_;
      y_ = m_.topMargin();
      lineInColumn_ = false;
      if (x_ + width_ > m_.pageWidth) openPage();
    }
    // A line taller than the page still goes somewhere: the column's top.
    x = x_;
    y = y_;
    y_ += height;
    lineInColumn_ = true;
    return pages.back();
  }

  std::vector<PrintedPage> pages;

 private:
  void openPage() {
    pages.emplace_back();
    x_ = m_.leftMargin();
    y_ = m_.topMargin();
    lineInColumn_ = false;
  }

  const PrintMetrics& m_;
  int step_, width_;
  int x_ = 0, y_ = 0;
  bool lineInColumn_ = false;
};

// A reply stands a sample width and a quarter right of its red move, and
// columns are two and a half sample widths apart, so that neither a long
// move number nor a long reply runs into the next column.
int replyOffset(const PrintMetrics& m) { return m.sampleWidth * 5 / 4; }
int columnStep(const PrintMetrics& m) { return m.sampleWidth * 5 / 2; }

std::string numbered(const char* format, int number, const std::string& move) {
  char head[16];
  std::snprintf(head, sizeof head, format, number);
  std::string text = head;
  text += move;
  return text;
}

bool isRedPly(std::size_t ply, std::uint32_t startSide) { return ((ply + (startSide & 1)) & 1) == 0; }

// The AXF text split at its piece letter; a pawn named by its file alone
// ("+7") has none and counts as a pawn.
struct AxfParts {
  int column;
  std::string rest;
};
AxfParts splitAxf(const cc::PlyRecord& ply) {
  const std::string text = fieldText(ply.textEq);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const int column = pieceColumnOfLetter(text[i]); column >= 0) return {column, text.substr(i + 1)};
  }
  const std::size_t first = text.find_first_not_of(' ');
  return {pieceColumnOfLetter('P'), first == std::string::npos ? std::string() : text.substr(first)};
}

}  // namespace

std::string printedMoveText(const cc::PlyRecord& ply) {
  switch (cc::gameView().notation) {
    case cc::NotationWxf:
      return fieldText(ply.text);
    case cc::NotationAxf:
      return fieldText(ply.textEq);
    default: {
      char text[cc::kMoveTextSize];
      cc::moveToCoordText(ply.move, ply.captured != 0, text);
      return text;
    }
  }
}

std::vector<PrintedPage> layoutMoveList(std::span<const cc::PlyRecord> plies, std::uint32_t startSide,
                                        const PrintMetrics& m) {
  PageFlow flow(m, columnStep(m), replyOffset(m) + m.sampleWidth);
  std::size_t i = 0;
  int x = 0, y = 0;
  if (startSide == cc::Black && !plies.empty()) {
    PrintedPage& page = flow.place(m.sampleHeight, x, y);
    page.texts.push_back({x, y, "1.  ..."});
    page.texts.push_back({x + replyOffset(m), y, printedMoveText(plies[0])});
    i = 1;
  }
  for (int number = startSide == cc::Black ? 2 : 1; i < plies.size(); i += 2, ++number) {
    PrintedPage& page = flow.place(m.sampleHeight, x, y);
    page.texts.push_back({x, y, numbered(startSide == cc::Black ? "%2d. " : "%d. ", number, printedMoveText(plies[i]))});
    if (i + 1 < plies.size()) page.texts.push_back({x + replyOffset(m), y, printedMoveText(plies[i + 1])});
  }
  return std::move(flow.pages);
}

int pieceColumnOfLetter(char letter) {
  constexpr char kLetters[] = "KRCHEAP";
  const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  const char* at = upper != '\0' ? std::strchr(kLetters, upper) : nullptr;
  return at != nullptr ? static_cast<int>(at - kLetters) : -1;
}

std::vector<PrintedPage> layoutGraphicalMoveList(std::span<const cc::PlyRecord> plies,
                                                 std::uint32_t startSide, const cc::GameHeader& header,
                                                 const PrintMetrics& m, const TextWidth& textWidth) {
  const int textHeight = m.sampleHeight;
  const int pictureSize = textHeight * 7 / 4;
  const int lineHeight = pictureSize + textHeight / 4;
  const int textDrop = (pictureSize - textHeight) / 2;  // texts centred on the pictures
  const int reply = m.sampleWidth + pictureSize;
  PageFlow flow(m, 2 * reply + m.sampleWidth / 2, 2 * reply);
  int x = 0, y = 0;

  static constexpr const char* kResults[] = {"Result : ?", "Result : 1-0", "Result : 0-1", "Result : 0-0"};
  const std::string lines[] = {
      "Round : " + toUtf8(fieldText(header.round), kGameTextCodePage),
      "Red player : " + toUtf8(fieldText(header.redPlayer), kGameTextCodePage),
      "Black player : " + toUtf8(fieldText(header.blackPlayer), kGameTextCodePage),
      header.result < 4 ? kResults[header.result] : kResults[0],
  };
  for (const std::string& line : lines) flow.place(textHeight, x, y).texts.push_back({x, y, line});
  flow.place(textHeight, x, y);  // a blank line before the moves

  // One move: its piece and the rest of its text, from `left`.
  const auto putMove = [&](PrintedPage& page, int left, std::size_t ply) {
    const AxfParts parts = splitAxf(plies[ply]);
    page.pieces.push_back({left, y, pictureSize, parts.column, !isRedPly(ply, startSide)});
    page.texts.push_back({left + pictureSize, y + textDrop, parts.rest});
  };
  std::size_t i = 0;
  if (startSide == cc::Black && !plies.empty()) {
    PrintedPage& page = flow.place(lineHeight, x, y);
    page.texts.push_back({x, y + textDrop, "1.  ..."});
    putMove(page, x + reply, 0);
    i = 1;
  }
  for (; i < plies.size(); i += 2) {
    PrintedPage& page = flow.place(lineHeight, x, y);
    char number[16];
    std::snprintf(number, sizeof number, "%d.  ", static_cast<int>((i + (startSide & 1)) / 2 + 1));
    page.texts.push_back({x, y + textDrop, number});
    putMove(page, x + textWidth(number), i);
    if (i + 1 < plies.size()) putMove(page, x + reply, i + 1);
  }
  return std::move(flow.pages);
}

}  // namespace zm
