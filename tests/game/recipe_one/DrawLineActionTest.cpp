/*
 * Checks which presses a stirring area accepts and when it reports a finished stroke. The fixture
 * puts one area on the stage and counts its DRAW_COMPLETE events. The tests arm it with start(),
 * press through the headless driver and compare the count, since one start() is good for one
 * stroke.
 */
#include "game/recipe_one/DrawLineAction.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

// One stirring area on its own, at the centre of the stage.
class DrawArea : public SceneTest {
 protected:
  DrawArea() {
    area = fry::Library::instance().createAs<DrawLineAction>("Draw1");
    area->setPosition(640, 384);
    driver.stage().addChild(area);
    strokeDone = area->on(DrawLineAction::DRAW_COMPLETE, [this](fry::Event& e) {
      EXPECT_TRUE(e.bubbles());
      ++strokes;
    });
  }
  // The area's bounds include the margin on all four sides, so it is taken off again to find the
  // edge of the picture.
  fry::Rect artBounds() const {
    fry::Rect all = area->getBounds(nullptr);
    return {all.x + DrawLineAction::HIT_MARGIN, all.y + DrawLineAction::HIT_MARGIN,
            all.w - 2 * DrawLineAction::HIT_MARGIN, all.h - 2 * DrawLineAction::HIT_MARGIN};
  }
  fry::Point mid() const { return fry::HeadlessDriver::centerOf(*area); }
  std::shared_ptr<DrawLineAction> area;
  int strokes = 0;
  fry::Handle strokeDone;
};

TEST_F(DrawArea, PressesAnywhereInTheGrownBoxReachTheArea) {
  fry::Rect art = artBounds();
  area->start();
  // Just outside the drawn picture, inside the 4-unit margin.
  pressAt({art.x - 2, art.y + art.h / 2});
  EXPECT_EQ(strokes, 1);
  area->start();
  pressAt({art.x - 6, art.y + art.h / 2});
  EXPECT_EQ(strokes, 1) << "past the margin";
}

TEST_F(DrawArea, AStrokeEndsOnTheFirstReleaseAnywhereAndArmsForOneStrokeOnly) {
  pressAt(mid());
  EXPECT_EQ(strokes, 0) << "not armed yet";
  area->start();
  driver.press(mid());
  driver.step();
  EXPECT_TRUE(area->stroking());
  // These points lie far below the area, yet the stroke goes on until the release.
  for (double x : {300.0, 100.0, 20.0}) {
    driver.move({x, 700});
    driver.step();
  }
  EXPECT_EQ(strokes, 0);
  driver.release({20, 700});
  driver.step();
  EXPECT_EQ(strokes, 1);
  EXPECT_FALSE(area->armed());
  pressAt(mid());
  EXPECT_EQ(strokes, 1);
  area->start();
  pressAt(mid());
  EXPECT_EQ(strokes, 2);
}

}  // namespace
}  // namespace frybloom::scene_test
