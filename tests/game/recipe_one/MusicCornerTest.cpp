#include <cstdlib>
#include <string>

#include "game/decor/PlatePicture.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

using MusicCorner = SceneTest;

// The music button stays above every kitchen: a jar or a rack drawn into the wall behind it shows only
// in part and looks broken. Everything drawn on the walls has the brown outline; of the wall itself only
// the rails running right across it do, and those rows are passed over.
TEST_F(MusicCorner, NoKitchenDrawsAnythingBehindTheMusicButton) {
  struct Kitchen {
    int frame;
    const char* name;
  };
  const Kitchen kitchens[] = {{4, "step1"},  {5, "step2"},  {6, "step3"},  {7, "step4"},  {8, "step5"},
                              {9, "step6"},  {10, "step7"}, {11, "step8"}, {13, "game1"}, {14, "game2"},
                              {15, "game3"}, {16, "game4"}, {17, "game5"}, {18, "game6"}, {19, "game7"},
                              {20, "game8"}};
  for (const Kitchen& k : kitchens) {
    SCOPED_TRACE(k.name);
    root->gotoAndStop(k.frame);
    fry::Node* music = root->getChildByName("music_mc");
    ASSERT_NE(music, nullptr);
    fry::Rect corner = music->getBounds(nullptr);
    fry::Node& wall = part("background");
    auto picture = pictureOf(wall);
    ASSERT_TRUE(picture);
    fry::Rect drawn = wall.getBounds(nullptr);
    int outline = 0;
    auto isOutline = [&](int x, int y) {
      int px = x - int(std::max(0.0, drawn.x)), py = y - int(std::max(0.0, drawn.y));
      if (px < 0 || py < 0 || px >= picture->width || py >= picture->height) return false;
      uint32_t c = picture->pixel(px, py);
      int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      return std::abs(r - 0x5B) < 24 && std::abs(g - 0x3A) < 24 && std::abs(b - 0x29) < 24;
    };
    int width = int(corner.right()) - int(corner.x);
    for (int y = int(corner.y); y < int(corner.bottom()); ++y) {
      int row = 0;
      for (int x = int(corner.x); x < int(corner.right()); ++x) row += isOutline(x, y);
      if (row < width * 9 / 10) outline += row;
    }
    EXPECT_EQ(outline, 0);
  }
}

}  // namespace
}  // namespace frybloom::scene_test
