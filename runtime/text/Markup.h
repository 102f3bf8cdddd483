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

// The markup subset of our text fields:
//   <b> <strong>  bold            <i> <em>  italic          <u>  underline
//   <font face="Name" size="20" color="#ff0000">  (size in pixels, or "+2" / "-2" relative)
//   <a href="event:name">, <a href="https://...">  a link (extra attributes ignored)
//   <p align="left|center|right">, <div>, <h1>..<h6> (bold), <li> ("• "), <tr>, <hr>: paragraphs
//   <br>  a line break; <head> <title> <style> <script>: dropped with their contents
//   &amp; &lt; &gt; &quot; &apos; &nbsp; and a few more, &#NNN; &#xHHH;
//   <!-- comments --> and <!DOCTYPE ...> are dropped; colours are #RRGGBB, #RGB or 0xRRGGBB
// Tag and attribute names are case-insensitive. Other tags are dropped and their contents kept.
// Never fails: anything that is not a well-formed tag or entity is shown as text, as written.
StyledText parseMarkup(std::string_view markup, const CharFormat& base, const MarkupOptions& options = {});

// Writes a text back as markup that parseMarkup reads into the same characters and formats (line
// breaks come back as LF): <p align><font face size color><a href><b><i><u>text</u></i></b></a></font>...
std::string toMarkup(const StyledText& text, const CharFormat& fallback);

// 0xRRGGBB from "#RRGGBB", "#RGB" or "0xRRGGBB".
std::optional<uint32_t> parseColor(std::string_view text);

// Appends `text` with the markup's special characters as entities (and '"' too inside an attribute).
void escapeMarkup(std::string& out, std::string_view text, bool attribute);

}  // namespace fry::text
