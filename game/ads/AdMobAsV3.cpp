#include "game/ads/AdMobAsV3.h"

#include "game/shell/BootUp.h"
#include "game/ports/Ports.h"
#include "runtime/base/Device.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {
namespace {

bool g_constructed = false;
constexpr double FADE_SECONDS = 0.1;
constexpr double FADE_DELAY_MS = 600;

bool isIOS() { return fry::device().isIOS(); }

}  // namespace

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
                                             bool testMode, bool preload, const std::string& appId, const std::string&,
                                             const std::string&) {
  std::shared_ptr<AdMobAsV3> c(new AdMobAsV3());
  c->construct(stage, ab, ai, ib, ii, testMode, preload, appId);
  return c;
}

AdMobAsV3::~AdMobAsV3() {
  for (auto& [d, id] : appListeners_) d->off(id);
  if (consentListener_ && BootUp::exists()) BootUp::instance().off(consentListener_);
}

void AdMobAsV3::construct(fry::Stage& stage, const std::string& ab, const std::string& ai, const std::string& ib,
                          const std::string& ii, bool testMode, bool preload, const std::string& appId) {
  stage_ = &stage;
  g_constructed = true;
  if (testMode) {
    interstitialId_ = isIOS() ? "ca-app-pub-3940256099942544/4411468910" : "ca-app-pub-3940256099942544/1033173712";
    bannerId_ = isIOS() ? "ca-app-pub-3940256099942544/2934735716" : "ca-app-pub-3940256099942544/6300978111";
  } else {
    interstitialId_ = isIOS() ? ii : ai;
    bannerId_ = isIOS() ? ib : ab;
  }
  appId_ = appId;
  preload_ = preload;
  bannerVisible_ = true;
  ext_ = ports::installed().adverts;
  if (!ext_ || !ext_->isSupported()) {
    log("AdMob is not supported on this platform.");
    return;
  }
  if (BootUp::exists() && BootUp::instance().isInit()) {
    initAfterConsent();
  } else {
    std::weak_ptr<AdMobAsV3> w = weak_from_this();
    consentListener_ = BootUp::init()->on(BootUp::CONSENT_ACQUIRE, [w](fry::Event&) {
      if (auto self = w.lock()) self->initAfterConsent();
    });
  }
}

bool AdMobAsV3::isSupported() const { return ext_ && ext_->isSupported(); }

void AdMobAsV3::initAfterConsent() {
  if (initialised_) return;
  log(std::string("consent acquired with IBA value : ") + (BootUp::instance().isIBA() ? "true" : "false"));
  if (consentListener_) BootUp::instance().off(consentListener_), consentListener_ = 0;
  log("Init AdMob...");
  initialised_ = true;
  ext_->initialiseAdMob(appId_);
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
  if (!bannerId_.empty()) banner_ = ext_->createSmartBanner(bannerId_);
  fry::Application& app = fry::Runtime::current().app();
  appListeners_.emplace_back(&app, app.on(fry::ev::DEACTIVATE, [w](fry::Event&) {
    auto s = w.lock();
    if (!s) return;
    log("onDeactivate AdMob");
    s->showAds = false;
    s->deactivateMode = true;
  }));
  appListeners_.emplace_back(&app, app.on(fry::ev::EXITING, [w](fry::Event&) {
    auto s = w.lock();
    if (!s) return;
    log("onExiting AdMob");
    s->showAds = false;
  }));
  appListeners_.emplace_back(&app, app.on(fry::ev::ACTIVATE, [w](fry::Event&) {
    auto s = w.lock();
    if (!s) return;
    log("onActivate AdMob");
    s->lastActivation_ = fry::Runtime::current().now();
    s->showAds = true;
    s->deactivateMode = false;
    if (s->waitToken_) {
      s->stopWait();
      s->send(FAILED_LOAD);
      s->send(TIMER_ENDED);
    }
  }));
}

ports::AdRequest AdMobAsV3::buildRequest() {
  ports::AdRequest r;
  BootUp& boot = BootUp::instance();
  std::string rating = boot.getContentRating();
  if (!rating.empty() && rating != contentRating_) contentRating_ = rating;
  log("Content Rating : " + contentRating_);
  r.maxAdContentRating = contentRating_;
  if (boot.isCoppaEU()) {
    r.underAgeOfConsent = true;
    log("COPPA EU served");
  } else if (boot.isCoppa()) {
    r.childDirected = true;
    log("COPPA served");
  } else {
    log("IBA served");
  }
  return r;
}

