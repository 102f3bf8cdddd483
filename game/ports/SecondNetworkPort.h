#pragma once
#include <functional>
#include <string>

// What the game needs of the second interstitial network's plugin.
namespace frybloom::ports {

class ChartboostPlugin {
 public:
  virtual ~ChartboostPlugin() = default;
  virtual bool isAndroid() const = 0;                                                  // start with the Android ids
  virtual bool isIOS() const = 0;                                                      // start with the iOS ids
  virtual void startWith(const std::string& appId, const std::string& appSignature) = 0;  // once; DID_INITIALIZE follows

  // Notification names handed to on().
  static constexpr const char* DID_INITIALIZE = "didInitialize";
  static constexpr const char* DID_DISMISS_INTERSTITIAL = "didDismissInterstitial";
  static constexpr const char* DID_CLOSE_INTERSTITIAL = "didCloseInterstitial";
  static constexpr const char* DID_CLICK_INTERSTITIAL = "didClickInterstitial";
  static constexpr const char* DID_FAIL_TO_LOAD_INTERSTITIAL = "didFailToLoadInterstitial";
  static constexpr const char* DID_CACHE_INTERSTITIAL = "didCacheInterstitial";
  // location and error are empty where a notification carries none.
  using Handler = std::function<void(const std::string& location, const std::string& error)>;
  virtual void on(const std::string& notification, Handler h) = 0;  // one handler per name; a later one replaces it

  virtual void cacheInterstitial(const std::string& location) = 0;       // DID_CACHE or DID_FAIL_TO_LOAD follows
  virtual void setAutoCacheAds(bool on) = 0;                             // cache the next one after each show
  virtual void showInterstitial(const std::string& location) = 0;        // DID_FAIL_TO_LOAD when none is cached
  virtual bool hasInterstitial(const std::string& location) const = 0;   // one is cached there
  virtual std::string defaultLocation() const { return "Default"; }
};

// Neither Android nor iOS: the network is never started.
class NoChartboost : public ChartboostPlugin {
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

}  // namespace frybloom::ports
