/*
 * Plays the flour, yeast, vanilla and stirring scene through simulated taps, presses and a stroke.
 * Flour comes first, then the spoon, which has to go from tin to bowl twice, then the vanilla,
 * whose pouring ends by showing the stirring area. The bowl's frame records the progress, from 2
 * after the flour to 6 after the stroke, and the tests use it to tell a tap that was taken from
 * one that was ignored. The spoon's state is read from the cursor clip: frame 2 while empty, frame
 * 3 while full.
 */
#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/UIStep3.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

class Step3 : public SceneTest {
 protected:
  // The 1400 ms cover the entrance, so the flour box is armed when this returns.
  void enter() {
    show("step3");
    snap("step3-00-before-entrance");
    runMs(1400);
  }
  bool armed(const std::string& item) const { return sceneAs<UIStep3>().isArmed(part(item)); }
  int bowlFrame() const { return clip("bow_mc").currentFrame(); }
  // Needs the flour box armed. It leaves the bowl on frame 2 and the spoon armed but not yet
  // picked up.
  void flour() {
    tapOn("box1");
    pressAt(centre("bow_mc"));
    stepUntil([&] { return armed("spawn_mc"); });
  }
  // One spoonful: scoop from the tin, wait for the spoon to fill, tap the bowl.
  void spoonful() {
    // The empty spoon must be in hand already. The wait for cursor frame 3 matters because the
    // bowl takes nothing from a spoon that is not full. The second call also ends the yeast and
    // arms the vanilla.
    tapOn("box2");
    stepUntil([&] { return cursorFrame() == 3; });
    tapOn("bow_mc");
  }
  // A dynamic_cast to a reference throws when the part has another type, so a wrong type fails the
  // test at once instead of giving a null pointer.
  DrawLineAction& area() const { return dynamic_cast<DrawLineAction&>(part("draw_mc")); }
};

TEST_F(Step3, PartsWaitOffStageAndEnterOneAfterAnother) {
  show("step3");
  for (const char* p : {"bow_mc", "box1", "box2", "spawn_mc", "bottle_mc", "next_mc"})
    EXPECT_TRUE(offStage(box(p))) << p;
  for (const char* p : {"d1", "dbox1", "dbottle_mc", "draw_mc"}) EXPECT_FALSE(part(p).visible()) << p;
  runMs(1400);
  for (const char* p : {"bow_mc", "box1", "box2", "spawn_mc", "bottle_mc", "arrow_mc"})
    EXPECT_TRUE(fullyOnStage(box(p))) << p;
  EXPECT_TRUE(armed("box1"));
  snap("step3-01-flour-armed");
}

TEST_F(Step3, FlourTwoSpoonfulsOfYeastVanillaAndOneStrokeLeadToTheNextButton) {
  enter();
  tapOn("box1");
  EXPECT_EQ(cursorFrame(), 1);
  EXPECT_EQ(arrowPos(), (fry::Point{-164, -130}));
  snap("step3-02-flour-carried");
  pressAt(centre("bow_mc"));
  EXPECT_TRUE(part("dbox1").visible());
  driver.step(5);
  snap("step3-03-flour-pouring");
  stepUntil([&] { return armed("spawn_mc"); });
  EXPECT_FALSE(part("dbox1").visible());
  EXPECT_EQ(bowlFrame(), 2);
  EXPECT_EQ(arrowPos(), (fry::Point{27.5, 80}));
  snap("step3-04-spoon-armed");

  tapOn("spawn_mc");
  EXPECT_FALSE(part("spawn_mc").visible());
  EXPECT_EQ(cursorFrame(), 2);
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_EQ(arrowPos(), (fry::Point{60, -46}));
  snap("step3-05-spoon-to-tin");

  for (int scoop = 1; scoop <= 2; ++scoop) {
    SCOPED_TRACE(scoop);
    tapOn("box2");
    // While the spoon fills, `d1` plays the scooping in place of the carried spoon: nothing is
    // carried, yet the pointer is hidden as if something were.
    EXPECT_EQ(carried(), nullptr);
    EXPECT_TRUE(driver.stage().pointer().cursorHidden());
    EXPECT_FALSE(arrowShown());
    EXPECT_TRUE(part("d1").visible());
    driver.step(6);
    // The picture numbers run on through the loop: scoop 1 gives 06 and 07, scoop 2 gives 08 and
    // 09.
    snap("step3-0" + std::to_string(4 + 2 * scoop) + "-scoop" + std::to_string(scoop));
    stepUntil([&] { return cursorFrame() == 3; });
    EXPECT_EQ(carried(), &part("cursor_mc"));
    EXPECT_FALSE(part("d1").visible()) << "one full spoon on screen, the carried one";
    // The tin moves on when the spoon is filled, to frame 2 and then 3; the bowl follows only at
    // the tap below, to frame 3 and then 4.
    EXPECT_EQ(clip("box2").currentFrame(), 1 + scoop);
    EXPECT_EQ(arrowPos(), (fry::Point{-164, -130}));
    EXPECT_TRUE(arrowShown());
    snap("step3-0" + std::to_string(5 + 2 * scoop) + "-yeast-spoon" + std::to_string(scoop));
    tapOn("bow_mc");
    EXPECT_EQ(bowlFrame(), 2 + scoop);
  }
  EXPECT_EQ(carried(), nullptr);
  EXPECT_FALSE(part("box2").visible());
  EXPECT_EQ(arrowPos(), (fry::Point{260, -76}));
  EXPECT_TRUE(armed("bottle_mc"));
  snap("step3-10-vanilla-armed");

  tapOn("bottle_mc");
  EXPECT_EQ(cursorFrame(), 4);
  EXPECT_FALSE(part("bottle_mc").visible());
  pressAt(centre("bow_mc"));
  EXPECT_TRUE(part("dbottle_mc").visible());
  driver.step(8);
  snap("step3-11-vanilla-pouring");
  // The end of the vanilla shows the stirring area and puts the spoon, cursor frame 2, back in
  // hand without a tap.
  stepUntil([&] { return area().visible(); });
  EXPECT_FALSE(part("dbottle_mc").visible());
  EXPECT_EQ(bowlFrame(), 5);
  EXPECT_TRUE(area().armed());
  EXPECT_EQ(cursorFrame(), 2);
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_TRUE(fullyOnStage(box("draw_mc")));
  snap("step3-12-stirring-area");

  // The stroke begins in the middle of the area and counts once it is released: the area goes, the
  // spoon is put down and the bowl moves from frame 5 to 6.
  driver.stroke({centre("draw_mc"), {centre("draw_mc").x + 60, centre("draw_mc").y + 20}});
  EXPECT_FALSE(area().visible());
  EXPECT_EQ(carried(), nullptr);
  EXPECT_EQ(bowlFrame(), 6);
  driver.step(8);
  snap("step3-13-stirring");
  // The button comes to rest at x 496, so a value below 500 means it has nearly arrived, and the
  // 600 ms let it settle.
  stepUntil([&] { return part("next_mc").x() < 500; });
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 496);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  snap("step3-14-next-shown");

  int here = root->currentFrame();
  tapOn("next_mc");
  // This scene leads on by moving the root itself, so the root's frame changes and no label lands
  // in `requested`.
  stepUntil([&] { return root->currentFrame() != here; });
  EXPECT_EQ(scene().symbolName(), "UIStep4");
  EXPECT_TRUE(requested.empty());
}

