#include "runtime/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/text/FontSetup.h"

namespace fry::text {
namespace {

constexpr double kMinDrawnSize = 1;
// A fitted label's size follows from its line box, and faces differ in how much box they keep around
// their letters: the Arabic ones about twice the size, for stacked marks (fitted to a field's height,
// such a label came out at two thirds of its Latin neighbour), Comfortaa (Cyrillic, Greek) and the CJK
// face less than Quicksand's quarter more than the size. A run's line box is held between these many
// sizes, grown or trimmed evenly above and below; trimmed no further than its own letters allow: they
// may reach out of the box into the gutter, no further, so a mark under a descender is not cut off.
constexpr double kShortestLine = 1.25;
constexpr double kTallestLine = 1.6;

struct ContextHolder {
  PangoContext* context = createContext();
  ~ContextHolder() { g_object_unref(context); }
};

PangoContext* sharedContext() {
  static ContextHolder holder;
  return holder.context;
}

double fromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }

PangoAlignment toPango(Align a) {
  switch (a) {
    case Align::Center: return PANGO_ALIGN_CENTER;
    case Align::Right: return PANGO_ALIGN_RIGHT;
    case Align::Left: break;
  }
  return PANGO_ALIGN_LEFT;
}

PangoFontDescription* describe(const CharFormat& f) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, f.font.c_str());
  pango_font_description_set_absolute_size(desc, std::max(f.size, kMinDrawnSize) * PANGO_SCALE);
  pango_font_description_set_weight(desc, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

void addAttr(PangoAttrList* list, PangoAttribute* attr, guint start, guint end) {
  attr->start_index = start;
  attr->end_index = end;
  pango_attr_list_insert(list, attr);
}

guint16 channel16(uint32_t color, int shift) { return static_cast<guint16>(((color >> shift) & 0xFF) * 257); }
double channel(uint32_t color, int shift) { return ((color >> shift) & 0xFF) / 255.0; }

double transformed(double v, double multiplier, double offset) {
  return std::clamp(v * multiplier + offset / 255.0, 0.0, 1.0);
}

}  // namespace

TextLayout::TextLayout() = default;

TextLayout::~TextLayout() {
  if (layout_) g_object_unref(layout_);
}

TextLayout::TextLayout(const TextLayout& other)
    : styled_(other.styled_),
      default_(other.default_),
      markup_(other.markup_),
      language_(other.language_),
      width_(other.width_),
      height_(other.height_),
      wordWrap_(other.wordWrap_),
      lineWindow_(other.lineWindow_) {}

TextLayout& TextLayout::operator=(const TextLayout& other) {
  if (this == &other) return *this;
  styled_ = other.styled_;
  default_ = other.default_;
  markup_ = other.markup_;
  language_ = other.language_;
  width_ = other.width_;
  height_ = other.height_;
  wordWrap_ = other.wordWrap_;
  lineWindow_ = other.lineWindow_;
  changed(false);
  return *this;
}

void TextLayout::changed(bool geometryOnly) {
  ++revision_;
  geometryDirty_ = true;
  if (!geometryOnly) textDirty_ = true;
}

void TextLayout::setText(std::string_view utf8) {
  // The fitting loop sets the same text again and again: keep the layout when nothing changed.
  if (styled_.utf8() == utf8 && (styled_.runs().empty() || (styled_.runs().size() == 1 && styled_.runs()[0].format == default_)))
    return;
  styled_ = StyledText(utf8, default_);
  changed(false);
}

void TextLayout::setHtmlText(std::string_view markup) { setStyledText(parseMarkup(markup, default_, markup_)); }

void TextLayout::setStyledText(StyledText text) {
  styled_ = std::move(text);
  changed(false);
}

void TextLayout::replaceText(size_t begin, size_t end, std::string_view utf8) {
  CharFormat f = styled_.empty() ? default_ : formatAt(std::min(begin, length() ? length() - 1 : 0));
  styled_.replace(begin, end, utf8, f);
  changed(false);
}

