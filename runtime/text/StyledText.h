#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/TextFormat.h"

namespace fry::text {

// A run of characters sharing one format; indices count Unicode code points, end excluded.
struct FormatRun {
  size_t begin = 0;
  size_t end = 0;
  CharFormat format;
  friend bool operator==(const FormatRun&, const FormatRun&) = default;
};

// UTF-8 text with a format for every character. Invalid UTF-8 is replaced by U+FFFD on the way in,
// so what Pango sees is always what we index.
class StyledText {
 public:
  StyledText() = default;
  StyledText(std::string_view utf8, const CharFormat& format);

  const std::string& utf8() const { return text_; }
  size_t length() const { return offsets_.size() - 1; }
  bool empty() const { return text_.empty(); }
  // Byte offset of a character; length() gives the end of the text.
  size_t byteOffset(size_t index) const { return offsets_[index < offsets_.size() ? index : offsets_.size() - 1]; }
  // The character that holds a byte (length() for the end).
  size_t indexOfByte(size_t byte) const;
  // The code point at an index.
  char32_t at(size_t index) const;

  const std::vector<FormatRun>& runs() const { return runs_; }
  // Format of a character; the last character's for the end, `fallback` for an empty text.
  const CharFormat& formatAt(size_t index, const CharFormat& fallback) const;

  void append(std::string_view utf8, const CharFormat& format);
  // Applies the set fields of `format` to [begin, end), clamped to the text.
  void applyFormat(const TextFormat& format, size_t begin, size_t end);
  // Replaces [begin, end) by `utf8` in `format` (typing into an input field).
  void replace(size_t begin, size_t end, std::string_view utf8, const CharFormat& format);

  friend bool operator==(const StyledText& a, const StyledText& b) { return a.text_ == b.text_ && a.runs_ == b.runs_; }

 private:
  void rebuildOffsets();
  void mergeRuns();

  std::string text_;
  std::vector<size_t> offsets_{0};
  std::vector<FormatRun> runs_;
};

// Valid UTF-8 without NUL bytes (they would end the text for Pango): bad bytes become U+FFFD.
std::string validUtf8(std::string_view bytes);

}  // namespace fry::text
