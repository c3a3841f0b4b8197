#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/records/database/gzip_codec.h"

namespace cc {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes compress(const void* data, long long length) {
  CGzipWriter writer(data, length);
  return Bytes(writer.data(), writer.data() + writer.size());
}
Bytes compress(const Bytes& data) { return compress(data.data(), static_cast<long long>(data.size())); }

Bytes decompressed(const CGzipReader& reader) { return Bytes(reader.data(), reader.data() + reader.size()); }

Bytes randomBytes(std::size_t n, std::uint32_t seed, int alphabet = 256) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng() % alphabet);
  return b;
}

TEST(GzipWriter, ExactMembers) {
  EXPECT_EQ(compress("abc", 3), (Bytes{0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x4B, 0x4C,
                                       0x4A, 0x06, 0x00, 0xC2, 0x41, 0x24, 0x35, 0x03, 0x00, 0x00, 0x00}));
  EXPECT_EQ(compress("abc", -1), compress("abc", 3));  // a zero-terminated text
  const Bytes empty = compress("", 0);
  ASSERT_EQ(empty.size(), 20u);
  EXPECT_EQ(Bytes(empty.begin() + 10, empty.end()), (Bytes{0x03, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}));
  CGzipWriter none(nullptr, 5);
  EXPECT_EQ(none.size(), 0u);
}

// Write then read gives the bytes back, whatever their size and kind, and
// zlib's own gzip reader agrees with the members written.
TEST(GzipCodec, RoundTrip) {
  for (std::size_t n : {1u, 100u, 4095u, 4096u, 4097u, 65535u, 65536u, 200000u})
    for (int alphabet : {2, 256}) {
      const Bytes data = randomBytes(n, static_cast<std::uint32_t>(n), alphabet);
      const Bytes member = compress(data);
      CGzipReader reader(member.data(), static_cast<std::uint32_t>(member.size()));
      EXPECT_EQ(reader.error(), 1) << n;
      EXPECT_EQ(decompressed(reader), data) << n;
      EXPECT_EQ(reader.data()[reader.size()], 0) << n;

      z_stream s{};
      ASSERT_EQ(inflateInit2(&s, 16 + MAX_WBITS), Z_OK);
      Bytes out(n + 1);
      s.next_in = const_cast<Bytef*>(member.data());
      s.avail_in = static_cast<uInt>(member.size());
      s.next_out = out.data();
      s.avail_out = static_cast<uInt>(out.size());
      EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END) << n;
      EXPECT_EQ(s.total_out, n);
      inflateEnd(&s);
    }
}

TEST(GzipReader, OutputGrowsInWholeSteps) {
  const Bytes small = compress(randomBytes(65535, 1));
  CGzipReader inlineSized(small.data(), static_cast<std::uint32_t>(small.size()));
  EXPECT_EQ(inlineSized.capacity(), 65536u);
  const Bytes large = compress(randomBytes(65536, 1));
  CGzipReader grown(large.data(), static_cast<std::uint32_t>(large.size()));
  EXPECT_EQ(grown.capacity(), 131072u);
  EXPECT_EQ(grown.size(), 65536u);
}

TEST(GzipReader, MembersAndPlainData) {
  Bytes two = compress("first ", -1);
  const Bytes second = compress("second", -1);
  two.insert(two.end(), second.begin(), second.end());
  CGzipReader both(two.data(), static_cast<std::uint32_t>(two.size()));
  EXPECT_EQ(both.error(), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(both.data()), "first second");

  const Bytes plain = {'p', 'l', 'a', 'i', 'n', 0x1F};
  CGzipReader asIs(plain.data(), static_cast<std::uint32_t>(plain.size()));
  EXPECT_EQ(decompressed(asIs), plain);
  EXPECT_FALSE(asIs.failed());

  CGzipReader nothing("", 0);
  EXPECT_EQ(nothing.size(), 0u);
  EXPECT_EQ(nothing.data()[0], 0);
}

// Header fields other writers set: extra field, name, comment and header CRC
// are stepped over.
TEST(GzipReader, OptionalHeaderFields) {
  const Bytes plainMember = compress("abc", 3);
  Bytes member(plainMember.begin(), plainMember.begin() + 10);
  member[3] = 0x02 | 0x04 | 0x08 | 0x10;
  const Bytes fields = {3, 0, 'x', 'y', 'z', 'n', 'a', 'm', 'e', 0, 'c', 0, 0xAA, 0xBB};
  member.insert(member.end(), fields.begin(), fields.end());
  member.insert(member.end(), plainMember.begin() + 10, plainMember.end());
  CGzipReader reader(member.data(), static_cast<std::uint32_t>(member.size()));
  EXPECT_EQ(reader.error(), 1);
  EXPECT_EQ(decompressed(reader), (Bytes{'a', 'b', 'c'}));
}

