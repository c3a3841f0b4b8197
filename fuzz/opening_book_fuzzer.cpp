// Opening books are files the user may replace with any other. Whatever a
// book holds, indexing it keeps only records that read back whole, every
// probe of the indexed records answers with one of their own moves, and a
// book move is found for the start position without harm in every mode.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "cc_engine/search/opening_book.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/scratch_folder.h"

using namespace cc;

namespace {

// Enough records to reach every part of a record's handling; the rest of a
// long book would only repeat them.
constexpr std::size_t kRecordsProbed = 64;

bool holdsMove(const BookFileRecord& record, Move move) {
  for (int i = 0; i < record.moveCount; ++i)
    if (record.moves[i].move == move) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpEngineOnce();
  static const std::filesystem::path folder = fuzz::scratchFolder("opening-book");
  openingBooks.bookFolder = folder;
  openingBooks.book1Name = "fuzz.bk";
  fuzz::writeNewFile(folder / openingBooks.book1Name, data, size);

  loadBook(0);
  const std::vector<BookIndexNode>& index = openingBooks.bookIndex[0];
  for (std::size_t i = 0; i < std::min(index.size(), kRecordsProbed); ++i) {
    BookFileRecord record;
    if (!readBookRecord(0, index[i].offset, record)) fuzz::fail("an indexed record does not read back");
    if (record.side != index[i].side) fuzz::fail("an indexed record reads back with another side");
    // Only a record whose one move is the excluded one (none: 0) has
    // nothing to offer.
    const bool offers = !(record.moveCount == 1 && record.moves[0].move == 0);
    for (int mode : {BookNormal, BookTournament, BookBlitz}) {
      openingBooks.bookMode[0] = mode;
      BookMoveEntry entry;
      if (chooseBookMove(0, index[i].offset, 0, entry) != (offers ? 1 : 0))
        fuzz::fail("a sound record offers a move exactly when it has one besides the excluded");
      if (offers && !holdsMove(record, entry.move)) fuzz::fail("a book move comes from outside its record");
      if (record.moveCount == 1 && chooseBookMove(0, index[i].offset, record.moves[0].move, entry))
        fuzz::fail("an excluded book move is offered");
    }
  }
  for (int mode : {BookUnused, BookNormal, BookTournament, BookBlitz}) {
    openingBooks.bookMode[0] = mode;
    Move move = 0;
    const int found = findBookMove(0, 0, move);
    if (mode == BookUnused && found) fuzz::fail("an unused book offers a move");
  }
  return 0;
}
