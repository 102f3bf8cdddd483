/*
 * Checks the display tree and pointer input on a headless stage: coordinates, bounds, hit tests,
 * child order, and which node a press, drag or wheel turn reaches. A node is hit only where
 * something is drawn, so the tests use sprites with filled shapes, often from box(). Later
 * siblings lie on top of earlier ones, which the tests with two overlapping boxes rely on. Pointer
 * tests put their nodes on the driver's stage first and then act through the driver or ask the
 * stage's pointer for its target.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/display/Shape.h"
#include "runtime/input/PointerEvent.h"

using namespace fry;

namespace {
// The origin is the top left corner, so positions, turns and scales in the tests work from there.
std::shared_ptr<Sprite> box(double w, double h) {
  auto s = make<Sprite>();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(0, 0, w, h);
  return s;
}
}  // namespace

TEST(Display, CoordinatesAndBoundsUnderRotationAndScale) {
  HeadlessDriver d;
  auto outer = make<Sprite>();
  outer->setPosition(100, 50);
  outer->setRotation(90);
  auto inner = box(20, 10);
  inner->setScale(2);
  outer->addChild(inner);
  d.stage().addChild(outer);
  // Scale 2 makes (10, 0) into (20, 0), the quarter turn makes that (0, 20), and the outer
  // position (100, 50) brings it to (100, 70).
  Point g = inner->localToGlobal({10, 0});  // 20 along inner x -> down the stage after the turn
  EXPECT_NEAR(g.x, 100, 1e-9);
  EXPECT_NEAR(g.y, 70, 1e-9);
  Point back = inner->globalToLocal(g);
  EXPECT_NEAR(back.x, 10, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  // The 20 by 10 box is 40 by 20 after scaling. Turned, its length runs down from y 50 to 90 and
  // its height runs left from x 100 to 80.
  Rect b = inner->getBounds(nullptr);
  EXPECT_NEAR(b.x, 80, 1e-9);
  EXPECT_NEAR(b.y, 50, 1e-9);
  EXPECT_NEAR(b.w, 20, 1e-9);
  EXPECT_NEAR(b.h, 40, 1e-9);
  // Measured in the parent's space the parent's own turn drops out, leaving 40 by 20.
  Rect inOuter = inner->getBounds(outer.get());
  EXPECT_NEAR(inOuter.w, 40, 1e-9);
  EXPECT_NEAR(inOuter.h, 20, 1e-9);
}

TEST(Display, ShapeHitTestFollowsWhatIsDrawnNotTheBox) {
  HeadlessDriver d;
  auto ring = make<Sprite>();
  ring->graphics().beginFill(0x00FF00);
  ring->graphics().drawCircle(0, 0, 50);
  ring->setPosition(200, 200);
  // Stretches the circle to x 100..300 while y stays 150..250. The point (290, 200) is 90 / 2 = 45
  // from the centre in the circle's own units, under the radius of 50. For (295, 245) the offsets
  // are 47.5 and 45, about 65 away, so only the box contains it.
  ring->setScaleX(2);
  d.stage().addChild(ring);
  EXPECT_TRUE(ring->hitTestPoint(290, 200, true));   // inside the stretched circle
  EXPECT_TRUE(ring->hitTestPoint(295, 245, false));  // inside the box
  EXPECT_FALSE(ring->hitTestPoint(295, 245, true));  // box corner is not drawn
}

TEST(Display, ChildOrderReparentingAndStageEvents) {
  std::vector<fry::Handle> keep;
  HeadlessDriver d;
  auto a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>(), other = make<Sprite>();
  a->setName("a"), b->setName("b"), c->setName("c");
  std::vector<std::string> log;
  keep.push_back(c->on(ev::ADDED_TO_STAGE, [&](Event&) { log.push_back("c on"); }));
  keep.push_back(c->on(ev::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("c off"); }));
  auto parent = make<Sprite>();
  parent->addChild(a);
  parent->addChild(c);
  // Inserting at 1 pushes "c" from there to index 2.
  parent->addChildAt(b, 1);
  EXPECT_EQ(parent->getChildAt(1), b.get());
  EXPECT_EQ(parent->getChildByName("c"), c.get());
  parent->setChildIndex(c.get(), 0);
  EXPECT_EQ(parent->getChildIndex(c.get()), 0);
  d.stage().addChild(parent);
  other->addChild(c);  // moves it: leaves parent and the stage
  EXPECT_EQ(parent->numChildren(), 2);
  EXPECT_EQ(c->parent(), other.get());
  // "c" arrives on the stage along with its parent, and leaves it because `other` is not on the
  // stage.
  EXPECT_EQ(log, (std::vector<std::string>{"c on", "c off"}));
  // `other` already holds "c", so the tree would loop.
  EXPECT_THROW(c->addChild(other), std::invalid_argument);  // a cycle
}

TEST(Display, WidthAndHeightSetTheScale) {
  auto s = box(50, 20);
  // The scale is the wanted size over the drawn size: 100 / 50 = 2 and 10 / 20 = 0.5.
  s->setWidth(100);
  s->setHeight(10);
  EXPECT_DOUBLE_EQ(s->scaleX(), 2);
  EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
  EXPECT_DOUBLE_EQ(s->width(), 100);
}

TEST(Input, PressAndReleaseInOneFrameMakeAClickAndRollEventsDoNotBubble) {
  std::vector<fry::Handle> keep;
  HeadlessDriver d;
  auto button = box(100, 100);
  auto icon = make<Sprite>();
  icon->graphics().beginFill(0);
  icon->graphics().drawRect(10, 10, 20, 20);
  button->addChild(icon);
  d.stage().addChild(button);
  std::vector<std::string> log;
  for (const char* t : {ev::MOUSE_DOWN, ev::MOUSE_UP, ev::CLICK, ev::ROLL_OVER, ev::MOUSE_OVER})
    keep.push_back(
        button->on(t, [&, t](Event& e) { log.push_back(std::string(t) + (e.target() == button.get() ? "" : "*")); }));
  d.tap({20, 20});
  // rollOver carries no star: it goes to the button itself and does not bubble up from the icon.
  std::vector<std::string> want{"mouseOver*", "rollOver", "mouseDown*", "mouseUp*", "click*"};
  EXPECT_EQ(log, want);  // "*": the icon was the target, the button heard it bubble
  log.clear();
  // From here the icon is no longer a target, so even the tap at (20, 20) logs a plain "click",
  // and the count finds both.
  button->setMouseChildren(false);
  d.tap({60, 60});
  d.tap({20, 20});
  EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 2);
}

TEST(Input, ReleaseElsewhereIsNoClickAndDragFollowsThePointerWithinBounds) {
  std::vector<fry::Handle> keep;
  HeadlessDriver d;
  auto item = box(10, 10);
  d.stage().addChild(item);
  int clicks = 0;
  keep.push_back(item->on(ev::CLICK, [&](Event&) { ++clicks; }));
  // The rectangle bounds the item's position: x may run from 0 to 300, and zero height pins y to
  // 0. The release at (500, 80) is far off the item, which is why no click follows.
  keep.push_back(item->on(ev::MOUSE_DOWN, [&](Event&) { item->startDrag(true, Rect{0, 0, 300, 0}); }));
  d.drag({5, 5}, {500, 80}, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_DOUBLE_EQ(item->x(), 300);
  EXPECT_DOUBLE_EQ(item->y(), 0);
}

TEST(Input, AWheelTurnGoesToTheNodeUnderThePointerAndBubblesWithItsNotches) {
  std::vector<fry::Handle> keep;
  HeadlessDriver d;
  auto list = box(100, 100);
  auto row = box(100, 20);
  list->addChild(row);
  d.stage().addChild(list);
  std::vector<std::pair<Node*, double>> heard;
  keep.push_back(list->on(ev::MOUSE_WHEEL, [&](Event& e) {
    heard.emplace_back(dynamic_cast<Node*>(e.target()), e.as<PointerEvent>()->delta);
  }));
  // The row covers the list only down to y 20, so y 50 gives the list when x is inside, and (300,
  // 300) misses both.
  const struct {
    Point at;
    double delta;
    Node* target;
  } turns[] = {{{50, 10}, 1, row.get()}, {{50, 60}, -2, list.get()}, {{300, 300}, 1, nullptr}};
  for (const auto& t : turns) {
    SCOPED_TRACE(t.at.y);
    heard.clear();
    d.wheel(t.at, t.delta);
    if (!t.target) {
      EXPECT_TRUE(heard.empty()) << "nothing under the pointer: the list hears nothing";
      continue;
    }
    ASSERT_EQ(heard.size(), 1u);
    // The list hears the event, yet its target is still the node under the pointer.
    EXPECT_EQ(heard[0].first, t.target);
    EXPECT_DOUBLE_EQ(heard[0].second, t.delta);
  }
}

TEST(Input, DisabledNodeLetsThePointerThrough) {
  HeadlessDriver d;
  auto below = box(100, 100), above = box(100, 100);
  d.stage().addChild(below);
  d.stage().addChild(above);
  // One flag covers the node itself and the other its children; with both off the pointer reaches
  // the box below.
  above->setMouseEnabled(false);
  above->setMouseChildren(false);
  EXPECT_EQ(d.stage().pointer().targetAt(50, 50), below.get());
}

TEST(Input, ANodeShrunkToNothingTakesNoPointer) {
  HeadlessDriver d;
  auto below = box(100, 100), hidden = box(100, 100);
  d.stage().addChild(below);
  d.stage().addChild(hidden);
  hidden->setScaleX(0);  // hidden the classic way
  EXPECT_EQ(d.stage().pointer().targetAt(50, 50), below.get());
  // The point is the node's own origin, where even a box of no width would be touched.
  EXPECT_FALSE(hidden->hitTestPoint(0, 0, true));
}

TEST(Display, WhenOnStageRunsOnceOnArrivalOrAtOnce) {
  HeadlessDriver d;
  auto n = make<Sprite>();
  int runs = 0;
  n->whenOnStage([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  d.stage().addChild(n);
  d.stage().removeChild(n.get());
  d.stage().addChild(n);
  // The second arrival on the stage does not run the callback again.
  EXPECT_EQ(runs, 1);
  // Adding 10 tells this callback from the first: 1 + 10 = 11 means it ran once and at once.
  n->whenOnStage([&] { runs += 10; });
  EXPECT_EQ(runs, 11);
}
