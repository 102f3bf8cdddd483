#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "game/GameSymbols.h"
#include "game/shell/CursorApp.h"
#include "platform/extensions/DesktopExtensions.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/base/AssetError.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace frybloom {
namespace {

// Whether the symbol's first frame places something that draws: a visible picture, shape or instance.
bool drawsOnFirstFrame(const fry::SymbolDef& def) {
  for (const fry::LayerDef& layer : def.layers)
    if (const fry::KeyframeDef* k = layer.at(1))
      for (const fry::ItemDef& item : k->items)
        if (item.visible && item.alpha > 0 && item.kind != fry::ItemDef::Kind::Text) return true;
  return false;
}

bool anyPixelPainted(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) return true;
  }
  return false;
}

// Every symbol of the shipped library is built (with its registered class) and its first frame drawn,
// alone on a stage: a missing part, picture or symbol shows up here as an AssetError naming it, not in
// the middle of a game. What places something drawable on frame 1 must not come out blank.
TEST(EverySymbol, BuildsAndDrawsItsFirstFrame) {
  fry::loadAssets(FRY_SOURCE_ASSETS);
  registerGameSymbols();
  fry::ext::resetExtensions();
  // The names come from the shipped files alone: other tests of this binary add fixture symbols.
  fry::Library shipped;
  shipped.loadFolder(std::string(FRY_SOURCE_ASSETS) + "/library");
  std::vector<std::string> names = shipped.names();
  ASSERT_GT(names.size(), 50u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    fry::HeadlessDriver driver;
    try {
      auto clip = fry::Library::instance().create(name);
      ASSERT_TRUE(clip);
      // Its registration point in the middle of the stage, so that what sits round it shows.
      clip->setPosition(640, 384);
      driver.stage().addChild(clip);
      driver.step(1, true);
      if (drawsOnFirstFrame(fry::Library::instance().symbol(name))) {
        EXPECT_TRUE(anyPixelPainted(driver.runtime().renderer().surface())) << name << " draws nothing on frame 1";
      }
      clip->removeFromParent();
    } catch (const fry::AssetError& e) {
      ADD_FAILURE() << name << ": " << e.what();
    }
    CursorApp::set_cursor(nullptr);
  }
}

}  // namespace
}  // namespace frybloom
