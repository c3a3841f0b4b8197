// The game database keeps each game as gzip members, and a database file may
// come from anywhere. Whatever the bytes, decoding stays within its cap, and
// what it gives is encoded and decoded again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cc_engine/records/database/gzip_codec.h"
#include "fuzz/fuzz_setup.h"

using namespace cc;

namespace {

// Far above what a mutated input of a few kilobytes needs to reach the cap,
// and small enough that a member inflating without end is stopped at once.
constexpr std::uint32_t kFuzzOutputCap = 1u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > UINT32_MAX) return 0;
  const CGzipReader reader(data, static_cast<std::uint32_t>(size), kFuzzOutputCap);
  if (reader.size() > kFuzzOutputCap) fuzz::fail("decoding went past its size cap");
  if (reader.data()[reader.size()] != 0) fuzz::fail("decoded bytes are not followed by a zero byte");
  if (reader.failed()) return 0;

  const CGzipWriter writer(reader.data(), reader.size());
  if (writer.error() != 1) fuzz::fail("decoded bytes cannot be encoded again");
  const CGzipReader again(writer.data(), writer.size(), kFuzzOutputCap);
  if (again.failed() || again.error() != 1) fuzz::fail("an encoded member does not decode cleanly");
  if (again.size() != reader.size() || std::memcmp(again.data(), reader.data(), reader.size()) != 0)
    fuzz::fail("encoded and decoded again, the bytes differ");
  return 0;
}
