// The banner: placed at the top or bottom centre, with a black backing strip and a yellow accent line
// drawn on the stage behind it.
#include "game/ads/AdMobAsV3.h"
#include "game/ads/BannerStrips.h"
#include "runtime/base/Device.h"
#include "runtime/base/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

std::shared_ptr<fry::Node> strip(const char* name, const StripRect& r, unsigned color) {
  auto s = fry::make<fry::Sprite>();
  s->setName(name);
  s->graphics().beginFill(color);
  s->graphics().drawRect(0, 0, r.width, r.height);
  s->graphics().endFill();
  s->setPosition(r.x, r.y);
  s->setMouseEnabled(false);
  return s;
}

}  // namespace

void AdMobAsV3::showAdTop() { placeBanner(true); }
void AdMobAsV3::showAdBottom() { placeBanner(false); }

// Only aligns, loads and shows the banner; the strips wait for the loaded handler because their
// height depends on the banner's pixel height.
void AdMobAsV3::placeBanner(bool top) {
  if (!showAds) return;
  if (bannerId_.empty()) return log("[WARNING] no banner Id set in constructor!");
  if (!banner_) return log("no banner view: adverts are not initialised yet");
  using B = ports::BannerView;
  // banner_ belongs to this object, so a strong pointer in its handlers would form a cycle and
  // neither would be freed.
  std::weak_ptr<AdMobAsV3> w = weak_from_this();
  ports::BannerHandlers h;
  h.loaded = [w] {
    if (auto s = w.lock()) s->onBannerLoaded();
  };
  h.error = [](int code) { log("Error receiving banner ad, error code: " + std::to_string(code)); };
  h.opened = [] { log("Banner Opened"); };
  h.closed = [] { log("Banner Closed."); };
  h.leftApplication = [w] {
    auto s = w.lock();
    if (!s) return;
    log("Banner Leave Application.");
    s->send(LEAVE_APPLICATION);
    if (s->banner_) s->banner_->hide();
  };
  banner_->setHandlers(std::move(h));
  banner_->load(buildRequest());
  if (top) {
    banner_->setAlignment(B::HAlign::Center, B::VAlign::Top);
    log("->display ad top...");
    bannerPosition_ = "top";
  } else {
    banner_->setAlignment(B::HAlign::Center, B::VAlign::Bottom);
    log("->display ad bottom center...");
    bannerPosition_ = "bottom";
  }
  banner_->show();
}

void AdMobAsV3::refreshAd() {
  log("Refreshing banner ad.");
  if (banner_) banner_->load(buildRequest());
}

void AdMobAsV3::onBannerLoaded() {
  log("Banner Received");
  log("Banner Dimensions: " + std::to_string(banner_->widthPixels()) + " x " + std::to_string(banner_->heightPixels()));
  // A refresh loads again and lands here again; the old strips must leave the stage before their
  // pointers are overwritten, or nothing could remove them later.
  removeStrips();
  // With a 768-unit stage on a 1536-pixel screen, k is 0.5: a 100-pixel banner at the bottom gets
  // a backing of (100 + 16) * 0.5 = 58 units at y 710 and an accent of 4 units at y 706.
  BannerStrips g = bannerStrips(stageW_, stageH_, fry::device().screenHeightPx, banner_->heightPixels(),
                                bannerPosition_ == "top", SUB_BANNER_SPACE, ACCENT_HEIGHT);
  backing_ = strip("bannerBacking", g.backing, BACKING_COLOR);
  accent_ = strip("bannerAccent", g.accent, ACCENT_COLOR);
  addStrips();
}

// Takes the strips off the stage but keeps the pointers, so addStrips can put the same ones back
// when the banner is shown again.
void AdMobAsV3::removeStrips() {
  for (auto* s : {backing_.get(), accent_.get()})
    if (s && s->parent()) s->removeFromParent();
}

void AdMobAsV3::addStrips() {
  for (auto& s : {backing_, accent_})
    if (s) stage_->addChild(s);
}

void AdMobAsV3::setVisibility(bool visibility) {
  log("Toggle visibility.");
  if (visibility) addStrips();
  else removeStrips();
  bannerVisible_ = visibility;
  bool done = banner_ && (visibility ? banner_->show() : banner_->hide());
  if (!done) {
    log("cant change visibility - do you have an ad loaded?");
    removeStrips();
  }
}

// The flag is flipped first and flipped back when the view refuses or there is none, so a failed
// toggle leaves bannerVisible_ as it was.
void AdMobAsV3::toggleAdVisibility() {
  log("Toggle visibility.");
  bannerVisible_ = !bannerVisible_;
  if (bannerVisible_) addStrips();
  else removeStrips();
  bool done = banner_ && (bannerVisible_ ? banner_->show() : banner_->hide());
  if (!done) {
    log("cant change visibility - do you have an ad loaded?");
    bannerVisible_ = !bannerVisible_;
    removeStrips();
  }
}

void AdMobAsV3::destroyAd() {
  // A DESTROY_BANNER listener may let go of the last owner; this pointer keeps the object alive
  // until the last line.
  auto keep = shared_from_this();
  log("Destroying ad.**");
  if (banner_) banner_->destroy();
  bannerPosition_.clear();
  removeStrips();
  send(DESTROY_BANNER);
  log("->ad destroyed");
}

void AdMobAsV3::timerHandlerEndDestroyBannerStart(int delay) {
  // Milliseconds: 1000 starts a one-tick wait, 999 destroys the ad at once and logs why.
  if (delay > 999) return startWait(WaitKind::DestroyBanner, delay, 1);
  destroyAd();
  log("failed starting timerHandlerEndDestroyBannerStart function because the delay is below 1 second");
}

void AdMobAsV3::destroyBannerEnd() {
  send(TIMER_ENDED);
  destroyAd();
}

}  // namespace frybloom
