/*
 * Checks text layout through the numbers it reports and the pixels it paints: sizes, line breaks,
 * character boxes, hits on links, formats, markup and drawing. The fixture gives each of its tests
 * a fresh layout of 400 by 200 with bold text at size 20, so changes of language or format don't
 * leak between tests. Measuring tests compare with known font numbers or with another measurement
 * of the same layout. Drawing tests render into an off-screen cairo surface and count inked
 * pixels, often in rectangles derived from character boxes or line spans.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/text/TextLayout.h"

namespace fry::text {
// Googletest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// Box. Failed comparisons then show the four numbers instead of raw bytes.
void PrintTo(const Box& b, std::ostream* os) { *os << "[" << b.x << " " << b.y << " " << b.width << " " << b.height << "]"; }
}  // namespace fry::text

namespace {

using namespace fry::text;

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() {
    TextFormat f;
    f.size = 20;
    f.bold = true;
    layout.setDefaultFormat(f);
    layout.setSize(400, 200);
  }
  // Measures on a copy, so the fixture's own text and formats stay as they are.
  double widthOf(std::string_view text, double size) {
    TextLayout probe = layout;
    TextFormat f;
    f.size = size;
    probe.setDefaultFormat(f);
    probe.setText(text);
    return probe.textWidth();
  }
  TextLayout layout;
};

// Numbers of the shipped fonts (Quicksand Bold, Comfortaa Bold, Debian packages), unhinted.
TEST_F(TextLayoutTest, KnownMeasurements) {
  struct Case {
    const char* text;
    const char* lang;
    double width, height;
  };
  const std::vector<Case> cases = {
      {"AB C", "en", 44.02, 25.00},
      {"PLAY", "en", 47.14, 25.00},
      {"Играть", "ru", 78.25, 25.00},
  };
  for (const Case& c : cases) {
    layout.setLanguage(c.lang);
    layout.setText(c.text);
    EXPECT_NEAR(layout.textWidth(), c.width, 0.5) << c.text;
    EXPECT_NEAR(layout.textHeight(), c.height, 0.5) << c.text;
  }
}

// A field fitted to its height gets the same size in every script: each face's line box is held between
// 1.25 sizes (Quicksand's own) and 1.6; the Arabic face would keep 2, Comfortaa and the CJK face less.
TEST_F(TextLayoutTest, EveryFaceGetsALineBoxOfOneAndAQuarterToOnePointSixSizes) {
  struct Case {
    const char* text;
    double height;  // at size 20
  };
  // At size 20 the lower bound is 1.25 * 20 = 25 and the upper one 1.6 * 20 = 32. The Thai line
  // lies between them and keeps its own height. A line of mixed scripts takes the taller box, and
  // two Arabic lines add up to 64.
  const std::vector<Case> cases = {
      {"PLAY", 25},       {"Играть", 25},          {"游戏", 25},         {"เล่น", 30.22},
      {"العب", 32},       {"PLAY العب", 32},       {"العب\nالعب", 64},  {"PLAY\nPLAY", 50},
  };
  for (const Case& c : cases) {
    layout.setText(c.text);
    EXPECT_NEAR(layout.textHeight(), c.height, 0.1) << c.text;
  }
  // The character boxes follow the trimmed line, and laying out again for a new width keeps the trim.
  layout.setText("العب");
  Box box = *layout.charBoundaries(0);
  EXPECT_NEAR(box.height, 32, 0.1);
  layout.setSize(300, 200);
  EXPECT_NEAR(layout.textHeight(), 32, 0.1);
}

// ... and no letter leaves the box by more than the gutter, so a field as tall as the text and its two
// gutters shows every mark: stacked Arabic marks above and below, Thai tone marks, a Vietnamese accent.
TEST_F(TextLayoutTest, TrimmedLineBoxesKeepEveryMarkInsideTheGutters) {
  for (double size : {14.0, 20.0, 40.0})
    for (const char* text : {"جارٍ التحميل", "أحسنت!", "قيّم وعلّق", "المزيد من ألعاب البنات", "التالي",
                             "แตะที่นี่เพื่อเล่นต่อ", "प्रिंट करें", "Đang tải ỗữặ", "Play"}) {
      TextFormat f;
      f.size = size;
      layout.setDefaultFormat(f);
      layout.setText(text);
      PangoRectangle ink;
      // The ink rectangle covers the drawn glyphs, not the line box. It is in Pango units,
      // PANGO_SCALE to the pixel, with y growing downwards from the top of the text, so a mark
      // that rises above the line box gives a negative y.
      pango_layout_get_extents(layout.pangoLayout(), &ink, nullptr);
      const double top = double(ink.y) / PANGO_SCALE, bottom = double(ink.y + ink.height) / PANGO_SCALE;
      EXPECT_GE(top, -TextLayout::kGutter - 0.01) << text << " at " << size;
      EXPECT_LE(bottom, layout.textHeight() + TextLayout::kGutter + 0.01) << text << " at " << size;
    }
}

TEST_F(TextLayoutTest, WidthScalesWithTheSize) {
  // Metric hinting is off: a fitting loop that steps the size sees smooth widths.
  for (const char* text : {"Tap here to resume", "Loading", "Выйти из игры"}) {
    // 37 is not a whole multiple of 10. If glyph advances were rounded to whole pixels, the errors
    // would add up over the letters and break the 3.7 ratio.
    double w10 = widthOf(text, 10), w20 = widthOf(text, 20), w37 = widthOf(text, 37);
    EXPECT_NEAR(w20, 2 * w10, 0.05) << text;
    EXPECT_NEAR(w37, 3.7 * w10, 0.1) << text;
  }
}

TEST_F(TextLayoutTest, EmptyTextMeasuresNothing) {
  layout.setText("");
  EXPECT_EQ(layout.textWidth(), 0);
  EXPECT_EQ(layout.textHeight(), 0);
  // An empty text still counts as one line although its height is 0, so height divided by lines is
  // no line height here.
  EXPECT_EQ(layout.numLines(), 1);
  EXPECT_EQ(layout.charBoundaries(0), std::nullopt);
  EXPECT_EQ(layout.charIndexAtPoint(5, 5), std::nullopt);
}

TEST_F(TextLayoutTest, LinesFromBreaksAndFromWrapping) {
  layout.setText("one\ntwo\nthree");
  EXPECT_EQ(layout.numLines(), 3);
  double lineHeight = layout.textHeight() / 3;
  // The line break counts as a character: "one" and its break take indices 0 to 3, and index 4 is
  // the "t" of "two".
  EXPECT_NEAR(layout.charBoundaries(4)->y - layout.charBoundaries(0)->y, lineHeight, 0.01);

  layout.setText("do you want to leave the game");
  double oneLine = layout.textWidth();
  EXPECT_EQ(layout.numLines(), 1);
  layout.setSize(oneLine / 2 + 10, 200);  // no wrapping: still one line, wider than the field
  EXPECT_EQ(layout.numLines(), 1);
  EXPECT_NEAR(layout.textWidth(), oneLine, 0.01);

  layout.setWordWrap(true);
  EXPECT_GE(layout.numLines(), 2);
  // Wrapped lines must fit between the gutters, so the room for text is the field width less one
  // gutter on each side.
  EXPECT_LE(layout.textWidth(), layout.width() - 2 * TextLayout::kGutter);
  EXPECT_NEAR(layout.textHeight(), layout.numLines() * lineHeight, 0.01);

  // A word longer than the field breaks between letters.
  layout.setText("Zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz");
  EXPECT_GE(layout.numLines(), 3);
}

TEST_F(TextLayoutTest, MeasuresFollowEveryChange) {
  layout.setText("a");
  double a = layout.textWidth();
  layout.setText("ab");
  double ab = layout.textWidth();
  EXPECT_GT(ab, a);

  TextFormat big;
  big.size = 40;
  // The range is half-open and covers just the "b". The line then mixes sizes 20 and 40, and its
  // height must exceed the 25 of a line at size 20.
  layout.setFormat(big, 1, 2);
  EXPECT_GT(layout.textWidth(), ab);
  EXPECT_GT(layout.textHeight(), 25);

  // A new default format reaches text set afterwards, not the text shown.
  double shown = layout.textWidth();
  TextFormat small;
  small.size = 10;
  layout.setDefaultFormat(small);
  EXPECT_EQ(layout.textWidth(), shown);
  layout.setText("ab");
  // Half the width measured at size 20. The new default names only a size, and bold is expected to
  // carry over from the default before it.
  EXPECT_NEAR(layout.textWidth(), ab / 2, 0.05);
}

TEST_F(TextLayoutTest, SettingTheSameTextAgainKeepsTheLayout) {
  layout.setText("Loading");
  layout.textWidth();
  uint64_t revision = layout.revision();
  layout.setText("Loading");
  // The revision moves when the layout changes, so setting an equal text with untouched formats
  // must leave it alone.
  EXPECT_EQ(layout.revision(), revision);
  TextFormat red;
  red.color = 0xFF0000;
  layout.setFormat(red);
  layout.setText("Loading");  // resets the formats: a change
  EXPECT_GT(layout.revision(), revision);
}

TEST_F(TextLayoutTest, FormatOfARangeKeepsOnlySharedFields) {
  layout.setText("abcd");
  TextFormat red;
  red.color = 0xFF0000;
  layout.setFormat(red, 2, 4);
  TextFormat all = layout.format();
  EXPECT_EQ(all.size, 20);
  EXPECT_EQ(all.bold, true);
  // The first two characters are black and the last two red, so colour is left out of the shared
  // format, while size and bold are the same throughout.
  EXPECT_EQ(all.color, std::nullopt);
  EXPECT_EQ(layout.format(2, 4).color, 0xFF0000u);
  EXPECT_EQ(layout.formatAt(0).color, 0u);
}

TEST_F(TextLayoutTest, CharacterBoxesOfALeftToRightLine) {
  layout.setText("Hello world");
  // Boxes are in field coordinates, so the first one starts at the gutter and not at 0. The loop
  // carries the right edge of each box over as the expected left edge of the next.
  double x = TextLayout::kGutter;
  for (size_t i = 0; i < layout.length(); ++i) {
    auto box = layout.charBoundaries(i);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->x, x, 0.01) << i;  // boxes follow each other without gaps
    EXPECT_GT(box->width, 0) << i;
    EXPECT_EQ(box->y, TextLayout::kGutter);
    x = box->right();
  }
  EXPECT_NEAR(x - TextLayout::kGutter, layout.textWidth(), 0.01);
  EXPECT_EQ(layout.charBoundaries(layout.length()), std::nullopt);
}

TEST_F(TextLayoutTest, RightToLeftBoxesHavePositiveWidthsAndRunLeftwards) {
  layout.setLanguage("ar");
  layout.setText("نعم لا شكرا");
  // Larger than any box position, so the first character passes the comparison.
  double previousX = 1e9;
  for (size_t i = 0; i < layout.length(); ++i) {
    auto box = layout.charBoundaries(i);
    ASSERT_TRUE(box);
    EXPECT_GT(box->width, 0) << i;
    // Equal positions are allowed: lam and alef at indices 4 and 5 join into one ligature and
    // share a box.
    EXPECT_LE(box->x, previousX) << i;
    EXPECT_GE(box->x, TextLayout::kGutter - 0.01) << i;
    previousX = box->x;
  }
  // The first character stands at the right end of the line, so its right edge marks the full text
  // width.
  EXPECT_NEAR(layout.charBoundaries(0)->right() - TextLayout::kGutter, layout.textWidth(), 0.01);
}

TEST_F(TextLayoutTest, CharactersOfOneClusterShareItsBox) {
  struct Case {
    const char* lang;
    const char* text;
    // Both count code points, not bytes: the Hindi conjunct is four code points but twelve bytes
    // in UTF-8.
    size_t first, count;  // the cluster
  };
  const std::vector<Case> cases = {
      {"hi", "क्षि", 0, 4},            // a conjunct with its vowel sign
      {"en", "e\u0301x", 0, 2},        // a base with a combining mark
      {"ar", "\u0644\u0627", 0, 2},    // lam-alef ligature
      {"th", "กำลัง", 2, 2},           // consonant with a mark above
  };
  for (const Case& c : cases) {
    layout.setLanguage(c.lang);
    layout.setText(c.text);
    auto box = layout.charBoundaries(c.first);
    ASSERT_TRUE(box) << c.text;
    EXPECT_GT(box->width, 0) << c.text;
    for (size_t i = c.first; i < c.first + c.count; ++i) EXPECT_EQ(layout.charBoundaries(i), box) << c.text << " " << i;
    // Boxes of different clusters never overlap.
    for (size_t i = 0; i < layout.length(); ++i) {
      if (i >= c.first && i < c.first + c.count) continue;
      auto other = layout.charBoundaries(i);
      // Either side is accepted, because the Thai sample has characters before and after its
      // cluster and the Latin one has an "x" after it.
      EXPECT_TRUE(other->right() <= box->x + 0.01 || other->x >= box->right() - 0.01) << c.text << " " << i;
    }
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInTheField) {
  layout.setText("abc");
  double w = layout.textWidth();
  double inner = layout.width() - 2 * TextLayout::kGutter;
  struct Case {
    Align align;
    double x;
  };
  for (bool wrap : {false, true}) {
    layout.setWordWrap(wrap);
    // The spare room is inner - w: centring puts half of it before the text, right alignment all
    // of it. The text fits on one line, so wrapping must not change the offsets.
    for (Case c : {Case{Align::Left, 0}, Case{Align::Center, (inner - w) / 2}, Case{Align::Right, inner - w}}) {
      TextFormat f;
      f.align = c.align;
      layout.setFormat(f);
      EXPECT_NEAR(layout.charBoundaries(0)->x, TextLayout::kGutter + c.x, 0.02) << alignName(c.align) << wrap;
    }
  }
  // Right-to-left text keeps the side the format names.
  layout.setLanguage("ar");
  layout.setText("نعم");
  TextFormat left;
  left.align = Align::Left;
  layout.setFormat(left);
  // The last letter, index 2, is the leftmost one in a right-to-left line. Pango can swap left and
  // right for right-to-left paragraphs, so the layout has to make sure that Left still means the
  // left side.
  EXPECT_NEAR(layout.charBoundaries(2)->x, TextLayout::kGutter, 0.02);
  TextFormat right;
  right.align = Align::Right;
  layout.setFormat(right);
  EXPECT_NEAR(layout.charBoundaries(0)->right(), TextLayout::kGutter + inner, 0.02);
  // And back to a left-to-right text in the same field.
  layout.setLanguage("en");
  layout.setText("abc");
  layout.setFormat(left);
  EXPECT_NEAR(layout.charBoundaries(0)->x, TextLayout::kGutter, 0.02);
}

TEST_F(TextLayoutTest, PointsFindCharactersAndLinks) {
  layout.setHtmlText("Tap <a href=\"event:hndShowPrivacy\">Learn More</a> now");
  // The shown text is "Tap Learn More now": index 4 is the first letter of the link and index 3
  // the space just before it.
  auto learn = *layout.charBoundaries(4);
  auto space = *layout.charBoundaries(3);
  auto middle = [](const Box& b) { return std::pair{b.x + b.width / 2, b.y + b.height / 2}; };
  auto [lx, ly] = middle(learn);
  EXPECT_EQ(layout.charIndexAtPoint(lx, ly), 4u);
  EXPECT_EQ(layout.linkAt(lx, ly), "event:hndShowPrivacy");
  auto [sx, sy] = middle(space);
  EXPECT_EQ(layout.linkAt(sx, sy), std::nullopt);
  EXPECT_EQ(layout.linkAt(lx, ly + 100), std::nullopt);  // below the text
  // A lookup of the nearest character would still find one for a point past the line's end, so a
  // miss must be told apart from a hit.
  EXPECT_EQ(layout.linkAt(layout.textWidth() + 50, ly), std::nullopt);

  layout.setLanguage("ar");
  layout.setHtmlText("انقر <a href=\"https://example.org/\">هنا</a>");
  // Four letters and a space come before the link, so index 6 is the middle letter of its word.
  auto here = *layout.charBoundaries(6);
  auto [hx, hy] = middle(here);
  EXPECT_EQ(layout.linkAt(hx, hy), "https://example.org/");
}

TEST_F(TextLayoutTest, HtmlTextWritesBackWhatItShows) {
  layout.setHtmlText("<b>Privacy</b> rules &amp; <a href=\"event:x\"><font color=\"#00C26F\">links</font></a>");
  std::string markup = layout.htmlText();
  TextLayout again = layout;
  // Empties the copy first, so the comparison below can pass only through what the markup brings
  // back.
  again.setText("");
  again.setHtmlText(markup);
  // Compares text and formats, not the markup strings, so the writer is free to spell the same
  // formatting differently.
  EXPECT_EQ(again.styledText(), layout.styledText());
  EXPECT_EQ(again.text(), "Privacy rules & links");
}

TEST_F(TextLayoutTest, ReplacedTextTakesTheFormatWhereItGoes) {
  layout.setHtmlText("ab<font color=\"#ff0000\">cd</font>");
  // Replaces only the "d", in the range 3 to 4. The two new letters take over its red, which is
  // why index 4, the "Y", is red as well.
  layout.replaceText(3, 4, "XY");
  EXPECT_EQ(layout.text(), "abcXY");
  EXPECT_EQ(layout.formatAt(4).color, 0xFF0000u);
}

// An off-screen surface with its drawing context, both released by the destructor; use it as a
// local and don't copy it. A new ARGB32 surface starts fully transparent, so alpha alone tells
// where something was drawn.
struct Pixels {
  explicit Pixels(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {}
  ~Pixels() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Pixels with any ink in a rectangle, and how many of them are mostly red.
  std::pair<int, int> ink(int x0, int y0, int x1, int y1, uint32_t minAlpha = 128) {
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int inked = 0, red = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint32_t p = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
        // Alpha is in the top byte. The default threshold counts pixels more than half covered;
        // checks for faint traces pass a lower one. Colours are premultiplied by alpha, so the red
        // test is met only by nearly opaque pixels.
        if ((p >> 24) > minAlpha) {
          ++inked;
          if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60) ++red;
        }
      }
    return {inked, red};
  }
  // Must stay declared before the context: members are initialised in declaration order, and the
  // context is created from this surface.
  cairo_surface_t* surface;
  cairo_t* cr;
};

TEST_F(TextLayoutTest, RendersInsideTheFieldInItsColours) {
  layout.setSize(120, 30);
  layout.setHtmlText("<font color=\"#ff0000\">RED</font> black and more text that runs out of the field");
  Pixels px(300, 80);
  // The field's corner goes to (10, 20), so its 120 by 30 box covers x 10 to 130 and y 20 to 50 on
  // the surface. Field coordinates need the same offset added.
  layout.render(px.cr, 10, 20);
  auto red = *layout.charBoundaries(2);
  auto [inkRed, redPixels] = px.ink(10 + 2, 20, 10 + static_cast<int>(red.right()), 50);
  EXPECT_GT(inkRed, 20);
  // Smoothed edge pixels can count as inked yet be too faint to count as red, so only more than
  // half is asked for.
  EXPECT_GT(redPixels, inkRed / 2);
  // Starts 8 px past the "D", so that no red edge pixel falls into the black part.
  auto [inkBlack, redInBlack] = px.ink(10 + static_cast<int>(red.right()) + 8, 20, 10 + 120, 50);
  EXPECT_GT(inkBlack, 20);
  EXPECT_EQ(redInBlack, 0);
  EXPECT_EQ(px.ink(0, 0, 300, 20).first, 0);    // above the field
  EXPECT_EQ(px.ink(131, 0, 300, 80).first, 0);  // right of the field: clipped
}

TEST_F(TextLayoutTest, UnderlinesFadesAndTints) {
  layout.setSize(200, 40);
  layout.setHtmlText("<u>link</u>");
  auto box = *layout.charBoundaries(0);
  double right = layout.charBoundaries(3)->right();
  {
    Pixels px(220, 60);
    layout.render(px.cr, 0, 0);
    // The underline is a solid line: along it, nearly every pixel of the run is inked.
    int y = -1;
    // Looks down from 60 percent of the character box for the first row inked along nearly its
    // whole length. The row runs from 4 to right - 2, which is right - 6 pixels, so asking for
    // right - 8 lets about two be missing. The low alpha of 40 still finds a thin line spread over
    // two rows.
    for (int row = static_cast<int>(box.y + box.height * 0.6); row < static_cast<int>(box.bottom()) && y < 0; ++row)
      if (px.ink(4, row, static_cast<int>(right) - 2, row + 1, 40).first >= static_cast<int>(right) - 8) y = row;
    EXPECT_GE(y, 0) << "no underline below the baseline";
  }
  // Renders on a new surface each time, so earlier drawings don't add up, and returns the highest
  // alpha and the highest red found anywhere on it.
  auto alphaAt = [&](double alpha, const fry::ColorTransform& ct) {
    Pixels px(220, 60);
    layout.render(px.cr, 0, 0, alpha, ct);
    cairo_surface_flush(px.surface);
    uint32_t strongest = 0, reddest = 0;
    auto* data = cairo_image_surface_get_data(px.surface);
    int stride = cairo_image_surface_get_stride(px.surface);
    for (int yy = 0; yy < 60; ++yy)
      for (int xx = 0; xx < 220; ++xx) {
        uint32_t p = *reinterpret_cast<uint32_t*>(data + yy * stride + xx * 4);
        strongest = std::max(strongest, p >> 24);
        reddest = std::max(reddest, (p >> 16) & 0xFF);
      }
    return std::pair{strongest, reddest};
  };
  EXPECT_EQ(alphaAt(1, {}).first, 255u);
  EXPECT_NEAR(alphaAt(0.5, {}).first, 128, 2);
  EXPECT_EQ(alphaAt(0, {}).first, 0u);
  fry::ColorTransform redden;
  redden.redOffset = 255;
  // The offset lifts the red of black text from 0 to 255; the next check shows that no red is
  // there without it.
  EXPECT_EQ(alphaAt(1, redden).second, 255u);  // black text tinted red
  EXPECT_EQ(alphaAt(1, {}).second, 0u);
}

TEST_F(TextLayoutTest, APartlyPaintedTallFieldDrawsTheSamePixels) {
  std::string page;
  for (int i = 0; i < 300; ++i) page += "line " + std::to_string(i) + " of the privacy rules\n";
  layout.setSize(300, 15000);
  layout.setText(page);
  Pixels whole(300, 400), part(300, 400);
  // Moves the page up so that the surface shows field heights 3000 to 3400, well inside 300 lines
  // of about 25 px each.
  cairo_translate(whole.cr, 0, -3000);
  layout.render(whole.cr, 0, 0);
  // Set before the translation, so the rectangle is in surface pixels: rows 150 to 249, which show
  // field heights 3150 to 3249.
  cairo_rectangle(part.cr, 0, 150, 300, 100);  // a window onto the middle
  cairo_clip(part.cr);
  cairo_translate(part.cr, 0, -3000);
  layout.render(part.cr, 0, 0);
  cairo_surface_flush(whole.surface);
  cairo_surface_flush(part.surface);
  int stride = cairo_image_surface_get_stride(whole.surface);
  const unsigned char* a = cairo_image_surface_get_data(whole.surface) + 150 * stride;
  const unsigned char* b = cairo_image_surface_get_data(part.surface) + 150 * stride;
  // The bytes can be compared in one go because both surfaces have the same size and format, hence
  // the same stride, and the clip spans the full width.
  EXPECT_EQ(std::memcmp(a, b, static_cast<size_t>(100 * stride)), 0);
  EXPECT_GT(part.ink(0, 150, 300, 250).first, 100);
  EXPECT_EQ(part.ink(0, 0, 300, 150).first, 0);
}

TEST_F(TextLayoutTest, ALineWindowDrawsOnlyTheLinesWhollyInsideIt) {
  layout.setSize(300, 400);
  layout.setText("one\ntwo\nthree\nfour\nfive\nsix");
  auto l1 = *layout.lineSpan(1), l3 = *layout.lineSpan(3);
  ASSERT_FALSE(layout.lineSpan(6));
  const double middle1 = (l1.first + l1.second) / 2, middle3 = (l3.first + l3.second) / 2;
  struct Case {
    double top, bottom;
    std::pair<int, int> lines;
  } cases[] = {
      {0, 400, {0, 6}},              // all of it
      {middle1, middle3, {2, 3}},    // lines one and three cut: only two
      {l1.first, l3.second, {1, 4}}, // edges on line boundaries keep both
      {middle1, middle1 + 1, {0, 0}},  // narrower than a line
  };
  for (const auto& c : cases) {
    layout.setLineWindow(std::pair{c.top, c.bottom});
    EXPECT_EQ(layout.linesInWindow(), c.lines) << c.top << " .. " << c.bottom;
  }
  // What is drawn: line two inked, the halves of lines one and three inside the window are not.
  layout.setLineWindow(std::pair{middle1, middle3});
  Pixels px(300, 400);
  layout.render(px.cr, 0, 0);
  // The threshold of 20 catches even faint remains of the cut line.
  EXPECT_EQ(px.ink(0, static_cast<int>(middle1), 300, static_cast<int>(l1.second), 20).first, 0);
  EXPECT_GT(px.ink(0, static_cast<int>(l1.second), 300, static_cast<int>(l3.first)).first, 20);
  EXPECT_EQ(px.ink(0, static_cast<int>(l3.first) + 1, 300, static_cast<int>(middle3), 20).first, 0);
  // An empty window lifts the limit, and all six lines count again.
  layout.setLineWindow(std::nullopt);
  EXPECT_EQ(layout.linesInWindow(), std::pair(0, 6));
}

TEST_F(TextLayoutTest, UnknownGlyphsAreCounted) {
  layout.setText("ok");
  EXPECT_EQ(layout.unknownGlyphs(), 0);
  // A Linear B character, which the configured fonts don't have. It takes four bytes in UTF-8 but
  // must count once.
  layout.setText("\U00010000");
  EXPECT_EQ(layout.unknownGlyphs(), 1);
}

}  // namespace
