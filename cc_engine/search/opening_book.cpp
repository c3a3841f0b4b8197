/*
 * Indexes the opening book files and picks moves from them. Loading scans a file once and keeps
 * just a key, a side and an offset per position; the moves stay on disk and are read again when a
 * position is found. A lookup runs from findBookMove through probeBook, which tries the position
 * and its mirror, to chooseBookMove, which reads the record and selects by the slot's mode. The
 * shared openingBooks holds names, folder, modes and indexes, so the folder must be set before
 * loading.
 */
#include "cc_engine/search/opening_book.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <string_view>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/book_key.h"
#include "cc_engine/search/engine_random.h"
#include "cc_engine/little_endian.h"

namespace cc {

OpeningBooks openingBooks;

namespace {

bool validSlot(int slot) { return slot >= 0 && slot < kBookSlots; }

const std::string& bookName(int slot) { return slot == 0 ? openingBooks.book1Name : openingBooks.book2Name; }

std::string displayName(int slot) {
  return bookName(slot).empty() ? kDefaultBookNames[slot] : bookName(slot);
}

bool readExactly(std::istream& in, std::uint8_t* bytes, std::size_t n) {
  in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(n));
  return in.gcount() == static_cast<std::streamsize>(n);
}

// The side, squares and move count of a record, as they sit in the file. A
// square must be a playing square or 0, and the count one the reader holds.
bool decodeRecordHead(const std::uint8_t (&bytes)[kBookRecordHeadBytes], BookFileRecord& record) {
  ByteCursor in(bytes);
  in.u8(record.side);
  // A bad square does not stop the decoding: moveCount is still read, and loadBook needs it to
  // step over the record.
  bool squaresOk = true;
  for (std::uint8_t& s : record.pieceSquares) {
    in.u8(s);
    if (s != 0 && !isPlayingSquare(s)) squaresOk = false;
  }
  in.i32(record.moveCount);
  return squaresOk && record.moveCount >= 1 && record.moveCount <= kMaxBookMoves;
}

std::uint64_t keyOf(const std::uint8_t (&squares)[32]) { return bookKey(squares); }

}  // namespace

std::filesystem::path bookPath(int slot) {
  // An empty path stands for no book, and both readers give up on it, so a relative folder is
  // never resolved against the working directory.
  if (!validSlot(slot) || !openingBooks.bookFolder.is_absolute()) return {};
  return openingBooks.bookFolder / displayName(slot);
}

void loadBook(int slot) {
  if (!validSlot(slot)) return;
  std::vector<BookIndexNode>& index = openingBooks.bookIndex[slot];
  index.clear();
  const std::filesystem::path path = bookPath(slot);
  if (path.empty()) return;
  // The index reads the whole file in small pieces: a large buffer keeps
  // that from costing a system call each.
  std::vector<char> buffer(1 << 16);
  std::ifstream in;
  // The buffer is set before the file is opened, because some standard libraries ignore it
  // afterwards. It is declared ahead of the stream so that it outlives it.
  in.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  in.open(path, std::ios::binary);
  if (!in) return;
  char magic[sizeof kBookMagic];
  in.read(magic, sizeof magic);
  // The length is compared first, so a file shorter than the magic is rejected without comparing
  // bytes that were not read.
  if (in.gcount() != sizeof magic || std::memcmp(magic, kBookMagic, sizeof magic) != 0) {
    appendLogLine("Unknown book version : ");
    appendLogLine(std::string_view(magic, static_cast<std::size_t>(in.gcount())));
    return;
  }
  std::uint32_t offset = sizeof kBookMagic;
  std::uint8_t head[kBookRecordHeadBytes];
  while (readExactly(in, head, sizeof head)) {
    BookFileRecord record;
    const bool sound = decodeRecordHead(head, record);
    // Without a believable count the next record's start is unknown.
    if (record.moveCount < 1 || record.moveCount > kMaxBookMoves) break;
    // Records vary in length: a head, then moveCount entries. The limit checked above also keeps
    // this size within the moves buffer.
    const std::size_t movesBytes = static_cast<std::size_t>(record.moveCount) * kBookMoveEntryBytes;
    std::uint8_t moves[kMaxBookMoves * kBookMoveEntryBytes];
    if (!readExactly(in, moves, movesBytes)) break;  // cut short at the end
    if (sound) {
      const std::uint64_t key = keyOf(record.pieceSquares);
      // Offsets are stored one too high, so that a valid one is at least 1; readBookRecord
      // subtracts the 1 before seeking. The key is stored as two 32-bit halves, which probeBook
      // joins again.
      index.push_back({static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32), offset + 1,
                       record.side});
    }
    // Records left out of the index must advance the offset too, or the later ones would point to
    // the wrong place.
    offset += static_cast<std::uint32_t>(sizeof head + movesBytes);
    if (index.size() >= kMaxBookPositions) {
      appendLogLine(displayName(slot) + " =>Book tool large !");
      break;
    }
  }
}

void loadBooks() {
  freeBooks();
  // The defaults are written back to the settings because the log lines below print bookName,
  // which does not substitute them as displayName does.
  if (openingBooks.book1Name.empty()) openingBooks.book1Name = kDefaultBookNames[0];
  if (openingBooks.book2Name.empty()) openingBooks.book2Name = kDefaultBookNames[1];
  for (int slot = 0; slot < kBookSlots; ++slot) {
    char line[300];
    std::snprintf(line, sizeof line, "Loading book %d => %s", slot, bookName(slot).c_str());
    appendLogLine(line);
    loadBook(slot);
    // An empty index has several causes alike: no file, a wrong magic, or no sound record before
    // reading stopped.
    if (openingBooks.bookIndex[slot].empty())
      std::snprintf(line, sizeof line, "\r\n*******WARNING : %s No book found or book empty !\r\n",
                    bookName(slot).c_str());
    else
      std::snprintf(line, sizeof line, "nb Book moves = %d\r\n", static_cast<int>(openingBooks.bookIndex[slot].size()));
    appendLogLine(line);
  }
}

