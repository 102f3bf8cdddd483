/*
 * Checks when interstitials are requested, shown, refused or given up, from consent to the fade
 * after a close. The tests play both outside parties: the fake advert's answers and the app's
 * moves between foreground and background, on a manual clock. Timing rules overlap here:
 * one-second ticks of a wait, a three-second overlay, and seven seconds that must pass after a
 * start or a return before an advert may open. So most tests first step past the seven seconds,
 * settle the preload that creation began, and drain the events before the call under test.
 */
#include <gtest/gtest.h>

#include "AdsTestBed.h"

namespace frybloom::ads_test {
namespace {

using A = AdMobAsV3;

class Interstitials : public AdsTest {};

TEST_F(Interstitials, NothingIsCreatedBeforeConsentAndInitialisationLogsEachStep) {
  // Skips consentKnown() on purpose: the controller must be made while consent is still open, and
  // must wait for it.
  BootUp::init();
  ads = AdMobAsV3::create(driver.stage(), kBanner, kInterstitial);
  EXPECT_TRUE(AdMobAsV3::isInit());
  EXPECT_FALSE(ads->initialised());
  EXPECT_TRUE(adverts->initialisedWith.empty());
  // Consent arrives over a few frames; the bound of ten keeps a missing answer from hanging the
  // test.
  for (int i = 0; i < 10 && !ads->initialised(); ++i) driver.step();
  ASSERT_TRUE(ads->initialised());
  EXPECT_EQ(adverts->initialisedWith, std::vector<std::string>{""});
  EXPECT_EQ(inter().unit, kInterstitial);
  EXPECT_EQ(adverts->banner->unit, kBanner);
  const char* expected[] = {"[AdMob] consent acquired with IBA value : true", "[AdMob] Init AdMob...",
                            "[AdMob] preloading interstitial", "[AdMob] Content Rating : T", "[AdMob] IBA served"};
  std::vector<std::string> adLines;
  // Keeps just the controller's own lines and compares the whole list, so an extra or reordered
  // step fails as well as a missing one.
  for (const auto& l : log)
    if (l.rfind("[AdMob] ", 0) == 0) adLines.push_back(l);
  EXPECT_EQ(adLines, std::vector<std::string>(std::begin(expected), std::end(expected)));
  EXPECT_EQ(inter().requests.size(), 1u);
}

TEST_F(Interstitials, UnsupportedExtensionCreatesNothing) {
  // Must come before make(), which creates the controller that asks for support.
  adverts->supported = false;
  make();
  EXPECT_FALSE(ads->isSupported());
  EXPECT_FALSE(ads->initialised());
  EXPECT_TRUE(logged("[AdMob] AdMob is not supported on this platform."));
  EXPECT_TRUE(inter().requests.empty());
}

TEST_F(Interstitials, TestModeTakesThePublishedTestUnits) {
  consentKnown();
  // The last argument turns test mode on; the units passed in are then replaced, as the getters
  // show.
  ads = AdMobAsV3::create(driver.stage(), kBanner, kInterstitial, "", "", 1280, 768, false, true);
  EXPECT_EQ(ads->interstitialUnitId(), "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(ads->bannerUnitId(), "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(ads->rewardedUnitId(), "ca-app-pub-3940256099942544/5224354917");
}

// loadInterstitialAd(false, 4), the level change's call: when each outcome comes.
TEST_F(Interstitials, TheFourSecondWaitShowsWhatLoadsInTimeAndOtherwiseEnds) {
  // The wait looks once a second: a load at 1.5 s is shown at the 2 s tick, one at 3.5 s at the 4
  // s tick. An advert loaded beforehand is due at 3 s, so a return 3900 ms earlier makes 3.9 + 3 =
  // 6.9 s, short of seven and refused, while 4100 ms makes 7.1 s and passes.
  struct Case {
    const char* name;
    double loadAtMs;     // < 0: never; 0: loaded before the call
    double activatedMs;  // the app came back to the foreground this long before the call (< 0: never)
    double shownAtMs;    // < 0: not shown
    Events outcome;
  } cases[] = {
      {"loaded before the call", 0, -1, 3000, {A::DESTROY_BANNER, A::SCREEN_PRESENTED}},
      {"loads after 1.5 s", 1500, -1, 2000, {A::DESTROY_BANNER, A::SCREEN_PRESENTED}},
      {"loads after 3.5 s", 3500, -1, 4000, {A::DESTROY_BANNER, A::SCREEN_PRESENTED}},
      {"never loads", -1, -1, -1, {A::FAILED_LOAD, A::TIMER_ENDED}},
      {"loaded, app back 3.9 s before: 6.9 s at the tick", 0, 3900, -1, {A::DESTROY_BANNER, A::FAILED_LOAD}},
      {"loaded, app back 4.1 s before: 7.1 s at the tick", 0, 4100, 3000, {A::DESTROY_BANNER, A::SCREEN_PRESENTED}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets fresh counters and fakes, so shows and events of one case cannot reach the
    // next; the clock runs on.
    restart();
    make();
    awake();
    if (c.activatedMs >= 0) {
      // Coming back starts the seven seconds anew, which undoes awake() and leaves exactly
      // activatedMs on that count.
      driver.deactivate();
      driver.step();
      driver.activate();
      driver.stepMs(c.activatedMs);
    }
    if (c.loadAtMs == 0) inter().finishLoad();
    else inter().fail(3);  // the preload found nothing: the call loads afresh
    takeEvents();
    ads->loadInterstitialAd(false, 4);
    double start = driver.runtime().now(), shown = -1;
    // Runs the full 6 s even after a show, past the 4 s limit, so that a late or doubled event
    // would be caught below.
    while (driver.runtime().now() - start < 6000) {
      double t = driver.runtime().now() - start;
      // Answers on the first frame at or after loadAtMs, and just if a request is open; the loaded
      // and showing checks keep it from answering twice.
      if (c.loadAtMs > 0 && !inter().loaded && !inter().showing && t >= c.loadAtMs && inter().loading) inter().finishLoad();
      driver.step();
      if (shown < 0 && inter().showing) shown = driver.runtime().now() - start;
    }
    if (c.shownAtMs < 0) EXPECT_LT(shown, 0);
    else EXPECT_NEAR(shown, c.shownAtMs, 40);
    EXPECT_EQ(takeEvents(), c.outcome);
    EXPECT_FALSE(ads->waiting());
    ads.reset();
  }
}

TEST_F(Interstitials, WaitingWithoutALimitGoesOnUntilOneLoads) {
  make();
  awake();
  inter().fail(3);
  takeEvents();
  // Zero means no limit: a minute passes without an event, and the wait still stands.
  ads->loadInterstitialAd(false, 0);
  driver.stepMs(60000);
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_TRUE(ads->waiting());
  inter().finishLoad();
  // One second is enough to reach the next tick, which finds the loaded advert.
  driver.stepMs(1000);
  EXPECT_TRUE(inter().showing);
  EXPECT_TRUE(logged("[AdMob] timer interstitial stopped"));
}

TEST_F(Interstitials, BackgroundTicksExtendTheWaitAndTheReturnEndsIt) {
  make();
  awake();
  inter().fail(3);
  takeEvents();
  ads->loadInterstitialAd(false, 4);
  // Past the first tick, so the wait is under way when the app leaves.
  driver.stepMs(1500);
  driver.deactivate();
  driver.stepMs(10000);  // far past the four ticks
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_TRUE(logged("[AdMob] timer is extended"));
  inter().finishLoad();  // loaded while away: still not shown in the background
  driver.stepMs(2000);
  EXPECT_FALSE(inter().showing);
  driver.activate();
  driver.step();
  // The return ends the wait as failed although an advert is loaded by now; it is not opened on
  // the way back.
  EXPECT_EQ(takeEvents(), (Events{A::FAILED_LOAD, A::TIMER_ENDED}));
  EXPECT_FALSE(ads->waiting());
  // Longer than the whole four-second wait, to show that no tick was left running.
  driver.stepMs(5000);
  EXPECT_TRUE(takeEvents().empty());
}

TEST_F(Interstitials, TheEighthCloseEndsTheRunsInterstitials) {
  make();
  awake();
  // One below the cap. Showing raises it to 8 and is still allowed; the cap bites at the next
  // load.
  AdMobAsV3::interstialShowedUp = 7;
  inter().finishLoad();
  takeEvents();
  ads->showInterstitialAd();
  EXPECT_EQ(AdMobAsV3::interstialShowedUp, 8);
  // Taken before the close, to prove that the preload it triggers is refused without reaching the
  // advert.
  std::size_t requests = inter().requests.size();
  inter().close();
  // The preload after the close already meets the cap.
  EXPECT_EQ(takeEvents(), (Events{A::DESTROY_BANNER, A::SCREEN_PRESENTED, A::SCREEN_DISMISSED, A::FAILED_LOAD}));
  EXPECT_EQ(inter().requests.size(), requests);
  EXPECT_TRUE(logged("[AdMob] reached Maximum Interstitial Limit"));
  // Both ways of loading give up with a single FAILED_LOAD, and the timed one starts no wait.
  for (bool autoDisplay : {false, true}) {
    ads->loadInterstitialAd(autoDisplay, 4);
    EXPECT_EQ(takeEvents(), Events{A::FAILED_LOAD});
  }
  EXPECT_FALSE(ads->waiting());
}

TEST_F(Interstitials, AutoDisplayLoadsCountAndARefusedRequestDoesNot) {
  make();
  ads->loadInterstitialAd(true);
  // The count rises with the accepted request itself: nothing has loaded or been shown yet.
  EXPECT_EQ(AdMobAsV3::interstialShowedUp, 1);
  inter().refuseLoads = true;
  takeEvents();
  ads->loadInterstitialAd(true);
  EXPECT_EQ(AdMobAsV3::interstialShowedUp, 1);
  EXPECT_EQ(takeEvents(), Events{A::FAILED_LOAD});
  ads->loadInterstitialAd(false, 4);  // a refused request starts no wait
  EXPECT_EQ(takeEvents(), Events{A::FAILED_LOAD});
  EXPECT_FALSE(ads->waiting());
}

TEST_F(Interstitials, CallsWhileTheAppIsAwayAreAnsweredWhenItComesBack) {
  make();
  awake();
  driver.deactivate();
  driver.step();
  takeEvents();
  // Two calls are made while away, one with a wait and one with an overlay. Neither starts
  // anything; both share one FAILED_LOAD on the return.
  ads->loadInterstitialAd(false, 4);
  ads->showInterstitialAd(true);
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_FALSE(ads->overlay());
  driver.stepMs(10000);
  EXPECT_TRUE(takeEvents().empty());
  driver.activate();
  driver.step();
  EXPECT_EQ(takeEvents(), Events{A::FAILED_LOAD});  // once, for whichever caller waits
  // A second trip away and back shows that the owed answer was cleared when it was given.
  driver.deactivate();
  driver.step();
  driver.activate();
  driver.step();
  EXPECT_TRUE(takeEvents().empty());
}

class Overlay : public AdsTest {
 protected:
  // Gives null without an overlay or without that path, so tests assert it before use.
  fry::Node* bar() { return ads->overlay() ? ads->overlay()->findPath("loadbar.bar") : nullptr; }
};

TEST_F(Overlay, ThreeSecondsOfForegroundFramesThenTheLoadedInterstitial) {
  make();
  awake();
  inter().finishLoad();
  takeEvents();
  ads->showInterstitialAd(true);
  ASSERT_TRUE(ads->overlay());
  EXPECT_EQ(ads->overlay()->name(), "loadingAd");
  EXPECT_EQ(ads->overlay()->parent(), &driver.stage());
  // 45 frames at 30 a second are 1.5 s, half of the three seconds; the bar's scale follows the
  // same fraction.
  driver.step(45);
  EXPECT_NEAR(ads->overlayProgress(), 0.5, 1e-9);
  ASSERT_TRUE(bar());
  EXPECT_NEAR(bar()->scaleX(), 0.5, 1e-9);
  driver.deactivate();
  driver.step(100);  // frames in the background do not count
  EXPECT_NEAR(ads->overlayProgress(), 0.5, 1e-9);
  driver.activate();
  driver.stepMs(AdMobAsV3::ACTIVATE_TIME_DELAY + 100);  // the overlay's last half and past the 7-s rule
  // The rule is checked at 100 %: 1.5 s after the return is too soon.
  EXPECT_FALSE(inter().showing);
  // No SCREEN_PRESENTED: the advert was loaded, but refused once the overlay was full.
  EXPECT_EQ(takeEvents(), (Events{A::DESTROY_BANNER, A::FAILED_LOAD, A::TIMER_ENDED}));
  EXPECT_FALSE(ads->overlay());  // faded after 600 ms and removed
  EXPECT_FALSE(driver.stage().getChildByName("loadingAd"));
}

TEST_F(Overlay, TheInterstitialOpensOverTheOverlayAndBothFadeAfterItsClose) {
  make();
  awake();
  inter().finishLoad();
  ads->showInterstitialAd(true);
  // 90 frames are the full three seconds, so the advert opens on the last of them.
  driver.step(90);
  ASSERT_TRUE(inter().showing);
  EXPECT_EQ(AdMobAsV3::interstialShowedUp, 1);
  ASSERT_TRUE(ads->cover());
  EXPECT_EQ(ads->cover()->parent(), &driver.stage());
  ASSERT_TRUE(ads->overlay());
  // The bar and the texts are hidden, yet the overlay itself stays on the stage beneath the
  // advert.
  for (const auto& c : ads->overlay()->children())
    if (c->name() == "loadbar" || c->name().find("_txt") != std::string::npos) {
      EXPECT_FALSE(c->visible()) << c->name();
    }
  takeEvents();
  inter().close();
  EXPECT_EQ(takeEvents(), Events{A::SCREEN_DISMISSED});
  EXPECT_EQ(inter().requests.size(), 2u);  // the next one preloads at once
  // After the close the overlay is still opaque at 500 ms and gone by 700 ms. The cover outlasts
  // it: opaque at 700 ms, gone by 1500 ms.
  driver.stepMs(500);
  EXPECT_NEAR(ads->overlay()->alpha(), 1, 1e-9);
  driver.stepMs(200);  // 600 ms wait, 0.1 s fade
  EXPECT_FALSE(ads->overlay());
  ASSERT_TRUE(ads->cover());
  EXPECT_NEAR(ads->cover()->alpha(), 1, 1e-9);
  driver.stepMs(800);
  EXPECT_FALSE(ads->cover());
}

TEST_F(Overlay, ALoadErrorWhileCountingRemovesItAtOnceAndNothingFollows) {
  make();
  awake();
  takeEvents();
  ads->showInterstitialAd(true);
  driver.step(30);
  // Fails the preload that make() began, one second into the count. The overlay goes inside this
  // call, with no frame stepped.
  inter().fail(2);
  EXPECT_FALSE(ads->overlay());
  EXPECT_FALSE(driver.stage().getChildByName("loadingAd"));
  EXPECT_TRUE(logged("[AdMob] ERROR receiving Interstitial Ad, error code: '2'"));
  // Well past the moment the count would have ended, so a surviving timer would show up as an
  // extra event.
  driver.stepMs(5000);
  EXPECT_EQ(takeEvents(), (Events{A::DESTROY_BANNER, A::FAILED_LOAD}));
}

TEST_F(Overlay, WithoutOverlayAnInterstitialClosesUnderAFadingCover) {
  make();
  awake();
  inter().finishLoad();
  ads->showInterstitialAd();
  ASSERT_TRUE(ads->cover());
  inter().close();
  // With no overlay to outlast, the cover starts to fade sooner: opaque at 550 ms, gone by 800 ms.
  driver.stepMs(550);
  ASSERT_TRUE(ads->cover());
  EXPECT_NEAR(ads->cover()->alpha(), 1, 1e-9);  // 600 ms wait, then 0.1 s fade
  driver.stepMs(250);
  EXPECT_FALSE(ads->cover());
}

}  // namespace
}  // namespace frybloom::ads_test
