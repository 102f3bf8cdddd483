/*
 * Drives the decoration step with taps and checks its two ways of decorating: a glaze goes at once
 * onto the selected donut, while a topping or sticker is carried and placed by a release over a
 * drawn part of a donut. Such a release also selects the donut, so each result depends on the taps
 * before it. Leaving by the next button writes the outcome to GameData, with donuts indexed from 1
 * and stickers in placement order. The entrance has to be over before taps on the panel count,
 * which the fixture's decorate() sees to.
 */
#include "game/shell/GameData.h"
#include "runtime/input/PointerEvent.h"
#include "tests/game/decor/DecorTestBed.h"

namespace frybloom::scene_test {
namespace {

using Step9 = DecorTest;

TEST_F(Step9, EntranceStartsPlainAndDecoratingStartsWhenThePanelIsIn) {
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    // The scene is entered by hand here, because decorate() would run past the entrance whose
    // starting positions are checked first.
    root->ID = id;
    show("start");
    show("step9");
    ASSERT_EQ(scene().symbolName(), "UIStep9");
    EXPECT_EQ(clip("disk_mc").currentFrame(), id);
    EXPECT_EQ(donut(1).symbolName(), id == 1 ? "RingDonut" : "FilledDonut");
    EXPECT_DOUBLE_EQ(part("disk_mc").x(), -190);
    EXPECT_DOUBLE_EQ(part("disk_mc").scaleX(), 0.687);
    EXPECT_DOUBLE_EQ(part("panel_mc").x(), 975);
    EXPECT_DOUBLE_EQ(part("next_mc").x(), 669);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(glaze(n) * 10 + topping(n), 99) << n;
    EXPECT_EQ(part("disk_mc").children().back().get(), step().iconLayer()) << "stickers lie above the donuts";
    EXPECT_FALSE(step().decorating());
    snap("step9-" + std::to_string(id) + "-00-entrance");
    runMs(600);
    EXPECT_TRUE(step().decorating());
    EXPECT_NEAR(part("disk_mc").x(), 9.05, 1e-9);
    EXPECT_NEAR(part("disk_mc").y(), -125.65, 1e-9);
    EXPECT_DOUBLE_EQ(part("panel_mc").x(), 0);
    EXPECT_EQ(step().selectedDonut(), &donut(1));
    EXPECT_TRUE(glows(1));
    EXPECT_TRUE(fullyOnStage(box("panel_mc")));
    EXPECT_TRUE(fullyOnStage(box("disk_mc")));
    snap("step9-" + std::to_string(id) + "-01-ready");
  }
}

TEST_F(Step9, AGlazeGoesOntoTheSelectedDonutAndReplacesTheOneBefore) {
  decorate(1);
  pickItem("o_1_3");
  EXPECT_EQ(glaze(1), 3) << "d1 is selected until a release over another donut";
  EXPECT_EQ(carried(), nullptr);
  pressAt(onDonut(3));
  EXPECT_TRUE(glows(3));
  EXPECT_FALSE(glows(1));
  // Nothing was carried, so selecting another donut is itself enough for the good-job sound, and
  // the glaze picked before it added none.
  EXPECT_EQ(plays("goodsound"), 1);
  EXPECT_TRUE(part("goodMov").visible());
  pickItem("o_1_5");
  pickItem("o_1_2");
  EXPECT_EQ(glaze(3), 2);
  EXPECT_EQ(glaze(1), 3);
  // One click for each glaze picked, 3, 5 and 2; the release over d3 adds none.
  EXPECT_EQ(plays("click"), 3);
}

TEST_F(Step9, AReleaseWhereNoDonutIsDrawnChangesNothing) {
  decorate(1);
  pickItem("o_2_4");
  ASSERT_EQ(carried(), &part("cursor_mc"));
  // Compared with a count taken beforehand, so sounds played before the misses do not matter.
  int goodBefore = plays("goodsound");
  fry::Rect d2 = donut(2).getBounds(nullptr);
  const fry::Point misses[] = {
      {d2.x + d2.w * 0.5, d2.y + d2.h * 0.46},  // the hole: inside the box, outside the shape
      centre("disk_mc"),                         // the plate between the donuts
  };
  for (fry::Point p : misses) {
    SCOPED_TRACE(p.x);
    pressAt(p);
    EXPECT_TRUE(glows(1));
    EXPECT_FALSE(glows(2));
    EXPECT_EQ(plays("goodsound"), goodBefore);
    EXPECT_EQ(carried(), &part("cursor_mc")) << "still carried";
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(topping(n), 9);
  }
}

TEST_F(Step9, WhereDonutsOverlapTheReleasedOneGlowsAndTheToppingGoesToTheLowerNumbered) {
  decorate(1);
  // d2 moved half over d1; it stands above d1 in the plate, so it takes the release.
  fry::Clip& d1 = donut(1);
  donut(2).setPosition(d1.x() + 150, d1.y());
  fry::Point both = d1.localToGlobal({60, 10});  // d1's ring right of its hole, d2's ring left of its own
  // Both hit tests use the drawn shape, not the box. Should the point miss either donut, the
  // checks below would say nothing about overlap.
  ASSERT_TRUE(d1.hitTestPoint(both.x, both.y, true));
  ASSERT_TRUE(donut(2).hitTestPoint(both.x, both.y, true));
  pickItem("o_2_6");
  pressAt(both);
  EXPECT_TRUE(glows(2));
  EXPECT_FALSE(glows(1));
  // Two rules meet here: the glow follows the donut that takes the pointer, the topmost one, while
  // the topping goes to the lowest number whose shape holds the point.
  EXPECT_EQ(topping(1), 6);
  EXPECT_EQ(topping(2), 9);
}

TEST_F(Step9, ToppingsReplaceAndStickersRepeatInPlacementOrder) {
  decorate(1);
  pickItem("o_2_1");
  EXPECT_EQ(cursorFrame(), 1);
  pressAt(onDonut(4));
  EXPECT_EQ(topping(4), 1);
  EXPECT_EQ(carried(), &part("cursor_mc")) << "the topping stays carried";
  pickItem("o_2_8");
  EXPECT_EQ(cursorFrame(), 15);
  pressAt(onDonut(4));
  EXPECT_EQ(topping(4), 8);

  struct Put {
    const char* sticker;
    int donut;
    double along;
  };
  const Put puts[] = {{"i3", 1, 0.2}, {"i3", 1, 0.3}, {"i8", 2, 0.25}, {"i1", 1, 0.2}};
  for (const Put& p : puts) {
    pickItem(p.sticker);
    // The item's second character is its number: for "i3", '3' - '0' is 3 and the carried clip
    // shows frame 19.
    EXPECT_EQ(cursorFrame(), 16 + (p.sticker[1] - '0'));
    pressAt(onDonut(p.donut, p.along));
  }
  pressAt(onDonut(3));  // with a sticker carried: one more of the same
  const auto& icons = step().iconLayer()->children();
  ASSERT_EQ(icons.size(), 5u);
  // One frame for each release, in order: i3 twice, i8, i1, then i1 again from the release over d3
  // that had no new pick before it.
  const int frames[] = {3, 3, 8, 1, 1};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    EXPECT_EQ(dynamic_cast<fry::Clip&>(*icons[i]).currentFrame(), frames[i]) << i;
    // The sticker's own origin, taken to the stage, must lie where the pointer was released. The
    // tolerance allows for rounding on the way through the scaled plate's space and back.
    fry::Point shown = icons[i]->localToGlobal({0, 0});
    fry::Point aimed = i < 4 ? onDonut(puts[i].donut, puts[i].along) : onDonut(3);
    EXPECT_NEAR(shown.x, aimed.x, 1e-6);
    EXPECT_NEAR(shown.y, aimed.y, 1e-6);
  }
  snap("step9-02-decorated");

