// The FEN reader: a position read from text becomes the working position.
#pragma once

namespace cc {

// Sets the working position from FEN text in either letter set; with
// `startNewGame` set the game is emptied first. Always returns 0. Squares are
// read from a9 in reading order, so slashes are optional; pieces beyond i0 are
// ignored, and a letter of a kind whose pieces are all placed leaves its
// square empty, so every piece lands on the square the text gives it. A text
// that writes all ten ranks with slashes must give each rank before the last
// nine squares: one that does not places no piece (the board check then
// refuses it). The
// position is not judged otherwise: a text may
// leave out a king, and callers run checkFenBoard before anything plays on it.
int readFen(const char* text, int startNewGame);

}  // namespace cc
