/*
 * Lays a text out with one fixed-size format and reports which fonts Pango chose for it. The
 * queries share one probe, so equal arguments are judged on the same layout settings. Two of them
 * walk the layout's runs, each run having a single font, and the layout must stay alive during
 * that walk.
 */
#include "runtime/text/FontCheck.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "runtime/base/Utf8.h"

#include "runtime/text/TextLayout.h"

namespace fry::text {
namespace {

TextLayout probe(std::string_view text, std::string_view lang, bool bold, std::string_view font) {
  TextLayout layout;
  TextFormat f;
  f.bold = bold;
  f.font = std::string(font);
  f.size = 24;
  layout.setDefaultFormat(f);
  layout.setLanguage(lang);
  layout.setText(text);
  return layout;
}

// Format characters (joiners, direction marks, a soft hyphen) steer shaping and draw nothing.
bool drawsNothing(char32_t c) {
  // U+200D falls in the second range and is skipped; a plain space, U+0020, passes and is
  // reported.
  return c < 0x20 || c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

int missingGlyphs(std::string_view text, std::string_view lang, bool bold, std::string_view font) {
  return probe(text, lang, bold, font).unknownGlyphs();
}

std::vector<std::string> fontFamiliesUsed(std::string_view text, std::string_view lang, bool bold,
                                          std::string_view font) {
  TextLayout layout = probe(text, lang, bold, font);
  std::vector<std::string> families;
  PangoLayoutIter* it = pango_layout_get_iter(layout.pangoLayout());
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    // Pango gives a null run at the end of each line; continue still evaluates the loop condition,
    // so the iterator moves on.
    if (!run) continue;
    PangoFontDescription* desc = pango_font_describe(run->item->analysis.font);
    // Copied before the description is freed, because the returned pointer belongs to it.
    std::string family = pango_font_description_get_family(desc);
    pango_font_description_free(desc);
    if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return families;
}

std::vector<DrawnCharacter> drawnCharacters(std::string_view text, std::string_view lang, bool bold,
                                            std::string_view font) {
  TextLayout layout = probe(text, lang, bold, font);
  const std::string& utf8 = layout.text();
  std::vector<DrawnCharacter> out;
  PangoLayoutIter* it = pango_layout_get_iter(layout.pangoLayout());
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (!run) continue;
    PangoFont* runFont = run->item->analysis.font;
    PangoFontDescription* desc = pango_font_describe(runFont);
    const std::string family = pango_font_description_get_family(desc);
    pango_font_description_free(desc);
    // Offset and length count bytes, not characters: in "aб", a run holding only the second letter
    // has offset 1 and length 2, and decodes to one code point.
    const auto begin = static_cast<size_t>(run->item->offset);
    const std::u32string chars = utf8::decode(std::string_view(utf8).substr(begin, static_cast<size_t>(run->item->length)));
    // Runs arrive in visual order but characters inside a run in text order, so mixed-direction
    // text is not listed strictly either way.
    for (char32_t c : chars) {
      if (drawsNothing(c)) continue;
      // A run has a font even when no font covers the character, so the glyph is checked
      // separately.
      out.push_back({c, family, pango_font_has_char(runFont, c) != FALSE});
    }
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return out;
}

}  // namespace fry::text
