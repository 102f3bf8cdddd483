/*
 * Checks the two effect channels, "games" and "warn", and the library symbols that use them. Each
 * channel holds one sound at a time, so a new effect replaces the old one there while the other
 * channel plays on. The last tests load the asset library and register its sound symbols, then go
 * through library calls and real taps instead of calling the controllers directly.
 */
#include "game/shell/sound/musicmc_81.h"
#include "runtime/assets/Library.h"
#include "tests/game/sound/SoundFixture.h"

namespace frybloom::testing {
namespace {

TEST_F(SoundTest, ASecondEffectOnAChannelCutsTheFirstButNotTheOtherChannel) {
  SoundPlayControl::playSoundMethod("warn", "oil", 1000);
  runTo(80);
  SoundPlayControl::playSoundMethod("games", "click");
  runTo(120);
  SoundPlayControl::playSoundMethod("games", "goodsound");
  EXPECT_EQ(player.playingNames(), (Lines{"oil", "goodsound"}));
  EXPECT_EQ(SoundPlayControl::gamseSound(), "goodsound");
  EXPECT_EQ(SoundPlayControl::warnSound(), "oil");
  // The click lasts 80 ms and would end at 160, but the next effect on its channel cuts it at 120,
  // 40 ms in.
  EXPECT_EQ(lines(), (Lines{"0 play oil #1 from 0 x1000", "80 play click #2 from 0 x0",
                            "120 stop click #2 at 40", "120 play goodsound #3 from 0 x0"}));
}

TEST_F(SoundTest, StopOnWarnEndsALoopAtOnce) {
  for (const char* loop : {"jiaosound", "oil"}) {
    SoundPlayControl::playSoundMethod("warn", loop, 100);
    // The target is relative to the clock because the second loop starts where the first one left
    // off.
    runTo(driver.runtime().now() + 1000);
    SoundPlayControl::stopSoundMethod("warn");
    EXPECT_TRUE(player.playingNames().empty()) << loop;
    EXPECT_FALSE(SoundPlayControl::warnSc()->isPlaying()) << loop;
  }
}

// The same offset of 500 gives a start at 500 on "games" and at 0 on "warn", where the loop count
// still applies.
TEST_F(SoundTest, StartOffsetCountsOnGamesAndIsIgnoredOnWarn) {
  SoundPlayControl::playSoundMethod("games", "goodsound", 0, 500);
  SoundPlayControl::playSoundMethod("warn", "didasound", 100, 500);
  EXPECT_EQ(lines(), (Lines{"0 play goodsound #1 from 500 x0", "0 play didasound #2 from 0 x100"}));
}

// At 3600 the 2000 ms ticking is in its second pass, at 1600. The ding replaces it on the same
// channel and ends by itself at 5600, with no ticking after it.
TEST_F(SoundTest, TheTimerDingTakesOverTheTicking) {
  SoundPlayControl::playSoundMethod("warn", "didasound", 100);
  runTo(3600);
  SoundPlayControl::playSoundMethod("warn", "timesound");
  runTo(6000);
  EXPECT_EQ(lines(), (Lines{"0 play didasound #1 from 0 x100", "3600 stop didasound #1 at 1600",
                            "3600 play timesound #2 from 0 x0", "5600 end timesound #2"}));
}

TEST_F(SoundTest, ChannelsStartEmptyAndStayUsableAfterEverythingStopped) {
  SoundPlayControl::stopSoundMethod("games");
  SoundPlayControl::stopSoundMethod("warn");
  EXPECT_FALSE(SoundPlayControl::gameSc()->isPlaying());
  EXPECT_DOUBLE_EQ(SoundPlayControl::st(), 1.0);
  SoundPlayControl::playSoundMethod("warn", "oil", 1000);
  // This stops the sound behind the channel's back; the channel must still accept the same effect
  // afterwards.
  SoundService::instance().stopAll();
  SoundPlayControl::playSoundMethod("warn", "oil", 1000);
  EXPECT_EQ(player.playingNames(), Lines{"oil"});
}

TEST_F(SoundTest, UnknownChannelsAndSoundsAreLoggedAndPlayNothing) {
  SoundPlayControl::playSoundMethod("music", "click");
  SoundPlayControl::playSoundMethod("games", "nosuchsound");
  SoundPlayControl::stopSoundMethod("games");
  SoundPlayControl::stopSoundMethod("nowhere");
  EXPECT_TRUE(player.playingNames().empty());
  // Just two lines: stopping an idle or unknown channel is silent, only the failed plays are
  // logged.
  EXPECT_EQ(log, (Lines{"[Sound] no channel \"music\" for \"click\"", "[Sound] no sound named \"nosuchsound\""}));
}

// With no player attached, playing and stopping do nothing, and the channel reports not playing at
// position 0.
TEST_F(SoundTest, WithoutAPlayerNothingBreaks) {
  SoundService::instance().attach(nullptr);
  SoundPlayControl::playSoundMethod("games", "click");
  SoundCtrl::get_instance().stopSound();
  EXPECT_FALSE(SoundPlayControl::gameSc()->isPlaying());
  EXPECT_EQ(SoundPlayControl::gameSc()->position(), 0.0);
}

class SoundSymbols : public SoundTest {
 protected:
  static void SetUpTestSuite() {
    auto& lib = fry::Library::instance();
    // The library is shared by the process, so the assets are loaded only if no earlier suite did
    // so.
    if (!lib.has("ShellMusicToggleMc")) fry::loadAssets(FRY_SOURCE_ASSETS);
    registerSoundSymbols(lib);
  }
};

// A sound started by the library takes the "games" channel, so it cuts the 450 ms effect begun
// just before.
TEST_F(SoundSymbols, LibraryFrameSoundsPlayOnTheGamesChannel) {
  SoundPlayControl::playSoundMethod("games", "pensound");
  fry::Library::instance().playSound("click");
  EXPECT_EQ(player.playingNames(), Lines{"click"});
  EXPECT_EQ(SoundPlayControl::gamseSound(), "click");
}

TEST_F(SoundSymbols, TheMusicToggleFromTheLibrarySwitchesTheMusicWhenTapped) {
  auto toggle = fry::Library::instance().createAs<musicmc_81>("musicmc_81");
  ASSERT_NE(toggle, nullptr);
  auto* inner = toggle->child<fry::Clip>("music_mc");
  ASSERT_NE(inner, nullptr);
  // Creating the toggle is enough to attach its inner clip to the controller; no set_mc() call is
  // needed here.
  EXPECT_EQ(SoundCtrl::get_instance().mc(), inner);
  toggle->setPosition(1200, 60);
  driver.stage().addChild(toggle);
  // The tap goes to a point on the stage, so the toggle is placed and added, and a frame is
  // stepped, before tapping.
  driver.step();

  driver.tap(fry::HeadlessDriver::centerOf(*inner));
  driver.step();
  EXPECT_FALSE(SoundCtrl::get_instance().hasSound());
  EXPECT_EQ(inner->currentFrame(), 2);
  EXPECT_TRUE(player.playingNames().empty());

  driver.tap(fry::HeadlessDriver::centerOf(*inner));
  driver.step();
  EXPECT_EQ(inner->currentFrame(), 1);
  EXPECT_EQ(player.playingNames(), Lines{"SOUND_BG"});
  driver.stage().removeChild(toggle.get());
}

}  // namespace
}  // namespace frybloom::testing
