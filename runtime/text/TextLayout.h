#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/Geometry.h"
#include "runtime/text/Markup.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextFormat.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace fry::text {

// A box in field coordinates (the field's top-left corner is 0, 0).
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  friend bool operator==(const Box&, const Box&) = default;
};

// The text of one field, laid out with Pango. Character indices count Unicode code points.
// The layout is built lazily and kept until the text, a format or the geometry changes, so measuring
// again after a change costs one layout and measuring twice costs nothing.
class TextLayout {
 public:
  // Space between the field's edge and its text on every side.
  static constexpr double kGutter = 2;
  static constexpr size_t kEnd = static_cast<size_t>(-1);

  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout& other);
  TextLayout& operator=(const TextLayout& other);

  // Content. Setting the text gives every character the default format.
  void setText(std::string_view utf8);
  const std::string& text() const { return styled_.utf8(); }
  void setHtmlText(std::string_view markup);
  // The text as markup that setHtmlText reads back to the same characters and formats.
  std::string htmlText() const { return toMarkup(styled_, default_); }
  void setStyledText(StyledText text);
  const StyledText& styledText() const { return styled_; }
  size_t length() const { return styled_.length(); }
  // Puts `utf8` in place of [begin, end), in the format of the character at `begin`.
  void replaceText(size_t begin, size_t end, std::string_view utf8);

  // Formats. The default format applies to text set afterwards (and to an empty field's line).
  void setDefaultFormat(const TextFormat& format);
  const CharFormat& defaultFormat() const { return default_; }
  void setFormat(const TextFormat& format, size_t begin = 0, size_t end = kEnd);
  // The fields shared by every character of [begin, end); all of the default format for an empty range.
  TextFormat format(size_t begin = 0, size_t end = kEnd) const;
  const CharFormat& formatAt(size_t index) const { return styled_.formatAt(index, default_); }
  // Markup reading: white-space condensing and the format given to links.
  void setCondenseWhite(bool on) { markup_.condenseWhite = on; }
  void setLinkStyle(const TextFormat& style) { markup_.linkStyle = style; }

  // Geometry.
  void setSize(double width, double height);
  double width() const { return width_; }
  double height() const { return height_; }
  void setWordWrap(bool on);
  bool wordWrap() const { return wordWrap_; }
  // Language of the text (BCP 47, e.g. "ar", "hi", "zh-cn", "ja"): picks localized forms and breaks.
  void setLanguage(std::string_view language);
  const std::string& language() const { return language_; }

  // A window across the field (top and bottom in field coordinates): only the lines wholly inside
  // it are drawn, so a text scrolled behind a window shows whole lines at both of its edges.
  // Without one every line is drawn (clipped to the field).
  void setLineWindow(std::optional<std::pair<double, double>> window);
  const std::optional<std::pair<double, double>>& lineWindow() const { return lineWindow_; }
  // The lines the window lets through: the first and one past the last (all lines without a window).
  std::pair<int, int> linesInWindow() const;
  // Top and bottom of a line in field coordinates (nothing past the last line).
  std::optional<std::pair<double, double>> lineSpan(int line) const;

  // Measurement (0 for an empty text).
  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  // Box of a character: whole grapheme clusters (all characters of a cluster get its box), widths
  // never negative, also inside right-to-left runs. Nothing past the end.
  std::optional<Box> charBoundaries(size_t index) const;
  // The character under a point, if any.
  std::optional<size_t> charIndexAtPoint(double x, double y) const;
  // The link under a point: its url ("event:..." or an address).
  std::optional<std::string> linkAt(double x, double y) const;
  // Characters drawn as "missing glyph" boxes because no shipped font has them.
  int unknownGlyphs() const;

  // Draws the field with its top-left corner at (x, y) of the current user space, clipped to the field,
  // every colour through `color` and faded by `alpha`.
  void render(cairo_t* cr, double x, double y, double alpha = 1, const ColorTransform& color = {}) const;

  // The built Pango layout, for font checks.
  PangoLayout* pangoLayout() const {
    ensureLayout();
    return layout_;
  }

  // Goes up on every change that alters what is drawn.
  uint64_t revision() const { return revision_; }

 private:
  void ensureLayout() const;
  void ensureBoxes() const;
  void evenLineBoxes() const;
  void changed(bool geometryOnly);
  double lineOffsetX() const;

  StyledText styled_;
  CharFormat default_;
  MarkupOptions markup_;
  std::string language_;
  double width_ = 100, height_ = 100;
  bool wordWrap_ = false;
  std::optional<std::pair<double, double>> lineWindow_;
  uint64_t revision_ = 1;

  mutable PangoLayout* layout_ = nullptr;
  mutable bool textDirty_ = true;
  mutable bool geometryDirty_ = true;
  mutable double logicalX_ = 0, logicalWidth_ = 0, logicalHeight_ = 0;
  mutable int lines_ = 1;
  mutable bool rightToLeft_ = false;  // direction of the first paragraph at the last layout
  mutable std::vector<Box> boxes_;  // by character, built on the first box asked for
  mutable bool boxesValid_ = false;
};

}  // namespace fry::text
