/*
 * Walks the frying scene from the oil to the finished tray. Oil, stove switch and tongs come
 * first; then four donuts go into the pan, are flipped and are taken out, each round in the order
 * 1 to 4 with a wait of 50 frames before the flips and again before the taking out. A part reacts
 * only while it is armed, so the helpers wait for the arming before they tap. Later tests use them
 * to reach the pan quickly, then check presses out of turn and the life of the sizzling sound.
 */
#include "game/recipe_one/UIStep8.h"
#include "game/shell/SceneChangedEvent.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

using Kind = fry::audio::SoundEvent::Kind;

class Step8 : public SceneTest {
 protected:
  void enter() {
    // Step 8 is the frame right after the one labelled "step7", so it is reached by number: label
    // frame 10 gives 11.
    root->gotoAndStop(root->frameOfLabel("step7") + 1);
    runMs(1200);
  }
  UIStep8& step() const { return sceneAs<UIStep8>(); }
  bool visible(const std::string& p) const { return part(p).visible(); }
  fry::Clip& panDonut(int n) const { return clip("donuts_mc.d" + std::to_string(n)); }
  fry::Clip& place(int n) const { return clip("disk_mc.d" + std::to_string(n)); }
  // A point on the pan's donut that takes a touch (its middle is the hole).
  fry::Point onDonut(int n) const {
    // A fifth of the way across at half height lands on the ring: a box at x 300 and 100 wide
    // gives x 320, while its centre, 350, would fall in the hole.
    fry::Rect b = panDonut(n).getBounds(nullptr);
    return {b.x + b.w * 0.2, b.y + b.h / 2};
  }
  // Call this after enter(). It waits for each part to be armed before tapping it, as an early tap
  // would be lost, and it ends with the tongs in hand, which intoPan() needs.
  void oilAndStove() {
    tapOn("bottle_mc");
    pressAt(centre("stove_mc"));
    stepUntil([&] { return step().isArmed(part("stove_mc.switch_mc")); }, 60);
    tapOn("stove_mc.switch_mc");
    stepUntil([&] { return step().isArmed(part("cramp_mc")); }, 200);
    tapOn("cramp_mc");
  }
  // Each point costs two presses, one to take a donut from the tray and one to drop it in the pan.
  // The tongs stay in hand in between, so cramp_mc is not tapped again.
  void intoPan(std::vector<fry::Point> trayTaps) {
    for (fry::Point p : trayTaps) {
      pressAt(p);
      pressAt(centre("stove_mc"));
    }
  }
  // The points are measured at the time of the call, so the tray must already have slid into
  // place; the tests ask for them only after the stove is hot.
  std::vector<fry::Point> trayPlaces(std::initializer_list<int> order) const {
    std::vector<fry::Point> out;
    for (int n : order) out.push_back(centre("disk_mc.d" + std::to_string(n)));
    return out;
  }
  int sizzleStarts() const {
    int n = 0;
    // Each event adds 1 or 0. Only plays with 1000 repeats count, so the stop events of the same
    // sound are left out.
    for (const auto& e : soundEvents("oil")) n += e.kind == Kind::Play && e.repeats == 1000;
    return n;
  }
};

