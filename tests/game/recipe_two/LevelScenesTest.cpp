#include "game/recipe_two/LevelScenes.h"
#include "tests/game/recipe_two/RecipeTwoTestBed.h"

namespace frybloom::scene_test {
namespace {

struct Expected {
  const char* label;
  const char* symbol;
  std::vector<std::pair<int, std::string>> levels;
  int buttons;
  bool switchFirst, stopHun1;
  const char* next;
};

const Expected kScenes[] = {
    {"game1", "game1_275",
     {{1, "tangMov"}, {3, "jiao1Mov"}, {3, "jiao2Mov"}, {4, "naiMov"}, {2, "jiaoban"}}, 4, false, true, "game2"},
    {"game2", "game2_305",
     {{1, "mianMov"}, {2, "saltMov"}, {3, "tangMov"}, {4, "lianMov"}, {5, "dan1Mov"}, {6, "dan2Mov"}, {7, "jiao"},
      {8, "mu1Mov"}, {8, "mu2Mov"}, {7, "jiao"}},
     8, false, true, "game3"},
    {"game4", "game4_344", {{2, "ning"}, {1, "mei"}, {3, "tang"}, {4, "jiaoban"}}, 4, true, false, "game5"},
    {"game5", "game5_367", {{1, "naiyou"}, {2, "jiao"}, {3, "mei"}, {4, "jiaoban"}}, 4, false, true, "game6"},
};

class LevelScenes : public RecipeTwoTest {};

TEST_F(LevelScenes, EachSceneRunsItsLevelTableOnItsOwnParts) {
  for (const Expected& e : kScenes) {
    SCOPED_TRACE(e.label);
    show(e.label);
    ASSERT_EQ(scene().symbolName(), e.symbol);
    const LevelTable& t = levels().table();
    ASSERT_EQ(t.levels.size(), e.levels.size());
    for (std::size_t i = 0; i < e.levels.size(); ++i) {
      SCOPED_TRACE("level " + std::to_string(i + 1));
      EXPECT_EQ(t.levels[i].button, e.levels[i].first);
      EXPECT_EQ(t.levels[i].clip, e.levels[i].second);
      EXPECT_NE(dynamic_cast<fry::Clip*>(part("wan").getChildByName(e.levels[i].second)), nullptr);
    }
    EXPECT_EQ(t.switchFirst, e.switchFirst);
    EXPECT_EQ(t.stopHun1, e.stopHun1);
    EXPECT_STREQ(t.next, e.next);
    for (int b = 1; b <= 10; ++b)
      EXPECT_EQ(scene().getChildByName("bt" + std::to_string(b)) != nullptr, b <= e.buttons) << "bt" << b;
    // At the start every level clip is stopped and hidden, and so are the arrow and the next button.
    for (const auto& [button, clip] : e.levels) {
      auto& c = r2::clipOf(part("wan"), clip);
      EXPECT_FALSE(c.visible()) << clip;
      EXPECT_FALSE(c.isPlaying()) << clip;
    }
    EXPECT_FALSE(arrowUp());
    EXPECT_FALSE(part("nextBt").visible());
  }
}

TEST_F(LevelScenes, ButtonsDropInOneAfterAnotherAndTheFirstArrowShowsAtTwoSeconds) {
  show("game2");
  runMs(3000);
  std::vector<double> restY;
  for (int i = 1; i <= 8; ++i) restY.push_back(part("bt" + std::to_string(i)).y());
  // Built afresh, every button starts 800 above its place.
  show("game1");
  show("game2");
  for (int i = 1; i <= 8; ++i) EXPECT_DOUBLE_EQ(part("bt" + std::to_string(i)).y(), restY[i - 1] - 800) << i;
  double start = nowMs();
  std::vector<double> landed(8, -1);
  bool arrowBeforeBt8 = false;
  double arrowShownAt = -1;
  while (nowMs() - start < 2600) {
    driver.step();
    double t = nowMs() - start;
    for (int i = 1; i <= 8; ++i) {
      fry::Node& b = part("bt" + std::to_string(i));
      if (landed[i - 1] < 0 && std::abs(b.y() - restY[i - 1]) < 1e-6 && std::abs(b.scaleY() - 1) < 1e-9) landed[i - 1] = t;
    }
    if (arrowShownAt < 0 && arrowUp()) {
      arrowShownAt = t;
      arrowBeforeBt8 = landed[7] < 0;
    }
  }
  const double frame = 1000.0 / 30;
  for (int i = 1; i <= 8; ++i) EXPECT_NEAR(landed[i - 1], 200.0 * i + 700, frame) << "bt" << i;
  EXPECT_NEAR(arrowShownAt, 2000, frame);
  EXPECT_TRUE(arrowBeforeBt8) << "bt8 lands at 2.3 s, after the first arrow";
  // The arrow stands 80 above the top of bt1 (its registration point is its middle).
  fry::Node& bt1 = part("bt1");
  EXPECT_NEAR(arrowAt().y, bt1.y() - bt1.getBounds(&scene()).h / 2 - 80, 0.01);
}

TEST_F(LevelScenes, TheStoveSwitchComesFirstInGame4) {
  show("game4");
  EXPECT_FALSE(part("fire").visible());
  runMs(1900);
  EXPECT_FALSE(arrowUp());
  runMs(150);
  ASSERT_TRUE(arrowUp());
  EXPECT_EQ(levels().waiting(), Wait::Switch);
  EXPECT_NEAR(arrowAt().x, part("btsw").x(), 0.01) << "the arrow points at the switch";
  // A shelf button pressed before the switch does nothing.
  carryFrom("bt2", centre("wan"));
  EXPECT_EQ(levels().waiting(), Wait::Switch);
  EXPECT_TRUE(part("bt2.tool").visible());

  tapOn("btsw");
  double pressed = nowMs();
  EXPECT_TRUE(part("fire").visible());
  EXPECT_FALSE(part("btsw").mouseEnabled());
  ASSERT_FALSE(soundEvents("click").empty());
  EXPECT_FALSE(arrowUp());
  stepUntil([&] { return arrowUp(); }, 90);
  EXPECT_NEAR(nowMs() - pressed, 2000, 1000.0 / 30 + 1);
  EXPECT_EQ(levels().waiting(), Wait::Button);
  EXPECT_NEAR(arrowAt().x, part("bt2").x(), 0.01) << "level 1 is the lemon on bt2";
}

// In "game1" one shelf button starts two levels: its item comes back after the first and goes again on the
// next press, and its counter moves on once per level.
TEST_F(LevelScenes, AButtonForTwoLevelsComesBackBetweenThemAndCountsBoth) {
  show("game1");
  playLevels(1);
  fry::Clip& con = clip("bt3.con");
  EXPECT_EQ(con.currentFrame(), 1);
  stepUntil([&] { return levels().waiting() == Wait::Button; }, 200);
  fry::Point from = centre("bt3");
  driver.move(from);
  driver.press(from);
  driver.step();
  EXPECT_FALSE(part("bt3.tool").visible());
  driver.release(from);
  driver.step();
  stepUntil([&] { return levels().level() == 3; }, 200);
  EXPECT_TRUE(part("bt3.tool").visible()) << "back on the shelf for the second spoon";
  EXPECT_EQ(con.currentFrame(), 2);
  stepUntil([&] { return levels().waiting() == Wait::Button; }, 200);
  EXPECT_NEAR(arrowAt().x, part("bt3").x(), 0.01);
  driver.move(from);
  driver.press(from);
  driver.step();
  EXPECT_FALSE(part("bt3.tool").visible());
  driver.release(from);
  driver.step();
  stepUntil([&] { return levels().level() == 4; }, 200);
  EXPECT_EQ(con.currentFrame(), 3);
  // The two spoonfuls are two clips, each left on its last frame in the bowl.
  for (const char* spoon : {"jiao1Mov", "jiao2Mov"}) {
    auto& c = r2::clipOf(part("wan"), spoon);
    EXPECT_TRUE(c.visible()) << spoon;
    EXPECT_EQ(c.currentFrame(), c.totalFrames()) << spoon;
  }
}

// Every level of every scene, played as a child plays it, to the scene change; with FRY_STORYBOARD set a
// picture of each level on the way.
TEST_F(LevelScenes, EverySceneIsPlayedToItsNextScene) {
  for (const Expected& e : kScenes) {
    SCOPED_TRACE(e.label);
    requested.clear();
    show(e.label);
    if (e.switchFirst) {
      runMs(2100);
      tapOn("btsw");
    }
    for (std::size_t i = 0; i < e.levels.size(); ++i) {
      stepUntil([&] { return levels().waiting() == Wait::Button; }, 200);
      snap(std::string(e.label) + "-level" + std::to_string(i + 1) + "-arrow");
      // What the child must see and touch is on the screen and big enough for a finger.
      EXPECT_TRUE(fullyOnStage(box("ar"))) << "level " << i + 1;
      fry::Rect button = box("bt" + std::to_string(e.levels[i].first));
      EXPECT_TRUE(fullyOnStage(button)) << "level " << i + 1;
      EXPECT_GE(std::min(button.w, button.h), 48) << "level " << i + 1;
      playLevel();
      ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(levels().waiting(), Wait::Finish);
    if (e.stopHun1) {
      runMs(1100);
      EXPECT_FALSE(r2::clipOf(part("wan"), "hun1").isPlaying()) << "the mixture stops when all is done";
    }
    stepUntil([&] { return levels().nextListening(); }, 120);
    snap(std::string(e.label) + "-done");
    EXPECT_TRUE(fullyOnStage(box("nextBt")));
    tapOn("nextBt");
    EXPECT_EQ(requested, (std::vector<std::string>{e.next}));
    runMs(1200);  // the fade is over before the next scene is shown by hand
  }
}

}  // namespace
}  // namespace frybloom::scene_test
