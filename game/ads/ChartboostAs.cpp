/*
 * Brings the network up in stages, each waiting for the one before: consent, then the plugin's
 * start, then its initialized event, and only then the advert callbacks. One listener handle
 * serves consent twice, first to wait for the initial answer and afterwards to watch for a
 * refusal. Once stopped_ is set nothing clears it, so a refusal holds for the life of the object.
 * The root is held weakly and looked up on each use, so callbacks that come after it has gone
 * leave it alone.
 */
#include "game/ads/ChartboostAs.h"

#include "game/shell/BootUp.h"
#include "game/shell/MainApp.h"
#include "game/ports/Ports.h"
#include "runtime/base/Log.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

std::shared_ptr<ChartboostAs> ChartboostAs::create(fry::Stage& stage, const std::string& androidAppId,
                                                   const std::string& androidSignature, const std::string& iosAppId,
                                                   const std::string& iosSignature, MainApp& root) {
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<ChartboostAs> c(new ChartboostAs());
  c->stage_ = &stage;
  c->androidId_ = androidAppId;
  c->androidSig_ = androidSignature;
  c->iosId_ = iosAppId;
  c->iosSig_ = iosSignature;
  c->root_ = root.weak();
  c->plugin_ = ports::installed().chartboost;
  if (BootUp::exists() && BootUp::instance().isInit()) {
    // start() needs the shared pointer to exist already, because it calls weak_from_this(); that
    // is why it runs here and not in the constructor.
    c->start();
  } else {
    c->consentListener_ = BootUp::init()->on(BootUp::CONSENT_ACQUIRE, [raw = c.get()](fry::Event&) { raw->start(); });
  }
  return c;
}

ChartboostAs::~ChartboostAs() = default;

void ChartboostAs::start() {
  bool iba = BootUp::instance().isIBA();
  fry::debugLog(std::string("[ChartBoost] consent acquired with IBA value : ") + (iba ? "true" : "false"));
  // The first wait ends whatever the answer. If interest-based adverts are refused now, no new
  // listener is set and nothing calls start() again.
  consentListener_.cancel();
  if (!iba || !plugin_ || started_) return;
  if (plugin_->isAndroid()) plugin_->startWith(androidId_, androidSig_);
  else if (plugin_->isIOS()) plugin_->startWith(iosId_, iosSig_);
  else return;
  started_ = true;
  // The plugin is shared with the installed ports and can outlive this object, so its callbacks
  // hold a weak pointer and do nothing once the object is gone.
  std::weak_ptr<ChartboostAs> w = weak_from_this();
  // A parent may refuse interest-based adverts later, in the consent settings.
  consentListener_ = BootUp::instance().on(BootUp::CONSENT_ACQUIRE, [w](fry::Event&) {
    if (auto s = w.lock()) s->laterConsent();
  });
  plugin_->on(ports::ChartboostPlugin::DID_INITIALIZE, [w](const std::string&, const std::string&) {
    if (auto s = w.lock()) s->didInitialize();
  });
}

void ChartboostAs::laterConsent() {
  // A repeated consent that still allows interest-based adverts changes nothing.
  if (stopped_ || BootUp::instance().isIBA()) return;
  fry::debugLog("[ChartBoost] interest-based adverts refused; the network stops for this run");
  stopped_ = true;
  consentListener_.cancel();
  // service_ is still null when the refusal comes before initialization; didInitialize() then sees
  // stopped_ and returns without publishing it.
  if (service_) service_->setAutoCacheAds(false);
  service_.reset();
  if (auto* root = dynamic_cast<MainApp*>(root_.lock().get())) root->chartBoost.reset();
}

void ChartboostAs::didInitialize() {
  if (stopped_) return;
  using P = ports::ChartboostPlugin;
  fry::debugLog("Chartboost initialized");
  // Set before INIT_READY is dispatched, so that a listener calling getChartboostInstance()
  // already gets the service.
  service_ = plugin_;
  // A listener of INIT_READY may let go of this object, and the rest of the method still needs it.
  auto keep = shared_from_this();
  fry::Event e(INIT_READY);
  dispatch(e);
  plugin_->cacheInterstitial(plugin_->defaultLocation());
  plugin_->setAutoCacheAds(true);
  std::weak_ptr<ChartboostAs> w = weak_from_this();
  plugin_->on(P::DID_DISMISS_INTERSTITIAL, [w](const std::string&, const std::string&) {
    if (auto s = w.lock()) s->chartboostDismissedBck();
  });
  plugin_->on(P::DID_CLOSE_INTERSTITIAL, [w](const std::string&, const std::string&) {
    if (auto s = w.lock()) s->chartboostClosedBck();
  });
  plugin_->on(P::DID_CLICK_INTERSTITIAL, [w](const std::string&, const std::string&) {
    if (auto s = w.lock()) s->chartboostClickedBck();
  });
  plugin_->on(P::DID_FAIL_TO_LOAD_INTERSTITIAL, [w](const std::string& location, const std::string& error) {
    if (auto s = w.lock()) s->chartboostFailedBck(location, error);
  });
  plugin_->on(P::DID_CACHE_INTERSTITIAL, [w](const std::string&, const std::string&) {
    if (auto s = w.lock()) s->chartboostDidCacheInterstitial();
  });
}

void ChartboostAs::chartboostDismissedBck() {
  if (auto* root = dynamic_cast<MainApp*>(root_.lock().get())) root->chartBoostInterstitial = false;
}

void ChartboostAs::chartboostClosedBck() {
  auto* root = dynamic_cast<MainApp*>(root_.lock().get());
  if (!root) return;
  root->chartBoostInterstitial = false;
  // Sound comes back only if a click turned it off, so closing an advert that was not clicked
  // leaves the sound setting alone.
  if (mute_) {
    root->activateSound(true);
    mute_ = false;
  }
}

// Silences the game until the advert closes or the app becomes active again, whichever is first.
// That one clears mute_, so the other does not switch the sound on a second time.
void ChartboostAs::chartboostClickedBck() {
  auto* root = dynamic_cast<MainApp*>(root_.lock().get());
  if (!root) return;
  root->activateSound(false);
  mute_ = true;
  // A second click before the app is active again reuses the waiting listener.
  if (activateListener_.active()) return;
  activateListener_ = fry::Runtime::current().app().on(fry::ev::ACTIVATE, [this](fry::Event&) {
    // Cancelled first, so each click's wait answers one activation, even when the advert has
    // already closed and mute_ is false.
    activateListener_.cancel();
    if (!mute_) return;
    if (auto* r = dynamic_cast<MainApp*>(root_.lock().get())) r->activateSound(true);
    mute_ = false;
  });
}

void ChartboostAs::chartboostFailedBck(const std::string&, const std::string&) {
  if (auto* root = dynamic_cast<MainApp*>(root_.lock().get())) root->chartBoostInterstitial = false;
}

void ChartboostAs::chartboostDidCacheInterstitial() { fry::debugLog("[ChartBoost] Interstitial cached"); }

}  // namespace frybloom