TEST_F(Step8, OilStoveFourDonutsInFlippedOutStoveOffAndTheLevelChange) {
  std::vector<std::string> levels;
  auto heard = root->on(SceneChangedEvent::LEVEL_CHANGED, [&](fry::Event& e) {
    if (auto* sc = dynamic_cast<SceneChangedEvent*>(&e)) levels.push_back(sc->label);
  });
  root->gotoAndStop(root->frameOfLabel("step7") + 1);
  ASSERT_EQ(scene().symbolName(), "UIStep8");
  EXPECT_TRUE(offStage(box("stove_mc")));
  for (const char* p : {"oil_mc", "oilPaoPao_mc", "steam_mc", "dropOil_mc", "stove_mc.steam_mc"})
    EXPECT_FALSE(visible(p)) << p;
  // Frame 4 of the fire is the stove turned off: it shows here at the start and again after off_mc
  // is tapped, with frame 2 in between while it burns.
  EXPECT_EQ(clip("stove_mc.fire_mc").currentFrame(), 4);
  runMs(1200);
  for (const char* p : {"bottle_mc", "cramp_mc", "stove_mc", "disk_mc", "arrow_mc"}) EXPECT_TRUE(fullyOnStage(box(p))) << p;
  snap("step8-01-bottle-armed");

  tapOn("bottle_mc");
  EXPECT_EQ(arrowPos(), (fry::Point{-118, -176}));
  pressAt(centre("stove_mc"));
  EXPECT_TRUE(visible("dropOil_mc"));
  driver.step(8);
  snap("step8-02-pouring");
  stepUntil([&] { return step().isArmed(part("stove_mc.switch_mc")); }, 60);
  EXPECT_TRUE(visible("oil_mc"));
  EXPECT_FALSE(visible("dropOil_mc"));
  EXPECT_EQ(arrowPos(), (fry::Point{-82.8, 106}));

  tapOn("stove_mc.switch_mc");
  EXPECT_EQ(soundEvents("click").size(), 1u);
  EXPECT_EQ(clip("stove_mc.fire_mc").currentFrame(), 2);
  EXPECT_TRUE(visible("stove_mc.steam_mc"));
  EXPECT_FALSE(arrowShown());
  // Steam after 40 frames, bubbles 30 frames later (the tap's release frame is the first of them).
  driver.step(38);
  // The tap's release frame and the 38 steps make 39, one short of the steam. The next step is the
  // 40th, and 29 more make 69, one short of the bubbles at 70.
  EXPECT_FALSE(visible("steam_mc"));
  driver.step(1);
  EXPECT_TRUE(visible("steam_mc"));
  driver.step(29);
  EXPECT_FALSE(visible("oilPaoPao_mc"));
  driver.step(1);
  EXPECT_TRUE(visible("oilPaoPao_mc"));
  runMs(600);
  EXPECT_DOUBLE_EQ(part("disk_mc").y(), 140.6);
  EXPECT_DOUBLE_EQ(part("disk_mc").scaleX(), 1);
  EXPECT_TRUE(fullyOnStage(box("disk_mc")));
  EXPECT_TRUE(step().isArmed(part("cramp_mc")));
  snap("step8-03-hot");

  tapOn("cramp_mc");
  EXPECT_EQ(cursorFrame(), 2);
  // Whatever place is tapped, the donuts go in the order 1 to 4.
  auto taps = trayPlaces({4, 4, 1, 2});
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(arrowPos(), (fry::Point{-463, -20}));
    pressAt(taps[n - 1]);
    // The second pass presses place 4 again, yet place 2 is the one that empties: the press only
    // says "take the next", and the turn decides which.
    EXPECT_EQ(place(n).currentFrame(), 2);
    // The cursor's frame shows what the tongs hold: 2 nothing, 3 a donut from the tray, 4 a fried
    // one.
    EXPECT_EQ(cursorFrame(), 3);
    EXPECT_EQ(arrowPos(), (fry::Point{-105, -170}));
    pressAt(centre("stove_mc"));
    EXPECT_TRUE(panDonut(n).visible());
    EXPECT_EQ(cursorFrame(), 2);
    EXPECT_EQ(carried(), &part("cursor_mc")) << "the tongs stay in the hand";
    EXPECT_EQ(sizzleStarts(), n) << "every drop restarts the sizzle";
  }
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(place(n).currentFrame(), 2);
  snap("step8-04-frying");
  driver.step(48);
  // The wait counts from the last drop. Its release frame and 48 steps make 49, still too few; two
  // more steps pass the 50.
  EXPECT_FALSE(step().isArmed(panDonut(1)));
  driver.step(2);
  ASSERT_TRUE(step().isArmed(panDonut(1))) << "the flips start after 50 frames";

  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // The arrow lives on the scene and the donut inside donuts_mc, so the two offsets are added
    // and the arrow is put 110 higher. With the pan group at (-100, -50) and a donut at (30, 20)
    // it points at (-70, -140).
    fry::Point d = fry::Point{part("donuts_mc").x() + panDonut(n).x(), part("donuts_mc").y() + panDonut(n).y() - 110};
    EXPECT_EQ(arrowPos(), d);
    pressAt(onDonut(n));
    EXPECT_FALSE(arrowShown());
    // The flip plays once and stops on frame 10. The arrow goes to the next donut only after that,
    // so the loop must wait here before it checks the arrow again.
    stepUntil([&] { return !panDonut(n).isPlaying(); }, 30);
    EXPECT_EQ(panDonut(n).currentFrame(), 10);
    if (n == 1) snap("step8-05-flipped");
  }
  driver.step(50);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(step().isArmed(panDonut(n)));
    pressAt(onDonut(n));
    EXPECT_FALSE(panDonut(n).visible());
    EXPECT_EQ(cursorFrame(), 4);
    EXPECT_EQ(arrowPos(), (fry::Point{-471.45, -20}));
    if (n == 1) snap("step8-06-fried-carried");
    pressAt(centre("disk_mc"));
    EXPECT_EQ(place(n).currentFrame(), 3);
  }
  // Unlike after the last drop into the pan, the tongs are put down once the fourth donut is on
  // the tray.
  EXPECT_EQ(carried(), nullptr);
  EXPECT_TRUE(playing().empty()) << "the sizzle stops when the last donut is out";
  EXPECT_EQ(arrowPos(), (fry::Point{45, 133}));
  snap("step8-07-off-armed");

  tapOn("stove_mc.off_mc");
  EXPECT_EQ(clip("stove_mc.fire_mc").currentFrame(), 4);
  for (const char* p : {"stove_mc.steam_mc", "steam_mc", "oilPaoPao_mc"}) EXPECT_FALSE(visible(p)) << p;
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 239);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  snap("step8-08-next");
  tapOn("next_mc");
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 410);
  // The button slides back out to 410 and the root sends LEVEL_CHANGED once, with the label of the
  // next level.
  EXPECT_EQ(levels, std::vector<std::string>{"step9"});
  EXPECT_TRUE(requested.empty()) << "a level change, not a scene change";
}

