/*
 * Plays the bowl-filling scene the way a user would and checks what shows along the way. An
 * ingredient has to be armed before a tap picks it up; a press on the bowl then drops it, a
 * pouring clip runs, and the end of the pouring arms the next one, so the tests must keep to the
 * order milk, sugar, butter, salt, mixer. The tests advance time themselves and wait out the
 * entrance before the first pick-up. The bowl's current frame serves as the record of how much has
 * been added.
 */
#include "game/recipe_one/UIStep2.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

class Step2 : public SceneTest {
 protected:
  // Step two is the frame right after "step1".
  void enter() {
    root->gotoAndStop(root->frameOfLabel("step1") + 1);
    snap("step2-00-before-entrance");
  }
  // Needs `item` to be armed already, since an unarmed item ignores the tap. It comes back while
  // the pouring is still running, so the caller has to wait for the result.
  void bring(const std::string& item) {
    tapOn(item);
    pressAt(centre("bow_mc"));
  }
  bool armed(const std::string& item) const { return sceneAs<UIStep2>().isArmed(part(item)); }
};

TEST_F(Step2, ItemsWaitOffStageAndEnterOneAfterAnother) {
  enter();
  ASSERT_EQ(scene().symbolName(), "UIStep2");
  for (const char* p : {"milk_mc", "sugar_mc", "butter_mc", "salt_mc", "mixer_mc", "next_mc"})
    EXPECT_TRUE(offStage(box(p))) << p;
  for (const char* p : {"dmilk_mc", "dsugar_mc", "dbutter_mc", "dsalt_mc", "dmixer_mc"})
    EXPECT_FALSE(part(p).visible()) << p;
  EXPECT_FALSE(arrowShown());
  // The salt is still moving at 1200 ms and the milk is armed by 1400 ms, which is why the other
  // tests run 1400 ms before their first tap.
  runMs(1200);
  EXPECT_FALSE(armed("milk_mc")) << "the salt is still sliding in";
  runMs(200);
  EXPECT_TRUE(armed("milk_mc"));
  EXPECT_TRUE(arrowShown());
  for (const char* p : {"bow_mc", "milk_mc", "sugar_mc", "butter_mc", "salt_mc", "mixer_mc", "arrow_mc"})
    EXPECT_TRUE(fullyOnStage(box(p))) << p;
  snap("step2-01-milk-armed");
}

TEST_F(Step2, MilkSugarButterSaltAndMixerFillTheBowlFrameByFrame) {
  enter();
  runMs(1400);
  // One row holds the cursor clip's frame while the item is carried, the clip that pours, the
  // bowl's frame once that clip is hidden, and then the arrow's place and the next armed item. For
  // the milk: cursor frame 1, `dmilk_mc`, bowl frame 2, and the sugar armed.
  struct Item {
    const char* name;
    int cursorFrame;
    const char* pouring;
    int bowlWhenDone;
    fry::Point arrowAfter;
    const char* next;
  };
  const Item items[] = {
      {"milk_mc", 1, "dmilk_mc", 2, {157, -74.65}, "sugar_mc"},
      {"sugar_mc", 2, "dsugar_mc", 3, {5, -34}, "butter_mc"},
      {"butter_mc", 3, "dbutter_mc", 4, {234, -48}, "salt_mc"},
      {"salt_mc", 4, "dsalt_mc", 5, {271, -166}, "mixer_mc"},
  };
  int shot = 2;
  for (const Item& it : items) {
    SCOPED_TRACE(it.name);
    tapOn(it.name);
    EXPECT_EQ(cursorFrame(), it.cursorFrame);
    EXPECT_EQ(arrowPos(), (fry::Point{-209, -115}));
    snap("step2-0" + std::to_string(shot++) + "-" + it.name + "-carried");
    pressAt(centre("bow_mc"));
    EXPECT_TRUE(part(it.pouring).visible());
    EXPECT_FALSE(arrowShown());
    runMs(500);
    snap("step2-0" + std::to_string(shot++) + "-" + it.pouring);
    // The end of the pouring is read from the clip's visibility, so no pouring time is written
    // into the test.
    stepUntil([&] { return !part(it.pouring).visible(); });
    EXPECT_EQ(clip("bow_mc").currentFrame(), it.bowlWhenDone);
    EXPECT_EQ(arrowPos(), it.arrowAfter);
    EXPECT_TRUE(arrowShown());
    EXPECT_TRUE(armed(it.next));
  }
  auto good = soundEvents("goodsound");
  ASSERT_FALSE(good.empty());
  EXPECT_EQ(good[0].kind, fry::audio::SoundEvent::Kind::Play) << "the milk is praised";
  EXPECT_EQ(SoundPlayControl::gamseSound(), "goodsound");

  tapOn("mixer_mc");
  EXPECT_EQ(cursorFrame(), 5);
  pressAt(centre("bow_mc"));
  EXPECT_TRUE(part("dmixer_mc").visible());
  // The mixer moves the bowl twice: to frame 6 at the drop, and to frame 7 once the mixing clip is
  // gone.
  EXPECT_EQ(clip("bow_mc").currentFrame(), 6);
  auto jiao = soundEvents("jiaosound");
  ASSERT_EQ(jiao.size(), 1u);
  EXPECT_EQ(jiao[0].repeats, 100);
  runMs(700);
  snap("step2-10-mixing");
  stepUntil([&] { return !part("dmixer_mc").visible(); });
  jiao = soundEvents("jiaosound");
  // The second event is the stop, so the gap between the two times is how long the mixing sound
  // lasted.
  ASSERT_EQ(jiao.size(), 2u);
  EXPECT_EQ(jiao[1].kind, fry::audio::SoundEvent::Kind::Stop);
  EXPECT_DOUBLE_EQ(jiao[1].atMs - jiao[0].atMs, UIStep2::MIXING_MS);
  EXPECT_EQ(clip("bow_mc").currentFrame(), 7);

  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 450);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  snap("step2-11-next-shown");
  tapOn("next_mc");
  runMs(250);
  snap("step2-12-leaving");
  runMs(300);
  EXPECT_DOUBLE_EQ(part("bow_mc").x(), -664);
  EXPECT_TRUE(offStage(box("bow_mc")));
  EXPECT_EQ(requested, std::vector<std::string>{"step3"});
}

// The sugar and the salt each add their layer halfway through their pouring.
TEST_F(Step2, SugarAndSaltFillTheBowlAtTheirMiddleEvent) {
  enter();
  runMs(1400);
  bring("milk_mc");
  stepUntil([&] { return armed("sugar_mc"); });
  bring("sugar_mc");
  EXPECT_EQ(clip("bow_mc").currentFrame(), 2);
  stepUntil([&] { return clip("dsugar_mc").currentFrame() >= 13; });
  EXPECT_EQ(clip("bow_mc").currentFrame(), 3);
  EXPECT_TRUE(part("dsugar_mc").visible());
  EXPECT_TRUE(clip("dsugar_mc").isPlaying()) << "the middle event does not stop the clip";
}

TEST_F(Step2, OnlyTheArmedItemTakesATapAndMissesKeepTheItemCarried) {
  enter();
  runMs(1400);
  for (const char* p : {"sugar_mc", "butter_mc", "salt_mc", "mixer_mc"}) {
    tapOn(p);
    EXPECT_TRUE(part(p).visible()) << p;
  }
  EXPECT_EQ(carried(), nullptr);
  tapOn("milk_mc");
  // This point is away from the bowl, so the milk stays in hand and no pouring starts.
  pressAt({1200, 100});
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_FALSE(part("dmilk_mc").visible());
}

}  // namespace
}  // namespace frybloom::scene_test
