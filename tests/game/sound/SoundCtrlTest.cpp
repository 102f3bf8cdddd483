/*
 * Checks the background music controller and its on/off toggle against the recorded log of plays,
 * stops and ends. The controller is created by the first get_instance(), which also starts the
 * music, and a toggle clip is then handed to it with set_mc(). A tap on the toggle changes the
 * switch and remembers the position, whereas stopSound() and playSound() act on the music and
 * leave the switch alone.
 */
#include <memory>

#include "tests/game/sound/SoundFixture.h"

namespace frybloom::testing {
namespace {

// The toggle's inner clip: frame 1 music on, frame 2 music off.
std::shared_ptr<fry::Clip> makeToggle() {
  auto clip = std::make_shared<fry::Clip>();
  clip->setTotalFrames(2);
  return clip;
}

// Sends the click straight to the node, so the clip needs neither a stage nor a position.
void tap(fry::Node& n) {
  fry::Event e(fry::ev::CLICK, true);
  n.dispatch(e);
}

// The recorded plays carry x0, so the repeat is not a loop inside the player: at each end, 32000
// ms apart, the controller starts a new play from 0.
TEST_F(SoundTest, TheFirstCallStartsTheMusicAndItRepeatsWithoutEnd) {
  SoundCtrl::get_instance();
  runTo(32000 * 3 + 100);
  EXPECT_EQ(lines(), (Lines{"0 play SOUND_BG #1 from 0 x0", "32000 end SOUND_BG #1", "32000 play SOUND_BG #2 from 0 x0",
                            "64000 end SOUND_BG #2", "64000 play SOUND_BG #3 from 0 x0", "96000 end SOUND_BG #3",
                            "96000 play SOUND_BG #4 from 0 x0"}));
}

TEST_F(SoundTest, SwitchingOffAndOnResumesWhereItWasThenRestartsFromTheBeginning) {
  auto toggle = makeToggle();
  SoundCtrl& ctrl = SoundCtrl::get_instance();
  ctrl.set_mc(toggle.get());
  EXPECT_EQ(toggle->currentFrame(), 1);

  runTo(10000);
  tap(*toggle);
  EXPECT_FALSE(ctrl.hasSound());
  EXPECT_EQ(toggle->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(ctrl.position(), 10000);
  EXPECT_EQ(ctrl.channel(), nullptr);

  runTo(15000);
  tap(*toggle);
  EXPECT_TRUE(ctrl.hasSound());
  EXPECT_EQ(toggle->currentFrame(), 1);

  // The second play starts at 15000 from position 10000, so 22000 ms are left and it ends at
  // 37000; the next one begins at 0 again.
  runTo(40000);
  EXPECT_EQ(lines(), (Lines{"0 play SOUND_BG #1 from 0 x0", "10000 stop SOUND_BG #1 at 10000",
                            "15000 play SOUND_BG #2 from 10000 x0", "37000 end SOUND_BG #2",
                            "37000 play SOUND_BG #3 from 0 x0"}));
}

TEST_F(SoundTest, AfterTheRootStoppedTheMusicATapSwitchesOffWithoutMovingThePosition) {
  auto toggle = makeToggle();
  SoundCtrl& ctrl = SoundCtrl::get_instance();
  ctrl.set_mc(toggle.get());
  runTo(5000);
  tap(*toggle);  // off at 5000
  runTo(6000);
  tap(*toggle);  // on, from 5000
  runTo(8000);
  ctrl.stopSound();  // an advert
  EXPECT_TRUE(ctrl.hasSound());
  runTo(9000);
  tap(*toggle);  // off: nothing playing, position stays
  EXPECT_FALSE(ctrl.hasSound());
  // stopSound() cut the music at 7000, but only a tap that stops playing music stores a position,
  // so the 5000 from the first tap remains.
  EXPECT_DOUBLE_EQ(ctrl.position(), 5000);
  runTo(10000);
  tap(*toggle);
  EXPECT_EQ(linesFrom(3), (Lines{"8000 stop SOUND_BG #2 at 7000", "10000 play SOUND_BG #3 from 5000 x0"}));
}

TEST_F(SoundTest, StoppedMusicDoesNotRestartByItself) {
  SoundCtrl& ctrl = SoundCtrl::get_instance();
  runTo(1000);
  ctrl.stopSound();
  EXPECT_EQ(ctrl.channel(), nullptr);
  // Long past the 32000 ms length, so a repeat set off by the stop or by the old end time would be
  // in the log.
  runTo(70000);
  EXPECT_EQ(lines(), (Lines{"0 play SOUND_BG #1 from 0 x0", "1000 stop SOUND_BG #1 at 1000"}));
  ctrl.stopSound();  // twice is fine
}

TEST_F(SoundTest, PlaySoundStartsFromTheBeginningAndNeverLayersTwoMusics) {
  SoundCtrl& ctrl = SoundCtrl::get_instance();
  runTo(3000);
  ctrl.playSound();
  EXPECT_EQ(player.playingNames(), Lines{"SOUND_BG"});
  EXPECT_EQ(lines(), (Lines{"0 play SOUND_BG #1 from 0 x0", "3000 stop SOUND_BG #1 at 3000",
                            "3000 play SOUND_BG #2 from 0 x0"}));
}

TEST_F(SoundTest, AttachingTheToggleShowsTheSwitchAndStartsMissingMusic) {
  SoundCtrl& ctrl = SoundCtrl::get_instance();
  ctrl.stopSound();
  auto toggle = makeToggle();
  ctrl.set_mc(toggle.get());
  EXPECT_NE(ctrl.channel(), nullptr);
  EXPECT_EQ(ctrl.mc(), toggle.get());

  // The same clip again changes nothing: one tap still flips once.
  ctrl.set_mc(toggle.get());
  // If the second set_mc() had added another listener, this tap would flip the switch twice and
  // leave it on.
  tap(*toggle);
  EXPECT_FALSE(ctrl.hasSound());

  // A new toggle while switched off shows frame 2 and starts nothing; the old one is let go.
  auto second = makeToggle();
  const auto before = lines().size();
  ctrl.set_mc(second.get());
  EXPECT_EQ(second->currentFrame(), 2);
  // Were the old toggle still connected, this tap would switch the music on and add a line to the
  // log.
  tap(*toggle);
  EXPECT_FALSE(ctrl.hasSound());
  EXPECT_EQ(lines().size(), before);
}

TEST_F(SoundTest, StopAllSoundsLeavesTheMusicStoppedButTheSwitchOn) {
  // The root's activateSound(false): music off, then every sound.
  SoundCtrl& ctrl = SoundCtrl::get_instance();
  // With 1000 loops of 4000 ms the effect cannot finish within the test, so only stopAll() can
  // silence it.
  SoundPlayControl::playSoundMethod("warn", "oil", 1000);
  runTo(500);
  ctrl.stopSound();
  SoundService::instance().stopAll();
  runTo(60000);
  EXPECT_TRUE(ctrl.hasSound());
  EXPECT_TRUE(player.playingNames().empty());
  // activateSound(true) with the toggle on frame 1.
  ctrl.playSound();
  EXPECT_EQ(player.playingNames(), Lines{"SOUND_BG"});
}

}  // namespace
}  // namespace frybloom::testing