// The tin takes a tap only while the arrow points at it.
TEST_F(Step3, TheYeastTinTakesTapsOnlyWhileTheArrowPointsAtIt) {
  enter();
  tapOn("box2");
  EXPECT_FALSE(part("d1").visible()) << "no spoon yet";
  flour();
  tapOn("box2");
  EXPECT_FALSE(part("d1").visible()) << "the spoon is armed, not the tin";
  tapOn("spawn_mc");
  tapOn("box2");
  stepUntil([&] { return cursorFrame() == 3; });
  tapOn("box2");
  EXPECT_EQ(carried(), &part("cursor_mc")) << "the spoon is full: the tin waits";
  // Frame 15 is where a finished scoop leaves `d1`; finding it there shows that the tap started no
  // new scoop.
  EXPECT_EQ(clip("d1").currentFrame(), 15);
  tapOn("bow_mc");
  tapOn("box2");  // second scoop
  stepUntil([&] { return cursorFrame() == 3; });
  tapOn("box2");
  EXPECT_EQ(clip("d1").currentFrame(), 15) << "after the second scoop the tin takes no more taps";
  EXPECT_EQ(bowlFrame(), 3);
}

TEST_F(Step3, TheBowlTakesTheYeastOnlyFromAFullSpoon) {
  enter();
  flour();
  tapOn("spawn_mc");
  // The spoon has not been to the tin yet, so this tap must leave the bowl at the frame the flour
  // gave it.
  tapOn("bow_mc");
  EXPECT_EQ(bowlFrame(), 2) << "an empty spoon adds nothing";
  spoonful();
  EXPECT_EQ(bowlFrame(), 3);
  tapOn("bow_mc");
  EXPECT_EQ(bowlFrame(), 3) << "the spoon is empty again";
}

TEST_F(Step3, APressOutsideTheStirringAreaStartsNoStroke) {
  enter();
  flour();
  tapOn("spawn_mc");
  spoonful();
  spoonful();
  tapOn("bottle_mc");
  pressAt(centre("bow_mc"));
  stepUntil([&] { return area().visible(); });
  // A point 40 units past the lower right corner of the bounds is outside the area in both
  // directions, so the press cannot begin a stroke.
  fry::Rect a = box("draw_mc");
  pressAt({a.right() + 40, a.bottom() + 40});
  EXPECT_TRUE(area().visible());
  EXPECT_EQ(bowlFrame(), 5);
  EXPECT_FALSE(area().stroking());
  // A press on the area released at once is a whole stroke.
  pressAt(centre("draw_mc"));
  EXPECT_FALSE(area().visible());
  EXPECT_EQ(bowlFrame(), 6);
}

}  // namespace
}  // namespace frybloom::scene_test