  tapOn("next_mc");
  ASSERT_EQ(requested, std::vector<std::string>{"show"});
  ASSERT_EQ(GameData::iconData.size(), 5u);
  // icons refers into the step's own layer, so this comparison has to come before the scene is
  // replaced.
  for (std::size_t i = 0; i < icons.size(); ++i) {
    EXPECT_EQ(GameData::iconData[i].f, frames[i]);
    EXPECT_DOUBLE_EQ(GameData::iconData[i].x, icons[i]->x()) << "in the plate's space";
    EXPECT_DOUBLE_EQ(GameData::iconData[i].y, icons[i]->y());
  }
  EXPECT_EQ(GameData::donutsData[4]->topping, 8);
}

TEST_F(Step9, LeavingUndecoratedHandsOverFourPlainDonutsAndNoStickers) {
  // A leftover sticker is needed for the last check to show that leaving empties the list, not
  // just that it was empty before.
  GameData::iconData = {{1, 2, 3}};  // from an earlier plate
  root->ID = 1;
  show("step9");
  // The next button takes taps from the set-up on, before it has slid in.
  fry::PointerEvent tap(fry::ev::CLICK, 0, 0);
  part("next_mc").dispatch(tap);
  EXPECT_EQ(requested, std::vector<std::string>{"show"});
  // Five entries for four donuts: index 0 stays empty so that donut n is found at index n.
  ASSERT_EQ(GameData::donutsData.size(), 5u);
  EXPECT_FALSE(GameData::donutsData[0].has_value());
  for (int n = 1; n <= 4; ++n) {
    ASSERT_TRUE(GameData::donutsData[n].has_value());
    EXPECT_EQ(GameData::donutsData[n]->glaze, 9);
    EXPECT_EQ(GameData::donutsData[n]->topping, 9);
  }
  EXPECT_TRUE(GameData::iconData.empty());
}

TEST_F(Step9, TheNextButtonSlidesInOnceAndRollingOverItDropsWhatIsCarried) {
  decorate(2);
  // The end of the entrance does not bring the button in; the first glaze picked does, sliding it
  // from 669 to 450.
  EXPECT_FALSE(fullyOnStage(box("next_mc")));
  pickItem("o_1_7");
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 450);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  part("next_mc").setX(460);  // not further right than 470: it stays
  pickItem("o_1_1");
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 460);
  pickItem("i2");
  ASSERT_NE(carried(), nullptr);
  driver.move(centre("next_mc"));
  driver.step();
  EXPECT_EQ(carried(), nullptr);
}

}  // namespace
}  // namespace frybloom::scene_test
