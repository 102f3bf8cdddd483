/*
 * Plays four scenes from their first press to the next button and judges them by the frames,
 * visibility, alpha and sounds of named parts. The helpers split a drag into a press and a
 * release, so a test can look at the scene while something is still in the hand. Steps taken too
 * early or in the wrong place are tried as well and must change nothing. Each flow ends in
 * `tapNext`, after which the requested scene or level is compared.
 */
#include "game/recipe_two/CuttingScene.h"
#include "game/recipe_two/FruitCutControl.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

// The four recipe-two scenes with flows of their own, played through the real root and assets.
class RecipeTwoFlow : public SceneTest {
 protected:
  // Leaves the finger down, so that the state during the press can be checked; `releaseAt` lifts
  // it.
  void press(const std::string& path) { pressAtPoint(centre(path)); }
  void pressAtPoint(fry::Point p) {
    driver.move(p);
    driver.press(p);
    driver.step();
  }
  // The move gets its own frame before the release, so that whatever is carried can follow to `p`
  // before it is let go.
  void releaseAt(fry::Point p) {
    driver.move(p);
    driver.step();
    driver.release(p);
    driver.step();
  }
  // The limit counts steps: 900 are 30 s at 30 frames a second.
  void waitFor(const std::function<bool()>& done, int limit = 900) { stepUntil(done, limit); }
  bool shown(const std::string& path) const { return part(path).visible(); }
  int frameOf(const std::string& path) const { return clip(path).currentFrame(); }
  void tapNext() {
    // Being visible is not enough, as the button already shows while it slides in and a tap during
    // the slide is ignored.
    waitFor([this] { return shown("nextBt") && !fry::Runtime::current().tweens().isTweening(&part("nextBt")); });
    runMs(100);
    tapOn("nextBt");
  }
};

TEST_F(RecipeTwoFlow, BrushPourTapAndRise) {
  show("game3");
  press("bt2");
  releaseAt(centre("bt2"));
  // Presses elsewhere while the brush is carried do nothing.
  pressAtPoint({1200, 700});
  releaseAt({1200, 700});
  EXPECT_EQ(part("box.you").alpha(), 0);
  // Each press adds 0.3 and the sum stops at 1: the fourth gives 1.0, not 1.2. The pen is checked
  // before the press, because the last press takes it away.
  for (double alpha : {0.3, 0.6, 0.9, 1.0}) {
    EXPECT_TRUE(shown("pen"));
    press("box");
    releaseAt(centre("box"));
    EXPECT_NEAR(part("box.you").alpha(), alpha, 1e-9);
  }
  EXPECT_FALSE(shown("pen")) << "the fourth press ends the brushing";
  EXPECT_TRUE(shown("bt2"));
  // Taps on the bowl before the pour do nothing.
  tapOn("box");
  EXPECT_EQ(frameOf("box"), 1);
  press("bt1");
  releaseAt({1100, 100});  // released far away: it flies home and pours
  tapOn("box");
  EXPECT_EQ(frameOf("box"), 1) << "still pouring";
  // Taps count once the pouring clip has reached frame 46.
  waitFor([this] { return clip("box.daoMov").currentFrame() == 46; });
  runMs(100);
  int frames = clip("box").totalFrames();
  // The bowl starts on frame 1, so the first tap shows frame 2 and the whole run takes one tap
  // fewer than there are frames.
  for (int f = 2; f <= frames; ++f) {
    tapOn("box");
    EXPECT_EQ(frameOf("box"), f);
  }
  EXPECT_TRUE(shown("clock_mc"));
  runMs(900);
  EXPECT_TRUE(clip("clock_mc").isPlaying());
  EXPECT_FALSE(soundEvents("didasound").empty());
  waitFor([this] { return frameOf("clock_mc") == 85; });
  EXPECT_NEAR(part("box.con").scaleX(), 1.5, 1e-6);
  EXPECT_FALSE(soundEvents("timesound").empty());
  tapNext();
  EXPECT_EQ(requested, std::vector<std::string>{"game4"});
}

