// The information of a game besides its moves as a value: players, event,
// result and the rest, as the game files and the header editor keep them.
#pragma once

#include <cstdint>

namespace cc {

constexpr int kHeaderTextSize = 128;  // 127 bytes and the terminating zero

// How the game ended, as the header's result holds it.
enum GameResult : std::uint8_t { ResultUnknown = 0, RedWon = 1, BlackWon = 2, GameDrawn = 3 };

struct GameHeader {
  std::uint8_t hasInfo;  // a reader stored header information
  GameResult result;
  std::uint16_t opening; // kept by the game database only; 0 = none
  char ecco[kHeaderTextSize];
  char event[kHeaderTextSize];
  char site[kHeaderTextSize];
  char date[kHeaderTextSize];
  char round[kHeaderTextSize];
  char redPlayer[kHeaderTextSize];
  char redElo[kHeaderTextSize];
  char blackPlayer[kHeaderTextSize];
  char author[kHeaderTextSize];
  char gameSpeed[kHeaderTextSize];
  char blackElo[kHeaderTextSize];
};

extern const GameHeader defaultGameHeader;  // every byte 0

// Stores `text` (null reads as empty) in a header field, cut to 127 bytes.
void copyHeaderText(char (&field)[kHeaderTextSize], const char* text);

}  // namespace cc
