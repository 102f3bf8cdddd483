/*
 * Checks the text record format, a two-byte big-endian byte count followed by UTF-8 text, both in
 * memory and through a Folder. The count limits a text to 65535 bytes. Reading tells a missing
 * file, which gives empty text, from a bad one, which gives nullopt.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/store/TextRecord.h"
#include "tests/support/TempDir.h"

namespace fry::store {
namespace {

TEST(TextRecord, RoundTripsUpToTheBound) {
  const std::vector<std::string> texts = {
      "", "1", "Privacy Policy", "ключ, 键, مرحبا, ✓", std::string(65535, 'z'),
      std::string(21845, '\0') + "",  // NUL bytes are text too
  };
  test::TempDir dir;
  Folder folder(dir.path());
  for (const auto& text : texts) {
    auto record = encodeTextRecord(text);
    ASSERT_TRUE(record.has_value()) << text.size();
    EXPECT_EQ(record->size(), text.size() + 2);
    EXPECT_EQ(decodeTextRecord(*record), text);
    ASSERT_TRUE(writeTextRecord(folder, "vadu/agree.ptx", text));
    EXPECT_EQ(readTextRecord(folder, "vadu/agree.ptx"), text);
  }
}

TEST(TextRecord, CountIsBigEndian) {
  // 0x0102 is 258 and its two bytes differ, so swapped bytes would show.
  auto record = encodeTextRecord(std::string(0x0102, 'a'));
  ASSERT_TRUE(record);
  EXPECT_EQ(static_cast<unsigned char>((*record)[0]), 0x01);
  EXPECT_EQ(static_cast<unsigned char>((*record)[1]), 0x02);
  // The literal is split because a, b and c are hex digits and would join the escape.
  EXPECT_EQ(decodeTextRecord(std::string("\x00\x03" "abcdef", 8)), "abc");  // trailing bytes ignored
}

TEST(TextRecord, TooLongTextIsRefusedAndFileKept) {
  test::TempDir dir;
  Folder folder(dir.path());
  ASSERT_TRUE(writeTextRecord(folder, "list.jsn", "old"));
  std::string error;
  // One byte more than a 16-bit count can hold.
  EXPECT_FALSE(encodeTextRecord(std::string(65536, 'a'), &error).has_value());
  EXPECT_NE(error.find("65536"), std::string::npos) << error;
  // Multi-byte text: the bound is on bytes, not characters.
  std::string wide;
  while (wide.size() <= 65535) wide += "✓";
  // The check mark takes three bytes, so the loop stops at 65538 bytes but only 21846 characters.
  // A bound on characters would let it through.
  Status st = writeTextRecord(folder, "list.jsn", wide);
  EXPECT_FALSE(st.ok());
  EXPECT_NE(st.message().find("too long"), std::string::npos) << st.message();
  EXPECT_EQ(readTextRecord(folder, "list.jsn"), "old");
}

TEST(TextRecord, BadRecordsReadAsNothing) {
  const std::vector<std::string> bad = {
      std::string("\x00", 1),                // no full count
      std::string("\x00\x05" "abc", 5),      // cut off
      std::string("\x00\x02" "\xff\xfe", 4), // not UTF-8
      std::string("\x00\x02" "\xc0\xaf", 4), // overlong
      std::string("\x00\x03" "\xed\xa0\x80", 5),  // surrogate
  };
  for (const auto& bytes : bad) EXPECT_FALSE(decodeTextRecord(bytes).has_value()) << bytes.size();
  EXPECT_FALSE(encodeTextRecord("\xff").has_value());
}

TEST(TextRecord, MissingFileIsEmptyAndUnreadableIsNothing) {
  test::TempDir dir;
  Folder folder(dir.path());
  EXPECT_EQ(readTextRecord(folder, "korvantmoreApps/list_x.jsn"), "");
  // The count promises 9 bytes and only 2 follow.
  ASSERT_TRUE(folder.write("cut.ptx", std::string("\x00\x09" "ab", 4)));
  EXPECT_EQ(readTextRecord(folder, "cut.ptx"), std::nullopt);
  std::filesystem::create_directories(dir.path() / "adir");
  EXPECT_EQ(readTextRecord(folder, "adir"), std::nullopt);
  // A refused path must not look like a missing file, which would read as empty text.
  EXPECT_EQ(readTextRecord(folder, "../x"), std::nullopt);
}

}  // namespace
}  // namespace fry::store
