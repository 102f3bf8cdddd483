/*
 * Checks three small display helpers on a headless stage of 1280 by 768: a clip carried as the
 * cursor, a button that swells under the pointer, and a call that hides child clips. The fixtures
 * build their own nodes and drive them with pointer moves followed by a step, since the helpers
 * react when the frame is processed. The carried clip is held in static state shared by all tests,
 * so that fixture has to clear it at the end.
 */
#include <gtest/gtest.h>

#include "game/shell/BubbleBtns.h"
#include "game/shell/ChildrenMethod.h"
#include "game/shell/CursorApp.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

namespace frybloom {
namespace {

class CursorAppTest : public ::testing::Test {
 protected:
  CursorAppTest() {
    // The offset and the scale make stage and local coordinates differ, so a position set without
    // conversion shows up as wrong.
    holder->setPosition(100, 50);
    holder->setScale(2);
    driver.stage().addChild(holder);
    holder->addChild(a);
    holder->addChild(b);
  }
  // The cursor is static and would outlive the fixture. This body runs before the members are
  // destroyed, so the clips still exist when the cursor is let go.
  ~CursorAppTest() override { CursorApp::set_cursor(nullptr); }
  void moveTo(double x, double y) {
    driver.move({x, y});
    driver.step();
  }
  fry::Point stagePos(const fry::Node& n) { return holder->localToGlobal({n.x(), n.y()}); }

