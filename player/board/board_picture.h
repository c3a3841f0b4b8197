// The board picture: texture or plain colour, river ornament, grid with its
// shadows, palace, corner marks, border, bevel and the lettering. Rendered
// once per layout change; painting only copies it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <wx/bitmap.h>

#include "player/board/board_geometry.h"

namespace cc {
struct GameHeader;
}

namespace zm {

// The players' line over the board, as stored bytes.
struct PlayersLine {
  std::string redPlayer;
  std::string blackPlayer;
  int result = 0;
};

// The header's players and result, the names in pinyin when asked.
PlayersLine playersLineOf(const cc::GameHeader& header, bool namesInPinyin);
// "red result black", or none when there is nothing to tell: no name and an
// unknown result.
std::optional<std::string> playersLineText(const PlayersLine& line);

struct BoardPictureInputs {
  BoardGeometry geometry;
  int boardType = 15;
  int boardCoordinate = 0;
  std::uint32_t language = 1;
  PlayersLine players;
  int texture = -1;  // PNG resource of the texture; -1: the board type's own
};

struct BoardPicture {
  wxBitmap bitmap;
  bool textured = false;  // the board type's texture was drawn
};

// A texture that cannot be read leaves the board in a plain colour.
BoardPicture buildBoardPicture(const BoardPictureInputs& in);

}  // namespace zm
