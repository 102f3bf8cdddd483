/*
 * Plays the scene in which two bowls are emptied into a basin, the mix is stirred with a spoon and
 * the dough is kneaded by moving the pointer. The basin's frame runs through the tests as the
 * measure of progress: 2 after the first bowl, 11 when the mixing stops, 36 when the stirring
 * stops, and the last frame when the kneading is done. The spoon is armed before the mixing has
 * ended, so a test that needs a still basin also has to wait for frame 11. At the end the kneading
 * hint gives way to the next button.
 */
#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/UIStep4.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

class Step4 : public SceneTest {
 protected:
  // The 1500 ms cover the entrance, after which the first bowl is armed.
  void enter() {
    root->gotoAndStop(root->frameOfLabel("step3") + 1);
    snap("step4-00-before-entrance");
    runMs(1500);
  }
  bool armed(const std::string& item) const { return sceneAs<UIStep4>().isArmed(part(item)); }
  fry::Clip& basin() const { return clip("box_mc"); }
  DrawLineAction& area() const { return dynamic_cast<DrawLineAction&>(part("draw_mc")); }
  // A press picks the item up; the release follows in a later frame.
  void pressOn(const std::string& item) {
    // The centre is taken once, before the press, because picking an item up can hide it; press
    // and release then land on the same point.
    fry::Point p = centre(item);
    driver.move(p);
    driver.press(p);
    driver.step();
    driver.release(p);
    driver.step();
  }
  // Up to the moment the kneading starts listening.
  void upToKneading() {
    // The waits between the actions are needed: a tap on the second bowl, for one, is ignored
    // until the first has been poured and the second is armed.
    pressOn("bow1");
    pressAt(centre("box_mc"));
    stepUntil([&] { return armed("bow2"); });
    tapOn("bow2");
    pressAt(centre("box_mc"));
    stepUntil([&] { return armed("spawn_mc"); });
    // An armed spoon only means that the mixing has begun; frame 11 is where the basin comes to a
    // stop.
    stepUntil([&] { return basin().currentFrame() == 11; });
    pressOn("spawn_mc");
    pressAt(centre("draw_mc"));
    stepUntil([&] { return basin().currentFrame() == 36; });
    // These 600 ms let the kneading hint slide in before the first rub.
    runMs(600);
  }
  // Moves the finger `n` times without a press, each to a new point.
  void rub(int n, bool pressed = false) {
    // Press and release use the last point, where an earlier rub left the pointer, so they add no
    // move of their own to the count.
    if (pressed) driver.press(lastPoint_);
    for (int i = 0; i < n; ++i, ++rubs_) {
      // The x value switches between 500 and 580 at each move, so two points in a row never match.
      // For `rubs_` from 0 to 3 the points are (500, 400), (580, 410), (500, 420) and (580, 400).
      // `rubs_` is kept between calls, so the first point of a new rub also differs from the last
      // point of the one before.
      lastPoint_ = {500.0 + (rubs_ % 2) * 80, 400.0 + (rubs_ % 3) * 10};
      driver.move(lastPoint_);
      driver.step();
    }
    if (pressed) driver.release(lastPoint_);
    driver.step();
  }
  fry::Point lastPoint_{640, 384};
  int rubs_ = 0;
};

TEST_F(Step4, PartsEnterAndTheFirstBowlIsArmedForAPress) {
  root->gotoAndStop(root->frameOfLabel("step3") + 1);
  ASSERT_EQ(scene().symbolName(), "UIStep4");
  for (const char* p : {"bow2", "spawn_mc", "box_mc", "next_mc", "mouseDemo_mc"}) EXPECT_TRUE(offStage(box(p))) << p;
  EXPECT_DOUBLE_EQ(part("bow1").x(), -176.7);
  EXPECT_FALSE(part("d1").visible());
  EXPECT_FALSE(part("d2").visible());
  EXPECT_FALSE(part("draw_mc").visible());
  runMs(1500);
  EXPECT_EQ(part("bow1").x(), -210);
  EXPECT_EQ(part("bow1").y(), 113);
  for (const char* p : {"bow1", "bow2", "spawn_mc", "box_mc", "arrow_mc"}) EXPECT_TRUE(fullyOnStage(box(p))) << p;
  EXPECT_TRUE(armed("bow1"));
  snap("step4-01-bowl1-armed");
}