void TextLayout::setDefaultFormat(const TextFormat& format) {
  CharFormat next = default_;
  format.applyTo(next);
  if (next == default_) return;
  default_ = std::move(next);
  // Only an empty field shows the default format; a text keeps the formats it was set with.
  if (styled_.empty()) changed(false);
}

void TextLayout::setFormat(const TextFormat& format, size_t begin, size_t end) {
  if (begin >= std::min(end, length())) return;
  styled_.applyFormat(format, begin, end);
  changed(false);
}

TextFormat TextLayout::format(size_t begin, size_t end) const {
  end = std::min(end, length());
  if (begin >= end) return TextFormat::from(formatAt(begin));
  TextFormat shared = TextFormat::from(formatAt(begin));
  for (const FormatRun& r : styled_.runs())
    if (r.begin < end && r.end > begin) shared.intersect(r.format);
  return shared;
}

void TextLayout::setSize(double width, double height) {
  width = std::max(0.0, width);
  height = std::max(0.0, height);
  if (width == width_ && height == height_) return;
  bool widthChanged = width != width_;
  width_ = width;
  height_ = height;
  if (widthChanged) changed(true);
  else ++revision_;  // the height only moves the clip
}

void TextLayout::setWordWrap(bool on) {
  if (on == wordWrap_) return;
  wordWrap_ = on;
  changed(true);
}

void TextLayout::setLanguage(std::string_view language) {
  if (language == language_) return;
  language_ = std::string(language);
  changed(false);
}

void TextLayout::ensureLayout() const {
  if (!layout_) layout_ = pango_layout_new(sharedContext());
  if (!textDirty_ && !geometryDirty_) return;

  if (textDirty_) {
    const std::string& utf8 = styled_.utf8();
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
    // The first character's font is the layout's own; only runs in other fonts get font attributes,
    // which keeps the common one-format field cheap to lay out again. The renderer draws colours and
    // underlines itself, so a fade or a tint never lays the text out again.
    const CharFormat& first = styled_.empty() ? default_ : formatAt(0);
    PangoFontDescription* base = describe(first);
    pango_layout_set_font_description(layout_, base);
    pango_font_description_free(base);

    PangoAttrList* attrs = pango_attr_list_new();
    if (!language_.empty())
      addAttr(attrs, pango_attr_language_new(pango_language_from_string(language_.c_str())), 0,
              PANGO_ATTR_INDEX_TO_TEXT_END);
    for (const FormatRun& r : styled_.runs()) {
      auto start = static_cast<guint>(styled_.byteOffset(r.begin));
      auto end = static_cast<guint>(styled_.byteOffset(r.end));
      const CharFormat& f = r.format;
      if (f.font != first.font || f.size != first.size || f.bold != first.bold || f.italic != first.italic) {
        PangoFontDescription* desc = describe(f);
        addAttr(attrs, pango_attr_font_desc_new(desc), start, end);
        pango_font_description_free(desc);
      }
      // Pango draws neither, but a run of another colour or underline must be its own item.
      if (f.color != first.color)
        addAttr(attrs, pango_attr_foreground_new(channel16(f.color, 16), channel16(f.color, 8), channel16(f.color, 0)),
                start, end);
      if (f.underline != first.underline)
        addAttr(attrs, pango_attr_underline_new(f.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE), start, end);
    }
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
  }

  double inner = std::max(0.0, width_ - 2 * kGutter);
  pango_layout_set_width(layout_, wordWrap_ ? static_cast<int>(std::lround(inner * PANGO_SCALE)) : -1);
  pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);

  // Alignment means the side of the field, also for a right-to-left paragraph (Pango would mirror it).
  // The direction is known only after a layout: guess the last one, lay out again if it turned out wrong.
  Align align = formatAt(0).align;
  auto mirrored = [](Align a) { return a == Align::Left ? Align::Right : a == Align::Right ? Align::Left : a; };
  pango_layout_set_alignment(layout_, toPango(rightToLeft_ ? mirrored(align) : align));
  if (pango_layout_get_line_count(layout_) > 0) {
    PangoLayoutLine* first = pango_layout_get_line_readonly(layout_, 0);
    bool rtl = pango_layout_line_get_resolved_direction(first) == PANGO_DIRECTION_RTL;
    if (rtl != rightToLeft_) {
      rightToLeft_ = rtl;
      if (align != Align::Center) pango_layout_set_alignment(layout_, toPango(rtl ? mirrored(align) : align));
    }
  }

  if (textDirty_) evenLineBoxes();

  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  logicalX_ = fromPango(logical.x);
  logicalWidth_ = fromPango(logical.width);
  logicalHeight_ = fromPango(logical.height);
  lines_ = std::max(1, pango_layout_get_line_count(layout_));
  textDirty_ = geometryDirty_ = false;
  boxesValid_ = false;
}

