#include <gtest/gtest.h>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"
#include "runtime/display/OutlineWidth.h"
#include "runtime/display/Picture.h"
#include "runtime/render/Renderer.h"

using namespace fry;

TEST(Outlines, OnlyTheOutlineColourWidensAndABorderOnlyByWhatShows) {
  struct Case {
    const char* svg;
    const char* want;
  };
  const Case cases[] = {
      // a plain outline, in either spelling of the colour, and in a style
      {R"(<path stroke="#5B3A29" stroke-width="4"/>)", R"(<path stroke="#5B3A29" stroke-width="8.000"/>)"},
      {R"(<g stroke-width="5" stroke="#5b3a29">)", R"(<g stroke-width="10.000" stroke="#5b3a29">)"},
      {R"(<path style="stroke:#5B3A29;stroke-width:3"/>)", R"(<path style="stroke:#5B3A29;stroke-width:6.000"/>)"},
      // highlights, decoration and strokes without a colour of their own are part of the shape
      {R"(<path stroke="#FFFFFF" stroke-width="4"/><path stroke-width="4"/>)",
       R"(<path stroke="#FFFFFF" stroke-width="4"/><path stroke-width="4"/>)"},
      // a 22-wide border under a 12-wide body shows 5 on each side: it becomes 10 on each side
      {R"(<path stroke="#5B3A29" stroke-width="22"/><path stroke="#FFA552" stroke-width="12"/>)",
       R"(<path stroke="#5B3A29" stroke-width="32.000"/><path stroke="#FFA552" stroke-width="12"/>)"},
      // a wide brown line with nothing narrower after it is a shape
      {R"(<path stroke="#5B3A29" stroke-width="16"/>)", R"(<path stroke="#5B3A29" stroke-width="16"/>)"},
      {R"(<path stroke="#5B3A29" stroke-width="10%"/>)", R"(<path stroke="#5B3A29" stroke-width="10%"/>)"},
  };
  for (const auto& c : cases) EXPECT_EQ(widenOutlines(c.svg, 2).svg, c.want) << c.svg;
  EXPECT_DOUBLE_EQ(widenOutlines(cases[0].svg, 2).reach, 2);
  EXPECT_DOUBLE_EQ(widenOutlines(cases[0].svg, 0.5).reach, 0);
}

namespace {

// Dark outline pixels on the row through (x0, y) going right, until the first light one after them.
int outlinePixels(cairo_surface_t* s, int x0, int y) {
  cairo_surface_flush(s);
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
  int n = 0;
  for (int x = x0; x < x0 + 60; ++x) {
    std::uint32_t p = row[x];
    bool dark = ((p >> 16) & 0xFF) < 150 && ((p >> 8) & 0xFF) < 110;
    if (dark) ++n;
    else if (n > 0) break;
  }
  return n;
}

}  // namespace

// The fixture dot has a 4-unit outline. Shown at half and at double size under a node that keeps even
// outlines, its outline is still 4 px; without that, 2 and 8 px.
TEST(Outlines, AnEvenOutlineNodeKeepsItsPicturesLineAtAnyScale) {
  HeadlessDriver d;
  // An asset of its own: the shared one's raster count is another test's business.
  auto dot = std::make_shared<SvgAsset>(std::string(FRY_TEST_FIXTURES) + "/assets/art/dot.svg");
  struct Case {
    double scale;
    bool even;
    int px;
  };
  const Case cases[] = {{1, false, 4}, {0.5, false, 2}, {2, false, 8}, {0.5, true, 4}, {2, true, 4}};
  d.stage().setBackgroundColor(0xFFFFFF);
  double x = 60;
  std::vector<std::pair<double, const Case*>> places;
  for (const auto& c : cases) {
    auto holder = make<Node>();
    holder->setScale(c.scale);
    holder->setEvenOutline(c.even);
    holder->setPosition(x, 100);
    holder->addChild(make<Picture>(dot));
    d.stage().addChild(holder);
    places.push_back({x - 20 * c.scale - 3, &c});
    x += 100;
  }
  d.render();
  for (auto [left, c] : places) {
    SCOPED_TRACE(testing::Message() << "scale " << c->scale << (c->even ? " even" : ""));
    EXPECT_NEAR(outlinePixels(d.runtime().renderer().surface(), int(left), 100), c->px, 1);
  }
}

// The library's item flag reaches the node, and nested marked items multiply.
TEST(Outlines, TheLibraryMarksItemsThatKeepTheirOutline) {
  HeadlessDriver d;
  PictureStore::instance().setRoot(std::string(FRY_TEST_FIXTURES) + "/assets/art");
  Library::instance().add(parseSymbol(nlohmann::json::parse(R"({"name": "EvenDots", "layers": [{"keys": [{"frame": 1,
      "items": [{"name": "even", "picture": "dot.svg", "scale": 0.5, "evenOutline": true},
                {"name": "plain", "picture": "dot.svg", "scale": 0.5}]}]}]})")), "tests/outline");
  Library::instance().add(parseSymbol(nlohmann::json::parse(R"({"name": "EvenHolder", "layers": [{"keys": [{"frame": 1,
      "items": [{"name": "dots", "symbol": "EvenDots", "scale": 2, "evenOutline": true}]}]}]})")), "tests/outline-holder");
  auto holder = Library::instance().create("EvenHolder");
  holder->setScale(3);  // the scene's own scale is not the items' business
  Node* dots = holder->getChildByName("dots");
  ASSERT_NE(dots, nullptr);
  EXPECT_TRUE(dots->getChildByName("even")->evenOutline());
  EXPECT_FALSE(dots->getChildByName("plain")->evenOutline());
  EXPECT_DOUBLE_EQ(dots->getChildByName("even")->outlineScale(), 1.0);
  EXPECT_DOUBLE_EQ(dots->getChildByName("plain")->outlineScale(), 2.0);
}
