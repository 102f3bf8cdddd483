#pragma once
#include <memory>

#include "platform/extensions/PortNames.h"

namespace fry::ext {

// How the simulated networks behave: how long a load takes, whether every load fails, and whether the
// advert offers a way out of the app.
struct SimulatedAdSettings {
  int loadMs = 1500;
  bool fail = false;
  bool leaveApp = false;
  int returnAfterLeaveMs = 1500;  // the player comes back from the "store" this long after leaving
};

// Adverts that load on the app clock and show the full-screen stand-in.
class SimulatedAdverts : public AdvertsExtension {
 public:
  explicit SimulatedAdverts(SimulatedAdSettings s) : settings_(s) {}
  bool isSupported() const override { return true; }
  void initialiseAdMob(const std::string&) override { initialised_ = true; }
  bool supportsInterstitials() const override { return true; }
  std::shared_ptr<Interstitial> createInterstitial() override;
  bool supportsRewardedVideos() const override { return false; }
  std::shared_ptr<RewardedVideo> createRewardedVideo() override { return nullptr; }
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