void AdMobAsV3::send(const char* type) {
  auto keep = shared_from_this();
  fry::Event e(type);
  dispatch(e);
}

void AdMobAsV3::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
  if (!showAds) return;
  if (!isSupported() || !interstitial_) {
    log("Interstitials Ad not supported");
    return send(FAILED_LOAD);
  }
  if (interstialShowedUp >= interstialShowedUpMax) {
    log("reached Maximum Interstitial Limit");
    return send(FAILED_LOAD);
  }
  if (!autoDisplay && !preload) {
    if (interstitial_->isLoaded()) {
      log("interstitial ready");
      startWait(3000, 0, 1);
      return;
    }
    if (!interstitial_->load(buildRequest())) return send(FAILED_LOAD);
    startWait(1000, 1000, maxDelaySecond);
    return;
  }
  if (!autoDisplay && preload) {
    if (!interstitial_->load(buildRequest())) send(FAILED_LOAD);
    return;
  }
  if (!interstitial_->load(buildRequest())) return send(FAILED_LOAD);
  ++interstialShowedUp;
}

bool AdMobAsV3::isInterstitialReady() const { return showAds && interstitial_ && interstitial_->isLoaded(); }

void AdMobAsV3::startWait(double firstMs, double everyMs, int ticks) {
  waitToken_ = std::make_shared<int>(0);
  waitTicksLeft_ = ticks;  // 0: no limit
  std::weak_ptr<AdMobAsV3> w = weak_from_this();
  std::weak_ptr<int> token = waitToken_;
  auto tick = [w, token] {
    auto s = w.lock();
    if (s && token.lock() == s->waitToken_) s->waitTick();
  };
  auto& sched = fry::Runtime::current().scheduler();
  if (everyMs <= 0) sched.setTimeout(firstMs, tick, token, true);
  else sched.setInterval(everyMs, tick, token, true);
}

void AdMobAsV3::stopWait() { waitToken_.reset(); }

