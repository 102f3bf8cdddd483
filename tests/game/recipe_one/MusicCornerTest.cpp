#include <cstdlib>
#include <string>
#include <vector>

#include "game/decor/PlatePicture.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

using MusicCorner = SceneTest;

// The music button stays above every kitchen: a jar or a rack drawn into the wall behind it shows only
// in part and looks broken, and so does a garland running on behind it. Everything drawn on the walls has
// the brown outline; of the wall itself only the rails running right across it do, and those rows are
// passed over. The decoration step and the show page count too, with every picture hung on their wall.
TEST_F(MusicCorner, NoKitchenDrawsAnythingBehindTheMusicButton) {
  struct Kitchen {
    int frame;
    const char* name;
    std::vector<const char*> walls;
  };
  const std::vector<const char*> wall{"background"};
  const Kitchen kitchens[] = {{4, "step1", wall},  {5, "step2", wall},  {6, "step3", wall},
                              {7, "step4", wall},  {8, "step5", wall},  {9, "step6", wall},
                              {10, "step7", wall}, {11, "step8", wall}, {12, "step9", wall},
                              {13, "game1", wall}, {14, "game2", wall}, {15, "game3", wall},
                              {16, "game4", wall}, {17, "game5", wall}, {18, "game6", wall},
                              {19, "game7", wall}, {20, "game8", wall}, {21, "show", {"background", "bunting"}}};
  for (const Kitchen& k : kitchens) {
    root->gotoAndStop(k.frame);
    fry::Node* music = root->getChildByName("music_mc");
    ASSERT_NE(music, nullptr);
    fry::Rect corner = music->getBounds(nullptr);
    for (const char* name : k.walls) {
      SCOPED_TRACE(std::string(k.name) + " " + name);
      fry::Node& hung = part(name);
      auto picture = pictureOf(hung);
      ASSERT_TRUE(picture);
      fry::Rect drawn = hung.getBounds(nullptr);
      auto isOutline = [&](int x, int y) {
        int px = x - int(std::max(0.0, drawn.x)), py = y - int(std::max(0.0, drawn.y));
        if (px < 0 || py < 0 || px >= picture->width || py >= picture->height) return false;
        uint32_t c = picture->pixel(px, py);
        int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        return std::abs(r - 0x5B) < 24 && std::abs(g - 0x3A) < 24 && std::abs(b - 0x29) < 24;
      };
      int outline = 0;
      int width = int(corner.right()) - int(corner.x);
      for (int y = int(corner.y); y < int(corner.bottom()); ++y) {
        int row = 0;
        for (int x = int(corner.x); x < int(corner.right()); ++x) row += isOutline(x, y);
        if (row < width * 9 / 10) outline += row;
      }
      EXPECT_EQ(outline, 0);
    }
  }
}

}  // namespace
}  // namespace frybloom::scene_test
