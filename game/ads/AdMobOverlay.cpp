// The loading overlay before a start-page interstitial, the black cover under an open interstitial, and the
// interstitial's notifications.
#include "game/ads/AdMobAsV3.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {
namespace {

// Seconds here, because the tween takes seconds, while the delay below is in milliseconds for
// setTimeout.
constexpr double FADE_SECONDS = 0.1;
constexpr double FADE_DELAY_MS = 600;

// Falls back to an empty sprite when the library lacks the symbol, so the overlay's frame counting
// and its end run the same way with no artwork.
std::shared_ptr<fry::Node> makeOverlay(const char* symbol) {
  auto& lib = fry::Library::instance();
  if (lib.has(symbol)) return lib.create(symbol);
  return fry::make<fry::Sprite>();
}

}  // namespace

// Replaces any overlay still running. The old frame steps end and the old node leaves the stage
// before overlay_ is overwritten, otherwise that node would stay on stage with no member pointing
// to it.
void AdMobAsV3::startOverlay(const char* symbol) {
  endOverlaySteps();
  if (overlay_ && overlay_->parent()) overlay_->removeFromParent();
  overlay_ = makeOverlay(symbol);
  overlay_->setName(OVERLAY_NAME);
  overlay_->setPosition(0, 0);
  // The fallback sprite has nothing drawn in it, so only an overlay with a real size is stretched
  // to the stage.
  if (overlay_->width() > 0 && overlay_->height() > 0) {
    overlay_->setWidth(stageW_);
    overlay_->setHeight(stageH_);
  }
  stage_->addChild(overlay_);
  overlayFrames_ = overlayProgress_ = 0;
  overlayStep_ = overlay_->on(fry::ev::ENTER_FRAME, [this](fry::Event&) { overlayStep(); });
}

void AdMobAsV3::endOverlaySteps() {
  overlayStep_.cancel();
}

void AdMobAsV3::overlayStep() {
  // Holds this object for the whole step, since showNow() or a listener reached through send() may
  // drop the last other reference.
  auto keep = shared_from_this();
  try {
    // The target is counted in frames: at 60 frames per second it is 180, so frame 90 gives a
    // progress of 0.5 and frame 180 gives 1.
    double target = fry::Runtime::current().frameRate() * 3;
    // Frames in the background do not count: the child must see the three seconds.
    if (!deactivateMode) overlayFrames_ += 1;
    overlayProgress_ = overlayFrames_ / target;
    if (overlay_)
      if (auto* bar = overlay_->findPath("loadbar.bar")) bar->setScaleX(overlayProgress_);
    // The cast cuts off the fraction, so 179 of 180 frames gives 99 and waits one frame more.
    if (static_cast<int>(overlayProgress_ * 100) < 100) return;
    // The steps end before the advert is tried, so showNow() is called once per overlay and not
    // again on the next frame.
    endOverlaySteps();
    if (!showNow()) overlayFailed();
  } catch (const std::exception& e) {
    log(std::string("showLoadingCallBack error ") + e.what());
    endOverlaySteps();
    overlayFailed();
  }
}

// Both events go out before the overlay is looked at, so the parent check also covers a listener
// that has already taken it down.
void AdMobAsV3::overlayFailed() {
  log("interstitial not ready or loadinterstitial was set autodisplay to true");
  send(FAILED_LOAD);
  send(TIMER_ENDED);
  if (overlay_ && overlay_->parent()) fadeOverlay();
}

// Fades the overlay and then hands on to fadeCover(). With a cover present the whole chain takes
// about 1.4 seconds: 600 ms wait, 100 ms fade, then the same again for the cover. The callbacks
// capture a bare this and get a weak pointer beside it, so waiting does not keep this object
// alive.
void AdMobAsV3::fadeOverlay() {
  fry::Runtime::current().scheduler().setTimeout(
      FADE_DELAY_MS,
      [this] {
        // onError() may have dropped the overlay during the wait.
        if (!overlay_) return;
        fry::Runtime::current().tweens().to(overlay_, FADE_SECONDS,
                                            {.to = {{fry::Prop::Alpha, 0}},
                                             .ease = fry::ease::linear,
                                             .onComplete =
                                                 [this] {
                                                   if (overlay_ && overlay_->parent()) overlay_->removeFromParent();
                                                   else log("transitionRec doesnt exist");
                                                   overlay_.reset();
                                                   fadeCover();
                                                 }},
                                            weak_from_this());
      },
      weak_from_this());
}

void AdMobAsV3::fadeCover() {
  fry::Runtime::current().scheduler().setTimeout(
      FADE_DELAY_MS,
      [this] {
        // After a failed load there may be no cover at all, as only onOpened() makes one; the
        // chain then ends here.
        if (!cover_) return log("transitionRec doesnt exist");
        fry::Runtime::current().tweens().to(cover_, FADE_SECONDS,
                                            {.to = {{fry::Prop::Alpha, 0}},
                                             .ease = fry::ease::linear,
                                             .onComplete =
                                                 [this] {
                                                   if (!cover_) return;
                                                   if (cover_->parent()) cover_->removeFromParent();
                                                   else log("transitionRec doesnt exist");
                                                   cover_.reset();
                                                 }},
                                            weak_from_this());
      },
      weak_from_this());
}

void AdMobAsV3::onOpened() {
  auto keep = shared_from_this();
  log("Interstitial Opened");
  send(SCREEN_PRESENTED);
  auto cover = fry::make<fry::Sprite>();
  cover->setName("adCover");
  cover->graphics().beginFill(0x000000);
  cover->graphics().drawRect(0, 0, stageW_, stageH_);
  cover->graphics().endFill();
  // An earlier cover may still be waiting for its fade. It must leave the stage before cover_ is
  // replaced, because afterwards nothing here could reach it.
  if (cover_ && cover_->parent()) cover_->removeFromParent();
  cover_ = cover;
  stage_->addChild(cover_);
  // Only the overlay's background stays under the cover.
  if (overlay_ && overlay_->parent())
    for (const auto& c : overlay_->children())
      if (dynamic_cast<fry::Clip*>(c.get()) || c->name().find("_txt") != std::string::npos) c->setVisible(false);
}

void AdMobAsV3::onClosed() {
  auto keep = shared_from_this();
  log("Interstitial Closed.");
  send(SCREEN_DISMISSED);
  // The next advert is requested before the fades start, so loading does not wait for them.
  if (preload_) {
    showAds = true;
    log("preloading next interstitial");
    loadInterstitialAd(false, 0, true);
  }
  // fadeOverlay() finishes by calling fadeCover(), so exactly one of the two is started here.
  if (overlay_ && overlay_->parent()) fadeOverlay();
  else fadeCover();
}

void AdMobAsV3::onError(int code) {
  auto keep = shared_from_this();
  log("ERROR receiving Interstitial Ad, error code: '" + std::to_string(code) + "'");
  send(FAILED_LOAD);
  if (overlay_ && overlay_->parent()) {
    // Without this the frame steps would run on and still call showNow() after the error. The
    // overlay goes at once here, without the fade.
    endOverlaySteps();
    overlay_->removeFromParent();
    overlay_.reset();
  }
}

void AdMobAsV3::onLeftApplication() {
  auto keep = shared_from_this();
  log("Leave Application.");
  send(LEAVE_APPLICATION);
  // Only the preload is shared with onClosed(): showAds, the overlay and the cover stay as they
  // are.
  if (preload_) {
    log("preloading next interstitial");
    loadInterstitialAd(false, 0, true);
  }
}

}  // namespace frybloom
