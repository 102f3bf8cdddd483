/*
 * Boots the shell with a fake plugin in the ports and checks how the controller and the root react
 * to the plugin's notifications. The plugin has to be installed before boot(), and DID_INITIALIZE
 * has to be sent before the root holds it. Tests that loop over cases drop the root, reset the
 * process state and install a new plugin each round, so no round sees the calls of the one before.
 */
#include <gtest/gtest.h>

#include <map>

#include "../shell/ShellTestBed.h"
#include "FakeAdverts.h"

namespace frybloom::shell_test {
namespace {

using P = ports::ChartboostPlugin;
using ads_test::FakeChartboost;

class SecondNetwork : public ShellTest {
 protected:
  SecondNetwork() : ShellTest(Consent::Double) { ports::installed().chartboost = plugin; }
  void boot(int iba = 1) {
    consentGiven(iba);
    start();
    ASSERT_GT(stepUntilFrame(2), 0);
    driver.step(4);
  }
  std::shared_ptr<FakeChartboost> plugin = std::make_shared<FakeChartboost>();
};

// In the last two rows nothing may start, for want of a platform or of consent. An empty starts
// list therefore also stands for "not started" in the checks below.
TEST_F(SecondNetwork, StartsOnThePlatformsIdsOnlyWithInterestBasedAdvertsAllowed) {
  struct Case {
    const char* name;
    int iba;
    bool android, ios;
    std::vector<std::string> starts;
  } cases[] = {
      {"Android", 1, true, false, {"64a1f0c92e7b5d3816e04a7c/9c2e41f7a05b8d63e1f4072c9ab86d5e31f0c7a2"}},
      {"iOS", 1, false, true, {"_iosAppId/_iosSignId"}},
      {"neither", 1, false, false, {}},
      {"refused", 0, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root.reset();
    resetProcessState();
    setConsentBridge(consent);
    plugin = std::make_shared<FakeChartboost>();
    plugin->android = c.android;
    plugin->ios = c.ios;
    ports::installed().chartboost = plugin;
    boot(c.iba);
    EXPECT_EQ(plugin->starts, c.starts);
    EXPECT_EQ(root->chartboostCl->started(), !c.starts.empty());
    plugin->notify(P::DID_INITIALIZE);  // never comes unstarted; harmless if it did
    EXPECT_EQ(static_cast<bool>(root->chartBoost), !c.starts.empty());
  }
}

TEST_F(SecondNetwork, ReadyCachesTheDefaultLocationAndKeepsTheRootsFlagRight) {
  boot();
  bool ready = false;
  // Listening begins before the notification because the fake calls its handler inside notify(); a
  // later listener would miss the event.
  auto heard = root->chartboostCl->on(ChartboostAs::INIT_READY, [&](fry::Event&) { ready = true; });
  plugin->notify(P::DID_INITIALIZE);
  EXPECT_TRUE(ready);
  EXPECT_EQ(root->chartBoost, plugin);
  EXPECT_EQ(plugin->cached, std::vector<std::string>{"Default"});
  EXPECT_TRUE(plugin->autoCache);
  EXPECT_TRUE(logged("Chartboost initialized"));
  // The flag is raised again for each name, or the first notification to clear it would let the
  // others pass untested.
  for (const char* n : {P::DID_DISMISS_INTERSTITIAL, P::DID_CLOSE_INTERSTITIAL, P::DID_FAIL_TO_LOAD_INTERSTITIAL}) {
    root->chartBoostInterstitial = true;
    plugin->notify(n, "Default", "no ad");
    EXPECT_FALSE(root->chartBoostInterstitial) << n;
  }
  plugin->notify(P::DID_CACHE_INTERSTITIAL, "Default");
  EXPECT_TRUE(logged("[ChartBoost] Interstitial cached"));
}

// The sound may return on the close or on the activation, but the second of the two must not play
// it again.
TEST_F(SecondNetwork, AClickMutesAndTheSoundComesBackOnceWhicheverComesFirst) {
  for (bool closeFirst : {true, false}) {
    SCOPED_TRACE(closeFirst ? "close first" : "activation first");
    root.reset();
    resetProcessState();
    setConsentBridge(consent);
    ShellSound::setHooks({[this] { sound.calls.push_back("play"); }, [this] { sound.calls.push_back("stop"); },
                          [this] { sound.calls.push_back("stopAll"); }});
    plugin = std::make_shared<FakeChartboost>();
    ports::installed().chartboost = plugin;
    boot();
    plugin->notify(P::DID_INITIALIZE);
    sound.calls.clear();
    plugin->notify(P::DID_CLICK_INTERSTITIAL, "Default");
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop", "stopAll"}));
    root->chartBoostInterstitial = true;  // the show page's: no resume panel on the way back
    driver.deactivate();
    driver.step();
    // Forgets the calls made while going to the background, so that the count below covers the way
    // back alone.
    sound.calls.clear();
    if (closeFirst) plugin->notify(P::DID_CLOSE_INTERSTITIAL, "Default");
    driver.activate();
    driver.step();
    if (!closeFirst) plugin->notify(P::DID_CLOSE_INTERSTITIAL, "Default");
    EXPECT_EQ(sound.count("play"), 1);
  }
}

}  // namespace
}  // namespace frybloom::shell_test
