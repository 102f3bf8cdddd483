/*
 * Stores UTF-8 text beside two tables: the byte offset of each character, with one more for the
 * end, and format runs that cover the characters in order without gaps. Edits clean the incoming
 * bytes first, then bring text, offsets and runs in step, so indices from callers count code
 * points. Touching runs of equal format are joined, so equality can compare the run lists
 * directly.
 */
#include "runtime/text/StyledText.h"

#include <glib.h>

#include <algorithm>

#include "runtime/base/Utf8.h"

namespace fry::text {

std::string validUtf8(std::string_view bytes) {
  std::string out = utf8::toValid(bytes);
  std::erase(out, '\0');  // would end the text for Pango
  return out;
}

StyledText::StyledText(std::string_view utf8, const CharFormat& format) { append(utf8, format); }

void StyledText::rebuildOffsets() {
  offsets_.clear();
  const char* start = text_.data();
  const char* end = start + text_.size();
  for (const char* p = start; p < end; p = g_utf8_next_char(p)) offsets_.push_back(static_cast<size_t>(p - start));
  offsets_.push_back(text_.size());
}

size_t StyledText::indexOfByte(size_t byte) const {
  // Takes the first offset beyond the byte and steps back one, so a byte inside a character finds
  // that character: with offsets {0, 1, 3}, byte 2 gives index 1 and byte 3 gives the end, 2.
  auto it = std::upper_bound(offsets_.begin(), offsets_.end(), byte);
  return static_cast<size_t>(it - offsets_.begin()) - 1;
}

char32_t StyledText::at(size_t index) const {
  if (index >= length()) return 0;
  return g_utf8_get_char(text_.data() + offsets_[index]);
}

const CharFormat& StyledText::formatAt(size_t index, const CharFormat& fallback) const {
  if (runs_.empty()) return fallback;
  for (const FormatRun& r : runs_)
    if (index < r.end) return r.format;
  return runs_.back().format;
}

void StyledText::mergeRuns() {
  std::vector<FormatRun> merged;
  for (FormatRun& r : runs_) {
    if (r.begin >= r.end) continue;
    if (!merged.empty() && merged.back().format == r.format && merged.back().end == r.begin)
      merged.back().end = r.end;
    else
      merged.push_back(std::move(r));
  }
  runs_ = std::move(merged);
}

void StyledText::append(std::string_view utf8, const CharFormat& format) {
  std::string valid = validUtf8(utf8);
  if (valid.empty()) return;
  size_t begin = length();
  text_ += valid;
  // Appending never moves earlier characters, so only the new offsets need computing.
  offsets_.pop_back();
  const char* base = text_.data();
  for (const char* p = base + text_.size() - valid.size(); p < base + text_.size(); p = g_utf8_next_char(p))
    offsets_.push_back(static_cast<size_t>(p - base));
  offsets_.push_back(text_.size());
  if (!runs_.empty() && runs_.back().format == format)
    runs_.back().end = length();
  else
    runs_.push_back({begin, length(), format});
}

void StyledText::applyFormat(const TextFormat& format, size_t begin, size_t end) {
  end = std::min(end, length());
  if (begin >= end) return;
  std::vector<FormatRun> split;
  for (const FormatRun& r : runs_) {
    // The part of the run inside the range. A run can split in three: formatting [2, 5) of a run
    // [0, 8) leaves [0, 2), [2, 5) and [5, 8).
    size_t a = std::max(r.begin, begin), b = std::min(r.end, end);
    if (a >= b) {
      split.push_back(r);
      continue;
    }
    if (r.begin < a) split.push_back({r.begin, a, r.format});
    FormatRun middle{a, b, r.format};
    format.applyTo(middle.format);
    split.push_back(std::move(middle));
    if (b < r.end) split.push_back({b, r.end, r.format});
  }
  runs_ = std::move(split);
  mergeRuns();
}

void StyledText::replace(size_t begin, size_t end, std::string_view utf8, const CharFormat& format) {
  end = std::min(end, length());
  begin = std::min(begin, end);
  std::string valid = validUtf8(utf8);
  size_t inserted = static_cast<size_t>(g_utf8_strlen(valid.data(), static_cast<gssize>(valid.size())));
  // Uses the old offsets, so it must come before rebuildOffsets().
  text_.replace(offsets_[begin], offsets_[end] - offsets_[begin], valid);
  rebuildOffsets();

  std::vector<FormatRun> out;
  size_t removed = end - begin;
  // Moves an index behind the removed range to its new place: when one character replaces [2, 5),
  // index 7 becomes 7 - 3 + 1 = 5.
  auto shifted = [&](size_t i) { return i >= end ? i - removed + inserted : i; };
  bool placed = false;
  for (const FormatRun& r : runs_) {
    if (r.end <= begin) {
      out.push_back(r);
      continue;
    }
    if (!placed) {
      if (r.begin < begin) out.push_back({r.begin, begin, r.format});
      out.push_back({begin, begin + inserted, format});
      placed = true;
    }
    if (r.end > end) out.push_back({shifted(std::max(r.begin, end)), shifted(r.end), r.format});
  }
  // No run reaches past begin when the text was empty or the insertion is at its very end.
  if (!placed) out.push_back({begin, begin + inserted, format});
  runs_ = std::move(out);
  // Also drops the empty run that a pure deletion puts in, and then joins its neighbours if their
  // formats match.
  mergeRuns();
}

}  // namespace fry::text
