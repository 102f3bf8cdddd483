/*
 * Lays the text out with the same language, weight and font a caller would use, then asks the
 * finished layout which glyphs are unknown or which families its runs came from.
 */
#include "runtime/text/FontCheck.h"

#include <pango/pangocairo.h>

#include <algorithm>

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
    // Pango reports the end of each line as a null run. In a do-while, continue jumps to the
    // condition, so the iterator still advances.
    if (!run) continue;
    PangoFontDescription* desc = pango_font_describe(run->item->analysis.font);
    // Copied into a string because the name belongs to desc, which is freed next.
    std::string family = pango_font_description_get_family(desc);
    pango_font_description_free(desc);
    if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return families;
}

}  // namespace fry::text
