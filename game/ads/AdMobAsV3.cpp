/*
 * Runs the interstitial side of AdMob and sets up the banner and rewarded videos. Nothing is
 * created until consent is acquired: construct() picks the unit ids, then initAfterConsent()
 * starts the extension and makes the ad objects. A load request starts a repeating wait that shows
 * the ad once it is ready, or reports failure when its ticks run out. The app's activate and
 * deactivate events switch showAds, which gates every load and show, and callers learn outcomes
 * through events sent by send().
 */
#include "game/ads/AdMobAsV3.h"

#include "game/ports/Ports.h"
#include "game/shell/BootUp.h"
#include "runtime/base/Device.h"
#include "runtime/base/Log.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

// Set as soon as a controller is constructed, even where ads are unsupported or consent is
// pending, and it stays set after that controller is gone.
bool g_constructed = false;

bool isIOS() { return fry::device().isIOS(); }

struct UnitIds {
  const char* ios;
  const char* android;
};
// The service's published test units, for test mode.
constexpr UnitIds kTestInterstitial{"ca-app-pub-3940256099942544/4411468910", "ca-app-pub-3940256099942544/1033173712"};
constexpr UnitIds kTestBanner{"ca-app-pub-3940256099942544/2934735716", "ca-app-pub-3940256099942544/6300978111"};
constexpr UnitIds kTestRewarded{"ca-app-pub-3940256099942544/1712485313", "ca-app-pub-3940256099942544/5224354917"};

// Test mode ignores the caller's ids altogether. Every platform other than iOS gets the Android
// id.
std::string pick(bool testMode, const UnitIds& test, const std::string& ios, const std::string& android) {
  if (testMode) return isIOS() ? test.ios : test.android;
  return isIOS() ? ios : android;
}

}  // namespace

// Shared by all controllers, so creating a new one does not restart the count.
int AdMobAsV3::interstialShowedUp = 0;
int AdMobAsV3::interstialShowedUpMax = 8;

bool AdMobAsV3::isInit() { return g_constructed; }

void AdMobAsV3::resetForTests() {
  g_constructed = false;
  interstialShowedUp = 0;
  interstialShowedUpMax = 8;
}

void AdMobAsV3::log(const std::string& line) { fry::debugLog("[AdMob] " + line); }

std::shared_ptr<AdMobAsV3> AdMobAsV3::create(fry::Stage& stage, const std::string& ab, const std::string& ai,
                                             const std::string& ib, const std::string& ii, int, int, bool,
                                             bool testMode, bool preload, const std::string& appId,
                                             const std::string& ar, const std::string& ir) {
  // Set up in two steps because construct() may reach shared_from_this(), which throws until a
  // shared_ptr owns the object. The constructor is private, so std::make_shared cannot be used.
  std::shared_ptr<AdMobAsV3> c(new AdMobAsV3());
  c->construct(stage, ab, ai, ib, ii, testMode, preload, appId, ar, ir);
  return c;
}

AdMobAsV3::~AdMobAsV3() = default;

void AdMobAsV3::construct(fry::Stage& stage, const std::string& ab, const std::string& ai, const std::string& ib,
                          const std::string& ii, bool testMode, bool preload, const std::string& appId,
                          const std::string& ar, const std::string& ir) {
  stage_ = &stage;
  stageW_ = stage.stageWidth();
  stageH_ = stage.stageHeight();
  g_constructed = true;
  interstitialId_ = pick(testMode, kTestInterstitial, ii, ai);
  bannerId_ = pick(testMode, kTestBanner, ib, ab);
  rewardedId_ = pick(testMode, kTestRewarded, ir, ar);
  appId_ = appId;
  preload_ = preload;
  bannerVisible_ = true;
  ext_ = ports::installed().adverts;
  // Returning here leaves interstitial_ null, so later loads and shows answer FAILED_LOAD while
  // the app is in the foreground.
  if (!ext_ || !ext_->isSupported()) {
    log("AdMob is not supported on this platform.");
    return;
  }
  // Consent may have been settled before this controller existed; then no event is awaited and
  // setup runs inside create().
  if (BootUp::exists() && BootUp::instance().isInit()) {
    initAfterConsent();
  } else {
    consentListener_ = BootUp::init()->on(BootUp::CONSENT_ACQUIRE, [this](fry::Event&) { initAfterConsent(); });
  }
}

bool AdMobAsV3::isSupported() const { return ext_ && ext_->isSupported(); }
bool AdMobAsV3::isTablet() const { return fry::device().isTablet(); }
double AdMobAsV3::getScreenInche() const { return fry::device().screenInches(); }

