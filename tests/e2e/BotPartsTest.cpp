// The bot's eyes and its parent's answers, on small trees of their own.
#include <gtest/gtest.h>

#include "platform/extensions/SimulatedAdvertScreen.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/autoplay/Autoplay.h"
#include "platform/headless/autoplay/Look.h"
#include "platform/headless/autoplay/ParentAnswers.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace fry::autoplay {
namespace {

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

TEST(ParentAnswers, PrefersGoingOnToGoingBack) {
  EXPECT_GT(ParentAnswers::goOnScore("Accept"), ParentAnswers::goOnScore("Back"));
  EXPECT_GT(ParentAnswers::goOnScore("OK"), ParentAnswers::goOnScore("No"));
  EXPECT_GT(ParentAnswers::goOnScore("Continue"), ParentAnswers::goOnScore("Privacy policy"));
  // Whole words: "book" is not "ok", "know" is not "no".
  EXPECT_EQ(ParentAnswers::goOnScore("book"), 0);
  EXPECT_EQ(ParentAnswers::goOnScore("know"), 0);
}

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
  HeadlessDriver driver;
  std::shared_ptr<Clip> root = make<Clip>();
  std::shared_ptr<Sprite> scene = make<Sprite>();
  std::shared_ptr<Sprite> arrow = box("arrow_mc", 500, 300, 10, 10);
  std::shared_ptr<Sprite> tray = box("eggs_mc", 440, 300, 200, 120);
  std::shared_ptr<Sprite> egg = box("egg2", 130, 40, 50, 60);  // inside the tray, right of the tip
  SceneBed() {
    root->setName("root");
    root->setTotalFrames(3);
    root->gotoAndStop(2);
    scene->setName("scene");
    arrow->setMouseEnabled(false);
    driver.stage().addChild(root);
    root->addChild(scene);
    scene->addChild(tray);
    tray->addChild(egg);
    scene->addChild(arrow);
  }
};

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

TEST(Autoplay, ClosesASimulatedAdvertAfterLookingAtIt) {
  HeadlessDriver driver;
  auto advert = ext::SimulatedAdvertScreen::create("AdMob", true);
  int closed = 0, left = 0;
  advert->onClose = [&] { ++closed; };
  advert->onLeave = [&] { ++left; };
  advert->showOnStage();
  Autoplay bot(driver, AutoplayOptions{{1}, "", 30000, false});
  for (int i = 0; i < 90 && !closed; ++i) {
    bot.beforeFrame();
    driver.step();
    bot.afterFrame();
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(left, 0) << "the store button leaves the game";
}

TEST(Autoplay, TapsTheResumePanelAndAnswersNoToLeaving) {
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
  resume->on(ev::CLICK, [&](Event&) { ++resumed, resume->setVisible(false); });
  yes->on(ev::MOUSE_DOWN, [&](Event&) { ++yesPressed; });
  no->on(ev::MOUSE_DOWN, [&](Event&) { ++noPressed, leave->setVisible(false); });
  Autoplay bot(driver, AutoplayOptions{{1}, "", 30000, false});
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

}  // namespace
}  // namespace fry::autoplay
