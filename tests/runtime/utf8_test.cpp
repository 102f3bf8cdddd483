/*
 * Checks UTF-8 handling: judging, repairing and counting byte strings, cutting them at a byte
 * limit, and converting to and from code points. A table drives the first part, and each repaired
 * string is judged again. The rest mainly uses one string whose characters take one, two and four
 * bytes, so byte offsets and character counts differ.
 */
#include <gtest/gtest.h>

#include "runtime/base/Utf8.h"

namespace {

using namespace std::string_literals;

struct Case {
  const char* what;
  std::string bytes;
  bool valid;
  std::string repaired;
  std::size_t length;
};

TEST(Utf8, ValidatesRepairsAndCounts) {
  // U+FFFD in UTF-8. Repair writes one for each bad byte, so the cut E2 82 becomes two, while
  // length counts that pair once: a plus E2 gives 2.
  const std::string R = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"empty", "", true, "", 0},
      {"ascii", "abc", true, "abc", 3},
      {"two, three and four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8D\xA9", true, "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8D\xA9", 3},
      {"stray continuation", "a\x80z", false, "a" + R + "z", 2},
      {"cut sequence at the end", "a\xE2\x82", false, "a" + R + R, 2},
      {"overlong slash", "\xC0\xAF", false, R + R, 1},
      {"surrogate", "\xED\xA0\x80", false, R + R + R, 1},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, R + R + R + R, 1},
      {"byte FF", "\xFF", false, R, 1},
      {"NUL is a character", "a\0b"s, true, "a\0b"s, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fry::utf8::isValid(c.bytes), c.valid) << c.what;
    EXPECT_EQ(fry::utf8::toValid(c.bytes), c.repaired) << c.what;
    EXPECT_TRUE(fry::utf8::isValid(fry::utf8::toValid(c.bytes))) << c.what;
    EXPECT_EQ(fry::utf8::length(c.bytes), c.length) << c.what;
  }
}

TEST(Utf8, CutsNeverSplitACharacter) {
  const std::string text = "a\xC3\xA4\xF0\x9F\x8D\xA9";  // a, ä, donut: 1 + 2 + 4 bytes
  EXPECT_EQ(fry::utf8::cut(text, 100), text);
  EXPECT_EQ(fry::utf8::cut(text, 2), "a");
  EXPECT_EQ(fry::utf8::cut(text, 3), "a\xC3\xA4");
  // The last character fills bytes 3 to 6 and needs a limit of 7, so 6 falls back to 3 bytes.
  EXPECT_EQ(fry::utf8::cut(text, 6), "a\xC3\xA4");
  EXPECT_EQ(fry::utf8::cut(text, 0), "");
  EXPECT_EQ(fry::utf8::lastCharStart(text), 3u);
  EXPECT_EQ(fry::utf8::lastCharStart(""), 0u);
}

TEST(Utf8, DecodesAndEncodesCodePoints) {
  const std::string text = "a\xC3\xA4\xF0\x9F\x8D\xA9";
  EXPECT_EQ(fry::utf8::decode(text), U"a\u00E4\U0001F369");
  EXPECT_EQ(fry::utf8::encode(fry::utf8::decode(text)), text);
  // The literal is split because b is a hex digit and would otherwise join the escape.
  EXPECT_EQ(fry::utf8::decode("\xFF" "b"), U"\uFFFDb");
  // What cannot be a character is written as the replacement character.
  EXPECT_EQ(fry::utf8::encode(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
