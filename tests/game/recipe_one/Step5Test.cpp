/*
 * Covers the rising of the dough: the cover is carried to the basin, a clock drops in and runs,
 * and the dough fades in at the clock's pace. The end of the clock's 85 frames drives everything
 * after it: the ring replaces the ticking, the clock leaves, and the next button slides in after a
 * pause. One test walks the whole scene, the other pins down that pause.
 */
#include "game/recipe_one/UIStep5.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

using Kind = fry::audio::SoundEvent::Kind;

class Step5 : public SceneTest {
 protected:
  void enter() {
    show("step5");
    runMs(1000);
  }
  fry::Clip& clock() const { return clip("clock_mc"); }
  fry::Node& dough() const { return part("box_mc.d1"); }
  void cover() {
    tapOn("mo_mc");
    pressAt(centre("box_mc"));
  }
};

TEST_F(Step5, TheCoverGoesOnTheClockRunsTheDoughRisesAndTheNextButtonLeadsOn) {
  show("step5");
  ASSERT_EQ(scene().symbolName(), "UIStep5");
  EXPECT_TRUE(offStage(box("clock_mc"))) << "the clock waits above the stage";
  EXPECT_TRUE(offStage(box("mo_mc")));
  EXPECT_TRUE(offStage(box("next_mc")));
  runMs(1000);
  for (const char* p : {"box_mc", "mo_mc", "arrow_mc"}) EXPECT_TRUE(fullyOnStage(box(p))) << p;
  EXPECT_TRUE(sceneAs<UIStep5>().isArmed(part("mo_mc")));
  snap("step5-01-cover-armed");

  tapOn("mo_mc");
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_FALSE(part("mo_mc").visible());
  EXPECT_EQ(arrowPos(), (fry::Point{191, 114}));
  // A miss comes first, to show that the basin stays on frame 1 until the cover really lands on
  // it.
  pressAt({100, 700});
  EXPECT_EQ(clip("box_mc").currentFrame(), 1) << "a press away from the basin drops nothing";
  pressAt(centre("box_mc"));
  EXPECT_EQ(carried(), nullptr);
  EXPECT_FALSE(arrowShown());
  EXPECT_EQ(clip("box_mc").currentFrame(), 2);
  EXPECT_EQ(dough().alpha(), 0);
  driver.step(4);
  EXPECT_GT(clock().y(), -344) << "the clock is dropping";
  runMs(600);
  EXPECT_DOUBLE_EQ(clock().y(), UIStep5::CLOCK_DOWN_Y);
  EXPECT_TRUE(fullyOnStage(box("clock_mc")));
  EXPECT_TRUE(clock().isPlaying());
  auto ticks = soundEvents("didasound");
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].repeats, 100);
  snap("step5-02-rising");

  // Frame by frame the dough shows as much as the clock has run, up to exactly 1 on "TimeComplete".
  double alphaAtTimeComplete = -1;
  // The handler reads the alpha while the event is being sent, so the dough must be full by then
  // and not one frame later. -1 is no possible alpha and marks that the event has not come yet.
  auto heard = clock().on("TimeComplete", [&](fry::Event&) { alphaAtTimeComplete = dough().alpha(); });
  int frames = 0;
  // The limit of 200 frames ends the loop if the event never comes; the clock itself needs 85.
  while (alphaAtTimeComplete < 0 && frames++ < 200) {
    driver.step();
    if (alphaAtTimeComplete < 0) {
      // At clock frame 17 the alpha must be 17 / 85 = 0.2. The marker is tested again after the
      // step because the event may arrive during that very step.
      EXPECT_DOUBLE_EQ(dough().alpha(), clock().currentFrame() / 85.0);
    }
  }
  EXPECT_EQ(alphaAtTimeComplete, 1.0);
  EXPECT_EQ(clock().currentFrame(), 85);
  EXPECT_EQ(clock().totalFrames(), 85);
  auto ring = soundEvents("timesound");
  ASSERT_EQ(ring.size(), 1u);
  // The ticking was started with 100 repeats and would still be going, so a list holding the ring
  // alone shows that it was cut off. playing() leaves the background music out.
  EXPECT_EQ(playing(), std::vector<std::string>{"timesound"}) << "the ring replaces the ticking on \"warn\"";
  driver.step(10);
  EXPECT_EQ(dough().alpha(), 1.0) << "no more updates after the clock stopped";
  snap("step5-03-risen");

  runMs(1100);
  EXPECT_DOUBLE_EQ(clock().y(), UIStep5::CLOCK_UP_Y);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 785);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  snap("step5-04-next");
  int frameBefore = root->currentFrame();
  tapOn("next_mc");
  runMs(600);
  EXPECT_EQ(root->currentFrame(), frameBefore + 1) << "the root advances to step six";
  EXPECT_EQ(scene().symbolName(), "UIStep6");
}

TEST_F(Step5, TheNextButtonWaitsHalfASecondAfterTheClockLeaves) {
  enter();
  cover();
  runMs(600);
  // The frame is tested as well, since a clock that has not started yet is not playing either.
  stepUntil([&] { return !clock().isPlaying() && clock().currentFrame() == 85; }, 200);
  // After 450 ms the button must still be at its start, 980. By 1050 ms the half second and the
  // slide are both over and it stands at 785.
  runMs(450);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 980);
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 785);
}

}  // namespace
}  // namespace frybloom::scene_test
