/*
 * Plays recipe-two levels up to a mixer or a whisk, brings that tool to the bowl and checks its
 * working phase in detail. playLevels gets through the earlier levels, bringCurrent stops where
 * the tool waits for the player, and the test then taps or moves by itself. Most checks follow the
 * layers inside "wan": ingredients go, a mixing animation takes over and a mixture layer remains.
 * Levels have to be played in order, because a later one works on layers that an earlier one left.
 * The last test stands apart and steps a library clip directly on the stage.
 */
#include "tests/game/recipe_two/RecipeTwoTestBed.h"

namespace frybloom::scene_test {
namespace {

class MixerAndWhisk : public RecipeTwoTest {
 protected:
  fry::Node& wan(const std::string& child) const { return r2::childOf(part("wan"), child); }
  // The cast is to a reference, so a child of another class throws std::bad_cast and fails the
  // test instead of yielding a null pointer.
  Mixer& mixer() const { return dynamic_cast<Mixer&>(wan("jiao")); }
  Whisk& whisk() const { return dynamic_cast<Whisk&>(wan("jiaoban")); }
  // Carries the current level's clip into the bowl and waits until it is working.
  void bringCurrent() {
    // The shelf button is pressed only once the scene waits for it. Levels count from 1 and the
    // table from 0, so level 7 reads levels[6].
    stepUntil([&] { return levels().waiting() == Wait::Button; }, 200);
    carryFrom("bt" + std::to_string(levels().table().levels[levels().level() - 1].button), centre("wan"));
    stepUntil([&] { return levels().waiting() == Wait::Clip; }, 60);
  }
  // The mixer's sound, which only the "warn" channel plays.
  std::vector<fry::audio::SoundEvent> warn() const { return soundEvents("jiaosound"); }
};

// The mixer of "game2": first run at level 7, second at level 10, each turning its group into a mixture.
TEST_F(MixerAndWhisk, TheMixerOfGame2RunsTwiceWithDifferentLayers) {
  show("game2");
  playLevels(6);
  // playLevel asserts inside a helper, and a failed ASSERT there returns from the helper alone.
  // Without this check the test would go on at the wrong level.
  ASSERT_FALSE(HasFatalFailure());
  struct Run {
    std::vector<const char*> hiddenByIt;
    const char* hunMov;
    const char* hun;
  };
  // The rows form a chain: run 2 hides hun1, the very layer that run 1 leaves visible, so the
  // second run cannot be tested without the first.
  const Run runs[] = {
      {{"lianMov", "dan1Mov", "dan2Mov", "mianMov", "tangMov", "saltMov", "hun0"}, "hun1Mov", "hun1"},
      {{"hun1", "mu1Mov", "mu2Mov"}, "hun2Mov", "hun2"},
  };
  // Read once, before both runs. The end height is compared with this same value twice, so a mixer
  // that crept up by its net 130 (20 down, 150 up) in each run would fail in run 2.
  const double restY = mixer().y();
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE("run " + std::to_string(r + 1));
    // Run 1 ends on level 8, and two more levels lead to the second mixer at level 10.
    if (r == 1) playLevels(2);
    bringCurrent();
    EXPECT_EQ(mixer().step(), r + 1);
    EXPECT_TRUE(mixer().visible());
    EXPECT_TRUE(r2::childOf(mixer(), "ar").visible()) << "its own arrow shows its button";
    for (const char* n : runs[r].hiddenByIt) EXPECT_FALSE(wan(n).visible()) << n;
    EXPECT_TRUE(wan(runs[r].hun).visible());
    // The result layer is already visible but fully transparent, so what the player sees at this
    // point is the hunMov animation.
    EXPECT_DOUBLE_EQ(wan(runs[r].hun).alpha(), 0);
    EXPECT_TRUE(wan(runs[r].hunMov).visible());
    snap(std::string("game2-mixer-run") + std::to_string(r + 1) + "-ready");

    fry::Clip& bt = r2::clipOf(mixer(), "bt");
    driver.tap(centreOf(bt));
    EXPECT_EQ(bt.currentFrame(), 2);
    EXPECT_FALSE(r2::childOf(mixer(), "ar").visible());
    runMs(520);
    EXPECT_DOUBLE_EQ(r2::childOf(mixer(), "mov").y(), Mixer::BEATERS_WORK_Y);
    auto w = warn();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back().kind, fry::audio::SoundEvent::Kind::Play);
    EXPECT_EQ(w.back().name, "jiaosound");
    EXPECT_EQ(w.back().repeats, Mixer::SOUND_LOOPS);
    runMs(1000);
    snap(std::string("game2-mixer-run") + std::to_string(r + 1) + "-mixing");
    stepUntil([&] { return levels().level() == (r == 0 ? 8 : 11); }, 200);
    // Hidden and reset, ready for another run.
    EXPECT_FALSE(mixer().visible());
    EXPECT_DOUBLE_EQ(mixer().alpha(), 1);
    EXPECT_DOUBLE_EQ(r2::childOf(mixer(), "mov").y(), Mixer::BEATERS_REST_Y);
    EXPECT_EQ(r2::clipOf(mixer(), "mov").currentFrame(), 1);
    EXPECT_EQ(bt.currentFrame(), 1);
    EXPECT_NEAR(mixer().y(), restY + Mixer::SHAKE_DEPTH - Mixer::LIFT, 0.01) << "it lifted 150 from its last shake";
    EXPECT_FALSE(wan(runs[r].hunMov).visible());
    EXPECT_TRUE(wan(runs[r].hun).visible());
  }
  EXPECT_EQ(levels().waiting(), Wait::Finish);
}

