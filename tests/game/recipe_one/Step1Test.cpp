/*
 * Plays the first kitchen scene through simulated taps and checks what the stage, the carried item
 * and the recorded sounds show after each one. The scene takes its items in a fixed order, egg2,
 * then egg1, then the mixer, and each drop on the bowl starts an animation that has to end before
 * the next item is armed. The bowl's frame records the progress: 2 and 3 after the eggs, 4 while
 * mixing, 5 when mixed. The tests wait on that state or on the app clock, which runs at 30 frames
 * a second.
 */
#include "game/recipe_one/UIStep1.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

class Step1 : public SceneTest {
 protected:
  // The entrance has to finish before anything is tapped, because taps aim at the centre of a
  // part's current box and the parts start off the stage. 600 ms is 18 frames.
  void enter() {
    show("step1");
    snap("step1-00-before-entrance");
    runMs(600);
  }
  // Tap the item, then press on the bowl's centre.
  void bring(const std::string& item) {
    tapOn(item);
    pressAt(centre("bow_mc"));
  }
  // Waits on the bowl's frame, which changes as the egg drops, so callers need no fixed length for
  // the cracking: 2 means the first egg is in, 3 the second.
  void stepUntilEggDrop(int bowlFrame) {
    stepUntil([&] { return clip("bow_mc").currentFrame() == bowlFrame; });
  }
};

TEST_F(Step1, PartsWaitOffStageAndSlideIntoPlace) {
  show("step1");
  // These checks run before any frame is stepped, so they see the start positions and not a slide
  // already under way.
  for (const char* p : {"bow_mc", "eggs_mc", "mixer_mc", "next_mc"}) EXPECT_TRUE(offStage(box(p))) << p;
  EXPECT_FALSE(arrowShown());
  EXPECT_FALSE(part("eggMotion_mc").visible());
  EXPECT_FALSE(part("dmixer_mc").visible());
  runMs(600);
  EXPECT_DOUBLE_EQ(part("bow_mc").x(), -192.45);
  EXPECT_DOUBLE_EQ(part("eggs_mc").x(), 78.6);
  EXPECT_DOUBLE_EQ(part("mixer_mc").x(), 176.9);
  for (const char* p : {"bow_mc", "eggs_mc", "mixer_mc", "arrow_mc"}) EXPECT_TRUE(fullyOnStage(box(p))) << p;
  EXPECT_TRUE(offStage(box("next_mc")));
  EXPECT_TRUE(arrowShown());
  EXPECT_FALSE(part("arrow_mc").mouseEnabled());
  EXPECT_TRUE(sceneAs<UIStep1>().isArmed(part("eggs_mc.egg2")));
  EXPECT_FALSE(sceneAs<UIStep1>().isArmed(part("eggs_mc.egg1")));
  snap("step1-01-egg2-armed");
}

TEST_F(Step1, TwoEggsCrackFromTheFirstFrameEachTimeThenTheMixerBeatsForTwoSeconds) {
  std::vector<fry::Handle> keep;
  enter();
  int eggDrops = 0;
  keep.push_back(scene().on("EggDrop", [&](fry::Event&) { ++eggDrops; }));

  tapOn("eggs_mc.egg2");
  EXPECT_FALSE(part("eggs_mc.egg2").visible());
  // What is carried is the scene's own cursor_mc, and its frame picks the picture: 1 for either
  // egg, 2 for the mixer.
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_EQ(cursorFrame(), 1);
  EXPECT_EQ(arrowPos(), (fry::Point{-194, -170}));
  snap("step1-02-egg2-carried");

  pressAt(centre("bow_mc"));
  EXPECT_EQ(carried(), nullptr);
  EXPECT_FALSE(arrowShown());
  EXPECT_TRUE(part("eggMotion_mc").visible());
  EXPECT_TRUE(clip("eggMotion_mc").isPlaying());
  driver.step(9);
  snap("step1-03-egg-cracking");
  stepUntilEggDrop(2);
  EXPECT_EQ(eggDrops, 1);
  // The cracking clip rests on frame 26 when the egg has dropped. The second egg relies on the
  // clip being rewound from there.
  EXPECT_EQ(clip("eggMotion_mc").currentFrame(), 26);
  EXPECT_FALSE(clip("eggMotion_mc").isPlaying());
  EXPECT_EQ(arrowPos(), (fry::Point{104, -63}));
  EXPECT_TRUE(arrowShown());
  snap("step1-04-egg1-armed");

  tapOn("eggs_mc.egg1");
  EXPECT_EQ(cursorFrame(), 1);
  EXPECT_EQ(arrowPos(), (fry::Point{-194, -170}));
  pressAt(centre("bow_mc"));
  driver.step();
  // The clip stood at 26 after the first egg, so a number below 5 shows that it was rewound. It is
  // a bound and not an exact frame because the press takes frames of its own.
  EXPECT_LT(clip("eggMotion_mc").currentFrame(), 5) << "the second egg cracks from the start again";
  stepUntilEggDrop(3);
  EXPECT_EQ(eggDrops, 2);
  EXPECT_EQ(arrowPos(), (fry::Point{209, -242}));
  EXPECT_TRUE(sceneAs<UIStep1>().isArmed(part("mixer_mc")));
  snap("step1-05-mixer-armed");

  tapOn("mixer_mc");
  EXPECT_EQ(cursorFrame(), 2);
  snap("step1-06-mixer-carried");
  pressAt(centre("bow_mc"));
  // The start of the sound serves as the moment of the drop. The player records on the app clock,
  // so atMs and nowMs() can be subtracted from each other.
  ASSERT_EQ(soundEvents("jiaosound").size(), 1u);
  double dropAt = soundEvents("jiaosound")[0].atMs;
  EXPECT_TRUE(part("dmixer_mc").visible());
  EXPECT_TRUE(clip("dmixer_mc.mov").isPlaying());
  EXPECT_EQ(clip("bow_mc").currentFrame(), 4);
  runMs(1000);
  snap("step1-07-mixing");
  stepUntil([&] { return !part("dmixer_mc").visible(); });
  // stepUntil sees the mixer vanish only on a frame boundary, so the measured time may be off by
  // one frame, about 33.3 ms.
  EXPECT_NEAR(nowMs() - dropAt, UIStep1::MIXING_MS, 1000.0 / 30);
  EXPECT_FALSE(clip("dmixer_mc.mov").isPlaying());
  EXPECT_EQ(clip("bow_mc").currentFrame(), 5);
  using Kind = fry::audio::SoundEvent::Kind;
  auto jiao = soundEvents("jiaosound");
  ASSERT_EQ(jiao.size(), 2u);
  EXPECT_EQ(jiao[0].kind, Kind::Play);
  EXPECT_DOUBLE_EQ(jiao[0].atMs, dropAt);
  // Ten repeats last far longer than the mixing, so the Stop event checked below comes from the
  // scene ending the sound and not from the sound running out.
  EXPECT_EQ(jiao[0].repeats, 10);
  EXPECT_EQ(SoundPlayControl::warnSound(), "jiaosound");
  EXPECT_EQ(jiao[1].kind, Kind::Stop);
  EXPECT_DOUBLE_EQ(jiao[1].atMs, dropAt + 2000);

  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 333.5);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  snap("step1-08-next-shown");
}

