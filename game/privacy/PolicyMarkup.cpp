/*
 * Turns an HTML page into text-field markup by cutting it to the byte limit, narrowing it to the
 * body, parsing that into styled runs and writing the runs out again as tags. The parser and the
 * writer get the same default base format, so a font attribute appears only where the page departs
 * from it.
 */
#include "game/privacy/PolicyMarkup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "runtime/text/Markup.h"

namespace frybloom {
namespace {

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The inside of <body ...>...</body>, or the whole page without one.
std::string_view bodyOf(std::string_view html) {
  // The search runs on a lowercase copy of the same length, so its offsets are valid in html. A
  // body tag that never closes yields the whole page, and a missing end tag yields everything
  // after the opening one.
  std::string lower = lowered(html);
  std::size_t open = lower.find("<body");
  if (open == std::string::npos) return html;
  std::size_t start = lower.find('>', open);
  if (start == std::string::npos) return html;
  std::size_t close = lower.find("</body", start);
  return html.substr(start + 1, close == std::string::npos ? std::string_view::npos : close - start - 1);
}


std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Markup of the formats that differ from `base` only, so the field's own look stays for the rest.
std::string relativeMarkup(const fry::text::StyledText& text, const fry::text::CharFormat& base) {
  std::string out;
  const std::string& utf8 = text.utf8();
  for (const fry::text::FormatRun& run : text.runs()) {
    const fry::text::CharFormat& f = run.format;
    std::string font;
    if (f.font != base.font) font += " face=\"", fry::text::escapeMarkup(font, f.font, true), font += "\"";
    if (f.size != base.size) font += " size=\"" + number(f.size) + "\"";
    if (f.color != base.color) {
      char color[24];
      // The mask keeps the low 24 bits, so the output has exactly six digits: 0xFF gives #0000FF.
      std::snprintf(color, sizeof color, " color=\"#%06X\"", static_cast<unsigned>(f.color & 0xFFFFFF));
      font += color;
    }
    if (!font.empty()) out += "<font" + font + ">";
    if (!f.url.empty()) out += "<a href=\"", fry::text::escapeMarkup(out, f.url, true), out += "\">";
    if (f.bold) out += "<b>";
    if (f.italic) out += "<i>";
    if (f.underline) out += "<u>";
    std::string_view body(utf8.data() + text.byteOffset(run.begin), text.byteOffset(run.end) - text.byteOffset(run.begin));
    for (std::size_t k = 0; k < body.size(); ++k) {
      if (body[k] == '\r' || body[k] == '\n') {
        // A carriage return followed by a line feed is one break, so the second byte is skipped.
        if (body[k] == '\r' && k + 1 < body.size() && body[k + 1] == '\n') ++k;
        out += "<br>";
      } else {
        fry::text::escapeMarkup(out, body.substr(k, 1), false);
      }
    }
    // Tags close in the reverse of their opening order, which keeps each run properly nested.
    if (f.underline) out += "</u>";
    if (f.italic) out += "</i>";
    if (f.bold) out += "</b>";
    if (!f.url.empty()) out += "</a>";
    if (!font.empty()) out += "</font>";
  }
  return out;
}

}  // namespace

std::string policyPageToMarkup(std::string_view html) {
  // Cutting before bodyOf also bounds the lowercase copy made there.
  if (html.size() > MAX_POLICY_PAGE_BYTES) html = html.substr(0, MAX_POLICY_PAGE_BYTES);
  fry::text::CharFormat base;
  fry::text::MarkupOptions options;
  options.condenseWhite = true;
  return relativeMarkup(fry::text::parseMarkup(bodyOf(html), base, options), base);
}

}  // namespace frybloom