void TextLayout::evenLineBoxes() const {
  PangoAttrList* evened = nullptr;
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (!run) continue;
    PangoRectangle ink, logical;
    pango_layout_iter_get_run_extents(it, nullptr, &logical);
    const double size = std::max(formatAt(styled_.indexOfByte(static_cast<size_t>(run->item->offset))).size, kMinDrawnSize);
    const int shortest = static_cast<int>(std::lround(kShortestLine * size * PANGO_SCALE));
    int tallest = static_cast<int>(std::lround(kTallestLine * size * PANGO_SCALE));
    if (logical.height >= shortest && logical.height <= tallest) continue;
    if (logical.height > tallest) {
      pango_layout_iter_get_run_extents(it, &ink, nullptr);
      const int roomAbove = ink.y - logical.y, roomBelow = logical.y + logical.height - (ink.y + ink.height);
      const int trimEachSide = std::max(0, std::min(roomAbove, roomBelow) + static_cast<int>(kGutter * PANGO_SCALE));
      tallest = std::max(tallest, logical.height - 2 * trimEachSide);
    }
    if (!evened) {
      PangoAttrList* current = pango_layout_get_attributes(layout_);
      evened = current ? pango_attr_list_copy(current) : pango_attr_list_new();
    }
    addAttr(evened, pango_attr_line_height_new_absolute(std::clamp(logical.height, shortest, tallest)),
            static_cast<guint>(run->item->offset), static_cast<guint>(run->item->offset + run->item->length));
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  if (!evened) return;
  pango_layout_set_attributes(layout_, evened);
  pango_attr_list_unref(evened);
}