void AdMobAsV3::waitTick() {
  auto keep = shared_from_this();
  if (interstitial_ && interstitial_->isLoaded() && showAds) {
    stopWait();
    showInterstitialAd();
    log("timer interstitial stopped");
    return;
  }
  if (!showAds && deactivateMode) {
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
  double since = fry::Runtime::current().now() - lastActivation_;
  if (interstitial_ && interstitial_->isLoaded() && showAds && since > ACTIVATE_TIME_DELAY) {
    if (interstitial_->show()) {
      ++interstialShowedUp;
      return true;
    }
  }
  return false;
}

void AdMobAsV3::showInterstitialAd(bool withOverlay) {
  if (!showAds) return;
  if (!isSupported() || !interstitial_) {
    log("Interstitials not supported");
    return send(FAILED_LOAD);
  }
  log("pending interstitial showed!");
  destroyAd();
  if (withOverlay) {
    auto& lib = fry::Library::instance();
    overlay_ = lib.has("LoadingMc") ? std::static_pointer_cast<fry::Node>(lib.create("LoadingMc"))
                                    : std::static_pointer_cast<fry::Node>(fry::make<fry::Sprite>());
    overlay_->setName("loadingAd");
    overlay_->setPosition(0, 0);
    if (overlay_->width() > 0 && overlay_->height() > 0) {
      overlay_->setWidth(stage_->stageWidth());
      overlay_->setHeight(stage_->stageHeight());
    }
    stage_->addChild(overlay_);
    overlayFrames_ = overlayProgress_ = 0;
    std::weak_ptr<AdMobAsV3> w = weak_from_this();
    overlayStep_ = overlay_->on(fry::ev::ENTER_FRAME, [w](fry::Event&) {
      if (auto s = w.lock()) s->overlayStep();
    });
    return;
  }
  if (!showNow()) {
    log("interstitial not ready or loadinterstitial was set autodisplay to true");
    send(FAILED_LOAD);
  }
}

void AdMobAsV3::overlayStep() {
  auto keep = shared_from_this();
  try {
    double target = fry::Runtime::current().frameRate() * 3;
    if (!deactivateMode) overlayFrames_ += 1;
    overlayProgress_ = overlayFrames_ / target;
    if (overlay_)
      if (auto* bar = overlay_->findPath("loadbar.bar")) bar->setScaleX(overlayProgress_);
    if (static_cast<int>(overlayProgress_ * 100) < 100) return;
    if (overlay_ && overlayStep_) overlay_->off(overlayStep_), overlayStep_ = 0;
    if (!showNow()) overlayFailed();
  } catch (const std::exception&) {
    log("showLoadingCallBack error");
    if (overlay_ && overlayStep_) overlay_->off(overlayStep_), overlayStep_ = 0;
    overlayFailed();
  }
}

void AdMobAsV3::overlayFailed() {
  log("interstitial not ready or loadinterstitial was set autodisplay to true");
  send(FAILED_LOAD);
  send(TIMER_ENDED);
  if (overlay_ && overlay_->parent()) fadeOverlay();
}

void AdMobAsV3::fadeOverlay() {
  std::weak_ptr<AdMobAsV3> w = weak_from_this();
  fry::Runtime::current().scheduler().setTimeout(
      FADE_DELAY_MS,
      [w] {
        auto s = w.lock();
        if (!s || !s->overlay_) return;
        fry::TweenVars v;
        v.to = {{fry::Prop::Alpha, 0}};
        v.ease = fry::ease::linear;
        v.onComplete = [w] {
          auto s2 = w.lock();
          if (!s2) return;
          if (s2->overlay_ && s2->overlay_->parent()) s2->overlay_->removeFromParent();
          else log("transitionRec doesnt exist");
          s2->overlay_.reset();
          s2->fadeCover();
        };
        fry::Runtime::current().tweens().to(s->overlay_, FADE_SECONDS, std::move(v));
      },
      alive_, true);
}

void AdMobAsV3::fadeCover() {
  std::weak_ptr<AdMobAsV3> w = weak_from_this();
  fry::Runtime::current().scheduler().setTimeout(
      FADE_DELAY_MS,
      [w] {
        auto s = w.lock();
        if (!s) return;
        if (!s->cover_) return log("transitionRec doesnt exist");
        fry::TweenVars v;
        v.to = {{fry::Prop::Alpha, 0}};
        v.ease = fry::ease::linear;
        v.onComplete = [w] {
          auto s2 = w.lock();
          if (!s2 || !s2->cover_) return;
          if (s2->cover_->parent()) s2->cover_->removeFromParent();
          else log("transitionRec doesnt exist");
          s2->cover_.reset();
        };
        fry::Runtime::current().tweens().to(s->cover_, FADE_SECONDS, std::move(v));
      },
      alive_, true);
}

void AdMobAsV3::onOpened() {
  log("Interstitial Opened");
  send(SCREEN_PRESENTED);
  auto cover = fry::make<fry::Sprite>();
  cover->graphics().beginFill(0x000000);
  cover->graphics().drawRect(0, 0, stage_->stageWidth(), stage_->stageHeight());
  cover->graphics().endFill();
  if (cover_ && cover_->parent()) cover_->removeFromParent();
  cover_ = cover;
  stage_->addChild(cover_);
  if (overlay_ && overlay_->parent())
    for (const auto& c : overlay_->children())
      if (dynamic_cast<fry::Clip*>(c.get()) || c->name().find("_txt") != std::string::npos) c->setVisible(false);
}

void AdMobAsV3::onClosed() {
  log("Interstitial Closed.");
  send(SCREEN_DISMISSED);
  if (preload_) {
    showAds = true;
    log("preloading next interstitial");
    loadInterstitialAd(false, 0, true);
  }
  if (overlay_ && overlay_->parent()) fadeOverlay();
  else fadeCover();
}

void AdMobAsV3::onError(int code) {
  log("ERROR receiving Interstitial Ad, error code: '" + std::to_string(code) + "'");
  send(FAILED_LOAD);
  if (overlay_ && overlay_->parent()) {
    if (overlayStep_) overlay_->off(overlayStep_), overlayStep_ = 0;
    overlay_->removeFromParent();
    overlay_.reset();
  }
}

void AdMobAsV3::onLeftApplication() {
  log("Leave Application.");
  send(LEAVE_APPLICATION);
  if (preload_) {
    log("preloading next interstitial");
    loadInterstitialAd(false, 0, true);
  }
}

void AdMobAsV3::setVisibility(bool visibility) {
  log("Toggle visibility.");
  bannerVisible_ = visibility;
  bool done = banner_ && (visibility ? banner_->show() : banner_->hide());
  if (!done) log("cant change visibility - do you have an ad loaded?");
}

void AdMobAsV3::destroyAd() {
  log("Destroying ad.**");
  if (banner_) banner_->destroy();
  send(DESTROY_BANNER);
  log("->ad destroyed");
}

}  // namespace frybloom
