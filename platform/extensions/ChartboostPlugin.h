#pragma once
#include <functional>
#include <string>

namespace fry::ext {

// The second interstitial network's plugin, as far as the game uses it.
class ChartboostPlugin {
 public:
  virtual ~ChartboostPlugin() = default;
  virtual bool isAndroid() const = 0;
  virtual bool isIOS() const = 0;
  virtual void startWith(const std::string& appId, const std::string& appSignature) = 0;

  // Notification names handed to on().
  static constexpr const char* DID_INITIALIZE = "didInitialize";
  static constexpr const char* DID_DISMISS_INTERSTITIAL = "didDismissInterstitial";
  static constexpr const char* DID_CLOSE_INTERSTITIAL = "didCloseInterstitial";
  static constexpr const char* DID_CLICK_INTERSTITIAL = "didClickInterstitial";
  static constexpr const char* DID_FAIL_TO_LOAD_INTERSTITIAL = "didFailToLoadInterstitial";
  static constexpr const char* DID_CACHE_INTERSTITIAL = "didCacheInterstitial";
  // location and error are empty where a notification carries none.
  using Handler = std::function<void(const std::string& location, const std::string& error)>;
  virtual void on(const std::string& notification, Handler h) = 0;

  virtual void cacheInterstitial(const std::string& location) = 0;
  virtual void setAutoCacheAds(bool on) = 0;
  virtual void showInterstitial(const std::string& location) = 0;
  virtual bool hasInterstitial(const std::string& location) const = 0;
  virtual std::string defaultLocation() const { return "Default"; }
};

// The desktop is neither Android nor iOS: the network is never started.
class DesktopChartboost : public ChartboostPlugin {
 public:
  bool isAndroid() const override { return false; }
  bool isIOS() const override { return false; }
  void startWith(const std::string&, const std::string&) override {}
  void on(const std::string&, Handler) override {}
  void cacheInterstitial(const std::string&) override {}
  void setAutoCacheAds(bool) override {}
  void showInterstitial(const std::string&) override {}
  bool hasInterstitial(const std::string&) const override { return false; }
};

}  // namespace fry::ext
