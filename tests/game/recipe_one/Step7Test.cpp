/*
 * Plays the donut scene in three rounds of four: cutting the dough at the guides, punching the
 * holes, and laying the donuts on the disk. While cutting, `dId` holds the number of the guide
 * that is due, and a press counts only close to that guide's centre. The rounds run from 1 to 4,
 * and a press or tap out of turn changes nothing. The click sound helps to tell a press that was
 * taken from one that was ignored, except for the fourth cut, which is silent.
 */
#include "game/recipe_one/UIStep7.h"
#include "tests/game/recipe_one/SceneTestBed.h"

namespace frybloom::scene_test {
namespace {

using Kind = fry::audio::SoundEvent::Kind;

class Step7 : public SceneTest {
 protected:
  // The 1200 ms cover the entrance, after which the cutter is armed.
  void enter() {
    show("step7");
    runMs(1200);
  }
  UIStep7& step() const { return sceneAs<UIStep7>(); }
  // Where a guide's centre is on the stage.
  fry::Point guide(int n) const { return part("panel_mc").localToGlobal({part("panel_mc.c" + std::to_string(n)).x(),
                                                                         part("panel_mc.c" + std::to_string(n)).y()}); }
  bool visible(const std::string& p) const { return part(p).visible(); }
  // Only started clicks count: the comparison adds 1 for a Play event and 0 for other kinds, such
  // as a stop.
  int clicks() const {
    int n = 0;
    for (const auto& e : soundEvents("click")) n += e.kind == Kind::Play;
    return n;
  }
};

TEST_F(Step7, CutPunchAndLayTheFourDonutsThenTheNextButton) {
  show("step7");
  ASSERT_EQ(scene().symbolName(), "UIStep7");
  EXPECT_TRUE(offStage(box("disk_mc")));
  EXPECT_TRUE(offStage(box("model_mc")));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(visible("panel_mc.c" + std::to_string(n)));
    EXPECT_FALSE(visible("panel_mc.d" + std::to_string(n)));
    EXPECT_FALSE(visible("disk_mc.d" + std::to_string(n)));
  }
  runMs(1200);
  for (const char* p : {"panel_mc", "disk_mc", "model_mc", "arrow_mc"}) EXPECT_TRUE(fullyOnStage(box(p))) << p;
  EXPECT_TRUE(step().isArmed(part("model_mc")));
  snap("step7-01-cutter-armed");

  tapOn("model_mc");
  EXPECT_EQ(carried(), &part("cursor_mc"));
  EXPECT_EQ(step().dId, 1);
  EXPECT_TRUE(visible("panel_mc.c1"));
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    std::string c = "panel_mc.c" + std::to_string(n);
    // A guide's position is relative to the panel, so the panel's own position is added; the arrow
    // then stands 110 units above the guide.
    EXPECT_EQ(arrowPos(), (fry::Point{part("panel_mc").x() + part(c).x(), part("panel_mc").y() + part(c).y() - 110}));
    EXPECT_TRUE(fullyOnStage(box("arrow_mc")));
    if (n == 1) snap("step7-02-first-guide");
    pressAt(guide(n));
    EXPECT_FALSE(visible(c));
    EXPECT_TRUE(visible("panel_mc.d" + std::to_string(n)));
    // Cuts one to three click; the fourth is silent.
    EXPECT_EQ(clicks(), std::min(n, 3));
  }
  // The fourth cut ends the round: the panel turns to frame 2 and the cutter is put away, which
  // leaves the pointer free to tap the donuts.
  EXPECT_EQ(clip("panel_mc").currentFrame(), 2);
  EXPECT_EQ(carried(), nullptr);
  snap("step7-03-cut");

  // Punching carries nothing: the tap itself turns the donut to frame 2. Counting on from the
  // three cuts that clicked, donuts 1 to 4 bring the clicks to 4, 5, 6 and 7.
  for (int n = 1; n <= 4; ++n) {
    std::string d = "panel_mc.d" + std::to_string(n);
    EXPECT_TRUE(step().isArmed(part(d))) << n;
    tapOn(d);
    EXPECT_EQ(clip(d).currentFrame(), 2) << n;
    EXPECT_EQ(clicks(), 3 + n) << "every hole clicks";
  }
  snap("step7-04-holes");

  // The same donuts are armed a second time, now to be carried. The tap hides the donut on the
  // panel, and the press on the disk shows the one with the same number there.
  for (int n = 1; n <= 4; ++n) {
    std::string d = "panel_mc.d" + std::to_string(n);
    ASSERT_TRUE(step().isArmed(part(d))) << n;
    tapOn(d);
    EXPECT_FALSE(visible(d));
    EXPECT_EQ(cursorFrame(), 2);
    EXPECT_EQ(arrowPos(), (fry::Point{-199, -250}));
    if (n == 1) snap("step7-05-donut-carried");
    pressAt(centre("disk_mc"));
    EXPECT_TRUE(visible("disk_mc.d" + std::to_string(n)));
  }
  EXPECT_FALSE(arrowShown());
  runMs(600);
  EXPECT_DOUBLE_EQ(part("next_mc").x(), 501);
  EXPECT_TRUE(fullyOnStage(box("next_mc")));
  snap("step7-06-next");
  int frameBefore = root->currentFrame();
  tapOn("next_mc");
  runMs(600);
  EXPECT_EQ(root->currentFrame(), frameBefore + 1);
  EXPECT_EQ(scene().symbolName(), "UIStep8");
}

// A cut counts only within 30 units of the current guide's centre (the finger lands on whole pixels, so
// the table keeps a unit clear of the edge).
TEST_F(Step7, ACutNeedsThePressCloserThanThirtyUnitsToTheGuide) {
  // The offsets are judged together as a straight distance: 22 across and 22 down make about 31.1,
  // so that press misses although both numbers are below 30.
  struct Case {
    double dx, dy;
    bool cuts;
  } cases[] = {{0, 0, true}, {29, 0, true}, {0, -29, true}, {31, 0, false}, {-31, 0, false}, {22, 22, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    // Going to "start" first makes the root leave step seven, so each case begins with a fresh
    // scene and `dId` at 1 even after a case that cut.
    show("start");
    enter();
    tapOn("model_mc");
    fry::Point g = guide(1);
    pressAt({g.x + c.dx, g.y + c.dy});
    EXPECT_EQ(visible("panel_mc.d1"), c.cuts);
    EXPECT_EQ(step().dId, c.cuts ? 2 : 1);
  }
}

TEST_F(Step7, PressesOnOtherGuidesAndTapsOnDonutsOutOfTurnDoNothing) {
  enter();
  tapOn("model_mc");
  pressAt(guide(1));
  // Guide 2 is due now, so guides 3 and 4 come too early and guide 1 has already been cut.
  for (int other : {3, 4, 1}) pressAt(guide(other));
  EXPECT_EQ(step().dId, 2);
  EXPECT_FALSE(visible("panel_mc.d3"));
  EXPECT_EQ(clicks(), 1);
  // Cuts 2 to 4 finish the round. As the fourth is silent the count stands at 3, and the tap on
  // donut 3 has to leave it there.
  for (int n = 2; n <= 4; ++n) pressAt(guide(n));
  tapOn("panel_mc.d3");
  EXPECT_EQ(clip("panel_mc.d3").currentFrame(), 1) << "the hole of donut 1 comes first";
  EXPECT_EQ(clicks(), 3);
}

}  // namespace
}  // namespace frybloom::scene_test