// Every character gets the box of the glyph cluster that draws it: a Devanagari conjunct or an Arabic
// ligature is one box for all its characters, and boxes of different clusters never overlap. Glyphs
// are walked in visual order, so right-to-left runs come out with positive widths.
void TextLayout::ensureBoxes() const {
  ensureLayout();
  if (boxesValid_) return;
  boxes_.assign(length(), Box{});
  std::vector<bool> placed(length(), false);
  double offsetX = lineOffsetX();

  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (!run) continue;
    PangoRectangle line, runRect;
    pango_layout_iter_get_line_extents(it, nullptr, &line);
    pango_layout_iter_get_run_extents(it, nullptr, &runRect);
    const PangoItem* item = run->item;
    const PangoGlyphString* glyphs = run->glyphs;
    int x = runRect.x;
    for (int g = 0; g < glyphs->num_glyphs;) {
      int cluster = glyphs->log_clusters[g];
      int clusterX = x;
      for (; g < glyphs->num_glyphs && glyphs->log_clusters[g] == cluster; ++g) x += glyphs->glyphs[g].geometry.width;
      int next = item->length;  // the cluster's characters end where the next cluster (in text order) begins
      for (int k = 0; k < glyphs->num_glyphs; ++k)
        if (glyphs->log_clusters[k] > cluster) next = std::min(next, glyphs->log_clusters[k]);
      Box box{fromPango(clusterX) + offsetX, fromPango(line.y) + kGutter, fromPango(x - clusterX), fromPango(line.height)};
      if (box.width < 0) {
        box.x += box.width;
        box.width = -box.width;
      }
      size_t first = styled_.indexOfByte(static_cast<size_t>(item->offset + cluster));
      size_t last = styled_.indexOfByte(static_cast<size_t>(item->offset + next));
      for (size_t c = first; c < last && c < boxes_.size(); ++c) {
        boxes_[c] = box;
        placed[c] = true;
      }
    }
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);

  // Line and paragraph breaks draw no glyph: they sit at the end of their line with no width.
  for (size_t c = 0; c < boxes_.size(); ++c) {
    if (placed[c]) continue;
    PangoRectangle pos;
    pango_layout_index_to_pos(layout_, static_cast<int>(styled_.byteOffset(c)), &pos);
    double x = fromPango(std::min(pos.x, pos.x + pos.width));
    boxes_[c] = Box{x + offsetX, fromPango(pos.y) + kGutter, 0, fromPango(pos.height)};
  }

  // A grapheme (a Thai consonant with its mark, a base with its accent) may be drawn by several glyph
  // clusters, a mark with no advance of its own: its characters share the union of their boxes.
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout_, &count);
  size_t n = std::min(boxes_.size(), static_cast<size_t>(std::max(count, 1) - 1));
  for (size_t start = 0; start < n;) {
    size_t end = start + 1;
    while (end < n && !attrs[end].is_cursor_position) ++end;
    Box merged = boxes_[start];
    for (size_t c = start + 1; c < end; ++c) {
      const Box& b = boxes_[c];
      if (b.y != merged.y) continue;
      double left = std::min(merged.x, b.x), right = std::max(merged.right(), b.right());
      merged.x = left;
      merged.width = right - left;
    }
    for (size_t c = start; c < end; ++c)
      if (boxes_[c].y == merged.y) boxes_[c] = merged;
    start = end;
  }
  boxesValid_ = true;
}

// Without wrapping Pango aligns lines against the widest one; the field aligns that block itself.
double TextLayout::lineOffsetX() const {
  double x = kGutter;
  if (wordWrap_) return x;
  double spare = std::max(0.0, width_ - 2 * kGutter) - logicalWidth_;
  switch (formatAt(0).align) {
    case Align::Center: return x + spare / 2;
    case Align::Right: return x + spare;
    case Align::Left: break;
  }
  return x;
}

double TextLayout::textWidth() const {
  if (styled_.empty()) return 0;
  ensureLayout();
  return logicalWidth_;
}

double TextLayout::textHeight() const {
  if (styled_.empty()) return 0;
  ensureLayout();
  return logicalHeight_;
}

void TextLayout::setLineWindow(std::optional<std::pair<double, double>> window) {
  if (window == lineWindow_) return;
  lineWindow_ = window;
  ++revision_;  // what is drawn changes, the layout does not
}