  // Declared first, so it is built before the nodes and destroyed after them.
  fry::HeadlessDriver driver{30};
  std::shared_ptr<fry::Sprite> holder = fry::make<fry::Sprite>();
  std::shared_ptr<fry::Clip> a = fry::make<fry::Clip>(), b = fry::make<fry::Clip>();
};

TEST_F(CursorAppTest, CarriedClipFollowsInsideTheStageOnly) {
  moveTo(300, 200);
  CursorApp::set_cursor(a.get());
  EXPECT_EQ(CursorApp::cursor(), a.get());
  EXPECT_TRUE(driver.stage().pointer().cursorHidden());
  // The carried clip lies right under the pointer. With its mouse input off, presses reach what is
  // beneath it.
  EXPECT_FALSE(a->mouseEnabled());
  EXPECT_FALSE(a->mouseChildren());
  // No step has run since set_cursor, so taking the clip places it at the pointer at once. In the
  // holder's space that is (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75.
  EXPECT_EQ(stagePos(*a), (fry::Point{300, 200}));
  EXPECT_DOUBLE_EQ(a->x(), 100);  // in the scaled parent's space

  struct Move {
    double x, y;
    fry::Point expected;
  };
  const Move moves[] = {
      {0, 0, {0, 0}},               // left and top edges belong to the stage
      {1279.5, 767.5, {1279.5, 767.5}},
      {1280, 400, {1279.5, 767.5}},  // the right edge does not
      {600, 768, {1279.5, 767.5}},
      {-20, 300, {1279.5, 767.5}},
      {640, 384, {640, 384}},
  };
  // The rows depend on their order. A point outside leaves the clip where the last inside point
  // put it; it is not clamped, or (600, 768) would give an x of 600.
  for (const auto& m : moves) {
    moveTo(m.x, m.y);
    EXPECT_EQ(stagePos(*a), m.expected) << m.x << "," << m.y;
  }
  EXPECT_EQ(CursorApp::moveRestrict().w, 1280);
}

TEST_F(CursorAppTest, HandingOverParksThePreviousClipOutOfSight) {
  moveTo(300, 200);
  CursorApp::set_cursor(a.get());
  CursorApp::set_cursor(b.get());
  // Parking is measured on the stage, which in the holder's space is (-300, -275). The clip stays
  // visible and merely lies outside the picture.
  EXPECT_EQ(stagePos(*a), (fry::Point{-500, -500}));
  EXPECT_TRUE(a->visible());
  EXPECT_EQ(stagePos(*b), (fry::Point{300, 200}));
  moveTo(400, 300);
  EXPECT_EQ(stagePos(*a), (fry::Point{-500, -500}));
  EXPECT_EQ(stagePos(*b), (fry::Point{400, 300}));
  CursorApp::set_cursor(nullptr);
  EXPECT_EQ(CursorApp::cursor(), nullptr);
  EXPECT_FALSE(driver.stage().pointer().cursorHidden());
  EXPECT_EQ(stagePos(*b), (fry::Point{-500, -500}));
  moveTo(500, 500);
  EXPECT_EQ(stagePos(*b), (fry::Point{-500, -500}));
}

TEST_F(CursorAppTest, ReleasingWithNothingCarriedChangesNothing) {
  a->setPosition(7, 8);
  CursorApp::set_cursor(nullptr);
  EXPECT_EQ(a->x(), 7);
  EXPECT_FALSE(driver.stage().pointer().cursorHidden());
}

class BubbleBtnsTest : public ::testing::Test {
 protected:
  BubbleBtnsTest() {
    button->graphics().beginFill(0xFF0000);
    // The square is centred on the origin, so scaling keeps its centre at (300, 300). At 0.8 it
    // covers 260 to 340, well away from the point that out() uses.
    button->graphics().drawRect(-50, -50, 100, 100);
    button->setPosition(300, 300);
    button->setScale(0.8);
  }
  void over() {
    driver.move({300, 300});
    driver.step();
  }
  void out() {
    driver.move({900, 700});
    driver.step();
  }
  fry::HeadlessDriver driver{30};
  std::shared_ptr<fry::Sprite> button = fry::make<fry::Sprite>();
};

TEST_F(BubbleBtnsTest, SwellsOnRollOverAndShrinksBack) {
  auto effect = BubbleBtns::attachTo(*button);
  driver.stage().addChild(button);  // attaches once on the stage
  EXPECT_TRUE(button->buttonMode());
  // The target is relative to the scale found on the button: 0.8 * 1.1 = 0.88.
  EXPECT_DOUBLE_EQ(effect->maxScaleX, 0.88);
  over();
  driver.stepMs(500);
  EXPECT_NEAR(button->scaleX(), 0.88, 1e-9);
  EXPECT_NEAR(button->scaleY(), 0.88, 1e-9);
  out();
  driver.stepMs(500);
  EXPECT_NEAR(button->scaleX(), 0.8, 1e-9);
}

TEST_F(BubbleBtnsTest, LeavingTheStageEndsTheEffectForGood) {
  driver.stage().addChild(button);
  BubbleBtns::attachTo(*button);
  over();
  driver.stepMs(500);
  // Taken off while swollen. The fixture's shared pointer keeps the button alive, so the same
  // object can be added again below.
  driver.stage().removeChild(button.get());
  EXPECT_NEAR(button->scaleX(), 0.88, 1e-9);  // keeps its scale
  driver.stage().addChild(button);
  out();
  over();
  driver.stepMs(500);
  EXPECT_NEAR(button->scaleX(), 0.88, 1e-9);
  EXPECT_FALSE(driver.runtime().tweens().isTweening(button.get()));
}

TEST(ChildrenMethodTest, HidesOnlyClips) {
  fry::HeadlessDriver driver{30};
  auto box = fry::make<fry::Sprite>();
  auto clip = fry::make<fry::Clip>();
  auto shape = fry::make<fry::Shape>();
  auto sprite = fry::make<fry::Sprite>();
  box->addChild(clip);
  box->addChild(shape);
  box->addChild(sprite);
  // Without the second argument clips become transparent but stay visible. With false it is the
  // other way round: they become invisible and keep their alpha.
  ChildrenMethod::visibleAllChildren(*box);
  EXPECT_EQ(clip->alpha(), 0);
  EXPECT_TRUE(clip->visible());
  EXPECT_EQ(shape->alpha(), 1);
  EXPECT_EQ(sprite->alpha(), 1);
  // Alpha is put back so that the next call can be seen to leave it alone.
  clip->setAlpha(1);
  ChildrenMethod::visibleAllChildren(*box, false);
  EXPECT_FALSE(clip->visible());
  EXPECT_EQ(clip->alpha(), 1);
  EXPECT_TRUE(shape->visible());
}

}  // namespace
}  // namespace frybloom
