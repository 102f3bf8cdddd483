/*
 * Runs the controller on the simulated adverts and checks how loads end, which tags reach the
 * advert, where the banner sits, and the course of a rewarded video; a last table checks which
 * setting values are taken. Load times pass as the driver steps, so a test steps past a load
 * before it looks at the result. The adverts are ordinary stage children found by name, and a null
 * lookup means that none is showing.
 */
#include <gtest/gtest.h>

#include "AdsTestBed.h"
#include "game/config/Settings.h"
#include "platform/extensions/SimulatedAdvertScreen.h"
#include "platform/extensions/SimulatedAdverts.h"
#include "platform/extensions/SimulatedBanner.h"
#include "runtime/text/TextField.h"

namespace frybloom::ads_test {
namespace {

using A = AdMobAsV3;
using fry::ext::SimOutcome;

// The controller on the simulated adverts, as --simulate-ads runs it.
class SimulatedNetwork : public AdsTest {
 protected:
  // The adverts are installed before make, because the controller sends its interstitial preload
  // while it is being made. Consent answers meant for that preload must therefore be set before
  // this call.
  void simulate(fry::ext::SimulatedAdSettings s, const std::string& rewardedUnit = "") {
    sim = std::make_shared<fry::ext::SimulatedAdverts>(s);
    ports::installed().adverts = sim;
    make(true, rewardedUnit);
  }
  fry::ext::SimulatedAdvertScreen* screen() {
    return dynamic_cast<fry::ext::SimulatedAdvertScreen*>(
        driver.stage().getChildByName(fry::ext::SimulatedAdvertScreen::NAME));
  }
  // A null node or one that is no text field gives empty text, so a missing field fails the
  // comparison instead of crashing.
  std::string textOf(fry::Node* n) {
    auto* t = dynamic_cast<fry::TextField*>(n);
    return t ? t->text() : "";
  }
  std::shared_ptr<fry::ext::SimulatedAdverts> sim;
};

TEST_F(SimulatedNetwork, EachFormatEndsItsLoadsAsItsSettingSays) {
  struct Case {
    const char* name;
    // With no value here the common fail flag decides; with one, the interstitial's own outcome
    // wins, even a fill over a common failure.
    std::optional<SimOutcome> interstitial;
    bool fail;
    Events afterLoad;
    bool loaded;
  } cases[] = {
      {"fill", std::nullopt, false, {}, true},
      {"common failure", std::nullopt, true, {A::FAILED_LOAD}, false},
      {"no fill for interstitials only", SimOutcome::NoFill, false, {A::FAILED_LOAD}, false},
      {"a fill overrides the common failure", SimOutcome::Fill, true, {}, true},
      {"network error", SimOutcome::NetworkError, false, {A::FAILED_LOAD}, false},
      {"refused at once (during the preload, before the test listens)", SimOutcome::Refused, false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh controller and an empty log, so the request line checked below cannot
    // come from an earlier row.
    restart();
    log.clear();
    fry::ext::SimulatedAdSettings s;
    s.loadMs = 500;
    s.fail = c.fail;
    s.interstitial.outcome = c.interstitial;
    // The 300 ms stepped below lie between this time and the common 500 ms, so a load that has
    // ended by then shows that the interstitial's own time was used.
    s.interstitial.loadMs = 200;
    simulate(s);
    driver.stepMs(300);
    EXPECT_EQ(takeEvents(), c.afterLoad);
    EXPECT_EQ(ads->isInterstitialReady(), c.loaded);
    EXPECT_TRUE(logged("[SimAds] interstitial request, unit " + std::string(kInterstitial) +
                       ": max rating T | child-directed no | under age of consent no"));
    // The preload was refused inside make, so its event went unheard. A second load, now that the
    // test listens, reports the failure at once, with no step needed.
    if (c.interstitial == SimOutcome::Refused) {
      ads->loadInterstitialAd(false, 0, true);
      EXPECT_EQ(takeEvents(), Events{A::FAILED_LOAD});
    }
  }
}

TEST_F(SimulatedNetwork, TheAdvertShowsTheTagsOfItsRequestAndTheLogKeepsThem) {
  consent->values["int_coppa_eu"] = 1;
  consent->values["str_content_rating"] = "G";
  fry::ext::SimulatedAdSettings s;
  s.loadMs = 100;
  simulate(s);
  awake();
  ads->showInterstitialAd();
  ASSERT_TRUE(screen());
  EXPECT_EQ(textOf(screen()->getChildByName("tags_txt")),
            "request: max rating G | child-directed no | under age of consent yes");
  EXPECT_TRUE(logged("[SimAds] interstitial request, unit " + std::string(kInterstitial) +
                     ": max rating G | child-directed no | under age of consent yes -> fill"));
  driver.tap(fry::HeadlessDriver::centerOf(*screen()->closeButton()));
  EXPECT_FALSE(screen());
}

TEST_F(SimulatedNetwork, TheBannerSitsAboveItsStripsAtTheBottomWithItsTags) {
  fry::device().screenDpi = 160;  // one device pixel per density-independent one: a 90-high banner
  fry::ext::SimulatedAdSettings s;
  s.banner.loadMs = 100;
  simulate(s);
  // Set after the preload has gone out: the banner's request is built when the banner is asked
  // for, so it still carries the child-directed tag.
  consent->values["int_coppa"] = 1;
  ads->showAdBottom();
  driver.stepMs(150);
  auto* view = dynamic_cast<fry::Sprite*>(driver.stage().getChildByName(fry::ext::SimulatedBanner::NAME));
  ASSERT_TRUE(view);
  fry::Rect b = view->getBounds(&driver.stage());
  EXPECT_NEAR(b.y + b.h, 768, 1);
  EXPECT_NEAR(b.h, 90, 1);
  ASSERT_TRUE(ads->backingStrip());
  // The strip is 16 higher than the 90-high banner in front of it, so it reaches past the banner's
  // edge.
  EXPECT_NEAR(ads->backingStrip()->getBounds(&driver.stage()).h, 106, 1e-9);
  EXPECT_EQ(textOf(view->getChildByName("tags_txt")),
            "request: max rating T | child-directed yes | under age of consent no");
  driver.step();  // a native view stays on top of what the game adds
  // Later children are drawn on top, so the last index means that nothing covers the banner.
  EXPECT_EQ(driver.stage().getChildIndex(view), driver.stage().numChildren() - 1);
  ASSERT_TRUE(driver.snapshot(::testing::TempDir() + "simulated-banner.png"));
  ads->setVisibility(false);
  EXPECT_FALSE(driver.stage().getChildByName(fry::ext::SimulatedBanner::NAME));
  // The view is already gone when the advert is destroyed; destroying it must cope with that and
  // not bring the view back.
  ads->destroyAd();
  EXPECT_FALSE(driver.stage().getChildByName(fry::ext::SimulatedBanner::NAME));
}

TEST_F(SimulatedNetwork, ARewardedVideoPlaysGrantsItsRewardAndClosesOnItsButton) {
  fry::ext::SimulatedAdSettings s;
  s.rewarded.loadMs = 100;
  s.rewardAfterMs = 2000;
  simulate(s, "ca-app-pub-1111111111111111/4444444444");
  driver.stepMs(2100);  // loaded, and past the 2-s rule since the start
  takeEvents();
  ads->showRewardAd();
  ASSERT_TRUE(screen());
  // Both events come from the call itself, before any step. The reward waits for 2000 ms of
  // playing, which the 2050 ms below just pass, and the close waits for the button.
  EXPECT_EQ(takeEvents(), (Events{A::REWARDED_OPENED, A::REWARDED_STARTED}));
  driver.stepMs(2050);
  EXPECT_EQ(takeEvents(), Events{A::REWARDED_REWARDED});
  EXPECT_TRUE(ads->didReceiveReward());
  driver.tap(fry::HeadlessDriver::centerOf(*screen()->closeButton()));
  EXPECT_EQ(takeEvents(), Events{A::REWARDED_CLOSED});
  EXPECT_TRUE(logged("[SimAds] rewarded video request, unit ca-app-pub-1111111111111111/4444444444"));
}

TEST(SimulatedAdSettingsTable, PerFormatSettingsTakeTheirFormsAndEmptyMeansTheCommonOne) {
  Settings& s = Settings::instance();
  // The settings are one shared instance, so they are reset here and again at the end to keep
  // these values out of other tests.
  s.reset();
  struct Case {
    const char* name;
    const char* value;
    bool taken;
  } cases[] = {
      {"SIM_INTERSTITIAL_OUTCOME", "no-fill", true}, {"SIM_BANNER_OUTCOME", "refuse", true},
      {"SIM_REWARDED_OUTCOME", "error", true},       {"SIM_SECOND_OUTCOME", "fill", true},
      {"SIM_BANNER_OUTCOME", "nofill", false},       {"SIM_REWARDED_LOAD_MS", "250", true},
      {"SIM_REWARDED_LOAD_MS", "-1", false},         {"SIM_SECOND_LEAVE_APP", "1", true},
      {"SIM_SECOND_LEAVE_APP", "yes", false},        {"SIM_AD_HOOK", "banner-bottom,rewarded", true},
      {"SIM_AD_HOOK", "banner-left", false},         {"SIM_AD_HOOK", "rewarded,", false},
      {"ADMOB_ANDROID_REWARDED", "", true},          {"ADMOB_ANDROID_REWARDED", "ca-app-pub-1", false},
  };
  // set returns a value when it refuses, so an empty result means taken. The refused rows include
  // a misspelt outcome, a negative time and a list ending in a comma, while an empty rewarded unit
  // is accepted.
  for (const auto& c : cases) EXPECT_EQ(!s.set(c.name, c.value).has_value(), c.taken) << c.name << "=" << c.value;
  s.reset();
  Settings::SimulatedFormatChoice none = s.simulatedFormat("BANNER");
  // Nothing is set for the banner after the reset: time and leave flag test as false and the
  // outcome is empty text, which leaves the choice to the common settings.
  EXPECT_FALSE(none.loadMs || none.leaveApp);
  EXPECT_EQ(none.outcome, "");
  s.set("SIM_BANNER_LOAD_MS", "250");
  s.set("SIM_BANNER_LEAVE_APP", "0");
  Settings::SimulatedFormatChoice banner = s.simulatedFormat("BANNER");
  EXPECT_EQ(banner.loadMs, 250);
  EXPECT_EQ(banner.leaveApp, false);
  s.set("SIM_AD_HOOK", "banner-top,rewarded");
  EXPECT_EQ(s.simulatedAdHooks(), (std::vector<std::string>{"banner-top", "rewarded"}));
  s.reset();
}

}  // namespace
}  // namespace frybloom::ads_test