TEST_F(Step1, APressBesideTheBowlKeepsTheEggCarriedAndTheNextPressOnTheBowlDropsIt) {
  enter();
  tapOn("eggs_mc.egg2");
  // A tap is a press and a release, so this also shows that letting go away from the bowl does not
  // put the egg down.
  pressAt({1100, 700});
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_FALSE(part("eggMotion_mc").visible());
  snap("step1-09-miss-beside-bowl");
  pressAt(centre("bow_mc"));
  EXPECT_EQ(carried(), nullptr);
  EXPECT_TRUE(part("eggMotion_mc").visible());
}

// The drop test compares boxes: the pointer may stand just beside the bowl while the egg overlaps it.
TEST_F(Step1, APressJustBesideTheBowlDropsWhenTheEggsBoxOverlapsTheBowls) {
  enter();
  tapOn("eggs_mc.egg2");
  fry::Rect bowl = box("bow_mc");
  // Five pixels left of the bowl's box at half its height: for a box starting at x 400 the pointer
  // stands at 395.
  fry::Point beside{bowl.x - 5, bowl.y + bowl.h / 2};
  // The pointer moves and a frame passes first, so that cursor_mc has followed it before its box
  // is measured. The two ASSERTs then establish the premise, pointer outside and boxes
  // overlapping; without them a drop would prove nothing about the overlap.
  driver.move(beside);
  driver.step();
  ASSERT_FALSE(bowl.contains(beside));
  ASSERT_TRUE(box("cursor_mc").intersects(bowl));
  pressAt(beside);
  EXPECT_TRUE(part("eggMotion_mc").visible());
}

TEST_F(Step1, TapsOnItemsThatAreNotArmedDoNothing) {
  enter();
  tapOn("mixer_mc");
  tapOn("eggs_mc.egg1");
  EXPECT_EQ(carried(), nullptr);
  EXPECT_TRUE(part("mixer_mc").visible());
  EXPECT_TRUE(part("eggs_mc.egg1").visible());
  // And during the cracking, nothing is armed at all.
  tapOn("eggs_mc.egg2");
  // This press starts the cracking. Egg1 is armed only once the egg has dropped, so a tap made in
  // between finds nothing to pick up.
  pressAt(centre("bow_mc"));
  tapOn("eggs_mc.egg1");
  EXPECT_EQ(carried(), nullptr);
  EXPECT_TRUE(part("eggs_mc.egg1").visible());
}

// Steps one and two share the root's timeline: the next button moves the root one frame on, no fade.
TEST_F(Step1, TheNextButtonAdvancesTheRootToStepTwoWithoutAFade) {
  enter();
  // Pass 0 taps egg2 and waits for bowl frame 2, pass 1 taps egg1 and waits for frame 3.
  for (int egg = 0; egg < 2; ++egg) {
    tapOn(egg == 0 ? "eggs_mc.egg2" : "eggs_mc.egg1");
    pressAt(centre("bow_mc"));
    stepUntilEggDrop(2 + egg);
  }
  tapOn("mixer_mc");
  pressAt(centre("bow_mc"));
  // Covers the 2000 ms of mixing and then 600 ms for the next button to slide in; a tap before
  // that would aim at a button off the stage.
  runMs(2600);
  int step1Frame = root->currentFrame();
  tapOn("next_mc");
  bool overlaySeen = false;
  stepUntil([&] {
    // Looked at on every frame, because an overlay that came and went between two checks would
    // otherwise be missed. The root may have no overlay at all, hence the null test first.
    overlaySeen |= root->transitionOverlay() && root->transitionOverlay()->visible();
    return root->currentFrame() != step1Frame;
  });
  EXPECT_EQ(root->currentFrame(), step1Frame + 1);
  // part() looks up the current scene on each call, so after the root has moved on the same name
  // finds step two's button.
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 707) << "step two's next button waits at its start";
  EXPECT_EQ(scene().symbolName(), "UIStep2");
  EXPECT_FALSE(overlaySeen);
  EXPECT_TRUE(requested.empty());
  EXPECT_EQ(carried(), nullptr);
}

}  // namespace
}  // namespace frybloom::scene_test
