/*
 * Checks the banner side of the advertising controller: where its two strips lie, when they join
 * or leave the stage, and how a banner is hidden or destroyed. The geometry is tested as a plain
 * function; the other tests drive a controller against a fake banner. They follow one order:
 * create the controller, show the banner, let the fake finish its load, then act and compare the
 * recorded events. Events pile up until they are taken, so a test drains them just before the step
 * it measures.
 */
#include <gtest/gtest.h>

#include "AdsTestBed.h"
#include "game/ads/BannerStrips.h"
#include "runtime/display/Shape.h"

namespace frybloom::ads_test {
namespace {

using A = AdMobAsV3;

TEST(BannerStripGeometry, StripsHugTheirEdgeInStageUnits) {
  struct Case {
    int screenPx, bannerPx;
    bool top;
    StripRect backing, accent;
  } cases[] = {
      {768, 50, true, {0, 0, 1280, 66}, {0, 66, 1280, 8}},
      {768, 50, false, {0, 702, 1280, 66}, {0, 694, 1280, 8}},
      {1536, 100, false, {0, 710, 1280, 58}, {0, 706, 1280, 4}},  // k = 0.5
      {384, 32, true, {0, 0, 1280, 96}, {0, 96, 1280, 16}},       // k = 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenPx) + (c.top ? " top" : " bottom"));
    BannerStrips g = bannerStrips(1280, 768, c.screenPx, c.bannerPx, c.top);
    for (auto [got, want] : {std::pair{g.backing, c.backing}, std::pair{g.accent, c.accent}}) {
      EXPECT_DOUBLE_EQ(got.x, want.x);
      EXPECT_DOUBLE_EQ(got.y, want.y);
      EXPECT_DOUBLE_EQ(got.width, want.width);
      EXPECT_DOUBLE_EQ(got.height, want.height);
    }
  }
}

class Banner : public AdsTest {
 protected:
  // Looks the banner up through adverts at each call, so it follows the set of fakes in use now.
  FakeBanner& view() { return *adverts->banner; }
  // Accepts null, so a strip that was never made counts as not on the stage.
  bool onStage(fry::Node* n) { return n && n->parent() == &driver.stage(); }
};

TEST_F(Banner, BottomBannerSitsCentredWithItsStripsAgainstTheBottomEdge) {
  fry::device().screenHeightPx = 1536;  // k = 0.5
  make();
  // The height must be set before finishLoad(), because the loaded handler reads it to size the
  // strips.
  view().height = 100;
  ads->showAdBottom();
  EXPECT_EQ(view().ha, BannerView::HAlign::Center);
  EXPECT_EQ(view().va, BannerView::VAlign::Bottom);
  EXPECT_EQ(ads->bannerPosition(), "bottom");
  EXPECT_EQ(view().requests.size(), 1u);
  EXPECT_FALSE(ads->backingStrip());  // the strips come with the loaded banner
  view().finishLoad();
  EXPECT_TRUE(logged("[AdMob] Banner Dimensions: 1280 x 100"));
  ASSERT_TRUE(onStage(ads->backingStrip()));
  ASSERT_TRUE(onStage(ads->accentLine()));
  fry::Rect back = ads->backingStrip()->getBounds(&driver.stage());
  fry::Rect accent = ads->accentLine()->getBounds(&driver.stage());
  EXPECT_DOUBLE_EQ(back.y + back.h, 768);
  // (100 + 16) * 0.5, the same sum as in the geometry table, here reached through the controller.
  EXPECT_DOUBLE_EQ(back.h, 58);
  EXPECT_DOUBLE_EQ(accent.y + accent.h, back.y);
  EXPECT_DOUBLE_EQ(accent.w, 1280);
  // The accent line lies above the backing strip in the stacking order too.
  EXPECT_GT(driver.stage().getChildIndex(ads->accentLine()), driver.stage().getChildIndex(ads->backingStrip()));
}

TEST_F(Banner, VisibilityTakesTheStripsAlongAndDestroyingRemovesEverything) {
  make();
  ads->showAdTop();
  view().finishLoad();
  EXPECT_DOUBLE_EQ(ads->backingStrip()->getBounds(&driver.stage()).y, 0);
  ads->setVisibility(false);
  EXPECT_FALSE(view().visible);
  // Hiding takes the strip off its parent but keeps the object, so the pointer stays usable and
  // the toggle can put it back.
  EXPECT_FALSE(ads->backingStrip()->parent());
  ads->toggleAdVisibility();
  EXPECT_TRUE(view().visible);
  EXPECT_TRUE(ads->bannerVisible());
  EXPECT_TRUE(onStage(ads->accentLine()));
  takeEvents();
  ads->destroyAd();
  EXPECT_EQ(takeEvents(), Events{A::DESTROY_BANNER});
  EXPECT_EQ(ads->bannerPosition(), "");
  EXPECT_FALSE(ads->backingStrip()->parent());
  EXPECT_FALSE(ads->accentLine()->parent());
  // With nothing to show, a toggle is taken back.
  ads->toggleAdVisibility();
  EXPECT_TRUE(ads->bannerVisible());
  EXPECT_TRUE(logged("[AdMob] cant change visibility - do you have an ad loaded?"));
  EXPECT_FALSE(ads->backingStrip()->parent());
}

TEST_F(Banner, NoBannerUnitMeansNoBanner) {
  consentKnown();
  ads = AdMobAsV3::create(driver.stage(), "", kInterstitial);
  ads->showAdTop();
  EXPECT_TRUE(logged("[AdMob] [WARNING] no banner Id set in constructor!"));
  EXPECT_TRUE(view().requests.empty());
  ads->setVisibility(true);  // safe in every state
  EXPECT_TRUE(logged("[AdMob] cant change visibility - do you have an ad loaded?"));
}

TEST_F(Banner, ALeaveFromTheBannerHidesIt) {
  make();
  ads->showAdBottom();
  view().finishLoad();
  takeEvents();
  // Calls the controller's handler directly, as a tap that opens another app would.
  view().h.leftApplication();
  EXPECT_EQ(takeEvents(), Events{A::LEAVE_APPLICATION});
  EXPECT_FALSE(view().visible);
}

// Below 1000 ms the banner goes at once, with a logged refusal and no TIMER_ENDED. From 1000 ms on
// a timer runs, and the full event sequence, repeats included, is compared.
TEST_F(Banner, TheDestroyDelayStartsAtOneSecond) {
  struct Case {
    int delay;
    double destroyedAtMs;
    Events events;
    bool refusalLogged;
  } cases[] = {
      {0, 0, {A::DESTROY_BANNER}, true},
      {999, 0, {A::DESTROY_BANNER}, true},
      {1000, 1000, {A::TIMER_ENDED, A::DESTROY_BANNER, A::TIMER_ENDED, A::DESTROY_BANNER}, false},
      {2500, 2500, {A::TIMER_ENDED, A::DESTROY_BANNER, A::TIMER_ENDED, A::DESTROY_BANNER}, false},
  };
  make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    log.clear();
    ads->showAdTop();
    // Brings the one shared fake banner back into existence after the previous case destroyed it.
    view().finishLoad();
    takeEvents();
    double start = driver.runtime().now(), destroyedAt = -1;
    ads->timerHandlerEndDestroyBannerStart(c.delay);
    while (destroyedAt < 0 && driver.runtime().now() - start < 4000) {
      // Looks before stepping, so a banner destroyed inside the call itself is measured at 0 ms.
      if (!view().exists) destroyedAt = driver.runtime().now() - start;
      else driver.step();
    }
    // One frame at 30 a second lasts 33.3 ms, so a timer that fires on the next frame still
    // passes.
    EXPECT_NEAR(destroyedAt, c.destroyedAtMs, 34);
    EXPECT_EQ(takeEvents(), c.events);
    EXPECT_EQ(logged("because the delay is below 1 second"), c.refusalLogged);
  }
}

TEST_F(Banner, AReturnToTheForegroundCancelsThePendingDestroy) {
  make();
  ads->showAdTop();
  view().finishLoad();
  ads->timerHandlerEndDestroyBannerStart(2000);
  driver.deactivate();
  driver.step();
  takeEvents();
  driver.activate();
  // Runs past the 2000 ms at which the destroy was due, to show that it is cancelled and not
  // merely late.
  driver.stepMs(3000);
  EXPECT_EQ(takeEvents(), (Events{A::FAILED_LOAD, A::TIMER_ENDED}));
  EXPECT_TRUE(view().exists);
}

}  // namespace
}  // namespace frybloom::ads_test
