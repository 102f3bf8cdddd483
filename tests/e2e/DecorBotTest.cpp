#include <filesystem>

#include "game/autoplay/Autoplay.h"
#include "tests/game/decor/DecorTestBed.h"

namespace frybloom::scene_test {
namespace {

// The bot on the real decoration step and show page, reached by the scene change: it dresses every donut
// and keeps one picture of the plate in the storyboard run.
class DecorBot : public DecorTest {};

TEST_F(DecorBot, DecoratesEveryDonutAndKeepsAPictureOnTheShowPage) {
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    root->ID = id;
    show("start");
    show("step9");
    fry::autoplay::AutoplayOptions o;
    o.storyboardDir = (folder.path() / ("storyboard" + std::to_string(id))).string();
    o.log = false;
    o.seed = 7;
    fry::autoplay::Autoplay bot(driver.runtime(), o);
    for (int i = 0; i < 3000 && !bot.finished(); ++i) {
      bot.beforeFrame();
      driver.step(1, true);
      bot.afterFrame();
    }
    ASSERT_TRUE(bot.finished());
    ASSERT_FALSE(bot.stuck()) << bot.summary();
    ASSERT_EQ(scene().symbolName(), "UIShowPage");
    for (int n = 1; n <= 4; ++n) {
      EXPECT_NE(glaze(n), 9) << n;
      EXPECT_NE(topping(n), 9) << n;
    }
    EXPECT_GE(GameData::iconData.size(), 4u);
    std::vector<int> onDonut(5, 0);
    for (const IconData& icon : GameData::iconData)
      for (int n = 1; n <= 4; ++n) {
        fry::Point at = clip("disk_mc").localToGlobal({icon.x, icon.y});
        onDonut[n] += donut(n).hitTestPoint(at.x, at.y, true);
      }
    for (int n = 1; n <= 4; ++n) EXPECT_GE(onDonut[n], 1) << "a sticker on d" << n;
    int pictures = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.path() / "pictures" / "Frybloom"))
      pictures += e.path().extension() == ".png";
    EXPECT_EQ(pictures, id) << "one picture per storyboard run";
  }
}

}  // namespace
}  // namespace frybloom::scene_test
