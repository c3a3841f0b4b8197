/*
 * Packs a byte buffer into one gzip member with zlib, all within the constructor: a fixed header,
 * the deflate data in 4096-byte pieces, then checksum and length. Each piece goes through append,
 * which moves size_ on. The vector can be longer than what was written, so size() bounds the
 * result, and only an error() of 1 marks it complete.
 */
#include <zlib.h>

#include <cstring>
#include <memory>

#include "cc_engine/records/database/gzip_codec.h"

namespace cc {

namespace {

constexpr std::size_t kWorkBytes = 4096;
constexpr std::size_t kGrowthStep = 10;
// Magic, deflate, no flags, no time, no extra flags, made on NTFS.
constexpr std::uint8_t kMemberHeader[10] = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 11};

}  // namespace

CGzipWriter::CGzipWriter(const void* data, long long length) : buffer_(kGrowthStep) {
  if (!data) return;
  const auto* input = static_cast<const std::uint8_t*>(data);
  const std::size_t n = length < 0 ? std::strlen(static_cast<const char*>(data)) : static_cast<std::size_t>(length);
  // zlib takes the input length as a 32-bit count, and the trailer has four bytes for it.
  if (n > UINT32_MAX) {
    error_ = Z_BUF_ERROR;
    return;
  }

  z_stream stream{};
  error_ = deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  if (error_ != Z_OK) return;
  append(kMemberHeader, sizeof kMemberHeader);
  std::unique_ptr<std::uint8_t[]> work(new (std::nothrow) std::uint8_t[kWorkBytes]);
  if (!work) {
    deflateEnd(&stream);
    error_ = Z_MEM_ERROR;
    return;
  }
  stream.next_in = const_cast<Bytef*>(input);
  stream.avail_in = static_cast<uInt>(n);
  // With Z_FINISH a full work buffer gives Z_OK and another round; Z_STREAM_END, which is 1, ends
  // the loop and stays in error_ as the success value.
  do {
    stream.next_out = work.get();
    stream.avail_out = kWorkBytes;
    error_ = deflate(&stream, Z_FINISH);
    if (error_ == Z_STREAM_ERROR) break;
    append(work.get(), kWorkBytes - stream.avail_out);
  } while (error_ == Z_OK);
  deflateEnd(&stream);
  if (error_ != Z_STREAM_END) return;  // no trailer after a failure

  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), input, static_cast<uInt>(n)));
  std::uint8_t trailer[8];
  // Both numbers go low byte first: a length of 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) {
    trailer[i] = static_cast<std::uint8_t>(crc >> (8 * i));
    trailer[4 + i] = static_cast<std::uint8_t>(n >> (8 * i));
  }
  append(trailer, sizeof trailer);
}

// If 23 bytes are needed and the buffer has 10, it grows to (2 + 1) * 10 = 30.
void CGzipWriter::append(const std::uint8_t* bytes, std::size_t n) {
  const std::size_t needed = size_ + n;
  // To the next multiple of the step above what is needed.
  if (needed > buffer_.size()) buffer_.resize((needed / kGrowthStep + 1) * kGrowthStep);
  if (n) std::memcpy(buffer_.data() + size_, bytes, n);
  size_ = static_cast<std::uint32_t>(needed);
}

}  // namespace cc
