#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text/StyledText.h"
#include "runtime/text/TextFormat.h"

namespace fry::text {

struct MarkupOptions {
  // Collapse runs of white space (line breaks included) to one space, as for a web page.
  bool condenseWhite = false;
  // Applied on top of the surrounding format inside every <a>.
  TextFormat linkStyle;
};

// Reads the text-field markup subset (see Markup.cpp for the tags). Never fails: an unknown tag is
// dropped with its contents kept, anything that is not a well-formed tag or entity is shown as text.
StyledText parseMarkup(std::string_view markup, const CharFormat& base, const MarkupOptions& options = {});

// Writes a text back as markup that parseMarkup reads into the same characters and formats.
std::string toMarkup(const StyledText& text, const CharFormat& fallback);

// 0xRRGGBB from "#RRGGBB", "#RGB" or "0xRRGGBB".
std::optional<uint32_t> parseColor(std::string_view text);

}  // namespace fry::text
