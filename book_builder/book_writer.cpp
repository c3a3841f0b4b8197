/*
 * Turns the position table into the book file and prints the closing figures of a build. saveBook
 * walks the slots in the order they were created, passes over those isWritten refuses, and has
 * appendRecord add the others to a buffer that goes out in chunks to a replacement file; the
 * commit at the end puts that file in place. The count is left in nbPositionsWritten for
 * logSummary, so the summary belongs after the save.
 */
#include "book_builder/book_writer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "book_builder/book_table.h"
#include "book_builder/build_counters.h"
#include "book_builder/build_hooks.h"
#include "cc_engine/little_endian.h"
#include "cc_engine/search/book_format.h"
#include "platform/replace_file.h"

namespace bb {

namespace {

// The reader skips positions none of whose moves reaches this weight: one
// game of the lowest category alone does not make a book move.
constexpr std::int32_t kMinWrittenWeight = 10;
// Records are gathered and written in pieces of about this size.
constexpr std::size_t kWriteChunk = 1 << 20;

bool isWritten(const BookSlot& slot) {
  if (slot.key == 0 || slot.moveCount <= 0) return false;
  // The minimum keeps the scan inside the moves array whatever count the slot holds.
  const int n = std::min<int>(slot.moveCount, cc::kMaxBookMoves);
  return std::any_of(slot.moves, slot.moves + n,
                     [](const cc::BookMoveEntry& e) { return e.weight >= kMinWrittenWeight; });
}

// Sorts the slot's own moves in place, then adds side, squares, move count and four 32-bit values
// a move. A position with 3 moves takes 1 + 32 + 4 + 3 * 16 = 85 bytes.
void appendRecord(std::vector<std::uint8_t>& out, BookSlot& slot) {
  const int n = std::min<int>(slot.moveCount, cc::kMaxBookMoves);
  // Heaviest first; equal weights keep the order they were met in, which the
  // playing program's choice by rank relies on.
  std::stable_sort(slot.moves, slot.moves + n,
                   [](const cc::BookMoveEntry& a, const cc::BookMoveEntry& b) {
                     // Must stay strict: with >= two equal weights would each come before the
                     // other, which the sort does not allow.
                     return a.weight > b.weight;
                   });
  cc::putU8(out, slot.side);
  out.insert(out.end(), slot.pieceSquares, slot.pieceSquares + 32);
  cc::putU32(out, static_cast<std::uint32_t>(n));
  for (int i = 0; i < n; ++i) {
    const cc::BookMoveEntry& e = slot.moves[i];
    cc::putU32(out, e.move);
    cc::putU32(out, static_cast<std::uint32_t>(e.games));
    cc::putU32(out, static_cast<std::uint32_t>(e.weight));
    cc::putU32(out, e.reserved);
  }
}

void logWriteError(const std::filesystem::path& path, const std::string& why) {
  logLine(formatText("ERROR : the book could not be written => %s (%s)", path.string().c_str(),
                     why.empty() ? "write failed" : why.c_str()));
}

}  // namespace

std::string formatText(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return {};
  // n is the full length without the terminating zero, even when the text was cut: 1023 characters
  // fit the buffer, 1024 need the second pass.
  if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, n);
  // Long paths: format again into a buffer of the right size.
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  // The first pass used up the argument list, so it is started afresh.
  va_start(args, format);
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

bool saveBook(const std::filesystem::path& path) {
  // Cleared first, so that after a failed save the summary does not show an earlier build's count.
  nbPositionsWritten = 0;
  zm::platform::FileReplacement file(path);
  if (!file.ok()) {
    logWriteError(path, file.error());
    return false;
  }
  logLine(kStarLine);
  logLine("Saving book...");
  logLine(path.string());
  logLine(kStarLine);

  // The magic opens the first chunk; a table with nothing to write gives a file of the magic
  // alone.
  std::vector<std::uint8_t> chunk(cc::kBookMagic, cc::kBookMagic + sizeof cc::kBookMagic);
  // Room beyond the chunk size, as the buffer is flushed only after a record has carried it past
  // that size.
  chunk.reserve(kWriteChunk + 512);
  std::int32_t written = 0;
  const std::int32_t end = std::min(nextFreeBookSlot, kBookSlotCount);
  for (std::int32_t s = kFirstDataSlot; s < end; ++s) {
    BookSlot& slot = bookSlots[s];
    if (!isWritten(slot)) continue;
    appendRecord(chunk, slot);
    ++written;
    if (chunk.size() >= kWriteChunk) {
      if (!file.write(chunk.data(), chunk.size())) {
        logWriteError(path, file.error());
        return false;
      }
      chunk.clear();
    }
  }
  // Sends what is left in the buffer. When this write fails, || skips the commit and the old book
  // stays.
  if (!file.write(chunk.data(), chunk.size()) || !file.commit()) {
    logWriteError(path, file.error());
    return false;
  }
  nbPositionsWritten = written;
  if (static_cast<std::size_t>(written) > cc::kMaxBookPositions)
    logLine(formatText("WARNING : %d positions written, the playing program reads only the first %d",
                       written, static_cast<int>(cc::kMaxBookPositions)));
  return true;
}

void logSummary(std::uint32_t elapsedMs) {
  logLine("\r\n***************** SUM UP *******************");
  // Without positions the percentage would divide by zero. With 150 written of 200 it is 150 * 100
  // / 200 = 75, rounded down.
  if (nbTomesmithEntries != 0)
    logLine(formatText("Nb positions    = %d/%d(%d)   Red = %d   Black = %d", nbPositionsWritten,
                       nbTomesmithEntries,
                       static_cast<int>(std::int64_t{nbPositionsWritten} * 100 / nbTomesmithEntries),
                       nbRedPositions, nbBlackPositions));
  else
    logLine("");
  // The product is formed in 64 bits, as more than 21474836 games times 100 would pass INT32_MAX.
  if (nbFilesDone != 0)
    logLine(formatText("Nb files processed : %d/%d(%d)", nbNewGames, nbFilesDone,
                       static_cast<int>(std::int64_t{nbNewGames} * 100 / nbFilesDone)));
  else
    logLine(formatText("Nb files processed : %d/%d", nbNewGames, 0));
  logLine(formatText("Nb games already loaded : %d", nbGamesAlreadyLoaded));
  logLine(formatText("Nb bad games files : %d", nbBadGames));
  // Nothing measurable has passed on a tiny build: no speed to tell then.
  const double speed = elapsedMs == 0 ? 0.0 : nbNewGames * 1000.0 / elapsedMs;
  // 30 new games in 1500 ms print as 1.50 s and 20.00 games/sec.
  logLine(formatText("Time : %0.2f s  Speed = %0.2f games/sec", elapsedMs / 1000.0, speed));
  logLine(kStarLine);
}

}  // namespace bb