TEST_F(MixerAndWhisk, TheMixersSoundStopsInTheFrameTheShakeEnds) {
  show("game5");
  playLevels(1);
  bringCurrent();
  double py = mixer().y();
  driver.tap(centreOf(r2::childOf(mixer(), "bt")));
  fry::Node& hunMov = wan("hun1mov");
  int passesDown = 0;
  double lastY = py;
  bool goingDown = false;
  for (int guard = 0; guard < 200; ++guard) {
    // Sampled before the step, while `stopped` is sampled after it. Both being true singles out
    // the one frame in which the sound ended.
    bool playing = !warn().empty() && warn().back().kind == fry::audio::SoundEvent::Kind::Play;
    driver.step();
    double y = mixer().y();
    // Y grows downward. A pass is counted on the turn to downward movement, not for each frame of
    // it, and the 1e-9 margin keeps rounding noise from counting as a turn.
    if (y > lastY + 1e-9 && !goingDown) goingDown = true, ++passesDown;
    if (y < lastY - 1e-9) goingDown = false;
    lastY = y;
    bool stopped = !warn().empty() && warn().back().kind == fry::audio::SoundEvent::Kind::Stop;
    if (playing && stopped) {
      // The same frame: the mixing animation goes, the mixer starts to lift from its last pass at py + 20.
      EXPECT_FALSE(hunMov.visible());
      EXPECT_LE(mixer().y(), py + Mixer::SHAKE_DEPTH + 1e-9);
      // The lift may already have begun within this frame, so up to a fifth of it is allowed: with
      // a lift of 150 the mixer may stand anywhere from py - 10 to py + 20.
      EXPECT_GE(mixer().y(), py + Mixer::SHAKE_DEPTH - Mixer::LIFT / 5);
      auto w = warn();
      // The last two events are the Play and its Stop. Their distance may be off by one frame at
      // 30 frames a second, plus half a millisecond for rounding.
      EXPECT_NEAR(w.back().atMs - w[w.size() - 2].atMs, 2100, 1000.0 / 30 + 0.5) << "21 passes of 0.1 s";
      EXPECT_EQ(passesDown, 11) << "down on every odd pass";
      return;
    }
    if (stopped) break;
  }
  FAIL() << "the mixer's sound never stopped";
}

TEST_F(MixerAndWhisk, Game1sWhiskCountsMovesAnywhereAndEndsWhenItsMixtureIsOpaque) {
  show("game1");
  playLevels(4);
  bringCurrent();
  Whisk& w = whisk();
  fry::Node& hun1 = wan("hun1");
  for (const char* n : {"naiMov", "tangMov", "jiao1Mov", "jiao2Mov"}) EXPECT_FALSE(wan(n).visible()) << n;
  EXPECT_TRUE(wan("hunMov").visible());
  EXPECT_DOUBLE_EQ(hun1.alpha(), 0);
  EXPECT_EQ(r2::clipOf(w, "t").currentFrame(), 2);
  // Far from the bowl the moves count all the same.
  moveTimes(1, {40, 740});
  EXPECT_EQ(w.moveCount(), 1);
  // One move turns the whisk by -2 degrees, and its clip "t" sits on a circle of radius 30 around
  // (0, 7), which the next two checks recompute from the angle.
  EXPECT_DOUBLE_EQ(w.angle(), -2);
  fry::Node& t = r2::childOf(w, "t");
  EXPECT_NEAR(t.x(), 30 * std::cos(-2 * M_PI / 180), 1e-9);
  EXPECT_NEAR(t.y(), 7 + 30 * std::sin(-2 * M_PI / 180), 1e-9);
  EXPECT_DOUBLE_EQ(hun1.scaleX(), -1) << "the first move mirrors the mixture";
  EXPECT_NEAR(hun1.alpha(), 0.01, 1e-9);
  moveTimes(4, {40, 740});
  EXPECT_NEAR(hun1.alpha(), 0.01, 1e-9) << "moves 2 to 5 leave it";
  moveTimes(1, {40, 740});
  EXPECT_NEAR(hun1.alpha(), 0.02, 1e-9) << "the 6th move raises it again";
  snap("game1-whisk-stirring");
  // The 100th raise is the 496th move.
  moveTimes(489, {1200, 100});
  EXPECT_TRUE(w.stirring());
  moveTimes(1, {1200, 100});
  EXPECT_FALSE(w.stirring());
  EXPECT_EQ(w.moveCount(), 496);
  EXPECT_TRUE(dynamic_cast<fry::Clip&>(hun1).isPlaying());
  runMs(1100);
  EXPECT_FALSE(w.visible());
  EXPECT_DOUBLE_EQ(w.alpha(), 1);
  EXPECT_EQ(levels().waiting(), Wait::Finish);
}

