#include <gtest/gtest.h>

#include "ShellTestBed.h"
#include "platform/extensions/SimulatedAdvertScreen.h"

namespace frybloom::shell_test {
namespace {

// The start page's play button with simulated adverts: three seconds of overlay, then the
// interstitial if one is loaded and the app has been in the foreground long enough.
class SimulatedAds : public ShellTest {
 protected:
  void tapPlay() {
    auto* play = root->scene() ? root->scene()->getChildByName("play_mc") : nullptr;
    ASSERT_TRUE(play) << "the start page has no play_mc";
    driver.tap(fry::HeadlessDriver::centerOf(*play));
  }
  fry::ext::SimulatedAdvertScreen* advert() {
    return dynamic_cast<fry::ext::SimulatedAdvertScreen*>(
        driver.stage().getChildByName(fry::ext::SimulatedAdvertScreen::NAME));
  }
};

TEST_F(SimulatedAds, TooSoonAfterStartTheOverlayEndsWithoutAnAdvert) {
  bootToStart(true);
  tapPlay();
  EXPECT_TRUE(root->preloaderActive);
  driver.stepMs(3100);
  EXPECT_FALSE(advert());  // less than 7000 ms since the app came up
  driver.stepMs(1500);
  EXPECT_EQ(root->currentLabel(), "choise");
  EXPECT_FALSE(root->preloaderActive);
}

TEST_F(SimulatedAds, LaterTheAdvertShowsAndItsCloseMovesOn) {
  bootToStart(true);
  driver.stepMs(5000);
  tapPlay();
  driver.stepMs(3100);
  ASSERT_TRUE(advert());
  EXPECT_EQ(root->currentLabel(), "start");
  driver.tap(fry::HeadlessDriver::centerOf(*advert()->closeButton()));
  EXPECT_FALSE(advert());
  driver.stepMs(1500);
  EXPECT_EQ(root->currentLabel(), "choise");
  driver.stepMs(1500);
  EXPECT_FALSE(driver.stage().getChildByName("loadingAd"));  // the overlay faded out and went
}

TEST_F(SimulatedAds, LeavingTheAppFromTheAdvertShowsNoResumePanel) {
  Settings::instance().set("SIM_AD_LEAVE_APP", "1");
  bootToStart(true);
  driver.stepMs(5000);
  tapPlay();
  driver.stepMs(3100);
  ASSERT_TRUE(advert());
  ASSERT_TRUE(advert()->leaveButton());
  driver.tap(fry::HeadlessDriver::centerOf(*advert()->leaveButton()));
  driver.step(2);
  EXPECT_TRUE(root->leaveui->backgroundMode);
  EXPECT_FALSE(root->leaveui->resumeOn);
  EXPECT_TRUE(logged("[AdMob] Leave Application."));
  driver.stepMs(2000);  // the player comes back from the store
  EXPECT_FALSE(root->leaveui->backgroundMode);
  ASSERT_TRUE(advert());
  driver.tap(fry::HeadlessDriver::centerOf(*advert()->closeButton()));
  driver.stepMs(1500);
  EXPECT_EQ(root->currentLabel(), "choise");
}

}  // namespace
}  // namespace frybloom::shell_test