TEST_F(RecipeTwoFlow, FlourDoughAndFourCuts) {
  show("game6");
  runMs(2100);
  press("bt1");
  releaseAt({1200, 120});  // outside the flour: still in the hand
  EXPECT_TRUE(shown("drag1"));
  EXPECT_EQ(part("flour").alpha(), 0);
  fry::Point onFlour = centre("flour");
  // The finger is up but the item is still held, so a fresh press and release on the flour is what
  // uses it up.
  pressAtPoint(onFlour);
  releaseAt(onFlour);
  EXPECT_FALSE(shown("drag1"));
  runMs(600);
  EXPECT_EQ(part("flour").alpha(), 1);
  press("bt2");
  releaseAt({640, 500});
  runMs(900);
  EXPECT_TRUE(shown("box"));
  press("bt3");  // the press that takes the knife already cuts the first line
  auto& scene = sceneAs<step6_381>();
  for (int line = 1; line <= 4; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(scene.lineID(), line);
    EXPECT_EQ(frameOf("bt3"), line + 1);
    // Read anew for each line, so the drag follows the marks wherever they now stand.
    fry::Point m1 = centre("lineMc.con.m1"), m2 = centre("lineMc.con.m2");
    if (line > 1) pressAtPoint(m1);
    // Nine moves in eighths of the way, a frame each: k = 0 is m1, k = 4 the middle and k = 8 m2.
    // The finger thus passes along the line instead of jumping to its end.
    for (int k = 0; k <= 8; ++k) {
      driver.move({m1.x + (m2.x - m1.x) * k / 8, m1.y + (m2.y - m1.y) * k / 8});
      driver.step();
    }
    // Checked before the release: reaching m2 completes the cut, not lifting the finger.
    EXPECT_EQ(frameOf("box"), line + 1);
    releaseAt(m2);
  }
  EXPECT_FALSE(shown("lineMc"));
  EXPECT_FALSE(shown("bt3"));
  tapNext();
  EXPECT_EQ(requested, std::vector<std::string>{"game7"});
}

TEST_F(RecipeTwoFlow, CutFillCoverAndPress) {
  show("game7");
  runMs(2100);
  press("bt1");
  for (int i = 1; i <= 8; ++i) {
    std::string place = "box.con1.bc" + std::to_string(i);
    EXPECT_TRUE(shown(place));
    // The eighth place has no successor to look at.
    if (i < 8) {
      EXPECT_FALSE(shown("box.con1.bc" + std::to_string(i + 1))) << "one place at a time";
    }
    press(place);
    EXPECT_FALSE(shown("bt1")) << "the cutter steps aside while the cut plays";
    waitFor([&] { return frameOf(place) == 3; });
    EXPECT_TRUE(shown("bt1"));
    releaseAt(centre(place));
  }
  EXPECT_EQ(part("bt1").x(), -277);
  EXPECT_EQ(part("bt1").y(), 64);
  press("bt4");
  releaseAt(centre("bt4"));
  // The frame of `box` marks the stage of work: the places to cut are under con1 on frame 1, those
  // to fill and cover under con2 on frame 2, and those to press under con3 on frame 3.
  EXPECT_EQ(frameOf("box"), 2);
  for (int i = 1; i <= 4; ++i) {
    std::string q = "box.con2.q" + std::to_string(i);
    tapOn(q);  // not loaded yet: nothing
    EXPECT_FALSE(shown(q + ".s2"));
    // One tap on bt2 serves one place only, so each round needs its own. The tap on the next `q`
    // before it shows that the last load is used up.
    tapOn("bt2");
    tapOn(q);
    EXPECT_TRUE(shown(q + ".s2"));
    waitFor([&] { return frameOf(q + ".s2") == 18; });
    runMs(50);
  }
  // Filling alone does not move the box on; the fourth cover does.
  EXPECT_EQ(frameOf("box"), 2);
  for (int i = 1; i <= 4; ++i) {
    std::string n = std::to_string(i);
    press("box.con2.bc" + n);
    releaseAt({100, 700});  // anywhere: the cover flies to its place
    runMs(600);
    // After the fourth cover the box is on frame 3, so the con2 parts are checked for the first
    // three only.
    if (i < 4) {
      EXPECT_TRUE(shown("box.con2.q" + n + ".s1"));
      EXPECT_FALSE(shown("box.con2.bc" + n));
    }
  }
  EXPECT_EQ(frameOf("box"), 3);
  for (int i = 1; i <= 4; ++i) {
    std::string r = "box.con3.r" + std::to_string(i);
    tapOn(r);
    EXPECT_EQ(frameOf(r), 2);
    EXPECT_EQ(part("box.con3.goodMov").x(), part(r).x());
    EXPECT_TRUE(clip("box.con3.goodMov").isPlaying());
  }
  tapNext();
  EXPECT_EQ(requested, std::vector<std::string>{"game8"});
}

