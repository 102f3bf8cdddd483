#pragma once
#include <memory>
#include <optional>

#include "platform/extensions/PortNames.h"

namespace fry::ext {

// How a simulated load ends: an advert, no fill (error 3), a network error (error 2), or a request refused
// at once.
enum class SimOutcome { Fill, NoFill, NetworkError, Refused };

// One format's own choices; what it leaves out comes from the common settings.
struct SimulatedFormat {
  std::optional<int> loadMs;
  std::optional<SimOutcome> outcome;
  std::optional<bool> leaveApp;
};

// How the simulated networks behave: how long a load takes, whether every load fails, and whether the
// advert offers a way out of the app; each format may choose otherwise.
struct SimulatedAdSettings {
  int loadMs = 1500;
  bool fail = false;  // every load ends with no fill
  bool leaveApp = false;
  int returnAfterLeaveMs = 1500;  // the player comes back from the "store" this long after leaving
  SimulatedFormat interstitial, banner, rewarded, secondNetwork;
  int rewardAfterMs = 2000;  // how long the rewarded video plays before it grants its reward

  int loadMsOf(const SimulatedFormat& f) const { return f.loadMs.value_or(loadMs); }
  SimOutcome outcomeOf(const SimulatedFormat& f) const {
    return f.outcome.value_or(fail ? SimOutcome::NoFill : SimOutcome::Fill);
  }
  bool leavesOf(const SimulatedFormat& f) const { return f.leaveApp.value_or(leaveApp); }
};

// Adverts that load on the app clock and show full-screen stand-ins; every request's tags are logged
// ("[SimAds] ...") and shown in small text on the advert, so a tester sees what a real service was asked.
class SimulatedAdverts : public AdvertsExtension {
 public:
  explicit SimulatedAdverts(SimulatedAdSettings s) : settings_(s) {}
  bool isSupported() const override { return true; }
  void initialiseAdMob(const std::string&) override { initialised_ = true; }
  bool supportsInterstitials() const override { return true; }
  std::shared_ptr<Interstitial> createInterstitial() override;
  bool supportsRewardedVideos() const override { return true; }
  std::shared_ptr<RewardedVideo> createRewardedVideo() override;
  std::shared_ptr<BannerView> createSmartBanner(const std::string& unitId) override;
  bool initialised() const { return initialised_; }
  const SimulatedAdSettings& settings() const { return settings_; }

 private:
  SimulatedAdSettings settings_;
  bool initialised_ = false;
};

// The second network on a simulated Android device.
class SimulatedChartboost : public ChartboostPlugin {
 public:
  explicit SimulatedChartboost(SimulatedAdSettings s);
  ~SimulatedChartboost() override;
  bool isAndroid() const override { return true; }
  bool isIOS() const override { return false; }
  void startWith(const std::string& appId, const std::string& appSignature) override;
  void on(const std::string& notification, Handler h) override;
  void cacheInterstitial(const std::string& location) override;
  void setAutoCacheAds(bool on) override { autoCache_ = on; }
  void showInterstitial(const std::string& location) override;
  bool hasInterstitial(const std::string& location) const override;
  bool started() const { return started_; }

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
  SimulatedAdSettings settings_;
  bool started_ = false;
  bool autoCache_ = false;
};

}  // namespace fry::ext
