// One gzip member made in memory from a byte buffer, and gzip data turned back
// into its bytes, for the game database's records. Each object does its whole
// work in its constructor and holds the result until it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace cc {

// The most a reader decodes: far above any game record, and what keeps a
// small damaged or hostile record from claiming gigabytes.
constexpr std::uint32_t kMaxGzipOutput = 64u << 20;

// The error value of a reader that stopped at its size cap, apart from zlib's codes
// (1 end of stream, -3 data error).
constexpr int kGzipTooLarge = -100;

class CGzipWriter {
 public:
  // `length` -1 reads `data` as a zero-terminated text; null `data` gives an
  // empty result, without even a header.
  CGzipWriter(const void* data, long long length);
  CGzipWriter(const CGzipWriter&) = delete;
  CGzipWriter& operator=(const CGzipWriter&) = delete;

  const std::uint8_t* data() const { return buffer_.data(); }
  std::uint32_t size() const { return size_; }
  // 1 when the member was written whole.
  int error() const { return error_; }

 private:
  void append(const std::uint8_t* bytes, std::size_t n);

  std::vector<std::uint8_t> buffer_;
  std::uint32_t size_ = 0;
  int error_ = 0;
};

class CGzipReader {
 public:
  // Data that does not start like a gzip member is taken as it is.
  explicit CGzipReader(const void* data, std::uint32_t length, std::uint32_t maxSize = kMaxGzipOutput);
  CGzipReader(const CGzipReader&) = delete;
  CGzipReader& operator=(const CGzipReader&) = delete;

  // Always followed by a zero byte, so that text can be used as it is.
  const std::uint8_t* data() const { return buffer_.get(); }
  std::uint32_t size() const { return size_; }
  // Bytes the output may grow to before it moves to a larger buffer.
  std::uint32_t capacity() const { return capacity_; }
  // What decoding ended with: 1 the last member ended cleanly, 0 nothing to
  // decode or the data taken as it is, below 0 a failure (the output then
  // holds what was decoded before it).
  int error() const { return error_; }
  bool failed() const { return error_ < 0; }
  // The members that ended cleanly, and the input bytes up to the end of the
  // last of them: what lies behind is no member, or a damaged one.
  int members() const { return members_; }
  std::uint32_t consumed() const { return consumed_; }

 private:
  void decodeMembers(const std::uint8_t* in, std::size_t length, std::uint32_t maxSize);
  bool append(const std::uint8_t* bytes, std::size_t n, std::uint32_t maxSize);

  // Left unfilled but for the zero behind the output: a reader per database
  // record must not clear 64 KB each time the browser lists a large file.
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::uint32_t capacity_ = 0;
  std::uint32_t size_ = 0;
  int error_ = 0;
  int members_ = 0;
  std::uint32_t consumed_ = 0;
};

}  // namespace cc
