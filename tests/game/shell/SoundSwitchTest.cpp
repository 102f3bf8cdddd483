/*
 * Checks when the root plays or silences the music: asked directly through activateSound, told by
 * KorVant and LinkOpener events, or sent to the background and back. The fixture's hooks record
 * sound requests in order, so the tests compare that list or count its play entries. The list is
 * cleared after bootToStart where only the steps under test should count.
 */
#include <gtest/gtest.h>

#include "ShellTestBed.h"
#include "game/shell/LinkOpener.h"

namespace frybloom::shell_test {
namespace {

class SoundSwitch : public ShellTest {};

TEST_F(SoundSwitch, OnFrameOneBothDirectionsStopEverything) {
  consentGiven();
  start();
  // start() steps no frames, so the root is still on frame 1, where even a request for sound
  // yields the stop and stopAll pair.
  root->activateSound(true);
  root->activateSound(false);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll", "stop", "stopAll"}));
}

TEST_F(SoundSwitch, OnTheStartPageTheToggleDecides) {
  bootToStart();
  auto* inner = dynamic_cast<fry::Clip*>(root->findPath("music_mc.music_mc"));
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->currentFrame(), 1);
  sound.calls.clear();
  root->activateSound(false);
  root->activateSound(true);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll", "play"}));

  sound.calls.clear();
  // With the toggle on frame 2 a request for sound is dropped altogether: neither a play nor a
  // stop is recorded.
  inner->gotoAndStop(2);  // the player switched the music off
  root->activateSound(true);
  EXPECT_TRUE(sound.calls.empty());
}

TEST_F(SoundSwitch, TheRealToggleSwitchesTheMusicOffAndTheRootRespectsIt) {
  // Replaces the recording hooks before the boot, so that the music goes through SoundCtrl and its
  // state can be read.
  ShellSound::useDefaults();
  bootToStart();
  auto* inner = dynamic_cast<fry::Clip*>(root->findPath("music_mc.music_mc"));
  ASSERT_TRUE(inner);
  EXPECT_TRUE(SoundCtrl::get_instance().hasSound());
  driver.tap(fry::HeadlessDriver::centerOf(*inner));
  EXPECT_FALSE(SoundCtrl::get_instance().hasSound());
  EXPECT_EQ(inner->currentFrame(), 2);
  root->activateSound(true);
  EXPECT_FALSE(SoundCtrl::get_instance().channel());
}

TEST_F(SoundSwitch, PromotedGameVisitMutesUntilReturnUnlessTheResumePanelIsUp) {
  bootToStart();
  sound.calls.clear();
  fry::Event click(KorVant::MOREAPPS_CLICKED);
  KorVant::DISPACHER.dispatch(click);
  EXPECT_TRUE(root->KorVantOutClick);
  EXPECT_TRUE(root->chartBoostInterstitial);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll"}));
  driver.deactivate();
  driver.step();
  EXPECT_FALSE(root->leaveui->resumeOn);  // the visit leaves without a resume panel
  // This flag is spent on the way out, while KorVantOutClick lasts until the return.
  EXPECT_FALSE(root->chartBoostInterstitial);
  driver.activate();
  driver.step();
  EXPECT_EQ(sound.count("play"), 1);
  EXPECT_FALSE(root->KorVantOutClick);

  // Again, but with the resume panel up when the player comes back.
  fry::Event banner(KorVant::BANNER_CLICKED);
  KorVant::DISPACHER.dispatch(banner);
  root->leaveui->openResume();
  driver.deactivate();
  driver.step();
  driver.activate();
  driver.step();
  // Still the one play from the first trip: the open panel holds the music back, yet the click
  // flag is cleared all the same.
  EXPECT_EQ(sound.count("play"), 1);
  EXPECT_FALSE(root->KorVantOutClick);
}

TEST_F(SoundSwitch, AParentsCheckThatSaysNoBringsTheMusicBackAndTheNextTripAwayIsOrdinary) {
  bootToStart();
  sound.calls.clear();
  fry::Event banner(KorVant::BANNER_CLICKED);
  KorVant::DISPACHER.dispatch(banner);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll"}));
  // The refusal arrives without the app having left, so it has to undo the mute and both flags by
  // itself.
  LinkOpener::events().dispatch(LinkOpener::REFUSED);
  EXPECT_EQ(sound.count("play"), 1);
  EXPECT_FALSE(root->KorVantOutClick);
  EXPECT_FALSE(root->chartBoostInterstitial);
  driver.deactivate();
  driver.step();
  EXPECT_TRUE(root->leaveui->resumeOn);  // an ordinary trip away: the resume panel waits
  driver.activate();
  driver.step();
  EXPECT_EQ(sound.count("play"), 1);
}

TEST_F(SoundSwitch, ClosingTheMoreGamesScreenShowsTheBannerAndLeavesTheMusic) {
  bootToStart();
  sound.calls.clear();
  // No click came first, so there is no mute to undo and the dismissal must not start music.
  fry::Event dismissed(KorVant::MOREAPPS_DISMISSED);
  KorVant::DISPACHER.dispatch(dismissed);
  EXPECT_TRUE(sound.calls.empty());
  EXPECT_TRUE(logged("[AdMob] Toggle visibility."));

  fry::Event click(KorVant::MOREAPPS_CLICKED);
  KorVant::DISPACHER.dispatch(click);
  KorVant::DISPACHER.dispatch(dismissed);
  EXPECT_EQ(sound.count("play"), 1);
  EXPECT_FALSE(root->KorVantOutClick);
}

TEST_F(SoundSwitch, MoreGamesButtonStopsTheTapAndHidesTheBanner) {
  std::vector<fry::Handle> keep;
  bootToStart();
  auto button = fry::make<fry::Sprite>();
  root->addChild(button);
  int later = 0;
  // Registered ahead of the counting listener, which stays at 0 because btnLinkHandler stops the
  // event on this very button.
  keep.push_back(button->on(fry::ev::CLICK, [&](fry::Event& e) { root->btnLinkHandler(e); }));
  keep.push_back(button->on(fry::ev::CLICK, [&](fry::Event&) { ++later; }));
  fry::Event e(fry::ev::CLICK, true);
  button->dispatch(e);
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(logged("[AdMob] cant change visibility - do you have an ad loaded?"));
}

}  // namespace
}  // namespace frybloom::shell_test
