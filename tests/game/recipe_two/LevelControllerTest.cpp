/*
 * Runs a two-level sequence scene, put together mostly from JSON symbols given here, through the
 * headless pointer and checks its waiting states on the way: Button, Carry, Flight, Clip and
 * Finish. The fixture adds the symbols to the library, has the library build the scene and puts it
 * on the driver's stage. The tests press, move and release in separate steps and read the state
 * from the scene after them. Scene-change labels are gathered in `asked`, which shows how the
 * sequence ended.
 */
#include <nlohmann/json.hpp>

#include "tests/game/recipe_two/RecipeTwoTestBed.h"

namespace frybloom::scene_test {
namespace {

// Two levels: bt1 carries `a`, which ends with its own "over"; bt2 carries `b`, whose "over" bubbles up
// from a clip inside it. The bowl holds a plain clip first, so the level clips do not sit at depth 0.
constexpr Level kFixtureLevels[] = {{1, "a"}, {2, "b"}};
const LevelTable kFixture{kFixtureLevels, 5, false, false, "fixture-next"};

// Binds the sequence to the fixture table, so that the registered factory can build it without
// arguments.
class FixtureScene : public LevelSequenceScene {
 public:
  FixtureScene() : LevelSequenceScene(kFixture) {}
};

// R2FxOneShot stops on frame 6 and sends its own "over". R2FxNested starts `inner` on frame 2 and
// stops on 3, so the event that ends level 2 comes from frame 4 of R2FxInner and gets out only
// because it bubbles. bt1 has a `tool` and a `con`, bt2 has neither, which covers both ways of
// hiding a carried item. R2Con1, 元件13_261, nextmc_302 and Arrow are not defined in this JSON and
// have to come from the library.
const char* kFixtureSymbols = R"({"symbols": [
  {"name": "R2FxBox", "frames": 1, "layers": [{"name": "s", "keys": [{"frame": 1, "items": [
     {"name": "s", "shape": {"rect": [-30, -30, 60, 60], "fill": "#FF8FB1"}}]}]}]},
  {"name": "R2FxOneShot", "frames": 6, "layers": [{"name": "s", "keys": [{"frame": 1, "items": [
     {"name": "s", "shape": {"rect": [-20, -20, 40, 40], "fill": "#9BE3C9"}}]}]}],
   "actions": {"6": ["stop", {"event": "over"}]}},
  {"name": "R2FxInner", "frames": 4, "layers": [{"name": "s", "keys": [{"frame": 1, "items": [
     {"name": "s", "shape": {"circle": [0, 0, 10], "fill": "#FFD66B"}}]}]}],
   "actions": {"4": ["stop", {"event": "over", "bubbles": true}]}},
  {"name": "R2FxNested", "frames": 3, "layers": [{"name": "i", "keys": [{"frame": 1, "items": [
     {"name": "inner", "symbol": "R2FxInner", "playing": false}]}]}],
   "actions": {"2": [{"playChild": "inner"}], "3": ["stop"]}},
  {"name": "R2FxBowl", "frames": 1, "layers": [
     {"name": "deco", "keys": [{"frame": 1, "items": [{"name": "deco", "symbol": "R2FxBox", "x": 0, "y": 40}]}]},
     {"name": "a", "keys": [{"frame": 1, "items": [{"name": "a", "symbol": "R2FxOneShot", "x": 50, "y": -60}]}]},
     {"name": "b", "keys": [{"frame": 1, "items": [{"name": "b", "symbol": "R2FxNested", "x": -50, "y": -60}]}]}]},
  {"name": "R2FxButton", "frames": 1, "layers": [
     {"name": "mat", "keys": [{"frame": 1, "items": [{"name": "mat", "symbol": "R2FxBox"}]}]},
     {"name": "tool", "keys": [{"frame": 1, "items": [{"name": "tool", "symbol": "R2FxBox", "scaleX": 0.5, "scaleY": 0.5}]}]},
     {"name": "con", "keys": [{"frame": 1, "items": [{"name": "con", "symbol": "R2Con1", "x": 30, "y": 30}]}]}]},
  {"name": "R2FixtureScene", "frames": 1, "layers": [
     {"name": "shelf", "keys": [{"frame": 1, "items": [
        {"name": "bt1", "symbol": "R2FxButton", "x": 300, "y": -100},
        {"name": "bt2", "symbol": "R2FxBox", "x": 450, "y": -100}]}]},
     {"name": "bowl", "keys": [{"frame": 1, "items": [{"name": "wan", "symbol": "R2FxBowl", "x": -200, "y": 50}]}]},
     {"name": "good", "keys": [{"frame": 1, "items": [{"name": "goodMov", "symbol": "元件13_261"}]}]},
     {"name": "next", "keys": [{"frame": 1, "items": [{"name": "nextBt", "symbol": "nextmc_302", "x": 500, "y": 250}]}]},
     {"name": "arrow", "keys": [{"frame": 1, "items": [{"name": "ar", "symbol": "Arrow", "mouseEnabled": false}]}]}]}
]})";