void freeBooks() {
  // Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
  for (auto& index : openingBooks.bookIndex) std::vector<BookIndexNode>().swap(index);
}

void probeBook(int slot, std::uint32_t side, std::int64_t& direct, std::int64_t& mirrored) {
  direct = mirrored = -1;
  if (!validSlot(slot)) return;
  std::uint8_t squares[32];
  // Piece numbers start at 1 and the bytes at 0. The order must match that of pieceSquares in the
  // file, since both go through the same key function.
  for (PieceIndex p = 1; p < kPieceSlots; ++p) squares[p - 1] = static_cast<std::uint8_t>(posPiece[p]);
  std::uint8_t mirroredSquares[32];
  mirrorPieceSquares(mirroredSquares);
  const std::uint64_t directKey = keyOf(squares), mirroredKey = keyOf(mirroredSquares);
  // The first node in file order that matches either way decides.
  for (const BookIndexNode& node : openingBooks.bookIndex[slot]) {
    if (node.side != side) continue;
    const std::uint64_t key = std::uint64_t{node.keyHi} << 32 | node.keyLo;
    if (key == directKey) direct = node.offset;
    if (key == mirroredKey) mirrored = node.offset;
    // One node can set both results only when the two keys are equal, that is, when the position
    // is its own mirror; both offsets are then the same.
    if (direct >= 0 || mirrored >= 0) return;
  }
}

int readBookRecord(int slot, std::int64_t offset, BookFileRecord& record) {
  const std::filesystem::path path = bookPath(slot);
  if (path.empty() || offset < 1) return 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  // The file may have been replaced since it was indexed: the record is
  // checked again as it is read.
  in.seekg(offset - 1);
  std::uint8_t head[kBookRecordHeadBytes];
  // On failure the record may be partly overwritten, so its contents count only when 1 is
  // returned.
  if (!in || !readExactly(in, head, sizeof head) || !decodeRecordHead(head, record)) return 0;
  std::uint8_t moves[kMaxBookMoves * kBookMoveEntryBytes];
  if (!readExactly(in, moves, static_cast<std::size_t>(record.moveCount) * kBookMoveEntryBytes)) return 0;
  // The span covers the whole buffer, but only the first moveCount entries were filled, and the
  // loop stops there.
  ByteCursor cursor(std::span<const std::uint8_t>(moves, sizeof moves));
  for (int i = 0; i < record.moveCount; ++i) {
    BookMoveEntry& e = record.moves[i];
    cursor.u32(e.move);
    cursor.i32(e.games);
    cursor.i32(e.weight);
    cursor.u32(e.reserved);
  }
  return 1;
}

int chooseBookMove(int slot, std::int64_t offset, Move excluded, BookMoveEntry& entry) {
  BookFileRecord record;
  if (!readBookRecord(slot, offset, record)) return 0;
  int n = record.moveCount;
  BookMoveEntry* moves = record.moves;
  for (int i = 0; i < n; ++i)
    if (moves[i].move == excluded) {
      // The last entry fills the gap in this local copy; the file and the index are not affected.
      moves[i] = moves[n - 1];
      --n;
      break;
    }
  // A record whose only move is the excluded one yields nothing. This also keeps n above zero for
  // the modulo in the default mode.
  if (n == 0) return 0;

  int choice = 0;
  switch (openingBooks.bookMode[slot]) {
    case BookTournament:
      // The two best about equally, the third and fourth now and then.
      if (n > 2) {
        // The draws are independent and a later hit overrides an earlier one. With four or more
        // moves the fourth comes up 1 time in 24, the third about 16 in 100, and the first two
        // share the rest at about 40 each. With one or two moves the first is taken.
        if (engineRandom15() % 2 == 0) choice = 1;
        if (engineRandom15() % 6 == 0) choice = 2;
        if (engineRandom15() % 24 == 0 && n > 3) choice = 3;
      }
      break;
    case BookBlitz: {
      // Among the most played, later entries by a coin toss each.
      std::int32_t most = moves[0].games;
      for (int i = 1; i < n; ++i)
        if (moves[i].games >= most) {
          // The bar rises even when the toss fails. With 50, 80 and 60 games the second entry
          // lifts it to 80, so the third is out and the choice is the first or the second.
          most = moves[i].games;
          if (engineRandom15() % 2 == 1) choice = i;
        }
      break;
    }
    default: choice = engineRandom15() % n;
  }
  entry = moves[choice];
  return 1;
}

int findBookMove(int slot, Move excluded, Move& out) {
  if (!validSlot(slot) || openingBooks.bookMode[slot] == BookUnused) return 0;
  std::int64_t direct, mirrored;
  probeBook(slot, sideToMove, direct, mirrored);
  if (direct < 0 && mirrored < 0) return 0;
  bool useDirect = direct >= 0;
  // A position that is its own mirror is found both ways: either record may serve.
  if (direct >= 0 && mirrored >= 0) useDirect = engineRandom15() % 2 == 0;
  BookMoveEntry entry;
  if (useDirect) {
    if (!chooseBookMove(slot, direct, excluded, entry)) return 0;
    out = entry.move;
  } else {
    // A record found by the mirrored key lists moves for the mirrored board, so the excluded move
    // is mirrored on the way in and the chosen one on the way out.
    if (!chooseBookMove(slot, mirrored, mirrorMove(excluded), entry)) return 0;
    out = mirrorMove(entry.move);
  }
  return 1;
}

}  // namespace cc
