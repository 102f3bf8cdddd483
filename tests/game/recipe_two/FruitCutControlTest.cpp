/*
 * Feeds finger strokes to the cut detector and checks when it reports a cut. The detector is
 * registered on a guide line and expects the markers m1, m2 and so on to be touched in order while
 * the finger is down; leaving the band loses the progress, lifting the finger on it does not.
 * After a cut it signals once, disarms itself and takes its trail off the stage. Each stroke is a
 * list of actions with one frame stepped after each, so the detector sees every position
 * separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/recipe_two/FruitCutControl.h"
#include "game/recipe_two/FruitCutEvent.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

namespace frybloom {
namespace {

// A guide line across the middle of the stage: a band 600 × 60 (its hit area) with the markers m1 at
// x 250 and m2 at x 550, and optionally a start circle at x 130.
constexpr double kY = 384;
// From left to right: circle 130, kLeft 160, m1 250, kOnBand 400, m2 550, kRight 640, all at the
// band's middle height. The band runs from y 354 to 414, so kOffBand at y 600 is well below it.
// The circle has radius 24 and ends at x 154, so a press at kLeft is on the band but misses the
// circle.
constexpr fry::Point kM1{250, kY}, kM2{550, kY}, kCircle{130, kY}, kOnBand{400, kY}, kOffBand{400, 600};
constexpr fry::Point kLeft{160, kY}, kRight{640, kY};

std::shared_ptr<fry::Clip> markerClip(const std::string& name, fry::Point at, double r) {
  auto m = fry::make<fry::Clip>();
  m->setName(name);
  m->setPosition(at.x, at.y);
  m->graphics().beginFill(0xFF5E8E);
  m->graphics().drawCircle(0, 0, r);
  m->graphics().endFill();
  return m;
}

// The target joins the stage in the constructor, so a Line has to exist before registerFruit() is
// called with it. The handler captures this, which stays valid because the tests hold the Line
// through a unique_ptr and never move it.
struct Line {
  explicit Line(fry::HeadlessDriver& d, bool withCircle) {
    target->setName("con");
    auto band = fry::make<fry::Shape>();
    band->graphics().beginFill(0xFFF1D6);
    band->graphics().drawRect(100, kY - 30, 600, 60);
    band->graphics().endFill();
    target->addChild(band);
    target->addChild(markerClip("m1", kM1, 20));
    target->addChild(markerClip("m2", kM2, 20));
    if (withCircle) {
      auto circle = markerClip("clickCircle", kCircle, 24);
      // Gives the circle a timeline of four frames, so that stopping and playing it can be told
      // apart.
      circle->setTotalFrames(4);
      target->addChild(circle);
    }
    d.stage().addChild(target);
    cutHeard = target->on(FruitCutEvent::FRUIT_IS_CUTTED, [this](fry::Event& e) {
      EXPECT_FALSE(e.bubbles());
      auto* cut = e.as<FruitCutEvent>();
      // ASSERT_NE returns from the handler, so an event of another type is reported as a failure
      // and is not counted as a cut.
      ASSERT_NE(cut, nullptr);
      EXPECT_EQ(cut->currentFruit, target.get());
      ++cuts;
    });
  }
  std::shared_ptr<fry::Clip> target = fry::make<fry::Clip>();
  int cuts = 0;
  fry::Handle cutHeard;
};

// One finger action per frame.
struct Act {
  enum Kind { Press, Move, Release } kind;
  fry::Point at;
};
Act press(fry::Point p) { return {Act::Press, p}; }
Act move(fry::Point p) { return {Act::Move, p}; }
Act release(fry::Point p) { return {Act::Release, p}; }

class FruitCut : public ::testing::Test {
 protected:
  // Asks for two markers because Line draws only m1 and m2; with the detector's default of three
  // no stroke could finish.
  void arm(bool withCircle, int contactNum = 2) {
    line = std::make_unique<Line>(driver, withCircle);
    fc->registerFruit(*line->target, driver.stage(), contactNum);
  }
  // Stepping after every action keeps two moves from falling into one frame, where a marker
  // between them could be passed over.
  void run(const std::vector<Act>& acts) {
    for (const Act& a : acts) {
      if (a.kind == Act::Press) driver.press(a.at);
      if (a.kind == Act::Move) driver.move(a.at);
      if (a.kind == Act::Release) driver.release(a.at);
      driver.step();
    }
  }
  fry::HeadlessDriver driver{30};
  std::unique_ptr<Line> line;
  std::shared_ptr<FruitCutControl> fc = FruitCutControl::create();
};

TEST_F(FruitCut, PointerPaths) {
  struct Row {
    const char* what;
    bool circle;
    std::vector<Act> acts;
    int cuts;
  };
  // Four rules are told apart here. Markers count only with the finger down and in order; a marker
  // touched too early is ignored, so in m2, m1, m2 the second m2 completes the cut. A release
  // keeps m1 as long as the finger stays on the band, while leaving the band forgets it, pressed
  // or not. Where there is a start circle, the stroke has to begin on it.
  const std::vector<Row> rows = {
      {"m1 then m2", false, {press(kLeft), move(kM1), move(kOnBand), move(kM2), release(kRight)}, 1},
      {"m2 before m1", false, {press(kRight), move(kM2), move(kOnBand), move(kM1), release(kLeft)}, 0},
      {"m1, release, m2 without leaving",
       false,
       {press(kLeft), move(kM1), release(kOnBand), press(kOnBand), move(kM2), release(kRight)},
       1},
      {"m1, leave, m2",
       false,
       {press(kLeft), move(kM1), move(kOffBand), move(kOnBand), move(kM2), release(kRight)},
       0},
      {"m1, release, leave, m2",
       false,
       {press(kLeft), move(kM1), release(kOnBand), move(kOffBand), press(kOnBand), move(kM2), release(kRight)},
       0},
      {"markers passed with no press", false, {move(kLeft), move(kM1), move(kOnBand), move(kM2)}, 0},
      {"a press that lands on m1, then m2", false, {press(kM1), move(kOnBand), move(kM2), release(kRight)}, 1},
      {"out of order does not reset: m2, m1, m2",
       false,
       {press(kRight), move(kM2), move(kOnBand), move(kM1), move(kOnBand), move(kM2), release(kRight)},
       1},
      {"start circle, then m1 and m2", true, {press(kCircle), move(kM1), move(kOnBand), move(kM2)}, 1},
      {"start circle present, stroke begun elsewhere", true, {press(kLeft), move(kM1), move(kOnBand), move(kM2)}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row gets an empty stage, a new detector and a new line, so neither a touched marker nor
    // a disarmed detector carries over.
    driver.stage().removeChildren();
    fc = FruitCutControl::create();
    arm(r.circle);
    run(r.acts);
    EXPECT_EQ(line->cuts, r.cuts);
    EXPECT_EQ(fc->armed(), r.cuts == 0) << "a cut disarms the detector";
    // Some rows end with the finger still down. Lifting it here lets the next row begin with a
    // real press.
    run({release(kRight)});
  }
}

TEST_F(FruitCut, ThreeMarkersByDefault) {
  line = std::make_unique<Line>(driver, false);
  // At x 650 with radius 20 the third marker still lies on the band, which ends at 700, so
  // reaching it does not count as leaving.
  line->target->addChild(markerClip("m3", {650, kY}, 20));
  fc->registerFruit(*line->target, driver.stage());
  EXPECT_EQ(fc->contactNum(), 3);
  run({press(kLeft), move(kM1), move(kOnBand), move(kM2)});
  EXPECT_EQ(line->cuts, 0);
  // After m1 and m2 the detector is waiting for marker 3, and only the move onto it completes the
  // cut.
  EXPECT_EQ(fc->contactId(), 3);
  run({move({650, kY})});
  EXPECT_EQ(line->cuts, 1);
}

TEST_F(FruitCut, TheTrailFollowsTheFingerAt30AndGoesOnRelease) {
  arm(false);
  const fry::Sprite* trail = fc->drawSp();
  ASSERT_NE(trail, nullptr);
  // The last child is drawn above all others. With the mouse turned off on it, the trail does not
  // catch the presses meant for the line under the finger.
  EXPECT_EQ(driver.stage().getChildAt(driver.stage().numChildren() - 1), trail) << "on top of the stage";
  EXPECT_FALSE(trail->mouseEnabled());
  ASSERT_EQ(trail->filters().size(), 1u);
  EXPECT_EQ(trail->filters()[0].kind, fry::Filter::Kind::Blur);
  EXPECT_EQ(trail->filters()[0].blur.blurX, 3);

  run({press({200, 200}), move({300, 200}), move({300, 260})});
  EXPECT_TRUE(fc->is_mouseDown());
  EXPECT_EQ(fc->lineThickness(), FruitCutControl::TRAIL_WIDTH);
  fry::Rect drawn = trail->getBounds(nullptr);
  EXPECT_LE(drawn.x, 200 - 10);
  EXPECT_GE(drawn.right(), 300 + 10);
  EXPECT_GE(drawn.bottom(), 260 + 10);
  run({release({300, 260})});
  EXPECT_FALSE(fc->is_mouseDown());
  EXPECT_TRUE(trail->getBounds(nullptr).empty());
  EXPECT_TRUE(fc->armed());
}

TEST_F(FruitCut, AStrokeFromTheStartCircleIsThinAndTheCircleIsHiddenAfterTheCut) {
  arm(true);
  auto* circle = line->target->child<fry::Clip>("clickCircle");
  ASSERT_NE(circle, nullptr);
  // The circle has to be playing before the press, otherwise finding it stopped afterwards would
  // show nothing.
  circle->gotoAndPlay(3);
  run({press(kCircle)});
  EXPECT_TRUE(fc->is_mouseDown());
  EXPECT_EQ(fc->lineThickness(), FruitCutControl::TRAIL_WIDTH_FROM_CIRCLE);
  EXPECT_FALSE(circle->isPlaying());
  run({release(kOnBand)});
  EXPECT_TRUE(circle->isPlaying()) << "the circle plays again on release";
  run({press(kCircle), move(kM1), move(kOnBand), move(kM2)});
  // The first stroke was released without a cut and set the circle playing again. This one ends in
  // a cut, after which the circle stays hidden and still.
  EXPECT_EQ(line->cuts, 1);
  EXPECT_FALSE(circle->visible());
  EXPECT_FALSE(circle->isPlaying());
}

TEST_F(FruitCut, ACutTakesTheTrailOffTheStageAndLaterStrokesDoNothing) {
  arm(false);
  // Counted after arming, so it includes the trail: line and trail make 2, and the cut leaves 1.
  int before = driver.stage().numChildren();
  run({press(kLeft), move(kM1), move(kOnBand), move(kM2)});
  EXPECT_EQ(line->cuts, 1);
  EXPECT_EQ(fc->drawSp(), nullptr);
  EXPECT_EQ(driver.stage().numChildren(), before - 1);
  run({release(kRight), press(kLeft), move(kM1), move(kOnBand), move(kM2), release(kRight)});
  EXPECT_EQ(line->cuts, 1) << "it signals once";
}

TEST_F(FruitCut, ADetectorArmedWhileTheFingerIsDownCountsOnlyAfterANewPress) {
  line = std::make_unique<Line>(driver, false);
  // The press comes before registerFruit(), so the detector never sees it and the moves over both
  // markers pass as if no finger were down.
  run({press(kLeft)});
  fc->registerFruit(*line->target, driver.stage(), 2);
  run({move(kM1), move(kOnBand), move(kM2)});
  EXPECT_EQ(line->cuts, 0);
  EXPECT_FALSE(fc->is_mouseDown());
  run({release(kRight), press(kLeft), move(kM1), move(kOnBand), move(kM2)});
  EXPECT_EQ(line->cuts, 1);
}

TEST_F(FruitCut, ThePressThatArmsItCountsOnlyWhenTheArmerSaysSo) {
  // A knife on the left: pressing it arms the detector during the press's own dispatch.
  for (bool begin : {false, true}) {
    SCOPED_TRACE(begin ? "begun at the pointer" : "left alone");
    driver.stage().removeChildren();
    fc = FruitCutControl::create();
    line = std::make_unique<Line>(driver, false);
    // The knife covers x 10 to 70 and the band begins at 100, so the stroke starts beside the
    // line. Coming onto the band from outside is allowed; only leaving it loses the progress.
    auto knife = markerClip("knife", {40, kY}, 30);
    driver.stage().addChild(knife);
    auto pressed = knife->on(fry::ev::MOUSE_DOWN, [&](fry::Event&) {
      // Registering happens while the press is still being sent out. That press does not count by
      // itself; beginStrokeAtPointer() makes the stroke start where the finger already is.
      fc->registerFruit(*line->target, driver.stage(), 2);
      if (begin) fc->beginStrokeAtPointer();
    });
    run({press({40, kY}), move(kM1), move(kOnBand), move(kM2)});
    EXPECT_EQ(line->cuts, begin ? 1 : 0);
    run({release(kRight)});
  }
}

TEST_F(FruitCut, DroppingTheDetectorDisarmsIt) {
  arm(false);
  run({press(kLeft), move(kM1)});
  // Dropped halfway, after m1, so that a detector still listening would go on to signal at m2. The
  // trail must leave the stage along with it.
  fc.reset();
  run({move(kOnBand), move(kM2), release(kRight)});
  EXPECT_EQ(line->cuts, 0);
  EXPECT_EQ(driver.stage().numChildren(), 1) << "only the line is left";
}

}  // namespace
}  // namespace frybloom
