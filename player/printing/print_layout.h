// Where every text and piece picture of a printed move list goes, page by
// page, computed from the page's size and the font's sample size alone, so
// that the layout is tested without a printer.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/game_info/game_header_type.h"


namespace zm {

// The text whose size is the layout's unit.
inline constexpr const char* kPrintSampleText = "12. a10-a20";
inline constexpr const char* kPrintDocumentName = "ZorvanMaster 2.8.1";

// The font's height on a page `pageHeight` printer pixels high.
constexpr int printFontHeight(int pageHeight) { return pageHeight / 70; }

struct PrintMetrics {
  int pageWidth = 0, pageHeight = 0;      // printer pixels
  int sampleWidth = 0, sampleHeight = 0;  // kPrintSampleText in the font

  int leftMargin() const { return pageWidth / 20; }
  int topMargin() const { return pageHeight / 20; }
  int bottomMargin() const { return pageHeight / 20; }
};

struct PrintedText {
  int x, y;
  std::string text;  // UTF-8
  bool operator==(const PrintedText&) const = default;
};

// One piece cell of the piece sheet: columns king, chariot, cannon, horse,
// elephant, advisor, pawn; black in the second row.
struct PrintedPiece {
  int x, y, size;
  int column;
  bool black;
  bool operator==(const PrintedPiece&) const = default;
};

struct PrintedPage {
  std::vector<PrintedText> texts;
  std::vector<PrintedPiece> pieces;
};

// The move text printed for a ply: WXF or AXF in those notations, the
// coordinate text in every other.
std::string printedMoveText(const cc::PlyRecord& ply);

// The plain list: a line per move pair, columns left to right, then pages.
std::vector<PrintedPage> layoutMoveList(std::span<const cc::PlyRecord> plies, std::uint32_t startSide,
                                        const PrintMetrics& metrics);

// The sheet column of a piece letter of the AXF text ("K R C H E A P").
int pieceColumnOfLetter(char letter);

using TextWidth = std::function<int(std::string_view)>;

// The header (round, players, result), then each move as its number, the
// moving piece's picture and the rest of its AXF text.
std::vector<PrintedPage> layoutGraphicalMoveList(std::span<const cc::PlyRecord> plies,
                                                 std::uint32_t startSide, const cc::GameHeader& header,
                                                 const PrintMetrics& metrics, const TextWidth& textWidth);

}  // namespace zm