TEST_F(RecipeTwoFlow, OilHeatDropsTurnsLiftsAndSwitchOff) {
  std::vector<std::string> levels;
  // This scene ends with a LEVEL_CHANGED event instead of a scene request, so its label is
  // collected on the root.
  auto heard = root->on(SceneChangedEvent::LEVEL_CHANGED, [&](fry::Event& e) {
    if (auto* sc = dynamic_cast<SceneChangedEvent*>(&e)) levels.push_back(sc->label);
  });
  show("game8");
  runMs(2100);
  tapOn("guo.btsw");  // too early: the oil is not in
  EXPECT_FALSE(shown("guo.fire"));
  press("bt2");
  releaseAt({900, 100});
  waitFor([this] { return frameOf("oilMov") == 51; });
  EXPECT_GT(frameOf("oil"), 1);
  tapOn("guo.btsw");
  EXPECT_TRUE(shown("guo.fire"));
  runMs(3100);
  EXPECT_TRUE(shown("steam"));
  // A donut that misses the pot flies home, regains its depth and is offered again.
  fry::Point home{part("bt1.m1").x(), part("bt1.m1").y()};
  // m1 is tried twice: this miss must leave it usable, since the loop below takes it again.
  press("bt1.m1");
  releaseAt({1200, 700});
  runMs(600);
  EXPECT_EQ(part("bt1.m1").x(), home.x);
  EXPECT_EQ(part("bt1").getChildIndex(&part("bt1.m1")), 1);
  EXPECT_FALSE(shown("box.m1"));
  for (int i = 1; i <= 4; ++i) {
    std::string n = "m" + std::to_string(i);
    press("bt1." + n);
    releaseAt(centre("guo"));
    EXPECT_TRUE(shown("box." + n));
  }
  // At least one sound for each of the four drops.
  EXPECT_EQ(soundEvents("oil").size() >= 4, true);
  runMs(3100);
  press("bt4");
  releaseAt(centre("bt4"));
  for (int i = 1; i <= 4; ++i) {
    std::string n = "box.m" + std::to_string(i);
    runMs(400);
    tapOn(n);
    // The next donut is tapped only after this one has reached frame 33 of its turn.
    waitFor([&] { return frameOf(n) == 33; });
  }
  tapOn("guo.btoff");  // too early: the donuts are still in the pot
  EXPECT_TRUE(shown("guo.fire"));
  runMs(3100);
  press("bt4");
  releaseAt(centre("bt4"));
  // A lifted donut that misses the plate is back in the pot.
  press("box.m1");
  releaseAt({1200, 100});
  EXPECT_TRUE(shown("box.m1"));
  EXPECT_FALSE(shown("bt3.m1"));
  for (int i = 1; i <= 4; ++i) {
    std::string n = "m" + std::to_string(i);
    runMs(200);
    press("box." + n);
    releaseAt(centre("bt3"));
    EXPECT_TRUE(shown("bt3." + n));
  }
  EXPECT_FALSE(soundEvents("goodsound").empty());
  // The same tap did nothing while donuts were in the pot; with all four on the plate it puts the
  // fire out.
  tapOn("guo.btoff");
  EXPECT_FALSE(shown("guo.fire"));
  EXPECT_FALSE(shown("pp"));
  tapNext();
  EXPECT_EQ(levels, std::vector<std::string>{"step9"});
}

}  // namespace
}  // namespace frybloom::scene_test