TEST_F(MixerAndWhisk, TheJamAndCreamWhisksCountOnlyMovesOverThemAndEndOnThe300th) {
  struct Case {
    const char* label;
    int levelsBefore;
    const char* m1;
    const char* hun;
    bool hunShownWhileStirring;
  };
  // The last field tells the two apart: game4 keeps its final layer hidden until the whisk is
  // done, while game5 shows it from the first move.
  for (const Case c : {Case{"game4", 3, "hunMov", "hun", false}, Case{"game5", 3, "hun2mov", "hun2", true}}) {
    SCOPED_TRACE(c.label);
    show(c.label);
    // In game4 the switch has to be tapped after the opening wait, before its levels are played.
    if (std::string(c.label) == "game4") {
      runMs(2100);
      tapOn("btsw");
    }
    playLevels(c.levelsBefore);
    bringCurrent();
    Whisk& w = whisk();
    fry::Clip& m1 = r2::clipOf(part("wan"), c.m1);
    fry::Node& hun = wan(c.hun);
    moveTimes(20, {60, 700});
    EXPECT_EQ(w.moveCount(), 0) << "moves away from the whisk do not count";
    fry::Point over = centreOf(w);
    moveTimes(1, over);
    EXPECT_EQ(w.moveCount(), 1);
    EXPECT_EQ(m1.currentFrame(), 2);
    EXPECT_EQ(hun.visible(), c.hunShownWhileStirring);
    // One counted move plus 298 makes 299, the last count at which the whisk must still be
    // stirring.
    moveTimes(298, over);
    EXPECT_TRUE(w.stirring());
    EXPECT_EQ(m1.currentFrame(), 60);
    EXPECT_DOUBLE_EQ(hun.alpha(), 1) << "full long before the end";
    snap(std::string(c.label) + "-whisk-stirring");
    moveTimes(1, over);
    // Where the 300th move put the whisk; from there it lifts 200.
    double toolY = Whisk::CENTER_Y + 40 * std::sin(w.angle() * M_PI / 180);
    EXPECT_FALSE(w.stirring()) << "the 300th move ends it";
    EXPECT_TRUE(hun.visible());
    EXPECT_FALSE(m1.visible());
    if (std::string(c.label) == "game5") {
      EXPECT_FALSE(wan("hun1").visible());
    }
    runMs(320);
    EXPECT_NEAR(r2::childOf(w, "t").y(), toolY - 200, 1e-6);
    stepUntil([&] { return levels().waiting() == Wait::Finish; }, 60);
  }
}

TEST_F(MixerAndWhisk, AGoodJobPlayedAgainWhileRunningRunsOnAndHidesWhenItWraps) {
  auto good = fry::Library::instance().create("元件13_261");
  driver.stage().addChild(good);
  EXPECT_FALSE(good->visible()) << "it hides itself on frame 1";
  good->setVisible(true);
  good->play();
  driver.step(10);
  int at = good->currentFrame();
  EXPECT_GT(at, 1);
  good->setVisible(true);
  // A second play() on a running clip must not rewind it, so the next step has to give at + 1 and
  // not frame 2.
  good->play();
  driver.step();
  EXPECT_EQ(good->currentFrame(), at + 1) << "runs on, not from the start";
  // The clip stands on at + 1, so totalFrames - at - 1 steps bring it exactly to its last frame,
  // where it must still be visible.
  driver.step(good->totalFrames() - at - 1);
  EXPECT_EQ(good->currentFrame(), good->totalFrames());
  EXPECT_TRUE(good->visible());
  // One more step wraps it to frame 1, where it hides itself and stops.
  driver.step();
  EXPECT_EQ(good->currentFrame(), 1);
  EXPECT_FALSE(good->visible());
  EXPECT_FALSE(good->isPlaying());
  good->removeFromParent();
}

}  // namespace
}  // namespace frybloom::scene_test
