/*
 * Checks timers, tweens and timelines against a clock that moves only when the driver steps it, so
 * the results don't depend on the speed of the machine. Callbacks log what ran and at what time,
 * often several within a single frame. The last tests destroy the owner of such work and make sure
 * that nothing it started still runs.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"

using namespace fry;

TEST(Time, TimersDueInsideOneLongFrameRunInDueOrderWithExactNow) {
  HeadlessDriver d;
  auto& s = d.runtime().scheduler();
  std::vector<std::pair<std::string, double>> log;
  s.setTimeout(90, [&] { log.push_back({"t90", s.now()}); });
  s.setTimeout(30, [&] {
    log.push_back({"t30", s.now()});
    s.setTimeout(20, [&] { log.push_back({"t30+20", s.now()}); });
  });
  TimerId iv = s.setInterval(25, [&] { log.push_back({"iv", s.now()}); });
  // All of this falls due within one tick, yet each callback sees its own due time as now. At 50
  // two timers are due and the interval, which was set earlier, goes first. The timeout set at 30
  // still runs in the same tick, and a timer due exactly at 100 is included.
  d.runtime().tick(100);  // one long frame
  s.clear(iv);
  std::vector<std::pair<std::string, double>> want{{"iv", 25}, {"t30", 30}, {"iv", 50}, {"t30+20", 50},
                                                   {"iv", 75}, {"t90", 90}, {"iv", 100}};
  EXPECT_EQ(log, want);
}

TEST(Time, TimerWithRepeatLimitTicksThenCompletes) {
  HeadlessDriver d;
  Timer timer(100, 3);
  std::vector<std::string> log;
  timer.on(ev::TIMER, [&](Event&) { log.push_back("tick" + std::to_string(timer.currentCount())); });
  timer.on(ev::TIMER_COMPLETE, [&](Event&) { log.push_back("done"); });
  timer.start();
  // Three ticks need 300 ms; the rest of the second shows that no fourth one comes.
  d.stepMs(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"tick1", "tick2", "tick3", "done"}));
  EXPECT_FALSE(timer.running());
}

TEST(Time, EnterFrameReachesNodesOffStageToo) {
  HeadlessDriver d;
  auto n = make<Sprite>();
  int ticks = 0;
  // The node is never added to the stage, so the event must reach it without the tree.
  n->on(ev::ENTER_FRAME, [&](Event&) { ++ticks; });
  d.step(3);
  EXPECT_EQ(ticks, 3);
  n.reset();
  d.step(1);  // the dead node is forgotten without a crash
}

TEST(Tween, EasingValues) {
  struct Case {
    Easing e;
    double t, want;
  } cases[] = {
      {ease::linear, 0.25, 0.25},         {ease::quadOut, 0.5, 0.75},
      {ease::expoOut, 0.5, 1 - 1 / 32.0}, {ease::expoOut, 1, 1},
      {ease::backOut, 0, 0},              {ease::backOut, 1, 1},
      {ease::elasticOut, 1, 1},           {ease::quadInOut, 0.25, 0.125},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.e(c.t), c.want, 1e-9) << c.t;
  // Back ease-out overshoots 1 before settling.
  double peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease::backOut(i / 100.0));
  EXPECT_GT(peak, 1.05);
}

TEST(Tween, ChainedTweensKeepLeftoverTime) {
  HeadlessDriver d;  // 30 fps: 33.3 ms frames do not divide 0.1 s
  auto n = make<Sprite>();
  d.stage().addChild(n);
  auto& tw = d.runtime().tweens();
  double secondStart = -1;
  TweenVars a;
  a.to = {{Prop::X, 100}};
  a.ease = ease::linear;
  a.onComplete = [&] {
    // Inside onComplete the clock shows when the tween ended, not when the frame did. The second
    // tween therefore starts at 0.1 s.
    secondStart = tw.now();
    TweenVars b;
    b.to = {{Prop::Y, 100}};
    b.ease = ease::linear;
    tw.to(n, 0.1, b);
  };
  tw.to(n, 0.1, a);
  d.step(4);  // 133.3 ms
  EXPECT_NEAR(secondStart, 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(n->x(), 100);
  // Four frames make 133.3 ms, which leaves 33.3 ms of the second tween's 100 ms, a third of the
  // way to 100.
  EXPECT_NEAR(n->y(), 33.333, 0.01);  // 33.3 ms into the second tween, not 0
}

TEST(Tween, ATimelineStepStartsFromWhereTheStepBeforeLeftOff) {
  // Offsets summed in floating point put the next start a hair after the end before it; the frame on
  // which it starts shows its start, not its end.
  HeadlessDriver d;
  auto n = make<Sprite>();
  TweenTimeline tl(d.runtime().tweens());
  // The first step starts at 1.4 s and the others follow on: down until 1.7, squashed until 1.8,
  // back by 2.1.
  tl.to(n, 0.3, TweenVars{{{Prop::Y, 20}}, 0, ease::quadOut}, 1.4)
      .to(n, 0.1, TweenVars{{{Prop::ScaleY, 0.8}}, 0, ease::quadOut})
      .to(n, 0.3, TweenVars{{{Prop::Y, 0}, {Prop::ScaleY, 1}}, 0, ease::quadOut});
  tl.play();
  double lowest = 1;
  // 75 frames are 2.5 s, enough to pass the end at 2.1 s.
  for (int f = 0; f < 75; ++f) {
    d.step();
    double t = d.runtime().tweens().now();
    // The small margins leave out frames that fall right on a boundary, where rounding decides
    // which step is showing.
    if (t > 1.7 + 1e-6 && t < 2.1 - 1e-6) {
      EXPECT_GT(n->y(), 0) << "at " << t << " s it is not back yet";
      lowest = std::min(lowest, n->scaleY());
    }
    if (t < 1.7 - 1e-6) {
      EXPECT_DOUBLE_EQ(n->scaleY(), 1) << "at " << t << " s it is not squashed yet";
    }
  }
  EXPECT_NEAR(lowest, 0.8, 0.05);
  EXPECT_DOUBLE_EQ(n->y(), 0);
}

TEST(Tween, TimelineOffsetsAndYoyoRepeat) {
  HeadlessDriver d(10);  // 100 ms frames
  auto n = make<Sprite>();
  auto& tw = d.runtime().tweens();
  TweenTimeline tl(tw);
  TweenVars up{{{Prop::Alpha, 0}}};
  up.ease = ease::linear;
  // The second step starts at 0.1 s and overlaps the first, so at 0.2 s alpha has arrived while x
  // is halfway, and the whole ends at 0.3 s.
  tl.to(n, 0.2, up).to(n, 0.2, TweenVars{{{Prop::X, 10}}, 0, ease::linear}, 0.1);
  bool done = false;
  tl.play([&] { done = true; });
  d.step(2);
  EXPECT_NEAR(n->alpha(), 0, 1e-9);
  EXPECT_NEAR(n->x(), 5, 1e-9);
  d.step(1);
  EXPECT_TRUE(done);

  TweenVars yo{{{Prop::Y, 10}}};
  yo.ease = ease::linear;
  // One repeat with yoyo means 0.2 s out and 0.2 s back. At 0.3 s y is halfway home at 5, and at
  // 0.4 s the tween is over and forgotten.
  yo.repeat = 1;
  yo.yoyo = true;
  tw.to(n, 0.2, yo);
  d.step(3);
  EXPECT_NEAR(n->y(), 5, 1e-9);  // on the way back
  d.step(1);
  EXPECT_NEAR(n->y(), 0, 1e-9);
  EXPECT_FALSE(tw.isTweening(n.get()));
}

TEST(Lifetime, DiscardedSceneRunsNothingItStarted) {
  HeadlessDriver d;
  int runs = 0;
  {
    auto scene = make<Sprite>();
    auto part = make<Sprite>();
    scene->addChild(part);
    d.stage().addChild(scene);
    scene->setTimeout(100, [&] { ++runs; });
    scene->setInterval(50, [&] { ++runs; });
    scene->listen(d.stage(), ev::MOUSE_DOWN, [&](Event&) { ++runs; });
    scene->listen(d.runtime().app(), ev::DEACTIVATE, [&](Event&) { ++runs; });
    TweenVars v{{{Prop::X, 100}}};
    v.onComplete = [&] { ++runs; };
    d.runtime().tweens().to(part, 1, v);
    d.runtime().tweens().delayedCall(0.5, [&] { ++runs; }, scene->weak(), true);
    // One frame is about 33 ms, shorter than the earliest timer at 50 ms, so nothing has run
    // before the scene goes.
    d.step(1);
    d.stage().removeChild(scene.get());
  }
  d.press({10, 10});
  d.deactivate();
  // 60 frames are 2 s, past every timer, delay and tween set above.
  d.step(60);
  EXPECT_EQ(runs, 0);
  // Empty lists show that the entries were dropped, not just kept silent.
  EXPECT_EQ(d.runtime().scheduler().size(), 0u);
  EXPECT_EQ(d.runtime().tweens().size(), 0u);
}

TEST(Lifetime, AnOwnerNamedWithoutTheFlagStillCounts) {
  HeadlessDriver d;
  int runs = 0;
  {
    auto scene = make<Sprite>();
    // An owner that has died must not be taken for no owner at all, or these callbacks would run
    // without it.
    d.runtime().tweens().delayedCall(0.1, [&] { ++runs; }, scene->weak());
    d.runtime().scheduler().setTimeout(100, [&] { ++runs; }, scene->weak());
    d.stage().on("x", [&](Event&) { ++runs; }, ListenOptions{0, false, scene->weak()});
  }
  d.stage().dispatch("x");
  d.step(10);
  EXPECT_EQ(runs, 0);
  d.runtime().tweens().delayedCall(0.1, [&] { ++runs; });  // no owner: lives for the run
  d.step(10);
  EXPECT_EQ(runs, 1);
}
