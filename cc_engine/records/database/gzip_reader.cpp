/*
 * Decodes gzip data held in memory with zlib, or copies it unchanged when it lacks the two gzip
 * start bytes. The constructor picks between the two, and decodeMembers walks the members one
 * after another: header, deflate data in 4096-byte steps, then the trailer check. Both ways hand
 * their bytes to append, which keeps the size cap, enlarges the buffer and sets the zero behind
 * the output. A failure leaves the output gathered so far in place, so error_ has to be read along
 * with the data.
 */
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "cc_engine/records/database/gzip_codec.h"

namespace cc {

namespace {

constexpr std::size_t kStepBytes = 4096;
constexpr std::size_t kGrowthStep = 65536;

enum HeaderFlag : std::uint8_t { HeaderCrc = 0x02, Extra = 0x04, Name = 0x08, Comment = 0x10, Reserved = 0xE0 };

bool startsMember(const std::uint8_t* in, std::size_t length, std::size_t pos) {
  return length - pos >= 2 && in[pos] == 0x1F && in[pos + 1] == 0x8B;
}

// Steps `pos` over one member header; false when it is no deflate member or
// runs past the input.
bool skipHeader(const std::uint8_t* in, std::size_t length, std::size_t& pos) {
  // `pos` never passes `length`, here or in decodeMembers, so the unsigned difference is the
  // number of bytes left and cannot wrap.
  if (length - pos < 10) return false;
  const std::uint8_t method = in[pos + 2], flags = in[pos + 3];
  if (method != Z_DEFLATED || (flags & Reserved)) return false;
  pos += 10;  // magic, method, flags, time, extra flags, system
  if (flags & Extra) {
    if (length - pos < 2) return false;
    // Low byte first: 0x05 0x01 means 5 + 256 = 261 bytes of extra data.
    const std::size_t n = in[pos] | in[pos + 1] << 8;
    pos += 2;
    if (length - pos < n) return false;
    pos += n;
  }
  // The name stands before the comment in a member, so the order of this list matters; each text
  // ends at its zero byte.
  for (HeaderFlag text : {Name, Comment}) {
    if (!(flags & text)) continue;
    const void* end = std::memchr(in + pos, 0, length - pos);
    if (!end) return false;
    pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - in) + 1;
  }
  if (flags & HeaderCrc) {
    if (length - pos < 2) return false;
    pos += 2;
  }
  return true;
}

std::uint32_t get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace

CGzipReader::CGzipReader(const void* data, std::uint32_t length, std::uint32_t maxSize)
    : buffer_(new std::uint8_t[kGrowthStep + 1]), capacity_(kGrowthStep) {
  buffer_[0] = 0;
  if (!data || length == 0) return;
  const auto* in = static_cast<const std::uint8_t*>(data);
  if (!startsMember(in, length, 0)) {
    if (!append(in, length, maxSize)) error_ = kGzipTooLarge;
    return;
  }
  decodeMembers(in, length, maxSize);
}

void CGzipReader::decodeMembers(const std::uint8_t* in, std::size_t length, std::uint32_t maxSize) {
  z_stream stream{};
  // Negative window bits ask zlib for bare deflate data, because header and trailer are handled
  // here.
  error_ = inflateInit2(&stream, -MAX_WBITS);
  if (error_ != Z_OK) return;
  std::unique_ptr<std::uint8_t[]> step(new (std::nothrow) std::uint8_t[kStepBytes]);
  if (!step) {
    inflateEnd(&stream);
    error_ = Z_MEM_ERROR;
    return;
  }
  std::size_t pos = 0;
  for (;;) {
    if (!skipHeader(in, length, pos)) {
      error_ = Z_DATA_ERROR;
      break;
    }
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    std::uint32_t produced = 0;
    stream.next_in = const_cast<Bytef*>(in + pos);
    stream.avail_in = static_cast<uInt>(length - pos);
    int result;
    do {
      stream.next_out = step.get();
      stream.avail_out = kStepBytes;
      result = inflate(&stream, Z_NO_FLUSH);
      const std::size_t n = kStepBytes - stream.avail_out;
      crc = static_cast<std::uint32_t>(crc32(crc, step.get(), static_cast<uInt>(n)));
      produced += static_cast<std::uint32_t>(n);
      // This replaces even a clean end of stream, so output over the cap is reported as too large.
      if (!append(step.get(), n, maxSize)) result = kGzipTooLarge;
      // A stream that wants more input than there is was cut short.
      if (result == Z_BUF_ERROR || result == Z_NEED_DICT) result = Z_DATA_ERROR;
    } while (result == Z_OK);
    // avail_in counts what inflate left untouched, so this lands just behind the deflate data,
    // where the trailer starts.
    pos = length - stream.avail_in;
    if (result != Z_STREAM_END) {
      error_ = result;
      break;
    }
    // The trailer: CRC-32 and length of the member's output.
    if (length - pos < 8 || get32(in + pos) != crc || get32(in + pos + 4) != produced) {
      error_ = Z_DATA_ERROR;
      break;
    }
    pos += 8;
    error_ = Z_STREAM_END;
    ++members_;
    consumed_ = static_cast<std::uint32_t>(pos);
    if (!startsMember(in, length, pos)) break;
    inflateReset(&stream);
  }
  inflateEnd(&stream);
}

bool CGzipReader::append(const std::uint8_t* bytes, std::size_t n, std::uint32_t maxSize) {
  // size_ never exceeds maxSize, so the subtraction cannot wrap. A block that does not fit is left
  // out whole, not cut to the cap.
  if (n > maxSize - size_) return false;
  const std::size_t needed = size_ + n;
  // Room for the output and its terminating zero, in whole steps.
  if (needed >= capacity_) {
    // 65536 bytes needed gives (1 + 1) * 65536 = 131072, with one byte more for the zero.
    const std::size_t grown = (needed / kGrowthStep + 1) * kGrowthStep;
    std::unique_ptr<std::uint8_t[]> larger(new std::uint8_t[grown + 1]);
    std::memcpy(larger.get(), buffer_.get(), size_);
    buffer_ = std::move(larger);
    capacity_ = static_cast<std::uint32_t>(grown);
  }
  if (n) std::memcpy(buffer_.get() + size_, bytes, n);
  size_ = static_cast<std::uint32_t>(needed);
  buffer_[size_] = 0;
  return true;
}

}  // namespace cc
