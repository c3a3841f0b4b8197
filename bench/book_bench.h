// The book-builder benchmark: a corpus of generated games written as game
// files into the eight category folders of a temporary working folder, then
// one whole build of the book from them without the score check.
#pragma once

namespace cc::bench {

// Runs `zm-bench book [--games N]` with argv[0] being "book"'s first option.
// The last line printed is
//   book games N new G positions P ms T cpu-ms C games/sec R
// the rate being taken over the processor time of the build.
int benchBook(int argc, char** argv);

}  // namespace cc::bench