void AdMobAsV3::initAfterConsent() {
  if (initialised_) return;
  auto keep = shared_from_this();
  log(std::string("consent acquired with IBA value : ") + (BootUp::instance().isIBA() ? "true" : "false"));
  consentListener_.cancel();
  log("Init AdMob...");
  initialised_ = true;
  ext_->initialiseAdMob(appId_);
  // The handlers are stored in an object this controller owns, so a strong pointer in them would
  // form a cycle and keep both alive.
  std::weak_ptr<AdMobAsV3> w = weak_from_this();
  if (ext_->supportsInterstitials()) {
    interstitial_ = ext_->createInterstitial();
    if (interstitial_) {
      interstitial_->setAdUnitId(interstitialId_);
      ports::FullScreenAdHandlers h;
      h.loaded = [] { log("Interstitial Received"); };
      h.error = [w](int code) {
        if (auto s = w.lock()) s->onError(code);
      };
      h.opened = [w] {
        if (auto s = w.lock()) s->onOpened();
      };
      h.closed = [w] {
        if (auto s = w.lock()) s->onClosed();
      };
      h.leftApplication = [w] {
        if (auto s = w.lock()) s->onLeftApplication();
      };
      interstitial_->setHandlers(std::move(h));
      if (preload_) {
        log("preloading interstitial");
        loadInterstitialAd(false, 0, true);
      }
    }
  }
  // An empty unit id turns the format off, here for rewarded videos and below for the banner.
  if (!rewardedId_.empty() && ext_->supportsRewardedVideos()) createRewarded();
  if (!bannerId_.empty()) banner_ = ext_->createSmartBanner(bannerId_);
  listenToTheApp();
}

void AdMobAsV3::listenToTheApp() {
  fry::Application& app = fry::Runtime::current().app();
  appListeners_.push_back(app.on(fry::ev::DEACTIVATE, [this](fry::Event&) {
    log("onDeactivate AdMob");
    showAds = false;
    deactivateMode = true;
  }));
  // Unlike deactivation, this leaves deactivateMode alone, so by itself it does not make a running
  // wait extend its ticks.
  appListeners_.push_back(app.on(fry::ev::EXITING, [this](fry::Event&) {
    log("onExiting AdMob");
    showAds = false;
  }));
  appListeners_.push_back(app.on(fry::ev::ACTIVATE, [this](fry::Event&) { onActivate(); }));
}

void AdMobAsV3::onActivate() {
  auto keep = shared_from_this();
  log("onActivate AdMob");
  lastActivation_ = fry::Runtime::current().now();
  showAds = true;
  deactivateMode = false;
  // Flags and the wait are cleared before any event goes out, since a listener may start a new
  // load straight away. If both a wait and an unanswered call are pending, one FAILED_LOAD serves
  // both.
  bool answer = answerOnReturn_;
  answerOnReturn_ = false;
  if (waiting_) {
    stopWait();
    send(FAILED_LOAD);
    send(TIMER_ENDED);
  } else if (answer) {
    // The caller has been waiting for an outcome since the app went away; it goes on now.
    log("a call made while the app was away is answered on its return");
    send(FAILED_LOAD);
  }
}

// Built anew for each load, so the current consent answers apply. BootUp must exist by then;
// callers make sure by checking interstitial_ first, which is set only after consent.
ports::AdRequest AdMobAsV3::buildRequest() {
  BootUp& boot = BootUp::instance();
  AdConsentAnswers answers{boot.getContentRating(), boot.isCoppa(), boot.isCoppaEU()};
  ports::AdRequest r = buildAdRequest(answers, contentRating_, [](const std::string& l) { log(l); });
  return r;
}

void AdMobAsV3::send(const char* type) {
  // Holds the controller through the dispatch, as a listener may drop the last outside reference
  // to it.
  auto keep = shared_from_this();
  fry::Event e(type);
  dispatch(e);
}

// Only a flag is kept, so several calls made while away share a single FAILED_LOAD on return.
void AdMobAsV3::unansweredWhileAway(const char* what) {
  log(std::string(what) + " while the app is away: answered when it comes back");
  answerOnReturn_ = true;
}

