#pragma once
#include <memory>
#include <string>

#include "game/ports/AdvertsPort.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"

namespace frybloom {

// The game's gateway to AdMob through the adverts extension: interstitials between scenes, shaped by
// the consent answers, capped per run, never within 7 s of a return to the foreground. Every outcome is
// a named event. Built here as far as start-up, the level change and the start page's interstitial
// need; the banner strips, the rewarded videos and the overlay's art belong to the advertising issue.
class AdMobAsV3 : public fry::EventDispatcher, public std::enable_shared_from_this<AdMobAsV3> {
 public:
  static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
  static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
  static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
  static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
  static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";
  static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";
  static constexpr const char* REWARDED_OPENED = "REWARDED_OPENED";
  static constexpr const char* REWARDED_STARTED = "REWARDED_STARTED";
  static constexpr const char* REWARDED_REWARDED = "REWARDED_REWARDED";
  static constexpr const char* REWARDED_CLOSED = "REWARDED_CLOSED";
  static constexpr int ACTIVATE_TIME_DELAY = 7000;
  static constexpr int ACTIVATE_TIME_DELAY_REWARD = 2000;

  static int interstialShowedUp;
  static int interstialShowedUpMax;
  static bool isInit();
  static void resetForTests();

  // Construct with create(): the controller hands itself to callbacks that outlive a call.
  static std::shared_ptr<AdMobAsV3> create(fry::Stage& stage, const std::string& androidBanner = "",
                                           const std::string& androidInterstitial = "",
                                           const std::string& iosBanner = "", const std::string& iosInterstitial = "",
                                           int width = 700, int height = 500, bool flag = false, bool testMode = false,
                                           bool preloadInterstitial = true, const std::string& appId = "",
                                           const std::string& androidRewarded = "", const std::string& iosRewarded = "");
  ~AdMobAsV3() override;

  bool isSupported() const;
  void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
  bool isInterstitialReady() const;
  void showInterstitialAd(bool withOverlay = false);
  void setVisibility(bool visibility);
  void destroyAd();
  void setPreloadInterstitial(bool flag) { preload_ = flag; }

  bool showAds = true;
  bool deactivateMode = false;
  const std::string& interstitialUnitId() const { return interstitialId_; }
  const std::string& bannerUnitId() const { return bannerId_; }
  bool initialised() const { return initialised_; }

 private:
  AdMobAsV3() = default;
  void construct(fry::Stage& stage, const std::string& ab, const std::string& ai, const std::string& ib,
                 const std::string& ii, bool testMode, bool preload, const std::string& appId);
  void initAfterConsent();
  ports::AdRequest buildRequest();
  void startWait(double firstMs, double everyMs, int ticks);
  void waitTick();
  void stopWait();
  bool showNow();
  void overlayStep();
  void overlayFailed();
  void fadeOverlay();
  void fadeCover();
  void onOpened();
  void onClosed();
  void onError(int code);
  void onLeftApplication();
  void send(const char* type);
  static void log(const std::string& line);

  fry::Stage* stage_ = nullptr;
  std::shared_ptr<ports::AdvertsExtension> ext_;
  std::shared_ptr<ports::Interstitial> interstitial_;
  std::shared_ptr<ports::BannerView> banner_;
  std::string interstitialId_, bannerId_, appId_;
  bool preload_ = true;
  bool initialised_ = false;
  bool bannerVisible_ = true;
  double lastActivation_ = 0;
  std::string contentRating_ = "T";
  fry::ListenerId consentListener_ = 0;
  // The wait for an interstitial: one timer slot.
  std::shared_ptr<int> waitToken_;
  int waitTicksLeft_ = 0;
  std::shared_ptr<fry::Node> overlay_;
  std::shared_ptr<fry::Node> cover_;
  double overlayFrames_ = 0, overlayProgress_ = 0;
  fry::ListenerId overlayStep_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<std::pair<fry::EventDispatcher*, fry::ListenerId>> appListeners_;
};

}  // namespace frybloom
