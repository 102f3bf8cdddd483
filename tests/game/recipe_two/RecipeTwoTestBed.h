#pragma once
#include "game/recipe_two/LevelSequenceScene.h"
#include "game/recipe_two/Mixer.h"
#include "game/recipe_two/Whisk.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {

// A level-sequence scene on the real root, driven like a child would: press the shelf button, carry,
// release; press the mixer's button; stir.
class RecipeTwoTest : public SceneTest {
 protected:
  LevelSequenceScene& levels() const { return sceneAs<LevelSequenceScene>(); }
  using Wait = LevelSequenceScene::Wait;

  fry::Point arrowAt() const { return {part("ar").x(), part("ar").y()}; }
  bool arrowUp() const { return part("ar").visible(); }
  fry::Point centreOf(const fry::Node& n) const { return fry::HeadlessDriver::centerOf(n); }

  // Press `button`, carry what comes up to `to`, let go there.
  void carryFrom(const std::string& button, fry::Point to) {
    fry::Point from = centre(button);
    driver.move(from);
    driver.press(from);
    driver.step();
    for (int i = 1; i <= 6; ++i) {
      driver.move({from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6});
      driver.step();
    }
    driver.release(to);
    driver.step();
  }

  // Pointer moves with the finger up, each in its own frame and each to a new point.
  void moveTimes(int n, fry::Point around, double r = 60) {
    for (int i = 0; i < n; ++i) {
      double a = ++movePhase_ * 0.35;
      driver.move({around.x + r * std::cos(a), around.y + r * 0.3 * std::sin(a)});
      driver.step();
    }
  }

  // Plays the current level through to the next one (or to the finish), the way the bot does.
  void playLevel() {
    int before = levels().level();
    stepUntil([&] { return levels().waiting() == Wait::Button; }, 200);
    std::string button = "bt" + std::to_string(levels().table().levels[before - 1].button);
    carryFrom(button, centreOf(part("wan")));
    stepUntil([&] { return levels().waiting() == Wait::Clip; }, 60);
    fry::Clip& clip = r2::clipOf(part("wan"), levels().table().levels[before - 1].clip);
    if (auto* mixer = dynamic_cast<Mixer*>(&clip)) {
      ASSERT_TRUE(mixer->waitingForClick());
      driver.tap(centreOf(r2::childOf(*mixer, "bt")));
    } else if (auto* whisk = dynamic_cast<Whisk*>(&clip)) {
      for (int guard = 0; guard < 1200 && whisk->stirring(); ++guard) moveTimes(1, centreOf(*whisk));
    }
    stepUntil([&] { return levels().level() != before; }, 400);
  }

  int movePhase_ = 0;

  void playLevels(int n) {
    for (int i = 0; i < n && !HasFatalFailure(); ++i) playLevel();
  }
};

}  // namespace frybloom::scene_test
