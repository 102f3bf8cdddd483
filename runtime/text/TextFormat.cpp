/*
 * Converts between the full format of a character and a partial one, and between alignments and
 * their names. The format shared by a range comes from calling from() on one character and then
 * intersect() with each run in the range.
 */
#include "runtime/text/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace fry::text {

TextFormat TextFormat::from(const CharFormat& f) {
  return {f.font, f.size, f.color, f.bold, f.italic, f.underline, f.align, f.url};
}

void TextFormat::applyTo(CharFormat& f) const {
  if (font) f.font = *font;
  if (size) f.size = *size;
  // Drops bits above the colour, so 0xFF112233 is stored as 0x112233 and compares equal to it.
  if (color) f.color = *color & 0xFFFFFFu;
  if (bold) f.bold = *bold;
  if (italic) f.italic = *italic;
  if (underline) f.underline = *underline;
  if (align) f.align = *align;
  if (url) f.url = *url;
}

namespace {
template <class T, class U>
void keepIfSame(std::optional<T>& mine, const U& theirs) {
  // An empty field stays empty, so the order of intersect() calls does not matter.
  if (mine && !(*mine == theirs)) mine.reset();
}
}  // namespace

void TextFormat::intersect(const CharFormat& f) {
  keepIfSame(font, f.font);
  keepIfSame(size, f.size);
  keepIfSame(color, f.color);
  keepIfSame(bold, f.bold);
  keepIfSame(italic, f.italic);
  keepIfSame(underline, f.underline);
  keepIfSame(align, f.align);
  keepIfSame(url, f.url);
}

std::optional<Align> parseAlign(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "left") return Align::Left;
  if (lower == "center" || lower == "centre") return Align::Center;
  if (lower == "right") return Align::Right;
  return std::nullopt;
}

const char* alignName(Align a) {
  switch (a) {
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Left: break;
  }
  return "left";
}

}  // namespace fry::text
