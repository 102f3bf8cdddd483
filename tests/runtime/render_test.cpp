/*
 * Renders small scenes through a headless driver and checks the resulting pixels, the repainted
 * area and the drawing state. Each test builds its own HeadlessDriver, puts a clip or pictures on
 * the stage, calls render or step, and then inspects the renderer. Picture tests set the root of
 * the shared PictureStore before loading, since names like dot.svg are relative to it. The
 * frame-to-frame checks depend on call order: paintedArea is read after the render it describes
 * and before the next one.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/render/Renderer.h"

using namespace fry;

namespace {
// Mean absolute difference per byte over all four channels, from 0 for equal images up to 255.
// Surfaces of unequal size give 1e9, so an upper-bound check on the result fails. One channel off
// by 200 in a 200x100 image gives 200 / 80000 = 0.0025.
double diff(cairo_surface_t* a, cairo_surface_t* b) {
  int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return 1e9;
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    // Each surface is walked with its own stride, since cairo may pad rows and the two need not
    // agree.
    auto* ra = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
    auto* rb = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
    for (int x = 0; x < w * 4; ++x) sum += std::abs(int(ra[x]) - int(rb[x]));
  }
  return sum / (w * h * 4.0);
}
}  // namespace

TEST(Render, SnapshotOfASmallSymbolMatchesTheExpectedImage) {
  HeadlessDriver d;
  loadAssets(std::string(FRY_TEST_FIXTURES) + "/assets");
  auto clip = Library::instance().create("Demo");
  clip->gotoAndStop(6);
  clip->setPosition(40, 30);
  d.stage().addChild(clip);
  d.render();
  // Compare the top-left corner with the stored picture.
  std::string expected = std::string(FRY_TEST_FIXTURES) + "/expected/demo-frame6.png";
  // The renderer's surface is a whole frame and diff needs equal sizes, so the corner is painted
  // onto a 200x100 surface.
  cairo_surface_t* got = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
  cairo_t* cr = cairo_create(got);
  cairo_set_source_surface(cr, d.runtime().renderer().surface(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // With the variable set, the stored picture is overwritten first, and the comparison below reads
  // back what this run drew.
  if (std::getenv("FRY_UPDATE_EXPECTED")) cairo_surface_write_to_png(got, expected.c_str());
  cairo_surface_t* want = cairo_image_surface_create_from_png(expected.c_str());
  // When the file can't be read cairo returns a surface in an error state, not null, so the status
  // is checked before diff reads pixels.
  ASSERT_EQ(cairo_surface_status(want), CAIRO_STATUS_SUCCESS) << expected;
  EXPECT_LT(diff(got, want), 1.0);
  cairo_surface_destroy(want);
  cairo_surface_destroy(got);
}

TEST(Render, OnlyWhatChangedIsRepaintedAndNothingWhenNothingChanged) {
  HeadlessDriver d;
  PictureStore::instance().setRoot(std::string(FRY_TEST_FIXTURES) + "/assets/art");
  std::vector<std::shared_ptr<Picture>> dots;
  for (int i = 0; i < 20; ++i) {
    auto p = Picture::load("dot.svg");
    p->setPosition(30 + 60 * i, 100);
    d.stage().addChild(p);
    dots.push_back(p);
  }
  d.render();
  EXPECT_NEAR(d.runtime().renderer().paintedArea(), 1280 * 768, 1);  // first frame paints all
  d.render();
  EXPECT_EQ(d.runtime().renderer().paintedArea(), 0);
  // The old and the new place both need paint. The bound of 60 * 60 = 3600 pixels is far below the
  // 983040 of a full frame, so a full repaint would fail.
  dots[3]->setX(dots[3]->x() + 5);
  d.render();
  double area = d.runtime().renderer().paintedArea();
  EXPECT_GT(area, 0);
  EXPECT_LT(area, 60 * 60);
  // A removed picture's place is repainted.
  d.stage().removeChild(dots[5].get());
  d.render();
  EXPECT_GT(d.runtime().renderer().paintedArea(), 30 * 30);
  // Every picture shares one raster per scale step.
  EXPECT_EQ(dots[0]->asset().rasterCount(), 1u);
}

TEST(Render, GlowIsDrawnAroundThePicture) {
  HeadlessDriver d;
  PictureStore::instance().setRoot(std::string(FRY_TEST_FIXTURES) + "/assets/art");
  auto p = Picture::load("dot.svg");
  p->setPosition(100, 100);
  p->setFilters({Filter::makeGlow({0xFFFF00, 1, 12, 12, 2})});
  d.stage().setBackgroundColor(0x000000);
  d.stage().addChild(p);
  d.render();
  auto* s = d.runtime().renderer().surface();
  auto px = [&](int x, int y) {
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
  };
  std::uint32_t beside = px(100 + 21, 100);  // just outside the dot's outline
  EXPECT_GT((beside >> 16) & 0xFF, 40u);     // yellow glow on black
  EXPECT_EQ(px(300, 300) & 0xFFFFFF, 0u);
}

TEST(Render, ATurningPictureGetsOneSmoothRedrawWhenItRests) {
  HeadlessDriver d;
  PictureStore::instance().setRoot(std::string(FRY_TEST_FIXTURES) + "/assets/art");
  auto p = Picture::load("dot.svg");
  p->setPosition(100, 100);
  d.stage().addChild(p);
  d.render();
  for (int i = 1; i <= 3; ++i) {
    p->setRotation(i * 10);
    d.render();
    EXPECT_TRUE(p->renderState().turning);
  }
  d.render();  // nothing changed, but it just stopped: the smooth redraw
  EXPECT_FALSE(p->renderState().turning);
  EXPECT_GT(d.runtime().renderer().paintedArea(), 0);
  d.render();
  EXPECT_EQ(d.runtime().renderer().paintedArea(), 0);
}

// A slow turn (a rocking hint, an easing's end) is drawn smooth on every frame: the frame that turns
// matches the redraw once it rests. A quick spin is drawn nearest-pixel and then redrawn smooth.
TEST(Render, OnlyAQuickTurnIsDrawnNearestPixel) {
  struct Case {
    double degreesPerFrame;
    bool nearestPixel;
  };
  for (Case c : {Case{0.4, false}, Case{2.5, false}, Case{12, true}}) {
    SCOPED_TRACE(c.degreesPerFrame);
    HeadlessDriver d;
    PictureStore::instance().setRoot(std::string(FRY_TEST_FIXTURES) + "/assets/art");
    auto p = Picture::load("bar.svg");
    p->setPosition(100.3, 100.6);
    p->setRotation(20);  // shows up at an angle: smooth at once
    d.stage().addChild(p);
    d.step(1, true);
    EXPECT_FALSE(p->renderState().turning);
    for (int i = 1; i <= 4; ++i) {
      p->setRotation(20 + i * c.degreesPerFrame);
      d.step(1, true);
    }
    EXPECT_EQ(p->renderState().turning, c.nearestPixel);
    auto* s = d.runtime().renderer().surface();
    // The next step may paint into the same surface, so the turning frame is copied first. The
    // copy has the full frame size because diff returns 1e9 for unequal ones.
    cairo_surface_t* turning = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
    cairo_t* cr = cairo_create(turning);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    d.step(1, true);  // at rest
    EXPECT_FALSE(p->renderState().turning);
    // Whole numbers are summed, so 0.0 is exact: after a slow turn not one byte may change at
    // rest.
    if (c.nearestPixel) EXPECT_GT(diff(turning, s), 0.0);
    else EXPECT_EQ(diff(turning, s), 0.0);
    cairo_surface_destroy(turning);
  }
}

// A tween that starts from scale 0 gives a near-singular matrix: drawing it must not spoil the frame.
TEST(Render, APictureShrunkToNothingLeavesTheFrameWhole) {
  HeadlessDriver d;
  PictureStore::instance().setRoot(std::string(FRY_TEST_FIXTURES) + "/assets/art");
  auto p = Picture::load("bar.svg");
  p->setPosition(100, 100);
  p->setScale(1e-13);
  p->setRotation(1.5);
  d.stage().addChild(p);
  d.step(2, true);
  // A cairo surface keeps its error once it has one, so a single check after both frames also
  // catches a failure in the first.
  EXPECT_EQ(cairo_surface_status(d.runtime().renderer().surface()), CAIRO_STATUS_SUCCESS);
}
