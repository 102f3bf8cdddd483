/*
 * Plays the recipe from the title screen to the request for step five in one go, with the same
 * taps and drags a player makes. After each action it waits for a visible sign, such as a bowl
 * frame or a button becoming active, because an item tapped too early is ignored. The end compares
 * the scene changes asked for along the way.
 */
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

// From the title to the request for step five, through the root's real fades and frame advances.
class PlayThrough : public SceneTest {
 protected:
  void waitForScene(const std::string& symbol) {
    // The root may have no scene while it changes, and scene() throws then, so the pointer is
    // tested first.
    stepUntil([&] { return root->scene() && scene().symbolName() == symbol; }, 200);
    runMs(1600);  // the fade back and the longest entrance
  }
  void bring(const std::string& item, const std::string& target) {
    tapOn(item);
    pressAt(centre(target));
  }
  // The default argument takes the line of the caller, so a wait that runs out names the step that
  // hung.
  template <class F>
  void until(F done, int line = __builtin_LINE()) {
    SCOPED_TRACE(::testing::Message() << "waiting at line " << line << " in " << scene().symbolName());
    stepUntil(done, 400);
  }
  void next() {
    until([&] { return part("next_mc").buttonMode(); });
    tapOn("next_mc");
  }
};

TEST_F(PlayThrough, FromThePlayButtonToStepFive) {
  show("start");
  tapOn("play_mc");
  waitForScene("元件40_270");
  tapOn("bc1");
  waitForScene("UIStep1");
  EXPECT_EQ(root->ID, 1);

  bring("eggs_mc.egg2", "bow_mc");
  until([&] { return clip("bow_mc").currentFrame() == 2; });
  bring("eggs_mc.egg1", "bow_mc");
  until([&] { return clip("bow_mc").currentFrame() == 3; });
  bring("mixer_mc", "bow_mc");
  next();
  waitForScene("UIStep2");

  for (const char* item : {"milk_mc", "sugar_mc", "butter_mc", "salt_mc", "mixer_mc"}) {
    until([&] { return part(item).buttonMode(); });
    bring(item, "bow_mc");
  }
  next();
  waitForScene("UIStep3");

  bring("box1", "bow_mc");
  until([&] { return part("spawn_mc").buttonMode(); });
  tapOn("spawn_mc");
  for (int scoop = 0; scoop < 2; ++scoop) {
    tapOn("box2");
    until([&] { return cursorFrame() == 3; });
    tapOn("bow_mc");
  }
  bring("bottle_mc", "bow_mc");
  until([&] { return part("draw_mc").visible(); });
  pressAt(centre("draw_mc"));
  next();
  waitForScene("UIStep4");

  // Press and release get a frame each here, so the scene runs once with the finger held down.
  auto pressOn = [&](const std::string& item) {
    driver.move(centre(item));
    driver.press(centre(item));
    driver.step();
    driver.release(centre(item));
    driver.step();
  };
  pressOn("bow1");
  pressAt(centre("box_mc"));
  until([&] { return part("bow2").buttonMode(); });
  bring("bow2", "box_mc");
  until([&] { return part("spawn_mc").buttonMode(); });
  pressOn("spawn_mc");
  pressAt(centre("draw_mc"));
  until([&] { return clip("box_mc").currentFrame() == 36; });
  runMs(600);
  // The pointer swings between x = 400 and 520 on alternate frames to drive the clip to its last
  // frame; the limit of 200 keeps a stuck clip from hanging the test.
  for (int i = 0; clip("box_mc").currentFrame() < clip("box_mc").totalFrames() && i < 200; ++i) {
    driver.move({400.0 + (i % 2) * 120, 420});
    driver.step();
  }
  next();
  runMs(600);
  EXPECT_EQ(requested.back(), "step5");
  // Steps two and four are absent because the root reaches them by advancing a frame, without a
  // scene change event.
  EXPECT_EQ(requested, (std::vector<std::string>{"choise", "step1", "step3", "step5"}));
  EXPECT_EQ(carried(), nullptr);
}

}  // namespace
}  // namespace frybloom::scene_test
