/*
 * Checks StyledText as a row of code points with format runs over it. Indices convert to and from
 * UTF-8 bytes, and runs split, merge and move as formats and text change.
 */
#include <gtest/gtest.h>

#include "runtime/text/StyledText.h"

namespace {

using namespace fry::text;

CharFormat sized(double size) {
  CharFormat f;
  f.size = size;
  return f;
}

TEST(StyledText, IndicesCountCodePoints) {
  StyledText t("añ你😀z", sized(10));
  // The characters take 1, 2, 3, 4 and 1 bytes, so they start at 0, 1, 3, 6 and 10. Indices past
  // the end give the byte size, 11.
  EXPECT_EQ(t.length(), 5u);
  EXPECT_EQ(t.byteOffset(1), 1u);
  EXPECT_EQ(t.byteOffset(2), 3u);
  EXPECT_EQ(t.byteOffset(3), 6u);
  EXPECT_EQ(t.byteOffset(4), 10u);
  EXPECT_EQ(t.byteOffset(5), t.utf8().size());
  EXPECT_EQ(t.byteOffset(99), t.utf8().size());
  EXPECT_EQ(t.indexOfByte(7), 3u);  // inside the emoji
  EXPECT_EQ(t.at(3), U'😀');
}

TEST(StyledText, FormatsSplitAndMergeAgain) {
  StyledText t("abcdef", sized(10));
  TextFormat big;
  big.size = 20;
  t.applyFormat(big, 2, 4);
  ASSERT_EQ(t.runs().size(), 3u);
  EXPECT_EQ(t.runs()[1], (FormatRun{2, 4, sized(20)}));
  t.applyFormat(big, 0, 99);  // clamped to the text
  // Neighbouring runs with equal formats must become one again.
  ASSERT_EQ(t.runs().size(), 1u);
  EXPECT_EQ(t.runs()[0], (FormatRun{0, 6, sized(20)}));
  t.applyFormat(big, 4, 2);  // empty range: nothing
  EXPECT_EQ(t.runs().size(), 1u);
}

TEST(StyledText, ReplaceKeepsTheFormatsAround) {
  StyledText t("abcdef", sized(10));
  TextFormat big;
  big.size = 20;
  t.applyFormat(big, 3, 6);  // abc | def
  // Two characters give way to three across the border at 3, so the last run now ends at 7 instead
  // of 6.
  t.replace(2, 4, "XYZ", sized(30));
  EXPECT_EQ(t.utf8(), "abXYZef");
  ASSERT_EQ(t.runs().size(), 3u);
  EXPECT_EQ(t.runs()[0], (FormatRun{0, 2, sized(10)}));
  EXPECT_EQ(t.runs()[1], (FormatRun{2, 5, sized(30)}));
  EXPECT_EQ(t.runs()[2], (FormatRun{5, 7, sized(20)}));

  t.replace(7, 7, "!", sized(20));  // typing at the end
  EXPECT_EQ(t.utf8(), "abXYZef!");
  EXPECT_EQ(t.runs().back(), (FormatRun{5, 8, sized(20)}));

  t.replace(0, 8, "", sized(10));
  EXPECT_TRUE(t.empty());
  EXPECT_TRUE(t.runs().empty());
}

TEST(StyledText, NulBytesAndBadSequencesDoNotReachTheLayout) {
  // The explicit length keeps the bytes behind the NUL, where a plain literal would end.
  StyledText t(std::string_view("a\0b\x80", 4), sized(10));
  EXPECT_EQ(t.utf8(), "ab\uFFFD");
}

}  // namespace