class LevelController : public RecipeTwoTest {
 protected:
  LevelController() {
    auto& lib = fry::Library::instance();
    // The library may still hold the symbols from an earlier test in the same process, so they are
    // added only when absent.
    if (!lib.has("R2FixtureScene")) {
      const auto data = nlohmann::json::parse(kFixtureSymbols);
      for (const auto& s : data.at("symbols")) lib.add(fry::parseSymbol(s));
    }
    lib.registerClass("R2FixtureScene", [] { return fry::make<FixtureScene>(); });
    // The class has to be registered first: the cast gives null for an item that is not a
    // FixtureScene.
    fixture = std::dynamic_pointer_cast<FixtureScene>(lib.createItem(sceneItem()));
    // The middle of the 1280 by 768 stage: a child placed at 300, -100 has its origin at 940, 284.
    fixture->setPosition(640, 384);
    driver.stage().addChild(fixture);
    fixture->start();
    sceneChanges = fixture->on(SceneChangedEvent::SCENE_CHANGED, [this](fry::Event& e) {
      if (auto* sc = dynamic_cast<SceneChangedEvent*>(&e)) asked.push_back(sc->label);
    });
  }
  ~LevelController() override {
    if (fixture->parent()) fixture->removeFromParent();
  }
  // No layer places the scene itself, so this makes by hand the item that a layer entry would
  // describe.
  static fry::ItemDef sceneItem() {
    fry::ItemDef item;
    item.kind = fry::ItemDef::Kind::Symbol;
    item.ref = "R2FixtureScene";
    return item;
  }
  // Dotted paths lead into children, as in "bt1.tool". The path must exist, because the result is
  // dereferenced at once.
  fry::Node& fx(const std::string& path) const { return *fixture->findPath(path); }
  fry::Clip& wan() const { return dynamic_cast<fry::Clip&>(fx("wan")); }
  fry::Point at(const std::string& path) const { return fry::HeadlessDriver::centerOf(fx(path)); }
  // Ends one frame after the release, when a test can still catch the start of the flight. The
  // press, the move and the release each get a frame of their own, so the scene meets them one
  // after another.
  void pressCarryRelease(const std::string& button, fry::Point to) {
    fry::Point from = at(button);
    driver.move(from);
    driver.press(from);
    driver.step();
    driver.move(to);
    driver.step();
    driver.release(to);
    driver.step();
  }

  std::shared_ptr<FixtureScene> fixture;
  // Labels in the order they were asked for; a request made twice shows as a second entry.
  std::vector<std::string> asked;
  fry::Handle sceneChanges;
};

TEST_F(LevelController, OnlyTheCurrentLevelsButtonStartsTheCarry) {
  runMs(2000);
  ASSERT_EQ(fixture->waiting(), LevelSequenceScene::Wait::Button);
  EXPECT_TRUE(fx("ar").visible());
  // A press on the other shelf button does nothing.
  driver.tap(at("bt2"));
  runMs(300);
  EXPECT_EQ(fixture->waiting(), LevelSequenceScene::Wait::Button);
  EXPECT_EQ(fixture->level(), 1);
  EXPECT_TRUE(fx("bt2").visible());

  fry::Point from = at("bt1");
  driver.move(from);
  driver.press(from);
  driver.step();
  EXPECT_EQ(fixture->waiting(), LevelSequenceScene::Wait::Carry);
  // As bt1 has a `tool`, only that child is hidden and the button around it must stay.
  EXPECT_FALSE(fx("bt1.tool").visible()) << "the item left the shelf";
  EXPECT_TRUE(fx("bt1").visible());
  // The carried clip is the level's clip itself, on top of the scene, under the finger.
  fry::Clip* a = fixture->carried();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "a");
  EXPECT_EQ(a->parent(), fixture.get());
  EXPECT_EQ(fixture->getChildIndex(a), fixture->numChildren() - 1);
  EXPECT_TRUE(a->visible());
  driver.move({100, 100});
  driver.step();
  // The clip's origin is compared in stage coordinates, because its own x and y are relative to
  // its parent and that parent has just changed.
  EXPECT_NEAR(a->localToGlobal({0, 0}).x, 100, 0.5);
  EXPECT_NEAR(a->localToGlobal({0, 0}).y, 100, 0.5);
  driver.release({100, 100});
  driver.step();
}

