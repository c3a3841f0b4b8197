// The two opening books: a file of positions, each with the moves played from
// it in a collection of games, how often and with what weight. Each book is
// indexed once (key, side, file offset); a record is read from the file when
// the engine looks for a move, and one of its moves is chosen by the book's
// mode.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cc_engine/position/types.h"
#include "cc_engine/search/book_format.h"

namespace cc {

struct BookIndexNode {
  std::uint32_t keyLo, keyHi;  // bookKey of the record's piece squares
  std::uint32_t offset;        // of the record's piece squares, one byte past its start
  std::uint8_t side;
};

// The two books as the options name them, the modes they are used in, and
// their indexes.
struct OpeningBooks {
  std::vector<BookIndexNode> bookIndex[kBookSlots];
  std::string book1Name = kDefaultBookNames[0];
  std::string book2Name = kDefaultBookNames[1];
  int bookMode[kBookSlots] = {BookNormal, BookNormal};
  // The per-user data folder the books are looked up in, handed over by the
  // program as an absolute path; without one no book is read.
  std::filesystem::path bookFolder;
};
extern OpeningBooks openingBooks;

// The slot's file, its empty name read as the default; empty while the
// folder is not an absolute path.
std::filesystem::path bookPath(int slot);

// Empties both indexes and indexes book 1 then book 2, logging each.
void loadBooks();
// Indexes one book. Records that cannot be whole book positions (a move count
// outside 1..20, a square off the board, cut short) are not indexed; after a
// bad move count nothing further is, since the next record cannot be found.
void loadBook(int slot);
void freeBooks();

// 1 and the move when the slot's book holds the position of the working board
// (or its left-right mirror) with a move other than `excluded`; 0 when the
// book is unused, lacks the position or its record cannot be read.
int findBookMove(int slot, Move excluded, Move& out);

// The offsets of the direct and the mirrored record of the position, -1 for none.
void probeBook(int slot, std::uint32_t side, std::int64_t& direct, std::int64_t& mirrored);

// 1 when the record at `offset` was read whole and is sound.
int readBookRecord(int slot, std::int64_t offset, BookFileRecord& record);

// 1 and the chosen entry; 0 when the record cannot be read or no entry is
// left once `excluded` is taken out.
int chooseBookMove(int slot, std::int64_t offset, Move excluded, BookMoveEntry& entry);

}  // namespace cc
