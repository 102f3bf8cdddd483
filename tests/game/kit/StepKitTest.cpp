/*
 * Exercises the base class of the step scenes through a small scene built from inline data: parts
 * slide in by rows, then an item is offered, picked up, carried and dropped on its target. The
 * fixture adds the symbols to the shared library, and the scene logs what its callbacks did, so a
 * test steps the driver, taps and compares. The other tests cover one-time listeners, pauses
 * counted in frames, the end of both with the scene, errors for parts that cannot be bound, and
 * rows played one after another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/StepScene.h"
#include "game/shell/CursorApp.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/assets/Library.h"
#include "runtime/base/AssetError.h"

namespace frybloom {
namespace {

// A scene of boxes in stage coordinates: an egg that slides in from the right, a bowl that slides in from
// the left and drops from above, the arrow, a two-frame carried clip and the next button.
constexpr const char* kFixture = R"({"symbols": [
  {"name": "KitBox", "frames": 1, "layers": [{"name": "box", "keys": [{"frame": 1, "items": [
    {"name": "art", "shape": {"rect": [-40, -40, 80, 80], "fill": "#FFCC00"}}]}]}]},
  {"name": "KitCursor", "frames": 2, "actions": {"1": ["stop"]}, "layers": [{"name": "box", "keys": [
    {"frame": 1, "items": [{"name": "art", "shape": {"rect": [-20, -20, 40, 40], "fill": "#00CC00"}}]},
    {"frame": 2, "items": [{"name": "art", "shape": {"rect": [-30, -30, 60, 60], "fill": "#0000CC"}}]}]}]},
  {"name": "KitScene", "frames": 1, "layers": [{"name": "parts", "keys": [{"frame": 1, "items": [
    {"name": "bow_mc", "symbol": "KitBox", "x": 700, "y": 400},
    {"name": "egg_mc", "symbol": "KitBox", "x": 300, "y": 400},
    {"name": "arrow_mc", "symbol": "KitBox", "x": 300, "y": 250, "scaleX": 0.3, "scaleY": 0.3},
    {"name": "cursor_mc", "symbol": "KitCursor", "x": -500, "y": -500, "mouseEnabled": false},
    {"name": "next_mc", "symbol": "KitBox", "x": 1400, "y": 650}]}]}]}
]})";

// Differs from the arrow's editor place (300, 250), so a test can tell whether the arrow has moved
// to the drop target.
constexpr fry::Point kDropArrow{700, 300};
// The first row gives no y, so the egg keeps its 400 from the scene data and moves from x 1400 to
// 300. The bowl moves on both axes and starts 0.2 s later, which makes it the last to arrive.
constexpr kit::Entrance kEntrance[] = {
    {"egg_mc", 1400, 300},
    {.part = "bow_mc", .fromX = -200, .toX = 700, .delay = 0.2, .fromY = 100, .toY = 400},
};

// Logs "entered" when the last row has arrived and "dropped" when the egg lands. The using lines
// open two members of the base class to the tests.
class FixtureStep : public StepScene {
 public:
  std::vector<std::string> log;
  using StepScene::afterFrames;
  using StepScene::once;

 protected:
  void setUp() override {
    // The offer is made inside the callback, so the egg cannot be picked up while parts are still
    // sliding.
    enter(kEntrance, [this] {
      log.push_back("entered");
      offer({.item = "egg_mc", .frame = 2, .target = "bow_mc", .dropArrow = kDropArrow, .onDrop = [this] {
               log.push_back("dropped");
             }});
    });
  }
};

// A scene that names a part its data does not have, and one that takes a box for a stirring area.
class MissingPartStep : public FixtureStep {
  kit::Part<fry::Node> lid_{*this, "lid_mc"};
};
class MistypedPartStep : public FixtureStep {
  // The name exists in the scene data, but its clip is built from KitBox and is not a
  // DrawLineAction, so the type is what fails.
  kit::Part<DrawLineAction> stir_{*this, "bow_mc"};
};

class StepKit : public ::testing::Test {
 protected:
  StepKit() {
    // The library is shared by all tests of the binary, so the symbols are added once. The class
    // is registered each time, because the test of missing parts puts other classes under the same
    // name.
    auto& lib = fry::Library::instance();
    if (!lib.has("KitScene")) {
      const auto data = nlohmann::json::parse(kFixture);
      for (const auto& s : data["symbols"]) lib.add(fry::parseSymbol(s));
    }
    lib.registerClass("KitScene", [] { return fry::make<FixtureStep>(); });
  }
  // The cursor is held statically and would outlast the scene, so it is cleared before the carried
  // clip goes away with the driver.
  ~StepKit() override { CursorApp::set_cursor(nullptr); }

  // The stage becomes the owner once this returns. The member pointer and the returned reference
  // are good only while the scene stays on the stage.
  FixtureStep& build() {
    auto s = fry::Library::instance().createAs<FixtureStep>("KitScene");
    scene = s.get();
    driver.stage().addChild(s);
    return *scene;
  }
  fry::Node& part(const char* name) const { return *scene->getChildByName(name); }
  fry::Point centre(const char* name) const { return fry::HeadlessDriver::centerOf(part(name)); }
  fry::Point at(const char* name) const { return {part(name).x(), part(name).y()}; }

  fry::HeadlessDriver driver{30};
  FixtureStep* scene = nullptr;
};

TEST_F(StepKit, EntranceRowsPlaceEveryPartAtItsStartThenSlideItAndPlayStartsAfterTheLastRow) {
  build();
  struct Seen {
    double ms;
    fry::Point egg, bow;
    bool arrowShown, entered;
  };
  // Times count from the build. At 600 ms the egg has been in place for 100 ms, while the bowl,
  // which left at 200 ms, still has 100 ms to go.
  const Seen seen[] = {
      {0, {1400, 400}, {-200, 100}, false, false},  // placed at build
      {600, {300, 400}, {}, false, false},          // the egg is in; the bowl still on its way
      {750, {300, 400}, {700, 400}, true, true},    // the bowl's slide (0.2 s + 0.5 s) is over
  };
  double now = 0;
  for (const Seen& s : seen) {
    // The table holds absolute times, so only the difference is run: 0, then 600, then 150 ms.
    driver.stepMs(s.ms - now);
    now = s.ms;
    EXPECT_EQ(at("egg_mc"), s.egg) << s.ms;
    // Halfway through its slide the bowl has no fixed place to expect, so the empty point in that
    // row is not compared.
    if (s.ms != 600) {
      EXPECT_EQ(at("bow_mc"), s.bow) << s.ms;
    }
    EXPECT_EQ(part("arrow_mc").visible(), s.arrowShown) << s.ms;
    EXPECT_EQ(!scene->log.empty(), s.entered) << s.ms;
  }
  EXPECT_EQ(at("arrow_mc"), (fry::Point{300, 250})) << "the arrow shows at its editor place";
  EXPECT_FALSE(part("arrow_mc").mouseEnabled());
  EXPECT_EQ(scene->log, (std::vector<std::string>{"entered"}));
}

TEST_F(StepKit, AnOfferIsCarriedThroughAMissAndDroppedOnTheTarget) {
  build();
  // 800 ms lies past the 700 ms the entrance takes, so the offer has been made.
  driver.stepMs(800);
  fry::Node& egg = part("egg_mc");
  ASSERT_TRUE(scene->isArmed(egg));
  EXPECT_TRUE(egg.buttonMode());

  driver.tap(centre("egg_mc"));
  EXPECT_FALSE(scene->isArmed(egg));
  EXPECT_FALSE(egg.visible());
  EXPECT_EQ(CursorApp::cursor(), &part("cursor_mc"));
  EXPECT_EQ(dynamic_cast<fry::Clip&>(part("cursor_mc")).currentFrame(), 2);
  EXPECT_EQ(at("arrow_mc"), kDropArrow);
  EXPECT_EQ(scene->dropTarget(), &part("bow_mc"));

  // The bowl's box reaches from 660 to 740 across and from 360 to 440 down, so this point is well
  // clear of it.
  driver.tap({100, 700});
  EXPECT_EQ(CursorApp::cursor(), &part("cursor_mc")) << "a miss keeps the egg carried";
  EXPECT_EQ(scene->log.size(), 1u);

  driver.tap(centre("bow_mc"));
  EXPECT_EQ(CursorApp::cursor(), nullptr);
  EXPECT_FALSE(part("arrow_mc").visible());
  EXPECT_EQ(scene->dropTarget(), nullptr);
  EXPECT_EQ(scene->log, (std::vector<std::string>{"entered", "dropped"}));
  driver.tap(centre("bow_mc"));
  EXPECT_EQ(scene->log.size(), 2u) << "one drop per offer";
}

TEST_F(StepKit, OnceHearsOnlyTheFirstEventAndFramePausesCountFrames) {
  FixtureStep& s = build();
  int heard = 0;
  s.once(s, "Ping", [&] { ++heard; });
  s.dispatch("Ping");
  s.dispatch("Ping");
  EXPECT_EQ(heard, 1);

  for (int frames : {1, 3}) {
    int ranAt = -1, frame = 0;
    // The callback notes which step is running, and -1 would remain if it never ran. Should it run
    // again on later steps, ranAt would end above the expected number.
    s.afterFrames(frames, [&] { ranAt = frame; });
    for (frame = 1; frame <= 5; ++frame) driver.step();
    EXPECT_EQ(ranAt, frames) << frames << " frames";
  }
}

TEST_F(StepKit, EverythingTheSceneStartedEndsWithIt) {
  FixtureStep& s = build();
  int ran = 0;
  s.afterFrames(2, [&] { ++ran; });
  // The stage outlives the scene, so this listener goes away only if the scene removes it on
  // leaving.
  s.once(driver.stage(), "Ping", [&] { ++ran; });
  // The stage held the scene, so s must not be used after this line, and the member pointer is
  // cleared as well.
  s.removeFromParent();
  scene = nullptr;
  // Three steps go past the pause of two frames, so a pause still pending would have fired.
  driver.step(3);
  driver.stage().dispatch("Ping");
  EXPECT_EQ(ran, 0);
}

TEST_F(StepKit, AMissingOrMistypedPartIsAnAssetErrorNamingSceneAndPartWhenTheSceneIsBuilt) {
  auto& lib = fry::Library::instance();
  struct Case {
    std::function<std::shared_ptr<fry::Clip>()> make;
    const char* part;
  };
  const Case cases[] = {
      {[] { return fry::make<MissingPartStep>(); }, "lid_mc"},
      {[] { return fry::make<MistypedPartStep>(); }, "bow_mc"},
  };
  for (const Case& c : cases) {
    // Replaces the class behind the fixture's symbol. The next test's constructor registers
    // FixtureStep again.
    lib.registerClass("KitScene", c.make);
    try {
      (void)lib.create("KitScene");
      // Reached only when create() returns normally, which is a failure here.
      ADD_FAILURE() << c.part << ": no error";
    } catch (const fry::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("KitScene"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
    }
  }
}

TEST(PlayRows, EachRowStartsWhenTheOneBeforeIsOverAndDoneFollowsTheLast) {
  static constexpr int kRows[] = {10, 20, 30};
  std::vector<int> started;
  kit::Next next;
  bool done = false;
  // Each row's continuation is kept instead of called, so the test decides when a row is over.
  kit::playRows<int>(kRows, [&](const int& row, kit::Next n) { started.push_back(row), next = std::move(n); },
                     [&] { done = true; });
  EXPECT_EQ(started, (std::vector<int>{10}));
  // Row 10 started by itself. The first call starts 20, the second 30, and the third finds no row
  // left and reports done.
  next();
  next();
  EXPECT_EQ(started, (std::vector<int>{10, 20, 30}));
  EXPECT_FALSE(done);
  next();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace frybloom