TEST_F(LevelController, ReleasedAnywhereTheClipFliesHomeWithABackOutAndGoesBackToItsDepth) {
  runMs(2000);
  fry::Node* a = wan().getChildByName("a");
  // `deco` is 0, `a` is 1 and `b` is 2. Coming home by a plain append would leave `a` at 2 and
  // fail the same check after the flight.
  ASSERT_EQ(wan().getChildIndex(a), 1);
  // From the placements this is 640 - 200 + 50 = 490 across and 384 + 50 - 60 = 374 down, to the
  // right of the release point at 20, so an overshoot shows as a larger x.
  fry::Point home = a->localToGlobal({0, 0});
  pressCarryRelease("bt1", {20, 740});  // far from the bowl
  ASSERT_EQ(fixture->waiting(), LevelSequenceScene::Wait::Flight);
  EXPECT_FALSE(fx("ar").visible());
  // Back-out: on the way it passes its home and comes back to it.
  double beyond = 0;
  // At 30 frames a second, 15 steps make up the 0.5 s of flight; the second condition ends the
  // sampling once the scene has left Flight.
  for (int i = 0; i < 15 && fixture->waiting() == LevelSequenceScene::Wait::Flight; ++i) {
    driver.step();
    fry::Point p = a->localToGlobal({0, 0});
    beyond = std::max(beyond, p.x - home.x);  // it came from the left
  }
  EXPECT_GT(beyond, 2) << "the flight overshoots its home";
  ASSERT_EQ(fixture->waiting(), LevelSequenceScene::Wait::Clip) << "0.5 s of flight";
  EXPECT_EQ(a->parent(), &wan());
  EXPECT_EQ(wan().getChildIndex(a), 1);
  // Relative to the bowl again and compared exactly, so no remainder of the flight may stay in the
  // position.
  EXPECT_DOUBLE_EQ(a->x(), 50);
  EXPECT_DOUBLE_EQ(a->y(), -60);
  EXPECT_TRUE(a->visible());
  // The clip plays from where it stood and ends the level with its "over".
  stepUntil([&] { return fixture->level() == 2; }, 30);
  EXPECT_EQ(dynamic_cast<fry::Clip*>(a)->currentFrame(), 6) << "it stays on its last frame";
  EXPECT_TRUE(a->visible());
  EXPECT_TRUE(fx("bt1.tool").visible());
  EXPECT_EQ(dynamic_cast<fry::Clip&>(fx("bt1.con")).currentFrame(), 2);
  EXPECT_TRUE(fx("goodMov").visible());
  ASSERT_FALSE(soundEvents("goodsound").empty());
}

TEST_F(LevelController, AnOverBubblingFromInsideTheClipEndsTheLevelAndTheNextButtonTakesOneClick) {
  runMs(2000);
  pressCarryRelease("bt1", at("wan"));
  // The limit leaves room for a flight of about 15 steps and a clip of 6 frames.
  stepUntil([&] { return fixture->level() == 2; }, 60);
  ASSERT_EQ(fixture->waiting(), LevelSequenceScene::Wait::Button);
  // bt2 has no `tool`: the whole button goes while its clip is carried.
  fry::Point from = at("bt2");
  driver.move(from);
  driver.press(from);
  driver.step();
  EXPECT_FALSE(fx("bt2").visible());
  // Let go on the shelf without any carrying; the clip must still get home and play.
  driver.release(from);
  driver.step();
  stepUntil([&] { return fixture->waiting() == LevelSequenceScene::Wait::Finish; }, 60);
  EXPECT_TRUE(fx("bt2").visible());
  // One past the last of the two levels.
  EXPECT_EQ(fixture->level(), 3);

  // 1 s later the next button slides in from 500 to the right; it takes a click only once it is in.
  runMs(900);
  // The checks at 900 and 1050 ms stand on either side of the 1 s mark. The first tap then falls
  // at 1550 ms, during the slide, and the next at 2150 ms, when the button is at rest.
  EXPECT_FALSE(fx("nextBt").visible());
  runMs(150);
  ASSERT_TRUE(fx("nextBt").visible());
  runMs(500);
  driver.tap(at("nextBt"));
  EXPECT_TRUE(asked.empty()) << "a click while it slides in does nothing";
  runMs(600);
  EXPECT_DOUBLE_EQ(fx("nextBt").x(), 500);
  EXPECT_DOUBLE_EQ(fx("nextBt").scaleX(), 1);
  driver.tap(at("nextBt"));
  // The second tap must add nothing, which the comparison with a one-entry list shows.
  driver.tap(at("nextBt"));
  EXPECT_EQ(asked, (std::vector<std::string>{"fixture-next"}));
}

}  // namespace
}  // namespace frybloom::scene_test
