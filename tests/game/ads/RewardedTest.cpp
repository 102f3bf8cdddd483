/*
 * Plays a rewarded video's life by hand: the test fires the fake's callbacks and checks the
 * controller's events, log lines and reward flag. showRewardAd needs a unit, a finished load and
 * enough time since the app came back, and otherwise answers with FAILED_LOAD. takeEvents hands
 * over what has gathered since its last call, so a bare call drops the events of the setup.
 */
#include <gtest/gtest.h>

#include "AdsTestBed.h"

namespace frybloom::ads_test {
namespace {

using A = AdMobAsV3;
constexpr const char* kRewarded = "ca-app-pub-1111111111111111/4444444444";

class Rewarded : public AdsTest {
 protected:
  FakeRewarded& video() { return *adverts->rewarded; }
};

TEST_F(Rewarded, WithoutARewardedUnitNoVideoIsMade) {
  make();
  EXPECT_TRUE(video().requests.empty());
  ads->showRewardAd();
  EXPECT_EQ(takeEvents(), Events{A::FAILED_LOAD});
  EXPECT_TRUE(logged("[AdMob] Reward Ad not supported"));
}

TEST_F(Rewarded, TheSevenNotificationsAndTheNextLoad) {
  make(true, kRewarded);
  ASSERT_EQ(video().units, std::vector<std::string>{kRewarded});  // loaded at once
  video().finishLoad();
  EXPECT_TRUE(logged("[AdMob] Reward Received"));
  awake();
  takeEvents();
  ads->showRewardAd();
  EXPECT_TRUE(logged("[AdMob] Show Reward Ad"));
  video().start();
  EXPECT_FALSE(ads->didReceiveReward());
  video().reward(10, "coins");
  EXPECT_TRUE(ads->didReceiveReward());
  EXPECT_TRUE(logged("[AdMob] Reward amount 10 won for type coins"));
  video().close();
  EXPECT_TRUE(ads->didReceiveReward());  // kept until the next video opens
  EXPECT_EQ(takeEvents(), (Events{A::REWARDED_OPENED, A::REWARDED_STARTED, A::REWARDED_REWARDED, A::REWARDED_CLOSED}));
  EXPECT_EQ(video().units.size(), 2u);  // the next one loads after the close
  video().leave();
  EXPECT_EQ(takeEvents(), Events{A::LEAVE_APPLICATION});
  // The count of requested units follows the loads: one from make, a second after the close, a
  // third after leaving the app.
  EXPECT_EQ(video().units.size(), 3u);
  video().fail(3);
  EXPECT_EQ(takeEvents(), Events{A::FAILED_LOAD});
  EXPECT_TRUE(logged("[AdMob] ERROR receiving Reward Ad, error code: '3'"));
  video().finishLoad();
  ads->showRewardAd();
  EXPECT_EQ(takeEvents(), Events{A::REWARDED_OPENED});
  // Opening the new video clears the reward of the earlier one, before anything has been earned in
  // it.
  EXPECT_FALSE(ads->didReceiveReward());
}

TEST_F(Rewarded, TwoSecondsMustPassAfterAReturn) {
  // 1900 ms is too early although a video is loaded, 2100 ms is late enough, and 5000 ms does not
  // help when no video is loaded.
  struct Case {
    double afterReturnMs;
    bool loaded;
    bool shown;
  } cases[] = {{1900, true, false}, {2100, true, true}, {5000, false, false}};
  make(true, kRewarded);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterReturnMs);
    // The first row's video is never shown and stays loaded, so the second row uses it without
    // another load.
    if (c.loaded && !video().loaded) video().finishLoad();
    driver.deactivate();
    driver.step();
    driver.activate();
    driver.step();
    // The step after the activation has already used one frame of the wait, so that frame is taken
    // off.
    driver.stepMs(c.afterReturnMs - driver.runtime().frameMs());
    takeEvents();
    // The fake is shared by the rows, so the shows are compared as a difference.
    int shows = video().shows;
    ads->showRewardAd();
    EXPECT_EQ(video().shows - shows, c.shown ? 1 : 0);
    if (!c.shown) {
      EXPECT_EQ(takeEvents(), Events{A::FAILED_LOAD});
      EXPECT_TRUE(logged("[AdMob] The rewarded video is not yet preloaded!"));
    } else {
      video().close();
      // Cleared by hand so that the third row starts with no video, whatever the close asked for.
      video().loaded = false;
    }
  }
}

}  // namespace
}  // namespace frybloom::ads_test
