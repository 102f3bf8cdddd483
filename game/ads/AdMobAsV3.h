#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdRequestTags.h"
#include "game/ports/AdvertsPort.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"

namespace frybloom {

// The game's gateway to AdMob through the adverts extension: interstitials between scenes, shaped by
// the consent answers, capped per run, never within 7 s of a return to the foreground; a banner with a
// backing strip drawn on the stage; rewarded videos. Every outcome is a named event.
// The interstitial core is here; the overlay and cover (AdMobOverlay.cpp), the banner (AdMobBanner.cpp) and
// the rewarded videos (AdMobRewarded.cpp) sit beside it.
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
  static constexpr int SUB_BANNER_SPACE = 16;
  static constexpr double ACCENT_HEIGHT = 8;
  static constexpr unsigned ACCENT_COLOR = 0xF4DE28;
  static constexpr unsigned BACKING_COLOR = 0x000000;
  static constexpr const char* OVERLAY_NAME = "loadingAd";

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
  bool isTablet() const;
  double getScreenInche() const;

  // Interstitials.
  void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
  bool isInterstitialReady() const;
  void showInterstitialAd(bool withOverlay = false);
  void showInterstitialAd2(bool withOverlay = false);
  void showInterstitialAd3(bool withOverlay = false);
  void setPreloadInterstitial(bool flag) { preload_ = flag; }

  // Banner.
  void showAdTop();
  void showAdBottom();
  void refreshAd();
  void setVisibility(bool visibility);
  void toggleAdVisibility();
  void destroyAd();
  void timerHandlerEndDestroyBannerStart(int delay = 0);

  // Rewarded videos.
  void showRewardAd();
  bool didReceiveReward() const { return rewardReceived_; }

  bool showAds = true;
  bool deactivateMode = false;
  const std::string& interstitialUnitId() const { return interstitialId_; }
  const std::string& bannerUnitId() const { return bannerId_; }
  const std::string& rewardedUnitId() const { return rewardedId_; }
  bool initialised() const { return initialised_; }
  const std::string& bannerPosition() const { return bannerPosition_; }
  bool bannerVisible() const { return bannerVisible_; }
  // The strips behind the banner (nullptr when none is placed).
  fry::Node* backingStrip() const { return backing_.get(); }
  fry::Node* accentLine() const { return accent_.get(); }
  fry::Node* overlay() const { return overlay_.get(); }
  fry::Node* cover() const { return cover_.get(); }
  double overlayProgress() const { return overlayProgress_; }
  bool waiting() const { return waiting_; }

 private:
  AdMobAsV3() = default;
  void construct(fry::Stage& stage, const std::string& ab, const std::string& ai, const std::string& ib,
                 const std::string& ii, bool testMode, bool preload, const std::string& appId,
                 const std::string& ar, const std::string& ir);
  void initAfterConsent();
  void listenToTheApp();
  void onActivate();
  ports::AdRequest buildRequest();
  // Interstitial wait: one timer slot, also used by the banner-destroy delay.
  enum class WaitKind { Interstitial, DestroyBanner };
  void startWait(WaitKind kind, double everyMs, int ticks);
  void waitTick();
  void stopWait();
  bool showNow();
  void showWith(const char* overlaySymbol, bool withOverlay);
  // A call that gets no answer because the app is away; answered when it comes back.
  void unansweredWhileAway(const char* what);
  // Overlay and cover (AdMobOverlay.cpp).
  void startOverlay(const char* symbol);
  void overlayStep();
  void endOverlaySteps();
  void overlayFailed();
  void fadeOverlay();
  void fadeCover();
  void onOpened();
  void onClosed();
  void onError(int code);
  void onLeftApplication();
  // Banner (AdMobBanner.cpp).
  void placeBanner(bool top);
  void onBannerLoaded();
  void removeStrips();
  void addStrips();
  void destroyBannerEnd();
  // Rewarded videos (AdMobRewarded.cpp).
  void createRewarded();
  void loadRewarded();

  void send(const char* type);
  static void log(const std::string& line);

  fry::Stage* stage_ = nullptr;
  double stageW_ = 1280, stageH_ = 768;
  std::shared_ptr<ports::AdvertsExtension> ext_;
  std::shared_ptr<ports::Interstitial> interstitial_;
  std::shared_ptr<ports::BannerView> banner_;
  std::shared_ptr<ports::RewardedVideo> rewarded_;
  std::string interstitialId_, bannerId_, rewardedId_, appId_;
  bool preload_ = true;
  bool initialised_ = false;
  bool bannerVisible_ = true;
  std::string bannerPosition_;
  bool rewardReceived_ = false;
  double lastActivation_ = 0;
  std::string contentRating_ = "T";
  bool answerOnReturn_ = false;
  fry::Handle consentListener_;
  // The wait slot.
  fry::Handle wait_;
  bool waiting_ = false;
  WaitKind waitKind_ = WaitKind::Interstitial;
  int waitTicksLeft_ = 0;
  std::shared_ptr<fry::Node> overlay_;
  std::shared_ptr<fry::Node> cover_;
  std::shared_ptr<fry::Node> backing_, accent_;
  double overlayFrames_ = 0, overlayProgress_ = 0;
  fry::Handle overlayStep_;
  std::vector<fry::Handle> appListeners_;
};

}  // namespace frybloom
