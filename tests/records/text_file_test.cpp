#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cc_engine/records/text_games/text_file.h"
#include "tests/records/record_files.h"
#include "tests/records/text_encoding.h"

namespace cc {
namespace {

namespace fs = std::filesystem;

fs::path writeTemp(const std::string& name, const std::string& bytes) {
  return test::writeTempFile("zm_text_file_" + name, bytes);
}

TEST(TextFile, CodePageBytesAreKept) {
  const std::string gbk = test::gbk("红方 许\r\n炮二平五\r\n");
  std::string out;
  ASSERT_EQ(readTextFile(writeTemp("gbk", gbk), 1000, "GBK", out), TextReadOk);
  EXPECT_EQ(out, gbk);
}

TEST(TextFile, Utf8IsConvertedToTheCodePage) {
  std::string out;
  ASSERT_EQ(readTextFile(writeTemp("utf8", "RED\t许银川\n炮二平五\n"), 1000, "GBK", out),
            TextReadOk);
  EXPECT_EQ(out, test::gbk("RED\t许银川\n炮二平五\n"));
  ASSERT_EQ(readTextFile(writeTemp("utf8_1252", "Result ½-½\n"), 1000, "CP1252", out),
            TextReadOk);
  EXPECT_EQ(out, test::cp1252("Result ½-½\n"));
}

TEST(TextFile, LimitCutsAndNeverSplitsACharacter) {
  std::string out;
  // "ab" then a three-byte character cut after its first two bytes.
  ASSERT_EQ(readTextFile(writeTemp("cut", "ab炮二"), 4, "GBK", out), TextReadOk);
  EXPECT_EQ(out, "ab");
  ASSERT_EQ(readTextFile(writeTemp("cut2", "ab炮二"), 5, "GBK", out), TextReadOk);
  EXPECT_EQ(out, test::gbk("ab炮"));
  ASSERT_EQ(readTextFile(writeTemp("ascii", "0123456789"), 4, "GBK", out), TextReadOk);
  EXPECT_EQ(out, "0123");
}

TEST(TextFile, Failures) {
  std::string out = "old";
  EXPECT_EQ(readTextFile("/nonexistent/zm/game.wxf", 100, "GBK", out), TextReadCannotOpen);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(readTextFile(fs::temp_directory_path(), 100, "GBK", out), TextReadCannotOpen);
  EXPECT_EQ(readTextFile(writeTemp("nocharset", "\xC3\xA9"), 100, "NO-SUCH-CHARSET", out),
            TextReadBadEncoding);
}

// A character the code page lacks costs that character, never the game. The
// last case is GBK text that happens to read as UTF-8 (a file this program
// wrote itself): it must still open.
TEST(TextFile, CharactersTheCodePageLacksBecomeQuestionMarks) {
  const std::pair<const char*, std::string> cases[] = {
      {"RED \xF0\x9F\x98\x80\n", "RED ?\n"},
      {"许\xF0\x9F\x98\x80银川", test::gbk("许?银川")},
      {"RED \xF3\xAD\x9A\x9B\x06", "RED ?\x06"},
  };
  for (const auto& [text, expected] : cases) {
    std::string out;
    ASSERT_EQ(readTextFile(writeTemp("lacking", text), 100, "GBK", out), TextReadOk) << text;
    EXPECT_EQ(out, expected) << text;
  }
}

TEST(TextFile, Utf8Recognition) {
  EXPECT_TRUE(isValidUtf8("plain"));
  EXPECT_TRUE(isValidUtf8("\xE7\x82\xAE"));
  EXPECT_FALSE(isValidUtf8(test::gbk("炮二平五")));
  EXPECT_FALSE(isValidUtf8("\xC0\x80"));          // overlong
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(isValidUtf8("\xE7\x82"));          // cut short
  EXPECT_TRUE(isValidUtf8("\xE7\x82", true));     // ... at the end of a longer file
  EXPECT_FALSE(isValidUtf8("\xE7\x41", true));
  EXPECT_TRUE(isPlainAscii("A\t\r\n"));
  EXPECT_FALSE(isPlainAscii("\xB0"));
}

TEST(TextFile, LinesAndFields) {
  EXPECT_EQ(withoutTrailingCr("line\r"), "line");
  EXPECT_EQ(withoutTrailingCr("line"), "line");
  EXPECT_EQ(withoutTrailingCr("\r"), "");
  EXPECT_EQ(withoutTrailingCr(""), "");
  char field[4];
  copyToField(field, "abcdef");
  EXPECT_STREQ(field, "abc");
  copyToField(field, "");
  EXPECT_STREQ(field, "");
}

// A file beyond the bound is refused, whether its size says so before the
// read or only the read finds it out: a file that grew after its size was
// taken, as the system's files of a process do, whose size is given as 0
// while they hold bytes. Within the bound the bytes come as they are.
TEST(TextFile, AFileBeyondTheBoundIsRefusedAtEitherCheck) {
  const fs::path ten = writeTemp("ten_bytes", "0123456789");
  struct Case {
    fs::path path;
    std::size_t limit;
    TextReadResult result;
  };
  const Case cases[] = {
      {ten, 10, TextReadOk},
      {ten, 9, TextReadTooLarge},
      {"/proc/self/maps", 64, TextReadTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string() + " within " + std::to_string(c.limit));
    std::string out = "before";
    EXPECT_EQ(readFileWithin(c.path, c.limit, out), c.result);
    EXPECT_EQ(out, c.result == TextReadOk ? "0123456789" : "");
  }
}

}  // namespace
}  // namespace cc
