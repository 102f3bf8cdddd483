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

}  // namespace fry::text
