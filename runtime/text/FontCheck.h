#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fry::text {

// How many characters of `text` no shipped font can draw, in language `lang` (BCP 47), bold or not.
int missingGlyphs(std::string_view text, std::string_view lang, bool bold = true, std::string_view font = "_sans");

// The font families that draw `text`, in order of appearance, each once.
std::vector<std::string> fontFamiliesUsed(std::string_view text, std::string_view lang, bool bold = true,
                                          std::string_view font = "_sans");

// A character of a text and the font family that draws it; `drawn` is false where that font has no
// glyph for it (a box is shown). Characters that draw nothing (line breaks, joiners) are left out.
struct DrawnCharacter {
  char32_t character = 0;
  std::string family;
  bool drawn = true;
  friend bool operator==(const DrawnCharacter&, const DrawnCharacter&) = default;
};
std::vector<DrawnCharacter> drawnCharacters(std::string_view text, std::string_view lang, bool bold = true,
                                            std::string_view font = "_sans");

}  // namespace fry::text