TEST_F(Step4, BowlsPourStirAndKneadToTheNextButton) {
  enter();
  pressOn("bow1");
  EXPECT_EQ(carried(), &part("cursor_mc")) << "picked up on the press itself";
  EXPECT_EQ(cursorFrame(), 1);
  EXPECT_FALSE(part("d1").visible()) << "the pick-up press is no drop";
  EXPECT_EQ(arrowPos(), (fry::Point{142, -71}));
  snap("step4-02-bowl1-carried");
  pressAt(centre("box_mc"));
  EXPECT_TRUE(part("d1").visible());
  driver.step(5);
  snap("step4-03-bowl1-pouring");
  stepUntil([&] { return armed("bow2"); });
  EXPECT_FALSE(part("d1").visible());
  EXPECT_EQ(basin().currentFrame(), 2);
  EXPECT_EQ(arrowPos(), (fry::Point{-115, -112}));
  snap("step4-04-bowl2-armed");

  tapOn("bow2");
  EXPECT_EQ(cursorFrame(), 2);
  pressAt(centre("box_mc"));
  EXPECT_TRUE(part("d2").visible());
  stepUntil([&] { return armed("spawn_mc"); });
  EXPECT_FALSE(part("d2").visible());
  EXPECT_EQ(arrowPos(), (fry::Point{-33, 116}));
  stepUntil([&] { return basin().currentFrame() == 11; });
  // Five more frames without a change show that the basin has stopped and was not merely passing
  // frame 11.
  driver.step(5);
  EXPECT_EQ(basin().currentFrame(), 11) << "the basin stops by itself after mixing";
  snap("step4-05-spoon-armed");

  pressOn("spawn_mc");
  EXPECT_EQ(cursorFrame(), 3);
  EXPECT_FALSE(part("spawn_mc").visible());
  EXPECT_FALSE(arrowShown());
  EXPECT_TRUE(area().visible());
  EXPECT_TRUE(area().armed());
  EXPECT_TRUE(fullyOnStage(box("draw_mc")));
  snap("step4-06-stirring-area");
  // The area and the spoon go as soon as the stroke is over, while the basin takes its time to run
  // on to frame 36.
  pressAt(centre("draw_mc"));
  EXPECT_FALSE(area().visible());
  EXPECT_EQ(carried(), nullptr);
  driver.step(10);
  snap("step4-07-stirring");
  stepUntil([&] { return basin().currentFrame() == 36; });
  runMs(600);
  EXPECT_DOUBLE_EQ(part("mouseDemo_mc").x(), 246);
  EXPECT_TRUE(fullyOnStage(box("mouseDemo_mc")));
  snap("step4-08-kneading-hint");

  int shot = 9;
  int moves = 0;
  while (basin().currentFrame() < basin().totalFrames()) {
    // Ten moves turn the basin by one frame, so each pass should end on a new one. The total
    // checked below is ten moves for each frame after 36: with 40 frames in all, it would be 40
    // moves.
    rub(10);
    moves += 10;
    snap("step4-" + std::to_string(shot++) + "-kneaded-frame" + std::to_string(basin().currentFrame()));
  }
  EXPECT_EQ(moves, 10 * (basin().totalFrames() - 36));
  runMs(600);
  EXPECT_DOUBLE_EQ(part("mouseDemo_mc").x(), 581);
  EXPECT_TRUE(offStage(box("mouseDemo_mc")));
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 454);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  snap("step4-" + std::to_string(shot++) + "-next-shown");
  tapOn("next_mc");
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 700);
  EXPECT_EQ(requested, std::vector<std::string>{"step5"});
}

// Ten moves per basin frame; moves with the finger down count too, presses and releases do not.
TEST_F(Step4, KneadingCountsPointerMovesOnly) {
  enter();
  upToKneading();
  ASSERT_EQ(basin().currentFrame(), 36);
  auto& step = sceneAs<UIStep4>();
  // Nine moves stay one short of a frame, so a press or release wrongly counted as a move would
  // show at once in `count` or in the basin's frame.
  rub(9);
  EXPECT_EQ(step.count, 9);
  for (int i = 0; i < 3; ++i) {
    driver.press(lastPoint_);
    driver.step();
    driver.release(lastPoint_);
    driver.step();
  }
  EXPECT_EQ(step.count, 9) << "presses and releases where the finger is are no moves";
  EXPECT_EQ(basin().currentFrame(), 36);
  // The tenth move turns the frame and sets `count` back to 0, so the next frame needs ten moves
  // again.
  rub(1);
  EXPECT_EQ(basin().currentFrame(), 37);
  EXPECT_EQ(step.count, 0);
  rub(10, true);
  EXPECT_EQ(basin().currentFrame(), 38) << "rubbing with the finger down";
}

// The spoon is armed as the basin starts mixing; a stroke quicker than the mixing must not stall it.
TEST_F(Step4, AStrokeMadeWhileTheBasinStillMixesStillStirsOn) {
  enter();
  pressOn("bow1");
  pressAt(centre("box_mc"));
  stepUntil([&] { return armed("bow2"); });
  tapOn("bow2");
  pressAt(centre("box_mc"));
  stepUntil([&] { return armed("spawn_mc"); });
  pressOn("spawn_mc");
  pressAt(centre("draw_mc"));
  // Guards the case itself: if the mixing were already over, the stroke would not fall within it
  // and the test would prove nothing.
  ASSERT_LT(basin().currentFrame(), UIStep4::MIXED_FRAME);
  // With no second stroke, the basin has to get past frame 11, its usual stop, and run on to 36.
  stepUntil([&] { return basin().currentFrame() == 36; }, 120);
  runMs(600);
  EXPECT_DOUBLE_EQ(part("mouseDemo_mc").x(), 246);
}

TEST_F(Step4, TheFirstBowlIgnoresATapBeforeTheEntranceEndsAndTheBasinIgnoresMissedPresses) {
  root->gotoAndStop(root->frameOfLabel("step3") + 1);
  // At 300 ms the entrance is still running; the 1200 ms below complete the 1500 ms after which
  // the bowl is armed.
  runMs(300);
  pressOn("bow1");
  EXPECT_EQ(carried(), nullptr);
  runMs(1200);
  pressOn("bow1");
  // A press away from the basin keeps the bowl in hand and pours nothing, and without that pouring
  // the second bowl does not get armed.
  pressAt({60, 60});
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_FALSE(part("d1").visible());
  tapOn("bow2");
  EXPECT_TRUE(part("bow2").visible()) << "not armed yet";
}

}  // namespace
}  // namespace frybloom::scene_test
