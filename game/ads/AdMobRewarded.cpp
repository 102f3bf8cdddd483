// Rewarded videos: one kept loaded, shown on request, never within 2 s of a return to the foreground.
#include <cstdio>

#include "game/ads/AdMobAsV3.h"
#include "runtime/base/Log.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

// %g drops trailing zeros: 10 prints as "10" and 2.5 as "2.5", where std::to_string would give
// "10.000000".
std::string amountText(double amount) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", amount);
  return buf;
}

}  // namespace

void AdMobAsV3::createRewarded() {
  rewarded_ = ext_->createRewardedVideo();
  if (!rewarded_) return;
  std::weak_ptr<AdMobAsV3> w = weak_from_this();
  // Wraps a handler so that it does nothing once the controller is gone, and holds a strong
  // pointer while it runs, so a listener that drops the controller cannot destroy it midway.
  auto with = [w](auto fn) {
    return [w, fn](auto&&... args) {
      if (auto s = w.lock()) fn(*s, args...);
    };
  };
  ports::FullScreenAdHandlers h;
  h.loaded = [] { log("Reward Received"); };
  h.error = with([](AdMobAsV3& s, int code) {
    log("ERROR receiving Reward Ad, error code: '" + std::to_string(code) + "'");
    s.send(FAILED_LOAD);
  });
  h.opened = with([](AdMobAsV3& s) {
    // Cleared here and at the start of the video, so at REWARDED_CLOSED didReceiveReward tells
    // about this video and not an earlier one.
    s.rewardReceived_ = false;
    s.send(REWARDED_OPENED);
  });
  h.videoStarted = with([](AdMobAsV3& s) {
    s.rewardReceived_ = false;
    s.send(REWARDED_STARTED);
  });
  h.rewarded = with([](AdMobAsV3& s, double amount, const std::string& type) {
    log("Reward amount " + amountText(amount) + " won for type " + type);
    s.rewardReceived_ = true;
    s.send(REWARDED_REWARDED);
  });
  h.closed = with([](AdMobAsV3& s) {
    s.send(REWARDED_CLOSED);
    s.showAds = true;
    s.loadRewarded();
  });
  h.leftApplication = with([](AdMobAsV3& s) {
    s.send(LEAVE_APPLICATION);
    s.loadRewarded();
  });
  rewarded_->setHandlers(std::move(h));
  loadRewarded();
}

void AdMobAsV3::loadRewarded() {
  if (rewarded_) rewarded_->load(rewardedId_, buildRequest());
}

void AdMobAsV3::showRewardAd() {
  if (!showAds) return;
  if (!isSupported() || !rewarded_) {
    log("Reward Ad not supported");
    return send(FAILED_LOAD);
  }
  // The comparison is strict: 2000 ms after the last activation is still too soon, 2001 is enough.
  // Too soon and not loaded both end in FAILED_LOAD, while showAds being off returns without an
  // event.
  double since = fry::Runtime::current().now() - lastActivation_;
  if (rewarded_->isLoaded() && showAds && since > ACTIVATE_TIME_DELAY_REWARD) {
    log("Show Reward Ad");
    rewarded_->show();
    return;
  }
  send(FAILED_LOAD);
  log("The rewarded video is not yet preloaded!");
}

}  // namespace frybloom
