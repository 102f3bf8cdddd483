/*
 * Plays the rolling scene: flour goes on the panel, the dough is brought from the basin, and four
 * strokes with the rolling pin work it out. `drawStep` starts at 1 and goes up with each finished
 * stroke, in step with the dough's frame. The stroke areas sit on the frames of one clip, one area
 * at a time, so an area can be found only while its stroke is due. After the fourth stroke that
 * clip rests on an empty fifth frame, the pin is put down and the next button comes in.
 */
#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/UIStep6.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

class Step6 : public SceneTest {
 protected:
  // Step six is the frame right after "step5"; 1500 ms later its entrance is over and the flour is
  // armed.
  void enter() {
    root->gotoAndStop(root->frameOfLabel("step5") + 1);
    runMs(1500);
  }
  UIStep6& step() const { return sceneAs<UIStep6>(); }
  bool armed(const std::string& item) const { return step().isArmed(part(item)); }
  // Gives null when the area is not on the clip's current frame, since a dynamic_cast of a null
  // pointer is null. The tests rely on this to check that an area is gone.
  DrawLineAction* area(int n) const {
    return dynamic_cast<DrawLineAction*>(scene().findPath("draw_mc.draw" + std::to_string(n)));
  }
  // A press on the area and the release a little further on: one stroke.
  void strokeOn(fry::Point p) {
    // The pointer travels 40 units down while pressed, with a frame run after each action, so
    // press, move and release reach the scene one by one.
    driver.move(p);
    driver.press(p);
    driver.step();
    driver.move({p.x, p.y + 40});
    driver.step();
    driver.release({p.x, p.y + 40});
    driver.step();
  }
  // Call it once the entrance is over. The basin needs two taps, one to open it and one to pick
  // the dough up. Afterwards the pin is in hand and stroke 1 is due.
  void upToRolling() {
    tapOn("flourBox_mc");
    pressAt(centre("panel_mc"));
    tapOn("box_mc");
    tapOn("box_mc");
    pressAt(centre("panel_mc"));
    tapOn("rollingPin_mc");
  }
};

TEST_F(Step6, FlourTheDoughOutAndFourStrokesToTheNextButton) {
  root->gotoAndStop(root->frameOfLabel("step5") + 1);
  ASSERT_EQ(scene().symbolName(), "UIStep6");
  EXPECT_DOUBLE_EQ(part("box_mc").scaleX(), 1.4);
  for (const char* p : {"panel_mc", "flourBox_mc"}) EXPECT_TRUE(offStage(box(p))) << p;
  EXPECT_FALSE(part("flour_mc").visible());
  EXPECT_FALSE(part("dough_mc").visible());
  EXPECT_FALSE(part("draw_mc").visible());
  runMs(1500);
  EXPECT_DOUBLE_EQ(part("box_mc").scaleX(), 1);
  for (const char* p : {"box_mc", "flourBox_mc", "panel_mc", "rollingPin_mc", "arrow_mc"})
    EXPECT_TRUE(fullyOnStage(box(p))) << p;
  EXPECT_TRUE(armed("flourBox_mc"));
  snap("step6-01-flour-armed");

  tapOn("flourBox_mc");
  EXPECT_EQ(cursorFrame(), 1);
  EXPECT_EQ(arrowPos(), (fry::Point{-215, -82}));
  pressAt(centre("panel_mc"));
  // There is no pouring to wait for: the flour already shows and the arrow has moved on when
  // `pressAt` returns.
  EXPECT_TRUE(part("flour_mc").visible());
  EXPECT_TRUE(arrowShown());
  EXPECT_EQ(arrowPos(), (fry::Point{-347, -250}));
  snap("step6-02-basin-armed");

  // The first tap only takes the lid off.
  tapOn("box_mc");
  EXPECT_EQ(clip("box_mc").currentFrame(), 2);
  EXPECT_TRUE(part("box_mc").visible());
  EXPECT_EQ(carried(), nullptr);
  EXPECT_TRUE(armed("box_mc"));
  tapOn("box_mc");
  EXPECT_FALSE(part("box_mc").visible());
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_EQ(cursorFrame(), 2);
  EXPECT_EQ(arrowPos(), (fry::Point{-208, -100}));
  pressAt(centre("panel_mc"));
  EXPECT_TRUE(part("dough_mc").visible());
  EXPECT_EQ(arrowPos(), (fry::Point{-528, -64}));
  EXPECT_TRUE(armed("rollingPin_mc"));
  snap("step6-03-pin-armed");

  tapOn("rollingPin_mc");
  EXPECT_EQ(cursorFrame(), 3);
  EXPECT_FALSE(arrowShown());
  EXPECT_TRUE(part("draw_mc").visible());
  EXPECT_EQ(step().drawStep, 1);
  // Stroke n: the pin's turn while it is made.
  const double turns[] = {0, 0, UIStep6::PIN_TURN, -UIStep6::PIN_TURN};
  // `turns` counts from 0, so stroke 3 reads `turns[2]`, which is `PIN_TURN`, and stroke 4 reads
  // the same turn the other way; the first two are made with the pin unturned.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NE(area(n), nullptr);
    EXPECT_TRUE(area(n)->armed());
    EXPECT_TRUE(fullyOnStage(area(n)->getBounds(nullptr)));
    EXPECT_DOUBLE_EQ(clip("cursor_mc").rotation(), turns[n - 1]);
    EXPECT_EQ(clip("dough_mc").currentFrame(), n);
    snap("step6-0" + std::to_string(3 + n) + "-stroke" + std::to_string(n));
    // The centre has to be worked out before the stroke, because the finished stroke takes this
    // area off the clip and `area(n)` then gives null.
    strokeOn(fry::HeadlessDriver::centerOf(*area(n)));
    EXPECT_EQ(step().drawStep, n + 1);
  }
  EXPECT_EQ(clip("dough_mc").currentFrame(), 5);
  EXPECT_EQ(clip("draw_mc").currentFrame(), 5);
  EXPECT_EQ(scene().findPath("draw_mc.draw4"), nullptr) << "no area rests on the empty frame";
  EXPECT_EQ(carried(), nullptr);
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 184.5);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  snap("step6-08-next");
  tapOn("next_mc");
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 380);
  EXPECT_EQ(requested, std::vector<std::string>{"step7"});
}

// Only the current stroke's area is on the clip and armed: a stroke begun where the last one was makes
// nothing happen.
TEST_F(Step6, AStrokeWhereTheLastAreaWasDoesNothing) {
  enter();
  upToRolling();
  fry::Point first = fry::HeadlessDriver::centerOf(*area(1));
  strokeOn(first);
  ASSERT_EQ(step().drawStep, 2);
  EXPECT_EQ(area(1), nullptr);
  EXPECT_FALSE(area(2)->stroking());
  fry::Rect second = area(2)->getBounds(nullptr);
  // The point lies 30 units left of the second area, at the height of the first one's centre.
  // `strokeOn` moves straight down from there, so the whole stroke stays outside; the assertion
  // confirms this for the starting point.
  fry::Point outside{second.x - 30, first.y};
  ASSERT_FALSE(second.contains(outside));
  strokeOn(outside);
  EXPECT_EQ(step().drawStep, 2);
  EXPECT_EQ(clip("dough_mc").currentFrame(), 2);
}

}  // namespace
}  // namespace frybloom::scene_test