TEST_F(Step8, TapsOnPanDonutsOutOfTurnDoNothing) {
  enter();
  oilAndStove();
  intoPan(trayPlaces({1, 2, 3, 4}));
  // One frame more than the wait of 50, so donut 1 is armed and a press on donut 3 fails because
  // of the turn and not because of the time.
  driver.step(51);
  pressAt(onDonut(3));
  EXPECT_FALSE(panDonut(3).isPlaying());
  EXPECT_EQ(panDonut(3).currentFrame(), 1);
  EXPECT_TRUE(step().isArmed(panDonut(1)));
  EXPECT_FALSE(step().isArmed(panDonut(3)));
  pressAt(onDonut(1));
  stepUntil([&] { return !panDonut(1).isPlaying(); }, 30);
  pressAt(onDonut(1));
  // dId is the number of the donut whose turn it is. The first flip moved it from 1 to 2, and
  // pressing donut 1 again must leave it there.
  EXPECT_EQ(step().dId, 2) << "a flipped donut takes no second flip";
  EXPECT_TRUE(step().isArmed(panDonut(2)));
}

TEST_F(Step8, TheSizzleStopsAfterTheLastDonutIsOut) {
  enter();
  oilAndStove();
  intoPan(trayPlaces({1, 2, 3, 4}));
  EXPECT_EQ(sizzleStarts(), 4);
  EXPECT_EQ(playing(), std::vector<std::string>{"oil"});
  driver.step(51);
  for (int n = 1; n <= 4; ++n) {
    pressAt(onDonut(n));
    stepUntil([&] { return !panDonut(n).isPlaying(); }, 30);
  }
  driver.step(51);
  for (int n = 1; n <= 4; ++n) {
    // Checked before each donut is taken out, the fourth included, so the sound may end only when
    // that last one has reached the tray.
    EXPECT_EQ(playing(), std::vector<std::string>{"oil"}) << n;
    pressAt(onDonut(n));
    pressAt(centre("disk_mc"));
  }
  EXPECT_TRUE(playing().empty());
}

}  // namespace
}  // namespace frybloom::scene_test
