/*
 * Drives timers, tweens, event listeners and the main queue with simulated time, and checks what
 * runs, in which order and at what time. Time moves when a test calls tick, step or stepMs, so the
 * expected values can be worked out by hand from the frame length. The lifetime tests cover the
 * two ways a callback is held: by a returned Handle, which stops it when cancelled or dropped, or
 * by an owner, whose end silences it. The last test checks that a queue's poster can outlive the
 * queue.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/clock/MainQueue.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"

using namespace fry;

TEST(Time, TimersDueInsideOneLongFrameRunInDueOrderWithExactNow) {
  HeadlessDriver d;
  auto& s = d.runtime().scheduler();
  std::vector<std::pair<std::string, double>> log;
  // Declared outside the callback so that the inner timer's handle outlives it; a handle dropped
  // inside would cancel the timer before it was due.
  Handle t30plus20;
  auto t90 = s.setTimeout(90, [&] { log.push_back({"t90", s.now()}); });
  auto t30 = s.setTimeout(30, [&] {
    log.push_back({"t30", s.now()});
    // Due at 30 + 20 = 50, counted from the time the outer timer was due and not from the end of
    // the 100 ms tick.
    t30plus20 = s.setTimeout(20, [&] { log.push_back({"t30+20", s.now()}); });
  });
  Handle iv = s.setInterval(25, [&] { log.push_back({"iv", s.now()}); });
  d.runtime().tick(100);  // one long frame
  iv.cancel();
  // Two entries fall due at 50, and the interval is expected first. Its run at 100 shows that a
  // timer due exactly at the end of the tick still belongs to it.
  std::vector<std::pair<std::string, double>> want{{"iv", 25}, {"t30", 30}, {"iv", 50}, {"t30+20", 50},
                                                   {"iv", 75}, {"t90", 90}, {"iv", 100}};
  EXPECT_EQ(log, want);
}

TEST(Time, TimerWithRepeatLimitTicksThenCompletes) {
  // Declared first and so destroyed last: the handles are released after the timer and the driver
  // are gone.
  std::vector<fry::Handle> keep;
  HeadlessDriver d;
  Timer timer(100, 3);
  std::vector<std::string> log;
  keep.push_back(timer.on(ev::TIMER, [&](Event&) { log.push_back("tick" + std::to_string(timer.currentCount())); }));
  keep.push_back(timer.on(ev::TIMER_COMPLETE, [&](Event&) { log.push_back("done"); }));
  timer.start();
  // Three ticks need 300 ms; the other 700 ms would show a fourth tick or a second completion.
  d.stepMs(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"tick1", "tick2", "tick3", "done"}));
  EXPECT_FALSE(timer.running());
}

TEST(Time, EnterFrameReachesNodesOffStageToo) {
  std::vector<fry::Handle> keep;
  HeadlessDriver d;
  auto n = make<Sprite>();
  int ticks = 0;
  keep.push_back(n->on(ev::ENTER_FRAME, [&](Event&) { ++ticks; }));
  d.step(3);
  EXPECT_EQ(ticks, 3);
  // The listener's handle stays in the list while the node itself goes away.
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
  // For example, quadOut at 0.5 is 1 - 0.5 * 0.5 = 0.75, and quadInOut at 0.25 is 2 * 0.25 * 0.25
  // = 0.125.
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
  // Starts at -1 so that a completion callback that never runs fails the check.
  double secondStart = -1;
  tw.to(n, 0.1,
        {.to = {{Prop::X, 100}},
         .ease = ease::linear,
         .onComplete =
             [&] {
               // Inside the callback now() is the first tween's end, 0.1 s, and not the frame's
               // 0.133 s. The second tween starts from there, which is how the leftover time is
               // kept.
               secondStart = tw.now();
               tw.to(n, 0.1, {.to = {{Prop::Y, 100}}, .ease = ease::linear}, n);
             }},
        n);
  d.step(4);  // 133.3 ms
  EXPECT_NEAR(secondStart, 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(n->x(), 100);
  EXPECT_NEAR(n->y(), 33.333, 0.01);  // 33.3 ms into the second tween, not 0
}

TEST(Tween, ATimelineStepStartsFromWhereTheStepBeforeLeftOff) {
  // Offsets summed in floating point put the next start a hair after the end before it; the frame on
  // which it starts shows its start, not its end.
  HeadlessDriver d;
  auto n = make<Sprite>();
  TweenTimeline tl(d.runtime().tweens());
  // The steps run from 1.4 to 1.7, 1.7 to 1.8 and 1.8 to 2.1 s; a step without an offset starts
  // where the one before it ends.
  tl.to(n, 0.3, TweenVars{{{Prop::Y, 20}}, 0, ease::quadOut}, 1.4)
      .to(n, 0.1, TweenVars{{{Prop::ScaleY, 0.8}}, 0, ease::quadOut})
      .to(n, 0.3, TweenVars{{{Prop::Y, 0}, {Prop::ScaleY, 1}}, 0, ease::quadOut});
  auto playing = tl.play();
  double lowest = 1;
  // 75 frames at 30 fps are 2.5 s, enough to pass the end at 2.1 s.
  for (int f = 0; f < 75; ++f) {
    d.step();
    double t = d.runtime().tweens().now();
    // Frames 51 and 63 fall on 1.7 and 2.1 s, give or take rounding. The margin leaves both out,
    // since y may rightly be 0 at the end.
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
  // The offset 0.1 counts from the timeline's start, so the steps overlap. At 0.2 s alpha is done
  // and x is halfway, at 5; at 0.3 s the whole line ends.
  tl.to(n, 0.2, {.to = {{Prop::Alpha, 0}}, .ease = ease::linear})
      .to(n, 0.2, {.to = {{Prop::X, 10}}, .ease = ease::linear}, 0.1);
  bool done = false;
  auto playing = tl.play([&] { done = true; });
  d.step(2);
  EXPECT_NEAR(n->alpha(), 0, 1e-9);
  EXPECT_NEAR(n->x(), 5, 1e-9);
  d.step(1);
  EXPECT_TRUE(done);

  // One repeat with yoyo takes 0.4 s: up to 10 by 0.2 s, back to 5 at 0.3 s and to 0 at 0.4 s.
  tw.to(n, 0.2, {.to = {{Prop::Y, 10}}, .ease = ease::linear, .repeat = 1, .yoyo = true}, n);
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
    // The tween moves the part but is owned by the scene, so it has to end with the scene.
    d.runtime().tweens().to(part, 1, {.to = {{Prop::X, 100}}, .onComplete = [&] { ++runs; }}, scene->weak());
    d.runtime().tweens().delayedCall(0.5, [&] { ++runs; }, scene->weak());
    // One frame is 33.3 ms, shorter than the 50 ms interval, so everything is pending and nothing
    // has run when the scene is removed.
    d.step(1);
    d.stage().removeChild(scene.get());
  }
  d.press({10, 10});
  d.deactivate();
  // Two seconds, longer than the 1 s tween and every timer above.
  d.step(60);
  EXPECT_EQ(runs, 0);
  // The entries must be gone from the lists, not merely silenced.
  EXPECT_EQ(d.runtime().scheduler().size(), 0u);
  EXPECT_EQ(d.runtime().tweens().size(), 0u);
}

TEST(Lifetime, ADroppedHandleRunsNothingAndAKeptOneRunsToItsEnd) {
  HeadlessDriver d;
  auto n = make<Sprite>();
  d.stage().addChild(n);
  auto& s = d.runtime().scheduler();
  auto& tw = d.runtime().tweens();
  struct Case {
    const char* what;
    std::function<Handle(int&)> start;
    int runsWhenKept;
  };
  const Case cases[] = {
      {"timeout", [&](int& r) { return s.setTimeout(50, [&r] { ++r; }); }, 1},
      {"interval", [&](int& r) { return s.setInterval(100, [&r] { ++r; }); }, 3},
      {"listener", [&](int& r) { return d.stage().on(ev::MOUSE_DOWN, [&r](Event&) { ++r; }); }, 1},
      {"tween", [&](int& r) { return tw.to(n, 0.1, {.to = {{Prop::X, 5}}, .onComplete = [&r] { ++r; }}); }, 1},
      {"delayed call", [&](int& r) { return tw.delayedCall(0.1, [&r] { ++r; }); }, 1},
      {"timeline",
       [&](int& r) {
         // The timeline object is local and ends on return; from then on the returned handle
         // stands for the playing line.
         TweenTimeline line(tw);
         line.to(n, 0.1, {.to = {{Prop::Y, 5}}}).call([&r] { ++r; });
         return line.play();
       },
       1},
  };
  for (const Case& c : cases) {
    int dropped = 0, kept = 0;
    c.start(dropped).cancel();
    (void)c.start(dropped);  // dropped at once
    Handle keep = c.start(kept);
    EXPECT_TRUE(keep.active()) << c.what;
    d.press({10, 10});
    // 330 ms gives the interval its runs at 100, 200 and 300 ms, and lets the one-shot cases
    // finish.
    d.stepMs(330);
    EXPECT_EQ(dropped, 0) << c.what;
    EXPECT_EQ(kept, c.runsWhenKept) << c.what;
  }
}

TEST(Lifetime, AGoneOwnerSilencesItsCallbacksAndAnOwnerMustBeNamed) {
  HeadlessDriver d;
  int runs = 0;
  {
    auto scene = make<Sprite>();
    // No handle is kept here: a call that names an owner lives as long as that owner, as the
    // chained tweens above do.
    d.runtime().tweens().delayedCall(0.1, [&] { ++runs; }, scene->weak());
    d.runtime().scheduler().setTimeout(100, [&] { ++runs; }, scene->weak());
    d.stage().on("x", [&](Event&) { ++runs; }, scene->weak());
  }
  d.stage().dispatch("x");
  d.step(10);
  EXPECT_EQ(runs, 0);
  // An empty Owner is refused with an exception, so a callback can't be tied to nobody by mistake.
  EXPECT_THROW(d.runtime().scheduler().setTimeout(100, [] {}, Owner{}), std::invalid_argument);
  EXPECT_THROW(d.stage().on("x", [](Event&) {}, Owner{}), std::invalid_argument);
}

TEST(MainQueue, WorkPostedAfterTheQueueIsGoneIsDroppedAndANewQueueIsNotTheOld) {
  std::function<void(std::function<void()>)> post;
  std::weak_ptr<const void> old;
  bool ran = false;
  {
    MainQueue queue;
    post = queue.poster();
    old = queue.identity();
    post([&] { ran = true; });
    EXPECT_EQ(queue.drain(), 1u);
  }
  // The first job has already set the flag, so it is cleared to show whether the late one runs.
  ran = false;
  post([&] { ran = true; });  // a worker finishing after its runtime: no use of the freed queue
  EXPECT_FALSE(ran);
  EXPECT_TRUE(old.expired());
  MainQueue fresh;
  // Neither comes before the other when two pointers share one control block. Because old still
  // holds its block, a new queue can't reuse it, even if the queue lands at the same address.
  EXPECT_TRUE(old.owner_before(fresh.identity()) || fresh.identity().owner_before(old));
}
