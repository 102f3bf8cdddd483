// The bot's eyes and its parent's answers, on small trees of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/extensions/SimulatedAdvertScreen.h"
#include "platform/headless/HeadlessDriver.h"
#include "game/autoplay/ArrowCheck.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Look.h"
#include "game/autoplay/ParentAnswers.h"
#include "game/autoplay/SceneNames.h"
#include "game/autoplay/TouchTargets.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Symbol.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace fry::autoplay {
namespace {

// Two shapes of task have an answer: a product, and a subtraction whose X is the missing number,
// so "45 - X = 12" gives 45 - 12 = 33. A sum, a bare "X=?" and an empty text must give nullopt
// rather than a guess.
TEST(ParentAnswers, SolvesBothKindsOfTask) {
  struct Case {
    const char* task;
    std::optional<int> answer;
  } cases[] = {
      {"7 x 8 = ", 56}, {"1 x 1 =", 1}, {"45 - X = 12", 33}, {"60 - X = 11", 49}, {"X=?", std::nullopt},
      {"", std::nullopt}, {"7 + 8 = ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParentAnswers::solveTask(c.task), c.answer) << c.task;
}

// Mostly the order of the scores is fixed here, not their values, so they can be retuned as long
// as going on stays ahead. The 0 for "book" and "know" is the exception: a word that merely
// contains a known one must not count.
TEST(ParentAnswers, PrefersGoingOnToGoingBack) {
  EXPECT_GT(ParentAnswers::goOnScore("Accept"), ParentAnswers::goOnScore("Back"));
  EXPECT_GT(ParentAnswers::goOnScore("OK"), ParentAnswers::goOnScore("No"));
  EXPECT_GT(ParentAnswers::goOnScore("Continue"), ParentAnswers::goOnScore("Privacy policy"));
  // Whole words: "book" is not "ok", "know" is not "no".
  EXPECT_EQ(ParentAnswers::goOnScore("book"), 0);
  EXPECT_EQ(ParentAnswers::goOnScore("know"), 0);
}

// The drawing starts at the local origin, so the position is the box's top left corner and the box
// covers x..x+w by y..y+h in its parent. The coordinates worked out in the tests below rest on
// this.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
  auto s = make<Sprite>();
  s->setName(name);
  s->graphics().beginFill(0x888888);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setPosition(x, y);
  return s;
}

// A root on a scene frame with one scene: a tray (not armed) right under the arrow, an egg in it that is.
struct SceneBed {
  // Declared first, so the driver with its stage is built before the display objects and destroyed
  // after them.
  HeadlessDriver driver;
  std::shared_ptr<Clip> root = make<Clip>();
  std::shared_ptr<Sprite> scene = make<Sprite>();
  std::shared_ptr<Sprite> arrow = box("arrow_mc", 500, 300, 10, 10);
  std::shared_ptr<Sprite> tray = box("eggs_mc", 440, 300, 200, 120);
  // On the stage the egg starts at 440 + 130 = 570 and 300 + 40 = 340, so it spans 570..620 by
  // 340..400.
  std::shared_ptr<Sprite> egg = box("egg2", 130, 40, 50, 60);  // inside the tray, right of the tip
  SceneBed() {
    root->setName("root");
    root->setTotalFrames(3);
    root->gotoAndStop(2);
    scene->setName("scene");
    // The arrow is added last and lies over the tray's corner; without this it would itself be
    // what the pointer hits at its tip.
    arrow->setMouseEnabled(false);
    driver.stage().addChild(root);
    root->addChild(scene);
    scene->addChild(tray);
    tray->addChild(egg);
    scene->addChild(arrow);
  }
};

// The tip at (500, 300) is on the tray's top edge, and the egg begins 70 px to its right. Only the
// egg's button mode changes between the two looks, so that alone must move the target from the
// tray to the egg.
TEST(Look, TheArmedPartNextToTheArrowBeatsWhatLiesUnderItsTip) {
  SceneBed bed;
  Look l = look(bed.driver.stage(), {0, 0});
  ASSERT_NE(l.target, nullptr);
  EXPECT_EQ(l.target, bed.tray.get()) << "nothing armed: what is under the tip";
  bed.egg->setButtonMode(true);
  l = look(bed.driver.stage(), {0, 0});
  ASSERT_NE(l.target, nullptr);
  EXPECT_EQ(l.target, bed.egg.get());
  // The touch lands on the egg itself.
  EXPECT_EQ(bed.driver.stage().pointer().targetAt(l.targetPoint.x, l.targetPoint.y), bed.egg.get());
}

// The finger is at (700, 600), clear of the tray, which ends at (640, 420). The same finger is
// looked at twice: with the cursor far away nothing is carried, and with the cursor's origin on
// the finger it is, although the cursor takes no mouse events.
TEST(Look, APartUnderTheFingerThatFollowsItIsCarried) {
  SceneBed bed;
  auto cursor = box("cursor_mc", 0, 0, 40, 40);
  cursor->setMouseEnabled(false);
  bed.scene->addChild(cursor);
  cursor->setPosition(-500, -500);
  EXPECT_EQ(look(bed.driver.stage(), {700, 600}).carried, nullptr);
  cursor->setPosition(700, 600);
  EXPECT_EQ(look(bed.driver.stage(), {700, 600}).carried, cursor.get());
}

// The arrow's tip (its origin) against the armed egg, whose drawing begins at y = 340 and spans x 570..620.
TEST(ArrowCheck, TheTipMustStandOnTheArmedPartOrJustAboveIt) {
  // Worked from the egg's top left corner at (570, 340): a tip at y = 290 is 340 - 290 = 50 px
  // above it, and a tip at x = 540 is still on the tray (440..640) but 30 px left of the egg.
  struct Case {
    double tipX, tipY;
    bool coverEgg;
    const char* miss;  // a part of the message, or nothing when the arrow is on target
  } cases[] = {
      {595, 340, false, nullptr},      // on its top edge
      {595, 330, false, nullptr},      // a few px above
      {595, 290, false, "floats 50 px above"},
      {540, 340, false, "beside its drawing"},  // over the tray, left of the egg
      {595, 340, true, "drawn over it"},
  };
  for (const auto& c : cases) {
    // A new bed and a new check for each row, so no miss is carried over from the row before.
    SceneBed bed;
    bed.egg->setButtonMode(true);
    bed.arrow->setPosition(c.tipX, c.tipY);
    // The lid covers 560..640 by 330..370, which takes in the tip and the egg's upper part. It is
    // added after the tray and the arrow, so it is drawn over both.
    if (c.coverEgg) bed.scene->addChild(box("lid", 560, 330, 80, 40));
    ArrowCheck check;
    // One observation more than kStillFrames, with nothing moving, so the arrow has stood still
    // long enough to be judged; a miss must still be listed once.
    for (int i = 0; i < ArrowCheck::kStillFrames + 1; ++i) {
      bed.driver.step();
      check.observe(bed.driver.stage(), look(bed.driver.stage(), {0, 0}));
    }
    SCOPED_TRACE(std::to_string(c.tipX) + "," + std::to_string(c.tipY));
    if (!c.miss) {
      // The message is built only when the expectation fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(check.misses().empty()) << check.misses().front();
      continue;
    }
    ASSERT_EQ(check.misses().size(), 1u) << "reported once, not every frame";
    EXPECT_NE(check.misses()[0].find(c.miss), std::string::npos) << check.misses()[0];
  }
}

// The egg as a button 50 x 60 px: its touch span is what a finger can reach of it, an invisible hit shape
// counts, what is drawn over it does not.
TEST(TouchTargets, MeasureWhatAFingerReachesAndListTheSmallOnes) {
  struct Case {
    const char* name;
    double eggH;      // the egg's drawn height
    double hitH;      // an invisible hit shape's height (0: none)
    double lidH;      // a part drawn over the egg's top (0: none)
    int spanH;        // the egg's touch span, down
    bool listed;
  } cases[] = {
      {"large enough", 60, 0, 0, 61, false},
      {"thin", 20, 0, 0, 21, true},
      {"thin, with a hit shape", 20, 56, 0, 57, false},
      {"half covered", 60, 0, 30, 31, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneBed bed;
    bed.egg->graphics().clear();
    bed.egg->graphics().beginFill(0xFFFFFF);
    bed.egg->graphics().drawRect(0, 0, 50, c.eggH);
    bed.egg->graphics().endFill();
    bed.egg->setButtonMode(true);
    if (c.hitH > 0) {
      auto hit = box("hit", 0, 0, 50, c.hitH);
      hit->graphics().clear();
      hit->graphics().beginFill(0xFFFFFF, 0);
      hit->graphics().drawRect(0, 0, 50, c.hitH);
      hit->graphics().endFill();
      bed.egg->addChild(hit);
    }
    if (c.lidH > 0) bed.scene->addChild(box("lid", 560, 340, 80, c.lidH));
    TouchTargets targets;
    for (int i = 0; i < TouchTargets::kEveryFrames; ++i) {
      bed.driver.step();
      if (targets.due()) targets.observe(bed.driver.stage(), look(bed.driver.stage(), {0, 0}));
    }
    EXPECT_NEAR(TouchTargets::spanOf(bed.driver.stage(), *bed.egg).h, c.spanH, 2);
    auto small = targets.small();
    bool listed = std::any_of(small.begin(), small.end(), [](const auto& s) { return s.part.find("egg2") != std::string::npos; });
    EXPECT_EQ(listed, c.listed);
  }
}

// The advert counts its two ways out separately, so a bot that gets rid of it through the store
// button fails even though the advert is gone. The loop ends at the first close, or after 90
// frames.
TEST(Autoplay, ClosesASimulatedAdvertAfterLookingAtIt) {
  HeadlessDriver driver;
  auto advert = ext::SimulatedAdvertScreen::create("AdMob", true);
  int closed = 0, left = 0;
  advert->onClose = [&] { ++closed; };
  advert->onLeave = [&] { ++left; };
  advert->showOnStage();
  Autoplay bot(driver.runtime(), AutoplayOptions{{1}, "", 30000, false});
  for (int i = 0; i < 90 && !closed; ++i) {
    // The bot's two calls must enclose the driver's step, in this order, as in every bot loop
    // here.
    bot.beforeFrame();
    driver.step();
    bot.afterFrame();
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(left, 0) << "the store button leaves the game";
}

TEST(Autoplay, TapsTheResumePanelAndAnswersNoToLeaving) {
  std::vector<fry::Handle> keep;
  HeadlessDriver driver;
  auto dialog = make<Sprite>();
  auto resume = box("resume_ui", 64, 37, 1152, 694);
  auto leave = box("leave_ui", 64, 37, 1152, 694);
  auto yes = box("leaveui_yes", 200, 200, 100, 100);
  auto no = box("leaveui_no", 600, 200, 100, 100);
  leave->addChild(yes);
  leave->addChild(no);
  dialog->addChild(resume);
  dialog->addChild(leave);
  driver.stage().addChild(dialog);
  int resumed = 0, yesPressed = 0, noPressed = 0;
  keep.push_back(resume->on(ev::CLICK, [&](Event&) { ++resumed, resume->setVisible(false); }));
  keep.push_back(yes->on(ev::MOUSE_DOWN, [&](Event&) { ++yesPressed; }));
  keep.push_back(no->on(ev::MOUSE_DOWN, [&](Event&) { ++noPressed, leave->setVisible(false); }));
  Autoplay bot(driver.runtime(), AutoplayOptions{{1}, "", 30000, false});
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      bot.beforeFrame();
      driver.step();
      bot.afterFrame();
    }
  };
  resume->setVisible(false);
  run(60);
  EXPECT_EQ(noPressed, 1);
  EXPECT_EQ(yesPressed, 0);
  leave->setVisible(false);
  resume->setVisible(true);
  run(60);
  EXPECT_EQ(resumed, 1);
}

// A decoration step of boxes: a panel of buttons, a plate of four donuts, a next button that comes in
// at the first glaze. The bot dresses every donut before it goes on.
TEST(Autoplay, DecoratesEveryDonutBeforeTheNextButton) {
  std::vector<fry::Handle> keep;
  HeadlessDriver driver;
  auto root = make<Clip>();
  root->setName("root");
  root->setTotalFrames(3);
  root->gotoAndStop(2);
  auto scene = make<Sprite>();
  scene->setName("scene");
  driver.stage().addChild(root);
  root->addChild(scene);
  auto panel = box("panel_mc", 900, 40, 360, 700);
  auto plate = box("disk_mc", 100, 100, 600, 600);
  scene->addChild(plate);
  scene->addChild(panel);
  std::vector<std::string> touched;
  std::string carried;
  std::map<std::string, std::string> topping, sticker;
  auto next = box("next_mc", 1400, 600, 120, 80);
  scene->addChild(next);
  int nextTaps = 0;
  keep.push_back(next->on(ev::CLICK, [&](Event&) { ++nextTaps; }));
  int row = 0;
  for (const char* kind : {"o_1_", "o_2_", "i"}) {
    for (int k = 1; k <= 8; ++k) {
      std::string name = kind + std::to_string(k);
      auto item = box(name, 10 + 40 * (k - 1), 10 + 100 * row, 36, 80);
      item->setButtonMode(true);
      keep.push_back(item->on(ev::MOUSE_DOWN, [&, name](Event&) {
        touched.push_back(name);
        if (name.rfind("o_1_", 0) == 0) next->setX(1100);
        else carried = name;
      }));
      panel->addChild(item);
    }
    ++row;
  }
  for (int n = 1; n <= 4; ++n) {
    std::string name = "d" + std::to_string(n);
    auto donut = box(name, 20 + 140 * (n - 1), 200, 120, 120);
    donut->setButtonMode(true);
    keep.push_back(donut->on(ev::MOUSE_UP, [&, name](Event&) {
      touched.push_back(name);
      if (carried.rfind("o_2_", 0) == 0) topping[name] = carried;
      if (carried.rfind("i", 0) == 0) sticker[name] = carried;
    }));
    plate->addChild(donut);
  }
  Autoplay bot(driver.runtime(), AutoplayOptions{{1}, "", 30000, false});
  for (int i = 0; i < 900 && !nextTaps; ++i) {
    bot.beforeFrame();
    driver.step();
    bot.afterFrame();
  }
  EXPECT_EQ(nextTaps, 1);
  EXPECT_EQ(topping.size(), 4u) << "every donut got a topping";
  EXPECT_EQ(sticker.size(), 4u) << "every donut got a sticker";
  EXPECT_EQ(std::count_if(touched.begin(), touched.end(), [](const std::string& t) { return t.rfind("o_1_", 0) == 0; }), 4)
      << "every donut got a glaze";
}

}  // namespace
}  // namespace fry::autoplay

namespace fry::autoplay {
namespace {

// The report and --until name scenes by the root's frame; step two and its like have no label of their own.
TEST(SceneNames, FromTheRootsFrame) {
  SymbolDef def;
  def.name = "SceneNamesRoot";
  def.frames = 8;
  def.labels = {{"start", 2}, {"step1", 3}, {"step3", 5}, {"step9", 7}};
  auto root = make<Clip>();
  root->buildFrom(def, fry::Library::instance());
  struct Case {
    int frame;
    const char* name;
  } cases[] = {{1, "boot"}, {2, "start"}, {3, "step1"}, {4, "step2"}, {5, "step3"},
               {6, "step4"}, {7, "step9"}, {8, "step9+1"}};
  for (const auto& c : cases) {
    root->gotoAndStop(c.frame);
    EXPECT_EQ(sceneNameOf(*root), c.name) << "frame " << c.frame;
  }
}

}  // namespace
}  // namespace fry::autoplay