// Three modes: with both flags false it loads and then waits to show; with preload alone it only
// loads; with autoDisplay it loads and counts the ad against the cap. While the app is away, only
// the first mode promises the caller an answer.
void AdMobAsV3::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
  if (!showAds) {
    if (!autoDisplay && !preload) unansweredWhileAway("loadInterstitialAd");
    return;
  }
  if (!isSupported() || !interstitial_) {
    log("Interstitials Ad not supported");
    return send(FAILED_LOAD);
  }
  // With the cap at 8, a load is refused once the count has reached 8.
  if (interstialShowedUp >= interstialShowedUpMax) {
    log("reached Maximum Interstitial Limit");
    return send(FAILED_LOAD);
  }
  if (!autoDisplay && !preload) {
    if (interstitial_->isLoaded()) {
      log("interstitial ready");
      // An ad that is already loaded is still shown through the timer, after one tick of 3
      // seconds. If it is no longer loaded by then, that single tick ends the wait with
      // FAILED_LOAD.
      startWait(WaitKind::Interstitial, 3000, 1);
      return;
    }
    if (!interstitial_->load(buildRequest())) return send(FAILED_LOAD);
    // Polls once a second: a maxDelaySecond of 5 gives up on the fifth tick, while 0 polls without
    // limit.
    startWait(WaitKind::Interstitial, 1000, maxDelaySecond);
    return;
  }
  if (!autoDisplay && preload) {
    if (!interstitial_->load(buildRequest())) send(FAILED_LOAD);
    return;
  }
  if (!interstitial_->load(buildRequest())) return send(FAILED_LOAD);
  // Counted when the load is accepted, whereas the waiting mode is counted in showNow() once the
  // ad is really shown.
  ++interstialShowedUp;
}

bool AdMobAsV3::isInterstitialReady() const { return showAds && interstitial_ && interstitial_->isLoaded(); }

void AdMobAsV3::startWait(WaitKind kind, double everyMs, int ticks) {
  // One slot: a new wait ends the one before, so no forgotten timer answers a caller later.
  waiting_ = true;
  waitKind_ = kind;
  waitTicksLeft_ = ticks;  // 0: no limit
  wait_ = fry::Runtime::current().scheduler().setInterval(everyMs, [this] { waitTick(); });
}

void AdMobAsV3::stopWait() {
  wait_.cancel();
  waiting_ = false;
}

void AdMobAsV3::waitTick() {
  auto keep = shared_from_this();
  if (waitKind_ == WaitKind::DestroyBanner) {
    stopWait();
    // The delay's tick and its completion both end it, as a one-shot timer reports both.
    destroyBannerEnd();
    destroyBannerEnd();
    return;
  }
  if (interstitial_ && interstitial_->isLoaded() && showAds) {
    // The slot is freed before showing; otherwise the next tick could try to show the ad again.
    stopWait();
    showInterstitialAd();
    log("timer interstitial stopped");
    return;
  }
  if (!showAds && deactivateMode) {
    // Cancels out the decrement below, so time spent away does not use up the wait: 3 ticks left
    // become 4, then 3 again. A wait without limit stays at 0.
    if (waitTicksLeft_ > 0) ++waitTicksLeft_;
    log("timer is extended");
  } else {
    log("timer interstitial not ready");
  }
  if (waitTicksLeft_ > 0 && --waitTicksLeft_ == 0) {
    stopWait();
    send(FAILED_LOAD);
    send(TIMER_ENDED);
    log("Timer interstitial ended");
  }
}

bool AdMobAsV3::showNow() {
  // The comparison is strict: exactly 7000 since the last activation is still refused, 7001
  // passes.
  double since = fry::Runtime::current().now() - lastActivation_;
  if (interstitial_ && interstitial_->isLoaded() && showAds && since > ACTIVATE_TIME_DELAY) {
    if (interstitial_->show()) {
      ++interstialShowedUp;
      return true;
    }
  }
  return false;
}

void AdMobAsV3::showInterstitialAd(bool withOverlay) { showWith("LoadingMc", withOverlay); }
void AdMobAsV3::showInterstitialAd2(bool withOverlay) { showWith("LoadingMc2", withOverlay); }
void AdMobAsV3::showInterstitialAd3(bool withOverlay) { showWith("LoadingMc3", withOverlay); }

// With an overlay, this only starts the overlay and returns without reporting an outcome. Without
// one, the ad is tried at once and a refusal is reported as FAILED_LOAD.
void AdMobAsV3::showWith(const char* overlaySymbol, bool withOverlay) {
  if (!showAds) return unansweredWhileAway("showInterstitialAd");
  if (!isSupported() || !interstitial_) {
    log("Interstitials not supported");
    return send(FAILED_LOAD);
  }
  auto keep = shared_from_this();
  log("pending interstitial showed!");
  destroyAd();
  if (withOverlay) return startOverlay(overlaySymbol);
  if (!showNow()) {
    log("interstitial not ready or loadinterstitial was set autodisplay to true");
    send(FAILED_LOAD);
  }
}

}  // namespace frybloom