// An extra field is held to the bytes of the member: one that ends where the
// deflate data starts reads, one that takes the deflate data or runs past
// the member by a byte fails.
TEST(GzipReader, ExtraFieldLengthAtItsEdges) {
  const Bytes plainMember = compress("abcdef", 6);
  const Bytes extra = {'x', 'y', 'z', 'w'};
  const auto member = [&](std::size_t declared) {
    Bytes m(plainMember.begin(), plainMember.begin() + 10);
    m[3] = 0x04;
    m.push_back(static_cast<std::uint8_t>(declared));
    m.push_back(static_cast<std::uint8_t>(declared >> 8));
    m.insert(m.end(), extra.begin(), extra.end());
    m.insert(m.end(), plainMember.begin() + 10, plainMember.end());
    return m;
  };
  const std::size_t rest = plainMember.size() - 10 + extra.size();  // behind the length
  struct Case {
    std::size_t declared;
    bool reads;
  };
  for (const Case c : {Case{extra.size(), true}, Case{rest - 8, false}, Case{rest, false}, Case{rest + 1, false},
                       Case{0xFFFF, false}}) {
    SCOPED_TRACE("extra field of " + std::to_string(c.declared) + " bytes");
    const Bytes m = member(c.declared);
    CGzipReader reader(m.data(), static_cast<std::uint32_t>(m.size()));
    EXPECT_EQ(reader.failed(), !c.reads);
    if (c.reads) {
      EXPECT_EQ(decompressed(reader), (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
    }
    EXPECT_EQ(reader.data()[reader.size()], 0);
  }
}

// An extra field is measured from where it starts: one that claims a byte
// more than the member holds after its length field is refused as damaged,
// though it would fit in the member counted from the first byte. The bytes
// past the member's end are never read: a deflate stream lies there, and the
// output is capped below what it gives, so a reader that went on into it
// would stop on the cap instead.
TEST(GzipReader, AnExtraFieldRunningPastTheMemberIsRefused) {
  const Bytes plainMember = compress("abcdef", 6);
  const Bytes extra = {'x', 'y', 'z', 'w'};
  Bytes bytes(plainMember.begin(), plainMember.begin() + 10);
  bytes[3] = 0x04;
  bytes.push_back(static_cast<std::uint8_t>(extra.size() + 1));  // one past the member
  bytes.push_back(0);
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  const std::size_t member = bytes.size();
  ASSERT_LT(extra.size() + 1, member);
  // Where the extra field would end, the deflate data and trailer follow.
  bytes.push_back('v');
  bytes.insert(bytes.end(), plainMember.begin() + 10, plainMember.end());
  CGzipReader reader(bytes.data(), static_cast<std::uint32_t>(member), 1);
  EXPECT_EQ(reader.error(), Z_DATA_ERROR);
  EXPECT_EQ(reader.size(), 0u);
}

// Damaged members fail with an error and no more output than they hold;
// nothing reads past the input (the sanitizer build checks that).
TEST(GzipReader, DamagedMembersFailCleanly) {
  const Bytes data = randomBytes(5000, 3, 16);
  const Bytes good = compress(data);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  auto altered = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  cases.push_back({"CRC byte", altered(good.size() - 6, good[good.size() - 6] ^ 1)});
  cases.push_back({"length too small", altered(good.size() - 4, good[good.size() - 4] ^ 1)});
  cases.push_back({"huge declared length", altered(good.size() - 1, 0xFF)});
  cases.push_back({"method 7", altered(2, 7)});
  cases.push_back({"reserved flag", altered(3, 0x20)});
  cases.push_back({"name without end", [] {
                     Bytes b = {0x1F, 0x8B, 8, 0x08, 0, 0, 0, 0, 0, 11, 'n', 'a', 'm', 'e'};
                     return b;
                   }()});
  cases.push_back({"extra field past the end", Bytes{0x1F, 0x8B, 8, 0x04, 0, 0, 0, 0, 0, 11, 0xFF, 0xFF, 1}});
  cases.push_back({"deflate data garbled", altered(12, 0xFF)});
  for (std::size_t cut : {2u, 5u, 9u, 10u, 11u, 40u, 1000u})
    cases.push_back({"cut", Bytes(good.begin(), good.begin() + static_cast<long>(cut))});
  for (std::size_t cut = good.size() - 8; cut < good.size(); ++cut)
    cases.push_back({"trailer cut", Bytes(good.begin(), good.begin() + static_cast<long>(cut))});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGzipReader reader(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
    EXPECT_TRUE(reader.failed());
    EXPECT_LE(reader.size(), data.size());
    EXPECT_EQ(reader.data()[reader.size()], 0);
  }
}

// The output is capped: a small member that inflates far beyond the cap
// stops there instead of taking the memory it asks for.
TEST(GzipReader, DecodedSizeIsCapped) {
  const Bytes zeros(1 << 20, 0);
  const Bytes bomb = compress(zeros);
  ASSERT_LT(bomb.size(), 2000u);
  CGzipReader capped(bomb.data(), static_cast<std::uint32_t>(bomb.size()), 100000);
  EXPECT_EQ(capped.error(), kGzipTooLarge);
  EXPECT_LE(capped.size(), 100000u);
  CGzipReader whole(bomb.data(), static_cast<std::uint32_t>(bomb.size()), 1 << 20);
  EXPECT_EQ(whole.error(), 1);
  EXPECT_EQ(whole.size(), 1u << 20);
}

}  // namespace
}  // namespace cc