std::optional<std::pair<double, double>> TextLayout::lineSpan(int line) const {
  if (styled_.empty() || line < 0) return std::nullopt;
  ensureLayout();
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  std::optional<std::pair<double, double>> span;
  int index = 0;
  do {
    if (index++ != line) continue;
    int top = 0, bottom = 0;
    pango_layout_iter_get_line_yrange(it, &top, &bottom);
    span = std::pair{kGutter + fromPango(top), kGutter + fromPango(bottom)};
    break;
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  return span;
}

std::pair<int, int> TextLayout::linesInWindow() const {
  if (styled_.empty()) return {0, 0};
  ensureLayout();
  if (!lineWindow_) return {0, lines_};
  int first = -1, end = 0, index = 0;
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    int top = 0, bottom = 0;
    pango_layout_iter_get_line_yrange(it, &top, &bottom);
    double y0 = kGutter + fromPango(top), y1 = kGutter + fromPango(bottom);
    if (y0 >= lineWindow_->first && y1 <= lineWindow_->second) {
      if (first < 0) first = index;
      end = index + 1;
    }
    ++index;
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  return first < 0 ? std::pair{0, 0} : std::pair{first, end};
}

int TextLayout::numLines() const {
  ensureLayout();
  return lines_;
}

std::optional<Box> TextLayout::charBoundaries(size_t index) const {
  if (index >= length()) return std::nullopt;
  ensureBoxes();
  return boxes_[index];
}

std::optional<size_t> TextLayout::charIndexAtPoint(double x, double y) const {
  if (styled_.empty()) return std::nullopt;
  ensureLayout();
  int byte = 0, trailing = 0;
  double lx = x - lineOffsetX(), ly = y - kGutter;
  bool inside = pango_layout_xy_to_index(layout_, static_cast<int>(std::lround(lx * PANGO_SCALE)),
                                         static_cast<int>(std::lround(ly * PANGO_SCALE)), &byte, &trailing);
  if (!inside) return std::nullopt;
  size_t index = styled_.indexOfByte(static_cast<size_t>(byte));
  if (index >= length()) return std::nullopt;
  return index;
}

std::optional<std::string> TextLayout::linkAt(double x, double y) const {
  auto index = charIndexAtPoint(x, y);
  if (!index) return std::nullopt;
  const std::string& url = formatAt(*index).url;
  if (url.empty()) return std::nullopt;
  return url;
}

int TextLayout::unknownGlyphs() const {
  ensureLayout();
  return pango_layout_get_unknown_glyphs_count(layout_);
}

void TextLayout::render(cairo_t* cr, double x, double y, double alpha, const ColorTransform& ct) const {
  if (styled_.empty() || alpha <= 0) return;
  ensureLayout();
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, width_, height_);
  cairo_clip(cr);
  double ox = lineOffsetX(), oy = kGutter;
  double a = transformed(alpha, ct.alphaMultiplier, ct.alphaOffset);
  // Only the lines inside the area being painted: a long page scrolled in a tall field stays cheap.
  double clipTop = 0, clipBottom = 0, unusedX1 = 0, unusedX2 = 0;
  cairo_clip_extents(cr, &unusedX1, &clipTop, &unusedX2, &clipBottom);

  // Run by run: each in its own colour, with its underline drawn along the run.
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (!run) continue;
    int lineTop = 0, lineBottom = 0;
    pango_layout_iter_get_line_yrange(it, &lineTop, &lineBottom);
    if (oy + fromPango(lineBottom) < clipTop) continue;
    if (oy + fromPango(lineTop) > clipBottom) break;
    if (lineWindow_ && (oy + fromPango(lineTop) < lineWindow_->first || oy + fromPango(lineBottom) > lineWindow_->second))
      continue;
    const CharFormat& f = formatAt(styled_.indexOfByte(static_cast<size_t>(run->item->offset)));
    cairo_set_source_rgba(cr, transformed(channel(f.color, 16), ct.redMultiplier, ct.redOffset),
                          transformed(channel(f.color, 8), ct.greenMultiplier, ct.greenOffset),
                          transformed(channel(f.color, 0), ct.blueMultiplier, ct.blueOffset), a);
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(it, nullptr, &logical);
    double runX = ox + fromPango(logical.x), baseline = oy + fromPango(pango_layout_iter_get_baseline(it));
    cairo_move_to(cr, runX, baseline);
    pango_cairo_show_glyph_item(cr, styled_.utf8().c_str(), run);
    if (f.underline) {
      PangoFontMetrics* metrics = pango_font_get_metrics(run->item->analysis.font, run->item->analysis.language);
      double position = fromPango(pango_font_metrics_get_underline_position(metrics));
      double thickness = std::max(1.0, fromPango(pango_font_metrics_get_underline_thickness(metrics)));
      pango_font_metrics_unref(metrics);
      cairo_rectangle(cr, runX, baseline - position, fromPango(logical.width), thickness);
      cairo_fill(cr);
    }
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  cairo_restore(cr);
}

}  // namespace fry::text
