#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "cc_engine/records/notation/pinyin_names.h"
#include "tests/records/text_encoding.h"

namespace cc {
namespace {

TEST(PinyinNames, KnownNamesComeBackInPinyin) {
  struct Case { const char* utf8; const char* pinyin; };
  const Case cases[] = {
      {"胡荣华", "Hu Ronghua"}, {"许银川", "Xu Yinchuan"}, {"吕钦", "Lu Qin"},
      {"王天一", "Wang Tianyi"}, {"刘立山", "Liu Lishan"},  // first and last rows
  };
  for (const Case& c : cases) {
    const std::string name = test::gbk(c.utf8);
    EXPECT_STREQ(chineseNameToPinyin(name.c_str()), c.pinyin) << c.pinyin;
  }
}

TEST(PinyinNames, UnknownNamesComeBackAsTheSameText) {
  const std::string withBlank = test::gbk("胡荣华") + " ";
  const std::string prefix = test::gbk("胡荣");      // a part of a known name
  const std::string stranger = test::gbk("张三丰");
  const char* const names[] = {withBlank.c_str(), prefix.c_str(), stranger.c_str(),
                               "Hu Ronghua", "", "ZorvanMaster"};
  for (const char* name : names) {
    EXPECT_EQ(chineseNameToPinyin(name), name) << name;
  }
}

// Every row must be reachable (a repeated GBK name would hide the second)
// and must spell a family name and a given name in plain ASCII.
TEST(PinyinNames, TableRowsAreDistinctAsciiNames) {
  std::set<std::string> seen;
  for (const PinyinName& row : pinyinNames) {
    const std::string gbk = row.gbk;
    const std::string pinyin = row.pinyin;
    EXPECT_TRUE(seen.insert(gbk).second) << pinyin;
    ASSERT_GE(gbk.size(), 4u) << pinyin;
    ASSERT_EQ(gbk.size() % 2, 0u) << pinyin;  // two bytes per character
    for (std::size_t i = 0; i < gbk.size(); i += 2) {
      EXPECT_GE(static_cast<unsigned char>(gbk[i]), 0x81) << pinyin;
    }
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(pinyin[0]))) << pinyin;
    const auto blank = pinyin.find(' ');
    ASSERT_NE(blank, std::string::npos) << pinyin;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(pinyin[blank + 1]))) << pinyin;
    for (unsigned char c : pinyin) EXPECT_TRUE(c < 0x80 && std::isprint(c)) << pinyin;
    EXPECT_STREQ(chineseNameToPinyin(row.gbk), row.pinyin);
  }
}

}  // namespace
}  // namespace cc
