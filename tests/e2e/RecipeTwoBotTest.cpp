// The bot on recipe two's level scenes, from a scene change into "game4" (the scene before it is another
// issue's): it plays "game4" and "game5" as a child does and leaves "game5" by its next button.
#include <cstdlib>

#include "game/autoplay/Autoplay.h"
#include "game/autoplay/SceneNames.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

class RecipeTwoBot : public SceneTest {};

TEST_F(RecipeTwoBot, PlaysGame4AndGame5FromASceneChangeIntoGame4) {
  fry::autoplay::AutoplayOptions options;
  options.recipes = {2};
  options.log = false;
  if (const char* dir = std::getenv("FRY_STORYBOARD"); dir && *dir) options.storyboardDir = dir;
  fry::autoplay::Autoplay bot(driver.runtime(), options);
  show("game3");
  SceneChangedEvent change(SceneChangedEvent::SCENE_CHANGED, "game4");
  root->dispatch(change);
  for (int frame = 0; frame < 30 * 240 && !bot.finished(); ++frame) {
    bot.beforeFrame();
    driver.step(1, !options.storyboardDir.empty());  // the storyboard takes its pictures from the render
    bot.afterFrame();
    if (fry::autoplay::sceneNameOf(*root) == "game6") break;
  }
  EXPECT_FALSE(bot.stuck()) << bot.summary();
  EXPECT_EQ(fry::autoplay::sceneNameOf(*root), "game6") << bot.summary();
  const auto& seen = bot.scenes();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "game4"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "game5"), seen.end());
  std::string error;
  EXPECT_TRUE(bot.wrapUp(error)) << error;
}

}  // namespace
}  // namespace frybloom::scene_test
